#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
int32_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<LifeFlag>()), _instanceId(g_nextInstanceId++) {}

Object::~Object() { _life->destroyed = true; }

void Object::Destroy(Object* obj) {
  if (!obj || obj->life()->destroyed || obj->life()->pendingDestroy) return;
  Runtime::Get().QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || obj->life()->destroyed) return;
  Runtime::Get().DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (!obj || obj->life()->destroyed) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (go) Runtime::Get().MarkDontDestroyOnLoad(go);
}

}  // namespace engine
