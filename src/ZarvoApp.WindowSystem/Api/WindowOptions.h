// Options of a window request. Empty for now; every request carries one and windows may keep
// one, but the service does not hand it on.
#pragma once

namespace ZarvoApp::WindowSystem::Api {

class WindowOptions {
 public:
  virtual ~WindowOptions() = default;
};

}  // namespace ZarvoApp::WindowSystem::Api
