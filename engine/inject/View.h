// View: a scene component that registers with its context and is injected from it. The context
// is that of the nearest ContextView up the hierarchy, else the first context of the run.
// Registration (and so injection) happens in Awake, or in Start when no context existed at
// Awake; a view with no context by Start logs an error. Derived views that override Awake,
// Start or OnDestroy call the base versions.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/inject/Injectable.h"

namespace engine::inject {

class Context;

class View : public engine::Component, public Injectable {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool registeredWithContext() const { return _registered; }
  /// Registers now if not yet done (the start handling of derived views calls this).
  bool RegisterWithContext(bool logIfNone = false);
  /// True when this view or an object above it is to be destroyed at the end of the frame.
  bool leaving() const;
  ENGINE_CLASS_NAME("Engine.View")

 private:
  bool _registered = false;
};

}  // namespace engine::inject
