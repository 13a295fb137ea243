/*
 * Turns the key help of a controller layout into short labels for the screen. ControlKeys holds
 * the entries of one view; All splits an entry's inputs and swaps direction words for arrows,
 * First cuts that result at the first separator, and Pair joins two such results. The device
 * functions translate between controller ids, layouts and the kinds shown to players.
 */
#include "game/ui/screens/ControlsHelp.h"

#include <algorithm>
#include <cctype>

#include "controller/local/LocalAccounts.h"

namespace game {
namespace {

// The inputs of one control, as KeyHelp joins them.
std::vector<std::string> Split(std::string_view keys) {
    std::vector<std::string> names;
    constexpr std::string_view c_separator = " / ";
    while (!keys.empty()) {
        const std::size_t at = keys.find(c_separator);
        // Without a separator the position is npos and substr takes the whole rest, so the last
        // name is added before the loop ends. Empty input gives an empty list.
        names.emplace_back(keys.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        keys.remove_prefix(at + c_separator.size());
    }
    return names;
}

}  // namespace

DeviceKind DeviceKindOf(std::string_view uuid) {
    const std::optional<controller::LocalLayout> layout = controller::LocalAccounts::LayoutOf(uuid);
    if (!layout) {
        // An id without a local layout counts as a phone; LayoutOf below maps the phone back to no
        // layout.
        return DeviceKind::Phone;
    }
    switch (*layout) {
        case controller::LocalLayout::Keyboard1:
            return DeviceKind::Keyboard1;
        case controller::LocalLayout::Keyboard2:
            return DeviceKind::Keyboard2;
        case controller::LocalLayout::Gamepad:
            break;
    }
    return DeviceKind::Gamepad;
}

std::optional<controller::LocalLayout> LayoutOf(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::Keyboard1:
            return controller::LocalLayout::Keyboard1;
        case DeviceKind::Keyboard2:
            return controller::LocalLayout::Keyboard2;
        case DeviceKind::Gamepad:
            return controller::LocalLayout::Gamepad;
        case DeviceKind::Phone:
            break;
    }
    return std::nullopt;
}

std::string DeviceKindName(DeviceKind kind) {
    const std::optional<controller::LocalLayout> layout = LayoutOf(kind);
    return layout ? std::string(controller::KeyHelp::LayoutName(*layout)) : std::string("Phone");
}

std::string ShownKeyName(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> c_arrows[] = {
        {"left", "←"}, {"right", "→"}, {"up", "↑"}, {"down", "↓"}};
    for (const auto& [word, arrow] : c_arrows) {
        // The whole name ("Left") or its last word ("D-pad left").
        const std::size_t space = name.rfind(' ');
        // For "D-pad left" this is "left"; the part before it is kept, giving "D-pad ←".
        const std::string_view last = space == std::string_view::npos ? name : name.substr(space + 1);
        // Only the name is lowered, as the table is already in lower case. The cast matters
        // because tolower is undefined for negative char values.
        if (last.size() == word.size() &&
            std::equal(last.begin(), last.end(), word.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return std::string(name.substr(0, name.size() - last.size())) + std::string(arrow);
        }
    }
    return std::string(name);
}

std::string FirstKeyOf(controller::LocalLayout layout, controller::LocalButton button) {
    const std::vector<std::string> names = Split(controller::KeyHelp::Keys(layout, button));
    // front() needs a non-empty list, so a button without keys gives an empty string.
    return names.empty() ? std::string() : ShownKeyName(names.front());
}

ControlKeys::ControlKeys(controller::LocalLayout layout, std::string_view shownView)
    : _entries(controller::KeyHelp::ForView(layout, shownView)) {}

std::string ControlKeys::All(std::string_view element) const {
    for (const controller::KeyHelp::Entry& entry : _entries) {
        // The first entry with exactly this element wins; an unknown element gives an empty
        // string, which Pair relies on.
        if (entry.element == element) {
            std::string shown;
            for (const std::string& name : Split(entry.keys)) {
                shown += (shown.empty() ? "" : " / ") + ShownKeyName(name);
            }
            return shown;
        }
    }
    return {};
}

std::string ControlKeys::First(std::string_view element) const {
    const std::string all = All(element);
    // With a single input find returns npos, and substr then keeps the whole text.
    return all.substr(0, all.find(" / "));
}

std::string ControlKeys::Pair(std::string_view first, std::string_view second) const {
    const std::string a = First(first);
    const std::string b = First(second);
    // If one side has no key the other stands alone, without a stray slash; if both lack one the
    // result is empty.
    if (a.empty() || b.empty()) {
        return a.empty() ? b : a;
    }
    // "D-pad ←" and "D-pad →" share their first word: "D-pad ←/→".
    const std::size_t space = a.rfind(' ');
    // The compared prefix includes the space, so only whole leading words count as shared. Names
    // without a space, such as "W" and "S", are simply joined as "W/S".
    if (space != std::string::npos && b.compare(0, space + 1, a, 0, space + 1) == 0) {
        return a + "/" + b.substr(space + 1);
    }
    return a + "/" + b;
}

}  // namespace game
