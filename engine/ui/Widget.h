#pragma once
// Base of every interface element: a rectangle placed by anchors and a pivot inside its parent's
// rectangle, an active flag, a uniform scale about the pivot, and children drawn in child order
// after their parent (later children on top, and first to be hit). Widgets own their children.
//
// Layout, in reference pixels with y down: the anchors mark two points of the parent as fractions
// of its size ((0,0) top-left, (1,1) bottom-right). When they coincide the widget is SizeDelta big
// and its pivot sits Position away from that point; when they differ along an axis the widget
// stretches between them, grown by SizeDelta (negative shrinks it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"

namespace eng {

class UiCanvas;

class Widget {
 public:
  Widget();
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  std::string Name;
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 Position;                 // pivot offset from the anchor point, reference pixels
  Vec2 SizeDelta{100, 100};      // size, or growth beyond the anchors' span
  float Scale = 1;               // about the pivot; applies to the children too
  bool IsRaycastTarget = false;  // takes pointers (and keeps them from what lies behind)

  // A fixed-size widget pinned to `anchor` of its parent with the pivot at the same spot, so
  // (1,0) with a position of (-20, 20) keeps it 20 pixels in from the top-right corner.
  Widget& Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent less the given margins.
  Widget& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  void SetActive(bool isActive) { _isActive = isActive; }
  bool IsActive() const { return _isActive; }
  bool IsActiveInHierarchy() const;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  // Destroys the child and its subtree now; pointers that held any of it are let go.
  void Remove(Widget& child);
  Widget* Parent() const { return _parent; }
  std::size_t ChildCount() const { return _children.size(); }
  Widget& Child(std::size_t index) const { return *_children[index]; }
  // Depth first, this widget included; null when absent.
  Widget* Find(std::string_view name);
  UiCanvas* Canvas() const { return _canvas; }

  // Results of the last layout pass (the canvas runs one every update and before drawing).
  // Rect: on screen, own scale and ancestors' included. LocalRect: in the parent's layout space.
  const UiRect& Rect() const { return _rect; }
  const UiRect& LocalRect() const { return _localRect; }
  // Reference pixels on screen per layout pixel of this widget (product of the scales).
  float WorldScale() const { return _worldScale; }

  // Interactable: false when a canvas group above it says so.
  bool IsGroupInteractable() const;

 protected:
  friend class UiCanvas;
  // Drawing: the widget's own look, then its children, then OnDrawOver.
  virtual void OnDraw(UiPainter& painter) { (void)painter; }
  virtual void OnDrawOver(UiPainter& painter) { (void)painter; }
  // Unscaled seconds: the interface keeps moving while the fight is paused.
  virtual void OnUpdate(float dt) { (void)dt; }
  // Before this widget's rectangle is computed (a layout that sizes itself to its content).
  virtual void OnPrepareLayout() {}
  // After it, before the children's (a layout that places its children).
  virtual void OnArrangeChildren() {}
  // Colour multiplier and saturation for this widget and its subtree.
  virtual void SubtreeTint(Color& multiply, float& saturation) const {
    (void)multiply;
    (void)saturation;
  }
  virtual bool ClipsChildren() const { return false; }
  virtual bool BlocksRaycasts() const { return true; }
  virtual bool AllowsInteraction() const { return true; }

  // Pointer handling. The canvas sends a press to the nearest widget (hit one or an ancestor)
  // that HandlesPress and a drag to the nearest that HandlesDrag; a drag that starts cancels
  // the press. OnPointerDown answers false to refuse the press (a disabled button).
  virtual bool HandlesPress() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool OnPointerDown(const PointerEvent& e) {
    (void)e;
    return false;
  }
  virtual void OnPointerInside(const PointerEvent& e) { (void)e; }  // IsInside changed
  virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
  virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
  virtual bool OnDragBegin(const PointerEvent& e) {
    (void)e;
    return false;
  }  // false: not now
  virtual void OnDrag(const PointerEvent& e) { (void)e; }
  virtual void OnDragEnd(const PointerEvent& e) { (void)e; }
  // Wheel or trackpad, reference pixels; true when used.
  virtual bool OnScroll(Vec2 amount) {
    (void)amount;
    return false;
  }

  // Reference pixels -> this widget's layout space (inverse of the ancestors' scales).
  Vec2 ToLocalDelta(Vec2 screenDelta) const {
    return _worldScale > 0 ? screenDelta / _worldScale : screenDelta;
  }

 private:
  void Adopt(std::unique_ptr<Widget> child);
  void SetCanvas(UiCanvas* canvas);
  // The parent's layout space maps to the screen as screen = local * scale + offset.
  void LayoutTree(const UiRect& parentLocal, float parentScale, Vec2 parentOffset);
  void UpdateTree(float dt);
  void DrawTree(UiPainter& painter);
  Widget* RaycastTree(Vec2 p);
  bool HitsSelf(Vec2 p) const { return _hitRect.Contains(p); }

  Widget* _parent = nullptr;
  UiCanvas* _canvas = nullptr;
  std::vector<std::unique_ptr<Widget>> _children;
  bool _isActive = true;
  UiRect _rect, _localRect, _hitRect;
  float _worldScale = 1;
};

}  // namespace eng
