#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace controller {
struct JoinCode;
}
namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace game {

// The start page: how to join (the keys and gamepad buttons as authored, and once
// the phone server runs its address and QR code), the master player and the
// version. Parts: "JoinPanel/Join" (text), "Qr" (square the code is drawn into, hidden
// without a code), "Master" (text), "Version" (text).
class TitleScreen : public engine::Component {
  public:
    engine::Color qrDark = engine::Color::Black();

    void Awake() override;

    // Shows the controller page's address and draws its QR code (dark modules as
    // one image per horizontal run on the square's light background).
    void SetJoinCode(const controller::JoinCode& code);
    void SetMaster(const std::string& colorTag, const std::string& nickname);
    void SetVersion(const std::string& version);
    int QrRunCount() const { return _qrRuns; }

  private:
    engine::UiText* _joinText = nullptr;
    engine::UiText* _masterText = nullptr;
    engine::UiText* _versionText = nullptr;
    engine::GameObject* _qr = nullptr;
    engine::RectTransform* _joinPanel = nullptr;
    engine::RectTransform* _joinPanelBesideQr = nullptr;
    std::string _authoredJoin;
    int _qrRuns = 0;
};

}  // namespace game
