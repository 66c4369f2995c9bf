// The scene and template loader: any bytes as a scene file, and the same bytes as a template
// (which may include itself, or others from the shipped resources), load what they can with
// errors for the rest, never a crash. Navigation surfaces in them bake on load.
#include "FuzzSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <fstream>

namespace {

/// A resources folder whose entries are those of the shipped one, plus Fuzz/ for the input.
const std::filesystem::path& FuzzResources() {
  static const std::filesystem::path root = [] {
    std::filesystem::path dir = fuzz::ScratchFolder() / "resources";
    std::filesystem::create_directories(dir / "Fuzz");
    const std::filesystem::path shipped = engine::Application::resourcesPath();
    for (const auto& e : std::filesystem::directory_iterator(shipped)) {
      std::error_code ec;
      std::filesystem::create_symlink(e.path(), dir / e.path().filename(), ec);
    }
    engine::Application::SetResourcesPath(dir.string());
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  const std::filesystem::path& resources = FuzzResources();
  {
    std::ofstream out(resources / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A Runtime per input: nothing one input loaded or cached is there for the next.
  engine::Runtime rt;
  engine::Scene& scene = rt.CreateScene("Fuzz");
  engine::SceneLoader::LoadInto(scene, "Fuzz/Input");
  engine::Resources::LoadTemplate("Fuzz/Input");
  rt.Tick();
  return 0;
}
