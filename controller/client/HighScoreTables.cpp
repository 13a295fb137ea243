/*
 * Reshapes a high-score answer in two independent ways: grouped into one table per rank type, or
 * cut down to a few entries to use as ghosts. Both read entries defensively, because a field that
 * is missing or of the wrong type makes an entry count for less or drop out instead of throwing.
 * The ghost choice is a pure function of its arguments, so the same seed and entries give the same
 * result.
 */
#include "controller/client/HighScoreTables.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace controller {
namespace {

int RankWeight(const std::string& type) {
    static const std::pair<const char*, int> c_weights[] = {
        {"world", 1}, {"country", 2}, {"region", 3}, {"city", 4}, {"friends", 5}};
    for (const auto& [name, weight] : c_weights) {
        if (type == name) {
            return weight;
        }
    }
    // Unknown types weigh nothing, so they never lift an entry but do not exclude it either.
    return 0;
}

std::optional<double> ScoreOf(const nlohmann::json& entry) {
    auto it = entry.find("score");
    if (it == entry.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

bool IsRequested(const nlohmann::json& entry) {
    auto it = entry.find("relationship");
    return it != entry.end() && it->is_string() && *it == "requested";
}

// The pointer leads into the entry and is valid only as long as the entry is; null stands for no
// usable "ranks".
const nlohmann::json* RanksOf(const nlohmann::json& entry) {
    auto it = entry.find("ranks");
    return it != entry.end() && it->is_object() ? &*it : nullptr;
}

// A key from one character of the entry's first uid; the character's place is
// drawn once per call, so ties fall differently from request to request.
double TieKey(const nlohmann::json& entry, size_t charIndex) {
    auto uids = entry.find("uids");
    if (uids == entry.end() || !uids->is_array() || uids->empty() || !uids->front().is_string()) {
        return 0;
    }
    const std::string& uid = uids->front().get_ref<const std::string&>();
    if (uid.empty()) {
        return 0;
    }
    // The modulo fits the drawn place to shorter uids: place 40 in a uid of 36 characters reads
    // character 4. Adding 1 avoids a division by zero, and lower character codes give larger keys,
    // such as 1/50 for '1' against 1/98 for 'a'.
    return 1.0 / (static_cast<unsigned char>(uid[charIndex % uid.size()]) + 1.0);
}

}  // namespace

nlohmann::json HighScoreTables::ToTables(const nlohmann::json& entries) {
    nlohmann::json tables = nlohmann::json::object();
    if (!entries.is_array()) {
        return tables;
    }
    for (const nlohmann::json& entry : entries) {
        const nlohmann::json* ranks = entry.is_object() ? RanksOf(entry) : nullptr;
        if (ranks == nullptr) {
            continue;
        }
        for (const auto& [type, rank] : ranks->items()) {
            // The first entry seen for a type creates its table, so a location title comes from
            // that entry alone. If it lacks the name field, the table stays without a title.
            if (!tables.contains(type)) {
                nlohmann::json table{{"highscores", nlohmann::json::array()}};
                if (type == "friends") {
                    table["title"] = "Friends";
                } else if (type == "world") {
                    table["title"] = "World";
                } else if (type == "country" || type == "region" || type == "city") {
                    auto title = entry.find("location_" + type + "_name");
                    if (title != entry.end()) {
                        table["title"] = *title;
                    }
                }
                tables[type] = std::move(table);
            }
            tables[type]["highscores"].push_back(entry);
        }
    }
    return tables;
}

nlohmann::json HighScoreTables::SelectBestGhosts(const nlohmann::json& entries, int count, double lowerFactor,
                                                 double upperFactor, uint64_t tieBreakSeed) {
    nlohmann::json chosen = nlohmann::json::array();
    if (!entries.is_array() || count <= 0) {
        return chosen;
    }
    // The own best needs a full pass first, since the weights of all entries depend on it. Without
    // a scored "requested" entry it stays empty and only rank types count.
    std::optional<double> ownBest;
    for (const nlohmann::json& entry : entries) {
        const std::optional<double> score = entry.is_object() ? ScoreOf(entry) : std::nullopt;
        if (score && IsRequested(entry) && (!ownBest || *score > *ownBest)) {
            ownBest = score;
        }
    }
    std::mt19937_64 random(tieBreakSeed);
    // One place is drawn for the whole call, so all tie keys compare the same position of their
    // uids.
    const size_t charIndex = static_cast<size_t>(random() % 64);

    struct Candidate {
        size_t index;
        int weight;
        double tieKey;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        if (!entry.is_object()) {
            continue;
        }
        int weight = 0;
        if (const nlohmann::json* ranks = RanksOf(entry)) {
            for (const auto& [type, rank] : ranks->items()) {
                weight = std::max(weight, RankWeight(type));
            }
        }
        if (ownBest) {
            const std::optional<double> score = ScoreOf(entry);
            // With an own best of 100 and factors 0.9 and 1.1, a world entry of 105 weighs 1 + 10
            // = 11 and beats a friend's 50 with weight 5.
            if (score && *score > lowerFactor * *ownBest && *score < upperFactor * *ownBest) {
                weight += 10;
            }
            if (IsRequested(entry)) {
                // Other entries reach at most 5 + 10 = 15, so this bonus puts a requested entry
                // ahead of all of them.
                weight += 20;
            }
        }
        candidates.push_back({i, weight, TieKey(entry, charIndex)});
    }
    // The stable sort keeps list order where weight and tie key are both equal, as for entries
    // without a uid.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.tieKey > b.tieKey;
    });
    for (size_t i = 0; i < candidates.size() && i < static_cast<size_t>(count); ++i) {
        chosen.push_back(entries[candidates[i].index]);
    }
    return chosen;
}

}  // namespace controller
