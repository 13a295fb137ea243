/*
 * Reads a list of asset names from one member of a JSON file and checks it before anyone loads by
 * those names. ReadCollectionNames passes the member's name in through CollectionList, and
 * ReadConfig fills in the names and reports each bad entry at its own position. Any error fails
 * the whole read, so callers get a complete list or none.
 */
#include "game/rider/tricks/CollectionLoader.h"

#include <algorithm>
#include <cctype>

#include "game/rider/config/StrictConfigReader.h"

namespace game {

namespace {

// Takes unsigned char because isalnum is undefined for negative values. Dots and slashes are
// refused, so a name cannot hold a path.
bool IsAssetName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

struct CollectionList {
    // Set by the caller before reading: it says which member holds the list.
    std::string member;
    std::vector<std::string> names;
};

void ReadConfig(engine::ConfigReader& reader, CollectionList& list) {
    StrictConfigReader fields(reader);
    fields.Require(list.member, list.names);
    fields.Finish();
    if (list.names.size() > NumberedCollection<int>::c_maxEntries) {
        reader.Member(list.member).Fail("more than 255 entries (numbers are one byte)");
    }
    for (size_t i = 0; i < list.names.size(); ++i) {
        const std::string& name = list.names[i];
        engine::ConfigReader element = reader.Member(list.member).Element(i);
        if (!element.Json().is_string()) {
            continue;  // already reported
        }
        // Only earlier entries are searched, so the first use of a name stands and the repeat is
        // reported: in "a", "b", "a" the error falls on index 2.
        if (!IsAssetName(name)) {
            element.Fail("expected an asset name of letters, digits, '_' and '-'");
        } else if (std::find(list.names.begin(), list.names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
                   list.names.begin() + static_cast<std::ptrdiff_t>(i)) {
            element.Fail("\"" + name + "\" is listed twice");
        }
    }
}

}  // namespace

engine::AssetResult<std::vector<std::string>> ReadCollectionNames(const engine::DataFolder& data,
                                                                  std::string_view listPath,
                                                                  std::string_view member) {
    auto document = engine::ConfigFile::LoadJson(data, listPath);
    if (!document) {
        return engine::AssetError{document.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(listPath)};
    CollectionList list{std::string(member), {}};
    engine::ConfigReader reader(*document, errors);
    reader.ReadValue(list);
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    // The move is needed because a member of a local is not moved implicitly on return; without it
    // the list would be copied.
    return std::move(list.names);
}

}  // namespace game
