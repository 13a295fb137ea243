/*
 * Turns one player's race into the match record that is posted, and reads such a record back. The
 * constructor and Refresh copy values from the live player, Record lays them out as ordered JSON,
 * and ToJson wraps that for the request body. FromRecord goes the other way and is lenient:
 * members that are missing or of the wrong type are passed over. The member names are the link
 * between both directions, so a change in Record needs the same change in FromRecord.
 */
#include "game/telemetry/TrackedData.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Works for any item with the three position members. The braces become an object because each
// inner pair starts with a string.
template <class T>
Json Position(const T& item) {
    return Json{{"posX", item.posX}, {"posY", item.posY}, {"posZ", item.posZ}};
}

Json TrickJson(const TrackedData::TrickAttempt& t) {
    // The combo goes in before the position, and the ordered JSON keeps that order in the output.
    Json json{{"combo", t.combo}};
    json.update(Position(t));
    json["trickId"] = t.trickId;
    json["grab"] = t.grab;
    json["result"] = t.result;
    json["abstractType"] = t.abstractType;
    return json;
}

Json SpinJson(const TrackedData::SpinAttempt& s) {
    Json json = Position(s);
    json["totalDegrees"] = s.totalDegrees;
    json["grab"] = s.grab;
    json["result"] = s.result;
    return json;
}

Json FailJson(const TrackedData::Fail& f) {
    Json json = Position(f);
    json["speed"] = f.speed;
    json["boostLevel"] = f.boostLevel;
    json["reason"] = f.reason;
    json["trickInput"] = f.trickInput;
    json["spinInput"] = f.spinInput;
    return json;
}

// Starts from an explicit array, so an empty list is written as [] and not as null.
template <class T, class F>
Json ListJson(const std::vector<T>& items, F toJson) {
    Json list = Json::array();
    for (const T& item : items) {
        list.push_back(toJson(item));
    }
    return list;
}

// Reading back: a member of the expected type, else the default stays.
void Read(const nlohmann::json& from, const char* name, int& value) {
    if (auto it = from.find(name); it != from.end() && it->is_number()) {
        // Fractions are accepted and cut, so 12.9 reads as 12; numbers beyond the range of int end
        // at its limits.
        value = TrackedData::Whole(it->get<double>());
    }
}
void Read(const nlohmann::json& from, const char* name, bool& value) {
    if (auto it = from.find(name); it != from.end() && it->is_boolean()) {
        value = it->get<bool>();
    }
}
void Read(const nlohmann::json& from, const char* name, std::string& value) {
    if (auto it = from.find(name); it != from.end() && it->is_string()) {
        value = it->get<std::string>();
    }
}
template <class T>
void ReadPosition(const nlohmann::json& from, T& item) {
    Read(from, "posX", item.posX);
    Read(from, "posY", item.posY);
    Read(from, "posZ", item.posZ);
}
// Appends to items, and leaves them alone when the list is missing or not an array. The position
// is read here for every kind of item, so the callback adds only the members of its own type.
// Entries that are not objects are skipped without dropping the rest.
template <class T, class F>
void ReadList(const nlohmann::json& from, const char* name, std::vector<T>& items, F read) {
    auto it = from.find(name);
    if (it == from.end() || !it->is_array()) {
        return;
    }
    for (const nlohmann::json& entry : *it) {
        if (entry.is_object()) {
            T item;
            ReadPosition(entry, item);
            read(entry, item);
            items.push_back(std::move(item));
        }
    }
}

}  // namespace

// Both pointers may be null; the fields they would fill are then left as they were. The date is
// taken here and Refresh does not renew it, so a race that runs past midnight keeps the day it was
// created on.
TrackedData::TrackedData(AirPlayer* player, const MapDataConfig* map) : airPlayer(player), dateTime(Today()) {
    if (player != nullptr) {
        playerUuid = player->Uuid();
        Refresh();
    }
    if (map != nullptr) {
        mapName = map->mapName;
    }
}

// Can be called again whenever newer values are wanted, as it overwrites the earlier ones. The
// player is read through the stored pointer, so it must still exist at that moment.
void TrackedData::Refresh() {
    if (airPlayer == nullptr) {
        return;
    }
    // The record holds whole numbers: 83.7 becomes 83.
    raceTime = Whole(airPlayer->RaceData().GetTotalRaceTime(false));
    const PersistentData& data = airPlayer->PersistentStorage();
    gameExperience = data.GameTimeExperience();
    chrIdx = data.SelectedCharacterIdx();
    brdIdx = data.SelectedBoardIdx();
}

// Every member is written, empty lists included, in the order of the lines below.
nlohmann::ordered_json TrackedData::Record() const {
    Json json;
    json["version"] = version;
    json["platform"] = platform;
    json["dateTime"] = dateTime;
    json["playerUuid"] = playerUuid;
    json["gameExperience"] = gameExperience;
    json["chrIdx"] = chrIdx;
    json["brdIdx"] = brdIdx;
    json["mapName"] = mapName;
    json["result"] = result;
    json["raceTime"] = raceTime;
    json["checkpointsPath"] = checkpointsPath;
    json["totalBoostGenerated"] = totalBoostGenerated;
    json["totalBoostFromTricks"] = totalBoostFromTricks;
    json["totalBoostFromSpins"] = totalBoostFromSpins;
    json["tricks"] = ListJson(tricks, TrickJson);
    json["spins"] = ListJson(spins, SpinJson);
    json["fails"] = ListJson(fails, FailJson);
    json["resets"] = ListJson(resets, [](const Reset& r) { return Position(r); });
    return json;
}

std::string TrackedData::ToJson() const {
    // Texts from outside (a uid, names from the data) are written as the JSON writer
    // escapes them, invalid UTF-8 replaced, so the body always reads back.
    constexpr auto replace = nlohmann::json::error_handler_t::replace;
    const std::string record = Record().dump(-1, ' ', false, replace);
    // The record is encoded twice: its JSON text becomes a JSON string, as in {"matchdata" :
    // "{\"version\":...}"}. A reader parses the body, then parses the text of matchdata, and gives
    // that result to FromRecord.
    return "{\"matchdata\" : " + nlohmann::json(record).dump(-1, ' ', false, replace) + "}";
}

// Only something other than an object gives none; an empty object still gives a TrackedData.
std::optional<TrackedData> TrackedData::FromRecord(const nlohmann::json& record) {
    if (!record.is_object()) {
        return std::nullopt;
    }
    TrackedData data;
    // A record that names no platform comes back with an empty one, whatever a new TrackedData
    // starts with.
    data.platform.clear();
    Read(record, "version", data.version);
    Read(record, "platform", data.platform);
    Read(record, "dateTime", data.dateTime);
    Read(record, "playerUuid", data.playerUuid);
    Read(record, "gameExperience", data.gameExperience);
    Read(record, "chrIdx", data.chrIdx);
    Read(record, "brdIdx", data.brdIdx);
    Read(record, "mapName", data.mapName);
    Read(record, "result", data.result);
    Read(record, "raceTime", data.raceTime);
    if (auto path = record.find("checkpointsPath"); path != record.end() && path->is_array()) {
        for (const nlohmann::json& id : *path) {
            // Ids of another type are dropped, and the remaining ones keep their order.
            if (id.is_string()) {
                data.checkpointsPath.push_back(id.get<std::string>());
            }
        }
    }
    Read(record, "totalBoostGenerated", data.totalBoostGenerated);
    Read(record, "totalBoostFromTricks", data.totalBoostFromTricks);
    Read(record, "totalBoostFromSpins", data.totalBoostFromSpins);
    ReadList(record, "tricks", data.tricks, [](const nlohmann::json& e, TrickAttempt& t) {
        Read(e, "combo", t.combo);
        Read(e, "trickId", t.trickId);
        Read(e, "grab", t.grab);
        Read(e, "result", t.result);
        Read(e, "abstractType", t.abstractType);
    });
    ReadList(record, "spins", data.spins, [](const nlohmann::json& e, SpinAttempt& s) {
        Read(e, "totalDegrees", s.totalDegrees);
        Read(e, "grab", s.grab);
        Read(e, "result", s.result);
    });
    ReadList(record, "fails", data.fails, [](const nlohmann::json& e, Fail& f) {
        Read(e, "speed", f.speed);
        Read(e, "boostLevel", f.boostLevel);
        Read(e, "reason", f.reason);
        Read(e, "trickInput", f.trickInput);
        Read(e, "spinInput", f.spinInput);
    });
    // A reset is only a position, which ReadList has already read, so nothing is left for the
    // callback.
    ReadList(record, "resets", data.resets, [](const nlohmann::json&, Reset&) {});
    return data;
}

// Makes any double fit an int, dropping the fraction toward zero: -2.7 gives -2. NaN and both
// infinities give 0, not a limit.
int TrackedData::Whole(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Clamping comes before the cast because casting a value outside int's range is undefined; 3e9
    // ends as 2147483647. A double holds both limits exactly.
    return static_cast<int>(std::trunc(std::clamp(value, low, high)));
}

std::string TrackedData::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills our own structure instead of the shared one of localtime, so calls from several
    // threads do not disturb each other. The date is the local one, not UTC.
    localtime_r(&now, &local);
    // Room for the ten characters of a date with a four-digit year and the terminating zero.
    char text[16] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return text;
}

}  // namespace game
