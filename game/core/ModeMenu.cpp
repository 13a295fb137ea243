/*
 * Drives the mode menu from one constant table, whose positions serve as the highlight index. The
 * static lookups translate between control and mode names, and Offer matches the table against the
 * configurations to produce JSON. An instance asks its hasMode callback which entries may be
 * highlighted, and both Move and HighlightControl go through SetHighlighted, which raises the
 * change event.
 */
#include "game/core/ModeMenu.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "game/core/ControllerIds.h"
#include "game/core/GameModeConfig.h"

namespace game {
namespace {

using C = ControllerIds;

constexpr ModeMenu::Entry c_entries[] = {
    {C::c_btnModeSingleRace, C::c_modeSingleRace, "mode_singlerace_name", "Single Race"},
    {C::c_btnModeCup, C::c_modeCup, "mode_cup_name", "Cup"},
    {C::c_btnModeTutorial, C::c_modeTutorial, "map_tutorial", "Tutorial"},
    {C::c_btnModeTimeattack, C::c_modeTimeattack, "mode_timeattack_name", "Time Attack", false},
};

}  // namespace

std::span<const ModeMenu::Entry> ModeMenu::Entries() {
    return {std::begin(c_entries), std::end(c_entries)};
}

// The entries' names are the controller constants, so their data ends in a terminator.
const char* ModeMenu::ControlOf(std::string_view modeName) {
    for (const Entry& entry : Entries()) {
        if (entry.modeName == modeName) {
            return entry.control.data();
        }
    }
    return nullptr;
}

const char* ModeMenu::ModeOf(std::string_view control) {
    for (const Entry& entry : Entries()) {
        if (entry.control == control) {
            return entry.modeName.data();
        }
    }
    return nullptr;
}

std::string ModeMenu::Offer(const std::vector<std::shared_ptr<const GameModeConfig>>& configs) {
    nlohmann::json offered = nlohmann::json::array();
    for (const Entry& entry : Entries()) {
        for (const auto& config : configs) {
            // Null configurations are skipped, and the break below keeps the first match, so a
            // name listed twice is offered once.
            if (!config || config->gameModeName != entry.modeName) {
                continue;
            }
            nlohmann::json item = {{"control", entry.control}, {"mode", entry.modeName}};
            if (const std::string reason = config->UnavailableReason(); !reason.empty()) {
                item["unavailable"] = reason;
            }
            offered.push_back(std::move(item));
            break;
        }
    }
    return offered.dump();
}

ModeMenu::ModeMenu(std::function<bool(std::string_view)> hasMode) : _hasMode(std::move(hasMode)) {
    // Sets the index directly, without the event, since nobody can have subscribed during
    // construction.
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Available(i)) {
            _highlighted = static_cast<int>(i);
            break;
        }
    }
}

// The bounds test comes first, so the table is never read past its end; without a callback no
// entry is available.
bool ModeMenu::Available(std::size_t index) const {
    return index < Entries().size() && _hasMode && _hasMode(Entries()[index].modeName);
}

const ModeMenu::Entry* ModeMenu::HighlightedEntry() const {
    return _highlighted >= 0 ? &Entries()[static_cast<std::size_t>(_highlighted)] : nullptr;
}

void ModeMenu::SetHighlighted(int index) {
    if (index == _highlighted) {
        return;
    }
    // Stored before the event is raised, so a handler calling Highlighted() sees the new index.
    _highlighted = index;
    OnHighlightChanged(index);
}

bool ModeMenu::Move(int direction) {
    const int count = static_cast<int>(Entries().size());
    if (_highlighted < 0 || direction == 0) {
        return false;
    }
    const int step = direction > 0 ? 1 : -1;
    // Stops at count - 1 steps, so the search never comes back to the current entry.
    for (int i = 1; i < count; ++i) {
        // Adding count keeps the remainder from going negative: from 0 with step -1 and four
        // entries, -1 becomes 3.
        const int candidate = ((_highlighted + step * i) % count + count) % count;
        if (Available(static_cast<std::size_t>(candidate))) {
            SetHighlighted(candidate);
            return true;
        }
    }
    return false;
}

// Choosing the entry already highlighted still returns true, but raises no event.
bool ModeMenu::HighlightControl(std::string_view control) {
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        if (Entries()[i].control == control && Available(i)) {
            SetHighlighted(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

}  // namespace game
