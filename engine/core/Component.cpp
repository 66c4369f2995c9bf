#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

#include <mutex>
#include <new>

namespace engine {

namespace {
// Size classes of 16 bytes up to 512; bigger components come from the global heap. Freed slots
// are reused by the next component of the same class. Under the address sanitizer everything
// goes to the heap, so use-after-free of a component is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 512;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct ComponentPool {
  std::mutex mutex;
  std::vector<void*> freeSlots[kClasses];
  char* cursor[kClasses] = {};
  std::size_t left[kClasses] = {};  ///< bytes left in the current block of the class
};
ComponentPool& Pool() {
  static ComponentPool* pool = new ComponentPool();  // never freed: components may outlive statics
  return *pool;
}
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kPooled || size > kMaxPooled || size == 0) return ::operator new(size);
  std::size_t cls = ClassOf(size);
  std::size_t slot = (cls + 1) * kGranule;
  ComponentPool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  if (auto& list = pool.freeSlots[cls]; !list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  if (pool.left[cls] < slot) {
    pool.cursor[cls] = static_cast<char*>(::operator new(kBlockBytes));
    pool.left[cls] = kBlockBytes;
  }
  void* p = pool.cursor[cls];
  pool.cursor[cls] += slot;
  pool.left[cls] -= slot;
  return p;
}

void Component::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size > kMaxPooled || size == 0) {
    ::operator delete(p);
    return;
  }
  ComponentPool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  pool.freeSlots[ClassOf(size)].push_back(p);
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view t) const { return _gameObject->CompareTag(t); }

void Component::set_enabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (_gameObject && Runtime::Exists()) Runtime::Get().UpdateComponentState(this);
}

// The base versions tell the runtime that the type has no such handler.
void Component::FixedUpdate() { _updateFlags &= static_cast<uint8_t>(~kHasFixedUpdate); }
void Component::Update() { _updateFlags &= static_cast<uint8_t>(~kHasUpdate); }
void Component::LateUpdate() { _updateFlags &= static_cast<uint8_t>(~kHasLateUpdate); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_gameObject || !_gameObject->activeInHierarchy() || !alive() || _life->pendingDestroy) {
    Debug::LogError("Routine couldn't be started because the game object '" + (_gameObject ? _gameObject->name() : std::string("?")) +
                    "' is inactive!");
    return {};
  }
  return Runtime::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle && Runtime::Exists()) Runtime::Get().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime::Exists()) Runtime::Get().routines().StopAllOwnedBy(this);
}

}  // namespace engine
