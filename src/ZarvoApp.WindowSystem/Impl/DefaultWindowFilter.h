// DefaultWindowFilter: the window types that are blocked from showing, in the order they were
// blocked, each once.
#pragma once

#include "ZarvoApp.WindowSystem/Api/IWindowFilter.h"

#include <vector>

namespace ZarvoApp::WindowSystem::Impl {

class DefaultWindowFilter final : public Api::IWindowFilter {
 public:
  bool IsWindowBlocked(const Api::WindowType& type) const override;
  void BlockWindows(const std::vector<Api::WindowType>& windowTypes) override;
  void UnblockWindows(const std::vector<Api::WindowType>& windowTypes) override;

  const std::vector<Api::WindowType>& blocked() const { return _blockedWindowIds; }

 private:
  std::vector<Api::WindowType> _blockedWindowIds;
  /// The listed types are the blocked ones.
  bool _blockSelectedWindows = true;
};

}  // namespace ZarvoApp::WindowSystem::Impl
