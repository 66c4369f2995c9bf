// Test helpers for the SDK bundle: a runtime with the game's types and a fresh data folder, a
// bundle core built in code with chosen settings, fresh vendor stand-ins, a protocol probe,
// and a loopback geolocation server whose answer each test picks.
#pragma once

#include "Core.SDKBundleLite/Api/IDs.h"
#include "Core.SDKBundleLite/Api/ZarvoSDKCore.h"
#include "Core.SDKBundleLite/Impl/Acquisition/AcquisitionModule.h"
#include "Core.SDKBundleLite/Impl/Analytics/AnalyticsModule.h"
#include "Core.SDKBundleLite/Impl/StandInRecord.h"
#include "Core.SDKBundleLite/Impl/UserConsent/ConsentFileManager.h"
#include "Core.SDKBundleLite/Impl/UserConsent/SerializableConsentData.h"
#include "Core.SDKBundleLite/Impl/UserConsent/UserConsentFeature.h"
#include "engine/core/Debug.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "src/ZarvoApp.Core/SpineTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sdk_test {

using namespace std::chrono_literals;

struct CoreSettings {
  bool forceGrantConsent = true;
  ZarvoSDK::LawBehaviour forcedLaw = ZarvoSDK::LawBehaviour::DEFAULT;
  std::string geolocationHost = "http://127.0.0.1:9";  // discard port: refused at once
  int geolocationTimeout = 2;
};

class ProtocolProbe : public ZarvoSDK::ConsentLawProtocol {
 public:
  void ConsentLawAccepted() override { ++accepted; }
  int accepted = 0;
};

/// A geolocation service on a free port of 127.0.0.1 answering "/iploc/" with `status` and
/// `body`, or holding the answer until the server goes when `hold` is set. A `chunked` answer
/// comes in pieces without an announced length.
class GeolocationServer {
 public:
  GeolocationServer(int status, std::string body, bool hold = false, bool chunked = false)
      : _status(status), _body(std::move(body)), _hold(hold) {
    _server.Get("/iploc/", [this, chunked](const httplib::Request&, httplib::Response& res) {
      ++requests;
      if (_hold) {
        std::unique_lock lock(_mutex);
        _gate.wait_for(lock, 20s, [this] { return _stopping; });
        return;
      }
      res.status = _status;
      if (!chunked) return res.set_content(_body, "application/json");
      res.set_chunked_content_provider("application/json", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= _body.size()) {
          sink.done();
          return true;
        }
        return sink.write(_body.data() + offset, std::min<size_t>(4096, _body.size() - offset));
      });
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~GeolocationServer() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
      _gate.notify_all();
    }
    _server.stop();
    _thread.join();
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::atomic<int> requests{0};

 private:
  httplib::Server _server;
  int _status;
  std::string _body;
  bool _hold;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _gate;
  bool _stopping = false;
};

class SDKFixture : public ::testing::Test {
 protected:
  SDKFixture() {
    spine_test::RegisterTypes();
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
    ZarvoSDK::StandInRecord::Clear();
    ZarvoSDK::FacebookAnalyticsSDK::SharedSdk() = std::make_shared<ZarvoSDK::FacebookSdkStandIn>();
    ZarvoSDK::TenjinSDK::SharedSdk() = std::make_shared<ZarvoSDK::TenjinSdkStandIn>();
    rt.CreateScene("SDKTest");
  }
  ~SDKFixture() override { ZarvoSDK::ZvLog::level = ZarvoSDK::ZvLogLevel::INFOS; }

  /// A bundle root built in code: the id source and the core, with `settings`.
  ZarvoSDK::ZarvoSDKCore* MakeCore(const CoreSettings& settings = {}) {
    engine::GameObject* go = engine::GameObject::Create("ZarvoSDK");
    go->SetActive(false);
    auto* ids = go->AddComponent<ZarvoSDK::IDHolderManager>();
    auto* core = go->AddComponent<ZarvoSDK::ZarvoSDKCore>();
    core->iDHolder = ids;
    core->logLevel = ZarvoSDK::ZvLogLevel::DEBUG;
    core->forceGrantConsent = settings.forceGrantConsent;
    core->forcedLaw = settings.forcedLaw;
    core->geolocationHost = settings.geolocationHost;
    core->geolocationTimeout = settings.geolocationTimeout;
    core->privacyPolicyHost = "https://privacy.snackora.example";
    go->SetActive(true);
    return core;
  }

  /// Ticks frames (pausing briefly so network workers get on) until `done` or a long while.
  bool TickUntil(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
    auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      rt.Tick();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  /// The consent file as stored, or a failure naming why not.
  std::optional<ZarvoSDK::SerializableConsentData> StoredConsent() {
    auto bytes = engine::FileSystem::ReadFile(ZarvoSDK::ConsentFileManager::FilePath());
    if (!bytes) return std::nullopt;
    auto r = ZarvoSDK::ReadConsentRecord(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    EXPECT_TRUE(r.data) << r.error;
    return r.data;
  }
  void StoreConsent(const ZarvoSDK::SerializableConsentData& d) {
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(ZarvoSDK::ConsentFileManager::FilePath(), ZarvoSDK::WriteConsentRecord(d)));
  }

  /// Lines in order (others may come between), or the first one missing.
  ::testing::AssertionResult InOrder(std::initializer_list<std::string> lines) {
    int at = -1;
    for (const std::string& l : lines) {
      int i = log->IndexOf(l, at + 1);
      if (i < 0) return ::testing::AssertionFailure() << "missing after line " << at << ": \"" << l << "\"\n" << log->Dump();
      at = i;
    }
    return ::testing::AssertionSuccess();
  }

  spine_test::TempDataDir data;
  engine::ScopedLogCapture log;
  engine::Runtime rt;
  ProtocolProbe protocol;
};

inline const std::vector<std::string> MODULES = {"Analytics", "AdsMediationModule", "Acquisition"};

}  // namespace sdk_test
