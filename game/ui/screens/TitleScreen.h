#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/ui/screens/ControlsHelp.h"

namespace controller {
struct JoinCode;
}
namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace game {

// The start page: how to join (a table of each local controller's keys read from
// the local controllers' tables, and once the phone server runs its address and QR
// code), who starts and with which key, the master player and the version. Parts:
// "JoinPanel/Join" (heading), "JoinPanel/Actions", "JoinPanel/Keyboard1",
// "JoinPanel/Keyboard2", "JoinPanel/Gamepad" (the table's columns), "JoinPanel/Phones"
// (the address), "Qr" (square the code is drawn into, hidden without a code),
// "Press" (how to start), "Master" (text), "Version" (text).
class TitleScreen : public engine::Component {
  public:
    engine::Color qrDark = engine::Color::Black();

    void Awake() override;
    // The phones' line ("title_join_phone") is written when the page shows, once
    // the translations and the controller service answer.
    void OnEnable() override;

    // Shows the controller page's address and draws its QR code (dark modules as
    // one image per horizontal run on the square's light background).
    void SetJoinCode(const controller::JoinCode& code);
    // The master and the key that starts (none: nobody has joined yet).
    void SetMaster(const std::string& colorTag, const std::string& nickname, DeviceKind kind);
    void ClearMaster();
    void SetVersion(const std::string& version);
    // Writes the join help (heading, actions, each controller's keys, the phones'
    // address) in the players' language; again once the translations are read.
    void WriteJoinHelp();
    int QrRunCount() const { return _qrRuns; }

  private:
    engine::UiText* _joinText = nullptr;
    engine::UiText* _phonesText = nullptr;
    engine::UiText* _pressText = nullptr;
    engine::UiText* _masterText = nullptr;
    engine::UiText* _versionText = nullptr;
    engine::GameObject* _qr = nullptr;
    engine::RectTransform* _joinPanel = nullptr;
    engine::RectTransform* _joinPanelBesideQr = nullptr;
    int _qrRuns = 0;
    std::string _phonesUrl;

    void WritePhonesLine();
};

}  // namespace game
