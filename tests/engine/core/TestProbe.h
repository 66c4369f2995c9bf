// Shared by the engine core and data tests: a component that records its lifecycle calls, a
// temporary folder, and a copy of the core fixture resources.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeFields.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace coretest {

/// Every recorded call as "<label>.<Callback>", in call order.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

/// The calls of one label, without the label, joined by spaces ("Awake OnEnable Start").
/// Fixed steps are left out unless asked for: their count depends on the frame times.
inline std::string CallsOf(const std::string& label, bool withFixed = false) {
  std::string out;
  std::string prefix = label + ".";
  for (auto& c : Calls()) {
    if (c.rfind(prefix, 0) != 0) continue;
    std::string what = c.substr(prefix.size());
    if (!withFixed && what == "FixedUpdate") continue;
    if (!out.empty()) out += ' ';
    out += what;
  }
  return out;
}

class Probe : public engine::Component {
 public:
  std::string label = "P";
  float speed = 1.0f;
  int32_t count = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> other;

  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override {
    Rec("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Rec("Quit"); }
  ENGINE_CLASS_NAME("Tests.Core.Probe")

  std::function<void(Probe&)> onUpdate;

 private:
  void Rec(const char* what) { Calls().push_back(label + "." + what); }
};

/// A component without any per-frame handler.
class Marker : public engine::Component {
 public:
  int32_t value = 0;
  ENGINE_CLASS_NAME("Tests.Core.Marker")
};

inline void RegisterTestTypes() {
  engine::RegisterEngineTypes();
  engine::TypeRegistry::Component<Probe>()
      .Field("label", &Probe::label)
      .Field("speed", &Probe::speed)
      .Field("count", &Probe::count)
      .Field("target", &Probe::target)
      .Field("other", &Probe::other);
  engine::TypeRegistry::Component<Marker>().Field("value", &Marker::value);
}

/// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() / ("snackora-core-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return _path; }
  std::string str() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

/// Points the resources folder at a temporary copy of tests/fixtures/core/resources for the
/// object's lifetime (make it before the Runtime, which reads the project settings).
class FixtureResources {
 public:
  FixtureResources() : _saved(engine::Application::resourcesPath()) {
    std::filesystem::copy(std::filesystem::path(SNACKORA_TEST_FIXTURES) / "core" / "resources", _dir.path(),
                          std::filesystem::copy_options::recursive);
    engine::Application::SetResourcesPath(_dir.str());
  }
  ~FixtureResources() { engine::Application::SetResourcesPath(_saved); }
  const std::filesystem::path& path() const { return _dir.path(); }

 private:
  TempDir _dir;
  std::string _saved;
};

}  // namespace coretest
