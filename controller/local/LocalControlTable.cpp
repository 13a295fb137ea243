#include "controller/local/LocalControlTable.h"

#include <iterator>

namespace controller {
namespace {

using B = LocalButton;

constexpr LocalControlTable::Row c_rows[] = {
    // Title: the master starts.
    {"view-14", B::Confirm, "button_start_game"},
    // Mode menu (master): up and down move the highlight, confirm chooses, back to the title.
    {"view-2", B::Up, "button_modeUp"},
    {"view-2", B::Down, "button_modeDown"},
    {"view-2", B::Confirm, "button_confirmMode"},
    {"view-2", B::Back, "button_back"},
    // Track choice (master).
    {"view-3", B::Left, "button_mapChangeLeft"},
    {"view-3", B::Right, "button_mapChangeRight"},
    {"view-3", B::Confirm, "button_confirmMap"},
    {"view-3", B::Back, "button_back"},
    // Cup choice (master).
    {"view-30", B::Left, "button_cupChangeLeft"},
    {"view-30", B::Right, "button_cupChangeRight"},
    {"view-30", B::Confirm, "button_confirmCup"},
    {"view-30", B::Back, "button_back_cup"},
    // Lobby: rider, board and colour, then ready.
    {"view-4", B::Left, "button_chrChangeLeft"},
    {"view-4", B::Right, "button_chrChangeRight"},
    {"view-4", B::Up, "button_brdChangeLeft"},
    {"view-4", B::Down, "button_brdChangeRight"},
    {"view-4", B::Trick, "button_colChangeRight"},
    {"view-4", B::Confirm, "button_ready"},
    {"view-4", B::Back, "button_lobbyBack", true},
    // Ready in the lobby.
    {"view-11", B::Back, "button_unready"},
    // Riding.
    {"view-5", B::Left, "button_left"},
    {"view-5", B::Right, "button_right"},
    {"view-5", B::Confirm, "button_jump"},
    {"view-5", B::Trick, "button_trick"},
    {"view-5", B::Back, "button_reset"},
    {"view-5", B::Pause, "button_pause"},
    // Intro (held).
    {"view-9", B::Confirm, "button_skip"},
    // After the race, or the track has loaded.
    {"view-10", B::Confirm, "button_restart"},
    {"view-10", B::Back, "button_exitmode"},
    // Paused: the master (or anyone when the master is away) may also leave the race (held).
    {"view-21", B::Pause, "button_unpause"},
    {"view-21", B::Confirm, "button_unpause"},
    {"view-21", B::Back, "button_exitgame"},
    // Paused by this player.
    {"view-22", B::Pause, "button_unpause2"},
    {"view-22", B::Confirm, "button_unpause2"},
};

}  // namespace

std::string_view LocalControlTable::ViewId(std::string_view shownView) {
    return shownView.substr(0, shownView.find(' '));
}

bool LocalControlTable::ShowsMaster(std::string_view shownView) {
    constexpr std::string_view c_master = " master";
    return shownView.ends_with(c_master);
}

std::optional<std::string_view> LocalControlTable::Element(std::string_view shownView, LocalButton button) {
    const std::string_view view = ViewId(shownView);
    for (const Row& row : c_rows) {
        if (row.view == view && row.button == button && (!row.masterOnly || ShowsMaster(shownView))) {
            return row.element;
        }
    }
    return std::nullopt;
}

std::span<const LocalControlTable::Row> LocalControlTable::Rows() {
    return {std::begin(c_rows), std::end(c_rows)};
}

}  // namespace controller
