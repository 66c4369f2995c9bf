// Test support for the balance module: an in-memory save service that writes and reads through
// the real save codecs (so the saved form is the one the game writes), and the usual set-up.
#pragma once

#include "ZarvoApp.Balance/BalanceTypes.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/CurrencyBalance.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/HardCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/Currency/SoftCurrency.h"
#include "ZarvoApp.Balance/Impl/Default/UnitModel/Product/UpgradeCurrencyFactory.h"
#include "ZarvoApp.DataSaving/Api/ISaveService.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace balance_test {

class FakeSaveService : public ZarvoApp::DataSaving::Api::ISaveService {
 public:
  using ISaveService::Load;
  using ISaveService::Save;
  using SaveTypes = ZarvoApp::DataSaving::Api::SaveTypes;

  bool Save(const ZarvoApp::DataSaving::Api::ISaveable& data) override {
    return Save(data.GetPath(), dynamic_cast<const void*>(&data), typeid(data), data.IsExplicitSavingEnabled());
  }
  bool Save(const std::string& path, const void* data, std::type_index type, bool isExplicit) override {
    const auto* codec = SaveTypes::Find(type);
    ZarvoApp::DataSaving::Api::OrderedJson out;
    std::string error;
    if (!codec || !codec->write(data, isExplicit, out, error)) return false;
    files[path] = out.dump();
    saves.push_back(path);
    if (batchDepth > 0) batchSaves.push_back(path);
    return true;
  }
  void BeginBatch() override { ++batchDepth; }
  bool InBatch() const override { return batchDepth > 0; }
  bool EndBatch() override {
    if (--batchDepth == 0) ++batches;
    return true;
  }
  bool Load(const std::string& path, std::shared_ptr<void>& data, std::type_index type, bool isExplicit) override {
    auto it = files.find(path);
    if (it == files.end()) return false;
    auto json = nlohmann::json::parse(it->second, nullptr, false);
    if (json.is_discarded()) return false;
    if (json.is_null()) {
      data = nullptr;
      return true;
    }
    const auto* codec = SaveTypes::Find(type);
    if (!codec || !codec->create) return false;
    auto obj = codec->create();
    std::string error;
    if (!codec->read(json, isExplicit, obj.get(), error)) return false;
    data = obj;
    return true;
  }
  int SaveCount(const std::string& path) const {
    int n = 0;
    for (auto& s : saves) n += s == path;
    return n;
  }
  nlohmann::json File(const std::string& path) const { return nlohmann::json::parse(files.at(path)); }

  std::map<std::string, std::string> files;
  std::vector<std::string> saves;  ///< every successful save, in order
  int batchDepth = 0;
  int batches = 0;                      ///< batches ended
  std::vector<std::string> batchSaves;  ///< saves made inside a batch
};

inline void SetUpBalanceTypes() { ZarvoApp::Balance::RegisterBalanceTypes(); }

/// A context's cost currencies: the keys assigned as the start commands do.
inline std::shared_ptr<ZarvoApp::Balance::Impl::Default::UnitModel::Product::UpgradeCurrencyFactory> CostCurrencies() {
  using namespace ZarvoApp::Balance::Impl::Default;
  auto currencies = std::make_shared<UnitModel::Product::UpgradeCurrencyFactory>();
  currencies->Assign<Currency::SoftCurrency>("soft", false);
  currencies->Assign<Currency::HardCurrency>("hard", false);
  return currencies;
}

/// Texts of the captured lines, for readable failure messages.
inline std::vector<std::string> Texts(const engine::CaptureLogSink& sink) {
  std::vector<std::string> out;
  for (auto& l : sink.lines) out.push_back(l.text);
  return out;
}

}  // namespace balance_test
