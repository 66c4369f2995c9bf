// The consent file reader: any bytes in "user_consent.save" are a consent record or a refusal
// with a reason, never a crash; a record it accepts writes back to bytes that read as the same
// record; and loading the file through the file manager keeps the defaults on a refusal.
#include "FuzzSupport.h"

#include "Core.SDKBundleLite/Impl/UserConsent/ConsentFileManager.h"
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"
#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  ZarvoSDK::ConsentReadResult read = ZarvoSDK::ReadConsentRecord(std::span(data, size));
  if (read.data.has_value() == !read.error.empty()) std::abort();  // a record, or a reason: one of them
  if (read.data) {
    const std::string again = ZarvoSDK::WriteConsentRecord(*read.data);
    auto back = ZarvoSDK::ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
    if (!back.data || !(*back.data == *read.data)) std::abort();
  }

  static const std::filesystem::path folder = fuzz::ScratchFolder() / "data";
  engine::Application::SetPersistentDataPath(folder.string());
  engine::FileSystem::WriteFileAtomic(ZarvoSDK::ConsentFileManager::FilePath(), fuzz::Text(data, size),
                                      engine::FileSystem::Flush::None);
  ZarvoSDK::ConsentData consent;
  const bool loaded = ZarvoSDK::ConsentFileManager::LoadConsent(consent);
  if (!loaded && (consent.consentStatus != ZarvoSDK::ConsentData::Status::UNKNOWN || !consent.applicableLaw.empty()))
    std::abort();  // a refused file leaves the defaults
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
