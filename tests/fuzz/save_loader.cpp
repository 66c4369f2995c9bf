// The save loader: whatever bytes lie in a save file, loading gives a record or a clear failure
// (with the bytes kept as a .corrupt copy), never a crash.
#include "FuzzSupport.h"

#include "Game.Core.Public/UI/Buttons/SessionLength.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/UnitModel.h"
#include "ZarvoApp.DataSaving/Impl/JsonFileSaveService.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  static const std::filesystem::path folder = fuzz::ScratchFolder() / "data";
  engine::Application::SetPersistentDataPath(folder.string());
  ZarvoApp::DataSaving::Impl::JsonFileSaveService service(engine::FileSystem::Flush::None);
  const std::string bytes = fuzz::Text(data, size);
  auto load = [&](auto fresh) {
    using T = typename decltype(fresh)::element_type;
    const std::string path = fresh->GetPath();
    engine::FileSystem::WriteFileAtomic(service.FileName(path), bytes, engine::FileSystem::Flush::None);
    std::shared_ptr<T> loaded = fresh;
    service.Load(loaded);
    // The copies of unreadable files would pile up over millions of runs.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  };
  load(std::make_shared<ZarvoApp::Balance::Impl::Default::Currency::SoftCurrency>());
  load(std::make_shared<ZarvoApp::Balance::Impl::Default::UnitModel::UnitModel>("grill"));
  load(std::make_shared<Game::Core::Public::UI::Buttons::SessionLength>());
  return 0;
}
