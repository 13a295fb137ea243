#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class GameModeConfig;

// The mode menu: its entries in the order it lists them and the highlighted one.
// A phone has a button per entry; a keyboard or gamepad moves the highlight up and
// down and chooses the highlighted entry. Only entries whose mode the game has can
// be highlighted; the others are listed as coming later.
class ModeMenu {
  public:
    struct Entry {
        std::string_view control;         // the phone button that chooses it
        std::string_view modeName;        // the mode configuration it starts
        std::string_view nameKey;         // its name on the menu, translated...
        std::string_view fallbackName;    // ...or this
        bool listedBeforeItComes = true;  // shown (greyed) while the game lacks its mode
    };
    // Single race, cup, tutorial, time attack.
    static std::span<const Entry> Entries();
    // The control that chooses a mode, or null for a name the menu does not list.
    static const char* ControlOf(std::string_view modeName);
    // The mode a control chooses, or null.
    static const char* ModeOf(std::string_view control);
    // What the master's phone is told to offer (its "modes" member): a JSON array of the
    // entries whose mode the mode list has, in the menu's order,
    // [{"control": "button_mode_single_race", "mode": "single_race_mode"}, ...]; a mode
    // whose configuration cannot make it carries "unavailable" with the reason.
    static std::string Offer(const std::vector<std::shared_ptr<const GameModeConfig>>& configs);

    // Answers whether the game has a mode of that name.
    explicit ModeMenu(std::function<bool(std::string_view modeName)> hasMode = {});

    bool Available(std::size_t index) const;
    // The highlighted entry's index: the first available one to begin with; -1 when
    // none is.
    int Highlighted() const { return _highlighted; }
    const Entry* HighlightedEntry() const;
    // The highlight moves to the next available entry in that direction (1 down the
    // list, -1 up), round the ends; false when there is no other.
    bool Move(int direction);
    // The highlight goes to the entry of that control (a phone chose it); false when
    // there is none or it is not available.
    bool HighlightControl(std::string_view control);

    // The highlighted index after each change.
    engine::Event<int> OnHighlightChanged;

  private:
    void SetHighlighted(int index);

    std::function<bool(std::string_view)> _hasMode;
    int _highlighted = -1;
};

}  // namespace game
