// DefaultWindowRegister: the open windows, one per layer, with their types. Windows whose scene
// object is gone (their scene was unloaded) are forgotten silently.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowHandler.h"
#include "ZarvoApp.WindowSystem/Api/IWindowRegister.h"
#include "ZarvoApp.WindowSystem/Api/InterfaceRef.h"

#include <map>
#include <vector>

namespace ZarvoApp::WindowSystem::Impl {

class DefaultWindowRegister final : public Api::IWindowRegister, public Api::IWindowHandler {
 public:
  void RegisterWindowOpen(Api::IWindow* window) override;
  void RegisterWindowClosed(Api::IWindow* window) override;

  bool IsWindowOpen(const Api::WindowType& type) const override;
  int32_t GetOpenWindowsCount(Api::WindowLayers layer) const override;
  Api::IWindow* GetOpenWindow(Api::WindowLayers layer) const override;

  std::vector<Api::IWindow*> GetAllOpenWindows() const;

 private:
  struct Entry {
    Api::InterfaceRef<Api::IWindow> window;
    Api::WindowType type;
  };
  /// Drops the entries of destroyed windows.
  void Prune() const;

  mutable std::map<Api::WindowLayers, Entry> _openWindowsRegister;
  mutable std::vector<Api::WindowType> _openWindowTypes;
  mutable std::vector<Entry> _openWindowsList;
};

}  // namespace ZarvoApp::WindowSystem::Impl
