/*
 * Gives each engine object an id and a shared life flag, and passes requests to destroy or keep
 * objects on to the runtime. The flag is held by shared pointer, so it can outlive its object and
 * still tell holders that the object is gone.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A plain counter without locking, so objects must be created on one thread.
int32_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<LifeFlag>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _life->destroyed = true; }

void Object::Destroy(Object* obj) {
  if (!obj || obj->life()->destroyed || obj->life()->pendingDestroy) return;
  Runtime::Get().QueueDestroy(obj);
}

// Unlike Destroy, this accepts an object that is already pending, so a queued one can be destroyed
// early.
void Object::DestroyImmediate(Object* obj) {
  if (!obj || obj->life()->destroyed) return;
  Runtime::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj || obj->life()->destroyed) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    // A component stands for its whole GameObject; other kinds of object are ignored.
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (go) Runtime::Get().MarkDontDestroyOnLoad(go);
}

void Object::VisitLoaded(bool includeInactive, bool (*visit)(Object*, void*), void* user) {
  if (!Runtime::Exists()) return;
  for (Scene* s : Runtime::Get().loadedScenes()) {
    const auto& objects = s->allObjects();
    // Index loop: a visit may not add objects, but stay safe if the vector moves.
    for (size_t i = 0; i < objects.size(); ++i) {
      GameObject* go = objects[i].get();
      if (go->life()->pendingDestroy || go->life()->destroyed) continue;
      if (!includeInactive && !go->activeInHierarchy()) continue;
      // A false result from the visitor ends the whole walk, remaining scenes included.
      if (!visit(go, user)) return;
      // The visitor must not add or remove components on this object, as that would invalidate the
      // loop.
      for (auto& c : go->components()) {
        if (c->life()->pendingDestroy) continue;
        if (!visit(c.get(), user)) return;
      }
    }
  }
}

}  // namespace engine
