#pragma once
// Implemented by components that want to hear when a solid collider on their object starts or
// stops touching another solid collider. Called after the physics step, never from inside it.
namespace eng {

class BoxCollider2D;

class ICollisionListener {
 public:
  virtual ~ICollisionListener() = default;
  virtual void OnCollisionEnter2D(BoxCollider2D& other) { (void)other; }
  virtual void OnCollisionExit2D(BoxCollider2D& other) { (void)other; }
};

}  // namespace eng
