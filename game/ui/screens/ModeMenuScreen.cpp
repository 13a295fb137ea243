/*
 * Shows the mode menu as one block of rich text. Open keeps a pointer to the menu and subscribes
 * to its highlight, and each change rebuilds the whole list from the menu's entries. Close drops
 * both, after which WriteList returns at once.
 */
#include "game/ui/screens/ModeMenuScreen.h"

#include "engine/ui/UiText.h"
#include "game/core/ModeMenu.h"
#include "game/services/LocalizedText.h"
#include "game/ui/screens/ControlsText.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void ModeMenuScreen::Awake() {
    const engine::GameObject& root = GetGameObject();
    _list = FindPart<engine::UiText>(root, "Options/List");
    _masterLabel = FindPart<engine::UiText>(root, "MasterLabel");
    _master = FindPart<engine::UiText>(root, "Master");
    _keys = FindPart<engine::UiText>(root, "Keys");
}

void ModeMenuScreen::Open(ModeMenu& menu) {
    _menu = &menu;
    // The reported index is ignored because WriteList asks the menu for the highlight itself.
    _highlightSub = menu.OnHighlightChanged.Subscribe([this](int) { WriteList(); });
    WriteList();
}

void ModeMenuScreen::Close() {
    _highlightSub.Reset();
    _menu = nullptr;
}

void ModeMenuScreen::SetMaster(const std::string& colouredName, DeviceKind kind) {
    SetPartText(_masterLabel, ControlsText::ModeChooserLabel(kind));
    SetPartText(_master, colouredName);
    SetPartText(_keys, ControlsText::ModeMenuKeys(kind));
}

const std::string& ModeMenuScreen::ListText() const {
    // Static, so the returned reference stays valid when there is no list part.
    static const std::string c_none;
    return _list != nullptr ? _list->Text() : c_none;
}

void ModeMenuScreen::WriteList() {
    if (_menu == nullptr) {
        return;
    }
    std::string list;
    const auto entries = ModeMenu::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ModeMenu::Entry& entry = entries[i];
        const std::string name =
            LocalizedText::LocalizeString(std::string(entry.nameKey), std::string(entry.fallbackName));
        std::string line;
        // Tested before availability, so a highlighted entry is marked even when it can't be
        // played yet.
        if (static_cast<int>(i) == _menu->Highlighted()) {
            line = "<color=#FFD23F>▶ " + name + " ◀</color>";
        } else if (_menu->Available(i)) {
            line = name;
        } else if (!entry.listedBeforeItComes) {
            // Skipped entries make the shown rows differ from the entry indices.
            continue;
        } else {
            line = "<color=#8FA6BF>" + name + " <size=34>" +
                   LocalizedText::LocalizeString("modes_coming_soon", "(coming soon)") + "</size></color>";
        }
        // The break goes before every line but the first, so skipped entries leave no blank rows.
        list += (list.empty() ? "" : "\n") + line;
    }
    SetPartText(_list, list);
}

}  // namespace game
