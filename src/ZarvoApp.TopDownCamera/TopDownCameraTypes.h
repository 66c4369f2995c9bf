// Registration of the camera module's scene components.
#pragma once

namespace ZarvoApp::TopDownCamera {

void RegisterTopDownCameraTypes();

}  // namespace ZarvoApp::TopDownCamera
