#pragma once
// The pool every background object is taken from, published for the builder and for the end of
// a fight, which returns all of them at once.
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"

namespace torvik {

class BackgroundPool : public eng::Component {
 public:
  static inline eng::ObjectPool* Pool = nullptr;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  eng::ObjectPool* _pool = nullptr;
};

}  // namespace torvik
