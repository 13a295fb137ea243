/*
 * Gives the leaderboard tests a controller service that keeps calls instead of sending them, and
 * builders for ghost recordings and service entries. A test passes HighscoreAirCon to the code
 * under test and then reads its requests and stores. MakeRun makes the recording that MakeEntry
 * can embed as text, so the two together produce an answer whose ghost and score can be made to
 * agree or differ.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "controller/client/AirConClient.h"
#include "game/ghosts/GhostData.h"

namespace game::testing {

// A controller service that records the high-score calls the game makes.
class HighscoreAirCon final : public controller::AirConClient {
  public:
    struct Request {
        std::string level, version;
        std::vector<std::string> uids, ranks;
        int total = 0, top = 0;
    };
    struct Store {
        std::string level, version;
        double score = 0;
        std::string uid;
        nlohmann::json data;
        std::string scoreText;
    };

    std::string GetUuid(int) const override { return {}; }
    std::string GetNickname(int) const override { return {}; }
    std::optional<int> GetMasterControllerDeviceId() const override { return std::nullopt; }
    void Message(int, const MessageFields&) override {}
    bool IsReady() const override { return true; }
    bool TryGetTranslation(const std::string&, std::string&) const override { return false; }
    int GetWebViewHeight() const override { return 0; }
    void ShowAd() override {}
    void RequestPersistentData(const std::vector<std::string>&) override {}
    void StorePersistentData(const std::string&, const nlohmann::json&, const std::string&) override {}
    void RequestHighScores(const std::string& level, const std::string& version,
                           const std::vector<std::string>& uids, const std::vector<std::string>& ranks,
                           int total, int top) override {
        // The values fill Request in declaration order. Level and version share a type, as do
        // total and top, so reordering the fields would still compile and mix them up.
        requests.push_back({level, version, uids, ranks, total, top});
    }
    void StoreHighScore(const std::string& level, const std::string& version, double score,
                        const std::string& uid, const nlohmann::json& data,
                        const std::string& scoreText) override {
        stores.push_back({level, version, score, uid, data, scoreText});
    }

    // Calls are appended in the order they are made and the lists are not cleared, so a test that
    // counts them needs its own instance.
    std::vector<Request> requests;
    std::vector<Store> stores;
};

// A recording of `samples` samples that starts from `startPlace` and lasts `duration` s.
inline GhostData MakeRun(int samples, float duration, int startPlace, const std::string& name = "Rider") {
    GhostData data(0.1f);
    // The duration is written to the header as given and is not derived from the samples: five
    // samples can claim 83.5 s. This lets tests vary length and race time separately.
    data.RecordingMetadata().duration = duration;
    data.RecordingMetadata().spawnPointIdx = static_cast<uint8_t>(startPlace);
    data.RecordingMetadata().playerName = name;
    for (int i = 0; i < samples; ++i) {
        GhostData::Snapshot s;
        s.SetPosVector({0.0f, -static_cast<float>(i), static_cast<float>(i)});
        data.recordedData.push_back(s);
    }
    return data;
}

// A high-score entry as the service answers it.
inline nlohmann::json MakeEntry(const std::string& uid, double raceTime, const GhostData* ghost,
                                nlohmann::json ranks = {{"world", 1}}) {
    // The score is stored in the service's form, so a race time of 83.5 s becomes 3516.5. The
    // single-element braces become JSON arrays, while the list of key and value pairs becomes an
    // object.
    nlohmann::json entry{
        {"score", 3600.0 - raceTime}, {"nicknames", {uid + "_name"}},  {"uids", {uid}},
        {"ranks", std::move(ranks)},  {"location_country_code", "fi"}, {"location_country_name", "Finland"}};
    // Without a ghost the "data" member is left out altogether rather than set to null.
    if (ghost != nullptr) {
        entry["data"] = {{"ghostData", ghost->GetText(true)}};
    }
    return entry;
}

}  // namespace game::testing
