// IContextStateModel: whether a context's start sequence has finished. Read by ExtendedView to
// hold back scene views until then. Main thread only.
#pragma once

namespace ZarvoApp::Core {

class IContextStateModel {
 public:
  virtual ~IContextStateModel() = default;
  virtual bool IsInitialized() const = 0;
};

}  // namespace ZarvoApp::Core
