// Registration of the utilities' scene types (the debug marker).
#pragma once

namespace ZarvoApp::Utils {

void RegisterUtilsTypes();

}  // namespace ZarvoApp::Utils
