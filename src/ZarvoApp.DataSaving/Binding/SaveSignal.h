// SaveSignal: asks for one saveable object to be saved (SaveCommand runs it in the app context).
#pragma once

#include "ZarvoApp.DataSaving/Api/ISaveable.h"
#include "engine/inject/Signal.h"

#include <memory>

namespace ZarvoApp::DataSaving::Binding {

class SaveSignal : public engine::inject::Signal<std::shared_ptr<Api::ISaveable>> {};

}  // namespace ZarvoApp::DataSaving::Binding
