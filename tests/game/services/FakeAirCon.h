/*
 * Replaces the controller service in tests and needs no connection. A test steers its answers
 * through the public fields and afterwards reads back what the game asked for, since persistent
 * data requests and stores are appended in call order. The remaining calls do nothing or return an
 * empty result, so code under test can make them freely.
 */
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controller/client/AirConClient.h"

namespace game::testing {

// A controller service that records what the game asked; tests raise its events.
class FakeAirCon final : public controller::AirConClient {
  public:
    struct Store {
        std::string key;
        nlohmann::json value;
        std::string uid;
    };

    std::string GetUuid(int) const override { return {}; }
    std::string GetNickname(int) const override { return {}; }
    std::optional<int> GetMasterControllerDeviceId() const override { return std::nullopt; }
    void Message(int, const MessageFields&) override {}
    bool IsReady() const override { return ready; }
    // A missing key returns false and leaves the output untouched. The ready flag is not
    // consulted, so a caller has to check it separately.
    bool TryGetTranslation(const std::string& key, std::string& translated) const override {
        auto found = translations.find(key);
        if (found == translations.end()) {
            return false;
        }
        translated = found->second;
        return true;
    }
    int GetWebViewHeight() const override { return 0; }
    void ShowAd() override {}
    void RequestPersistentData(const std::vector<std::string>& uids) override { requests.push_back(uids); }
    void StorePersistentData(const std::string& key, const nlohmann::json& value,
                             const std::string& uid) override {
        // Nothing is merged or replaced: storing the same key twice leaves two records, which lets
        // a test count the writes.
        stores.push_back({key, value, uid});
    }
    void RequestHighScores(const std::string&, const std::string&, const std::vector<std::string>&,
                           const std::vector<std::string>&, int, int) override {}
    void StoreHighScore(const std::string&, const std::string&, double, const std::string&,
                        const nlohmann::json&, const std::string&) override {}

    // Ready from the start; a test of the offline path has to clear it before the game asks.
    bool ready = true;
    std::map<std::string, std::string> translations;
    std::vector<std::vector<std::string>> requests;
    std::vector<Store> stores;
};

}  // namespace game::testing
