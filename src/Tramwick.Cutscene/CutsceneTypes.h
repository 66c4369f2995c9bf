// Registration of the cutscene module's scene types. Call once at start-up.
#pragma once

namespace ZarvoApp::Cutscene {

void RegisterCutsceneTypes();

}  // namespace ZarvoApp::Cutscene
