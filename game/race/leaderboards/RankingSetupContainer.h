#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/race/leaderboards/EndLeaderboardEntry.h"

namespace game {

// A panel arrangement of the board screen: columns of equal height.
struct LeaderboardPanel {
    int columns = 1;
    int entriesPerColumn = 8;
    int TotalSize() const { return columns * entriesPerColumn; }
};

// One result table: its rows, tab name, title, tint and display time. Made active,
// it lays its rows out on the smallest arrangement that holds them all.
class RankingSetupContainer {
  public:
    using Entry = std::unique_ptr<EndLeaderboardEntry>;

    RankingSetupContainer(std::vector<LeaderboardPanel> panels, std::string name, float displayTime,
                          std::string panelTitle, engine::Color color);

    const std::string& Name() const { return _name; }
    float DisplayTime() const { return _displayTime; }
    const std::string& PanelTitle() const { return _panelTitle; }
    const engine::Color& Color() const { return _color; }
    int Size() const { return static_cast<int>(_entries.size()); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The arrangement in use while active; -1 when none holds the rows (nothing shown).
    int ChosenPanel() const { return _chosenPanel; }
    // An online board made from this console's runs alone because the online
    // service could not be reached (the screen says so under it).
    bool Offline() const { return _offline; }
    void SetOffline(bool offline) { _offline = offline; }

    // Appends rows and lays the table out again (or keeps them hidden).
    void AddEntries(std::vector<Entry> entries);
    // Sorts the rows and numbers them 1, 2, 3, ... in the new order.
    void SortEntries(const std::function<bool(const EndLeaderboardEntry&, const EndLeaderboardEntry&)>& less);
    void DiscardAllEntries() { _entries.clear(); }

    bool Active() const { return _isActive; }
    void SetActive(bool active);

  private:
    void Apply();

    std::vector<LeaderboardPanel> _availablePanels;
    std::string _name;
    float _displayTime;
    std::string _panelTitle;
    engine::Color _color;
    std::vector<Entry> _entries;
    bool _isActive = false;
    bool _offline = false;
    int _chosenPanel = -1;
};

}  // namespace game
