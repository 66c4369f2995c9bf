// Registration of the upgradable view's scene components, records and selection profile.
#pragma once

namespace ZarvoApp::Balance::UpgradableView {

void RegisterUpgradableViewTypes();

}  // namespace ZarvoApp::Balance::UpgradableView
