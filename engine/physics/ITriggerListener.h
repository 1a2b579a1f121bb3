#pragma once
// Implemented by components that want to hear when a trigger collider on their object starts or
// stops touching another collider. Called after the physics step, never from inside it.
namespace eng {

class BoxCollider2D;

class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& other) { (void)other; }
  virtual void OnTriggerExit2D(BoxCollider2D& other) { (void)other; }
};

}  // namespace eng
