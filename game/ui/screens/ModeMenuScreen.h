#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/ui/screens/ControlsHelp.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class ModeMenu;

// The mode menu page: the menu's entries with the highlighted one marked (the
// modes still to come greyed), who chooses and on what, and for a keyboard or
// gamepad the keys that move, choose and go back. Parts: "Options/List",
// "MasterLabel", "Master", "Keys" (texts).
class ModeMenuScreen : public engine::Component {
  public:
    void Awake() override;
    void OnDestroy() override { Close(); }

    // Follows the menu's highlight while open.
    void Open(ModeMenu& menu);
    void Close();
    // The master's name in the seat colour and the kind of controller it holds.
    void SetMaster(const std::string& colouredName, DeviceKind kind);

    const std::string& ListText() const;

  private:
    void WriteList();

    ModeMenu* _menu = nullptr;
    engine::Subscription _highlightSub;
    engine::UiText* _list = nullptr;
    engine::UiText* _masterLabel = nullptr;
    engine::UiText* _master = nullptr;
    engine::UiText* _keys = nullptr;
};

}  // namespace game
