/*
 * Builds the control hints for the title, the menus, the lobby and the pause screen as finished
 * strings. Where a text depends on the player's device, LayoutOf turns the DeviceKind into a
 * layout; without one the builder returns phone wording or an empty string. With a layout,
 * ControlKeys looks up the keys by view and element name, and FormatText puts them into a
 * translated template. Nothing is kept between calls, so a caller must ask again when the player,
 * the ready state or the language changes.
 */
#include "game/ui/screens/ControlsText.h"

#include "controller/local/KeyHelp.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game::ControlsText {
namespace {

// The views whose keys the texts name (as the game sends them to a master).
constexpr const char* c_riding = "view-5";
constexpr const char* c_title = "view-14 master";
constexpr const char* c_modeMenu = "view-2 master";
constexpr const char* c_trackMenu = "view-3 master";
constexpr const char* c_lobby = "view-4";
// The lobby needs two views because the control changes with the state: button_ready is looked up
// in the first and button_unready in this one. A name looked up in a view that does not offer it
// gives an empty key.
constexpr const char* c_lobbyReady = "view-11";
// The two pause views also name the resume control differently: button_unpause here, beside
// button_exitgame, and button_unpause2 in the view below. Keep each element name with its view.
constexpr const char* c_pausedMayLeave = "view-21 master";
constexpr const char* c_pausedByMe = "view-22";

constexpr controller::LocalLayout c_layouts[] = {
    controller::LocalLayout::Keyboard1, controller::LocalLayout::Keyboard2, controller::LocalLayout::Gamepad};

// For texts without placeholders. Templates with {0}, {1} call LocalizeString directly, because
// they also pass the placeholder names, in the order of those numbers.
std::string T(const char* key, const char* fallback) {
    return LocalizedText::LocalizeString(key, fallback);
}

// The result is never empty, as the tags remain even around an empty key. Any test for emptiness
// has to come before this call.
std::string Keys(const std::string& keys) {
    return "<color=#FFD23F>" + keys + "</color>";
}

}  // namespace

// The leading line break leaves the first row blank, level with the layout's name in LayoutColumn.
// The rows after it are steer, jump, trick and pause; a change of order here needs the same change
// there.
std::string ActionsColumn() {
    return "\n" + T("controls_steer", "steer") + "\n" + T("controls_jump", "jump") + "\n" +
           T("controls_trick", "trick") + "\n" + T("controls_pause", "pause");
}

std::string LayoutColumn(controller::LocalLayout layout) {
    const ControlKeys keys(layout, c_riding);
    return "<color=#BFE3FF>" + std::string(controller::KeyHelp::LayoutName(layout)) + "</color>\n" +
           keys.Pair("button_left", "button_right") + "\n" + keys.First("button_jump") + "\n" +
           keys.First("button_trick") + "\n" + keys.First("button_pause");
}

std::string JoinHeading() {
    return "<size=40><color=#FFD23F>" + T("title_join_heading", "HOW TO JOIN") + "</color></size>\n" +
           T("title_join_press", "press any key or button of your controller");
}

// Until anyone has joined, master and masterName are not read, so the caller may pass placeholders
// for them.
std::string StartPrompt(bool anyoneJoined, DeviceKind master, const std::string& masterName) {
    if (!anyoneJoined) {
        return T("title_press_to_join", "Press any key or button to join");
    }
    const std::optional<controller::LocalLayout> layout = LayoutOf(master);
    if (!layout) {
        return FormatText(LocalizedText::LocalizeString("title_press_start_phone",
                                                        "{0}: press Start on your phone", "%player%"),
                          {masterName});
    }
    // The view may offer several keys for starting; the prompt names just the first to stay short.
    const std::string start = ControlKeys(*layout, c_title).First("button_start_game");
    return FormatText(
        LocalizedText::LocalizeString("title_press_start", "{0}: press {1} to start", "%player%", "%keys%"),
        {masterName, start});
}

std::string ModeChooserLabel(DeviceKind master) {
    return master == DeviceKind::Phone ? T("modes_chooses_phone", "chooses on the phone:")
                                       : T("modes_chooses", "chooses:");
}

std::string ModeMenuKeys(DeviceKind master) {
    const std::optional<controller::LocalLayout> layout = LayoutOf(master);
    if (!layout) {
        // A phone has no layout and so no keys to name; the empty string tells the caller that
        // there is no hint to show.
        return {};
    }
    const ControlKeys keys(*layout, c_modeMenu);
    return FormatText(LocalizedText::LocalizeString("modes_keys", "{0} move     {1} choose     {2} back",
                                                    "%move%", "%choose%", "%back%"),
                      {Keys(keys.Pair("button_modeUp", "button_modeDown")),
                       Keys(keys.First("button_confirmMode")), Keys(keys.First("button_back"))});
}

// Readiness is decided before the lock: a ready player gets the unready key whatever locked says.
// A player who is not ready gets the way to another choice while something is locked, and the
// ready key otherwise.
LobbyCard LobbyCardFor(DeviceKind kind, bool ready, LockedChoice locked) {
    LobbyCard card;
    const std::string rider = T("lobby_rider", "rider");
    const std::string board = T("lobby_board", "board");
    const std::optional<controller::LocalLayout> layout = LayoutOf(kind);
    if (!layout) {
        card.riderLabel = rider;
        card.boardLabel = board;
        // A phone card leaves colourLine empty and ignores locked. Its last line disappears once
        // the player is ready.
        card.readyLine = ready ? std::string() : T("lobby_keys_phone", "choose on your phone");
        return card;
    }
    const ControlKeys keys(*layout, c_lobby);
    card.riderLabel = rider + "  " + Keys(keys.Pair("button_chrChangeLeft", "button_chrChangeRight"));
    card.boardLabel = board + "  " + Keys(keys.Pair("button_brdChangeLeft", "button_brdChangeRight"));
    // Just the key for the next colour is named, unlike rider and board, which show both
    // directions.
    card.colourLine = FormatText(LocalizedText::LocalizeString("lobby_keys_colour", "{0}  colour", "%keys%"),
                                 {Keys(keys.First("button_colChangeRight"))});
    // Picks the keys and the noun for the same locked item. With Colour locked, a first colour key
    // of "X" gives "X  another colour" in English; Rider and Board give a pair of keys instead.
    // None never gets here, so the last branch of both choices means Board.
    if (!ready && locked != LockedChoice::None) {
        const std::string other =
            locked == LockedChoice::Rider    ? keys.Pair("button_chrChangeLeft", "button_chrChangeRight")
            : locked == LockedChoice::Colour ? keys.First("button_colChangeRight")
                                             : keys.Pair("button_brdChangeLeft", "button_brdChangeRight");
        const std::string what = locked == LockedChoice::Rider    ? T("lobby_rider", "rider")
                                 : locked == LockedChoice::Colour ? T("lobby_colour", "colour")
                                                                  : T("lobby_board", "board");
        card.readyLine = FormatText(
            LocalizedText::LocalizeString("lobby_keys_locked", "{0}  another {1}", "%keys%", "%choice%"),
            {Keys(other), what});
        return card;
    }
    // The unready key needs its own ControlKeys for the ready view, since keys was read from the
    // view before readiness.
    card.readyLine =
        ready ? FormatText(LocalizedText::LocalizeString("lobby_keys_unready", "{0}  not ready", "%keys%"),
                           {Keys(ControlKeys(*layout, c_lobbyReady).First("button_unready"))})
              : FormatText(LocalizedText::LocalizeString("lobby_keys_ready", "{0}  ready", "%keys%"),
                           {Keys(keys.First("button_ready"))});
    return card;
}

std::string FreeSeat(const std::string& phoneAddress) {
    std::string_view address = phoneAddress;
    // The view is shortened in place without copying; phoneAddress outlives it.
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.starts_with(scheme)) {
            address.remove_prefix(scheme.size());
        }
    }
    // Drops one trailing slash. An address that was nothing but a scheme is already empty here,
    // which ends_with handles, and it then gets the same text as an unknown address.
    if (address.ends_with('/')) {
        address.remove_suffix(1);
    }
    const std::string phone =
        address.empty()
            ? T("lobby_join_phone_page", "a phone: open the game's page")
            : FormatText(LocalizedText::LocalizeString("lobby_join_phone", "a phone: open\n{0}", "%url%"),
                         {"<size=20>" + Keys(std::string(address)) + "</size>"});
    using controller::LocalButton;
    using controller::LocalLayout;
    // An empty seat has no player and so no view to look keys up in. The keys come from each
    // layout's Confirm button instead.
    const std::string keyboard =
        FormatText(LocalizedText::LocalizeString("lobby_join_keyboard", "a keyboard half: {0} or {1}",
                                                 "%keys1%", "%keys2%"),
                   {Keys(FirstKeyOf(LocalLayout::Keyboard1, LocalButton::Confirm)),
                    Keys(FirstKeyOf(LocalLayout::Keyboard2, LocalButton::Confirm))});
    const std::string pad =
        FormatText(LocalizedText::LocalizeString("lobby_join_gamepad", "a gamepad: {0}", "%keys%"),
                   {Keys(FirstKeyOf(LocalLayout::Gamepad, LocalButton::Confirm))});
    return T("lobby_free_seat", "free seat") + "\n\n" + T("lobby_join_with", "join with") + "\n" + phone +
           "\n" + keyboard + "\n" + pad;
}

std::string TrackMenuKeys(DeviceKind master) {
    const std::optional<controller::LocalLayout> layout = LayoutOf(master);
    if (!layout) {
        // HudAddon_Setup::WriteMaster relies on this empty result to put the authored hint back
        // for a phone master.
        return {};
    }
    const ControlKeys keys(*layout, c_trackMenu);
    return FormatText(LocalizedText::LocalizeString("tracks_keys", "{0} browse     {1} race     {2} back",
                                                    "%browse%", "%choose%", "%back%"),
                      {Keys(keys.Pair("button_mapChangeLeft", "button_mapChangeRight")),
                       Keys(keys.First("button_confirmMap")), Keys(keys.First("button_back"))});
}

// Two choices give four texts: phone or local controller, and with or without leaving. The leave
// hint appears only when mayLeave is true.
std::string PauseHelp(DeviceKind pauser, const std::string& pauserName, bool mayLeave) {
    const std::optional<controller::LocalLayout> layout = LayoutOf(pauser);
    if (!layout) {
        return mayLeave
                   ? FormatText(LocalizedText::LocalizeString(
                                    "pause_help_phone",
                                    "{0}: Resume on your phone, or hold its quit button to leave the race",
                                    "%player%"),
                                {pauserName})
                   : FormatText(LocalizedText::LocalizeString("pause_help_phone_resume",
                                                              "{0}: Resume on your phone", "%player%"),
                                {pauserName});
    }
    if (!mayLeave) {
        const ControlKeys keys(*layout, c_pausedByMe);
        return FormatText(
            LocalizedText::LocalizeString("pause_help_resume", "{0}: {1} to go on", "%player%", "%keys%"),
            {pauserName, Keys(keys.First("button_unpause2"))});
    }
    // Resuming names one key, but leaving lists every key of the exit control, joined as in "Esc /
    // Enter".
    const ControlKeys keys(*layout, c_pausedMayLeave);
    return FormatText(
        LocalizedText::LocalizeString("pause_help", "{0}: {1} to go on, hold {2} to leave the race",
                                      "%player%", "%keys%", "%exitkeys%"),
        {pauserName, Keys(keys.First("button_unpause")), Keys(keys.All("button_exitgame"))});
}

}  // namespace game::ControlsText
