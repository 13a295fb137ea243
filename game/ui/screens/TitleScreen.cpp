/*
 * Fills the start page's texts and draws the join QR code out of small images. Awake finds the
 * parts, hides the QR square and writes the first texts; SetJoinCode later stores the address,
 * moves the join panel and redraws the code. The address is kept in _phonesUrl, and OnEnable,
 * WriteJoinHelp and SetJoinCode all write the phones' line from it.
 */
#include "game/ui/screens/TitleScreen.h"

#include "controller/network/JoinCode.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/ui/screens/ControlsText.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/WaitingText.h"

namespace game {

void TitleScreen::Awake() {
    const engine::GameObject& root = GetGameObject();
    _joinText = FindPart<engine::UiText>(root, "JoinPanel/Join");
    _phonesText = FindPart<engine::UiText>(root, "JoinPanel/Phones");
    _pressText = FindPart<engine::UiText>(root, "Press");
    _masterText = FindPart<engine::UiText>(root, "Master");
    _versionText = FindPart<engine::UiText>(root, "Version");
    _qr = FindObject(root, "Qr");
    _joinPanel = FindPart<engine::RectTransform>(root, "JoinPanel");
    _joinPanelBesideQr = FindPart<engine::RectTransform>(root, "JoinPanelBesideQr");
    // Stays hidden until SetJoinCode brings a code to draw.
    SetPartActive(_qr, false);
    WriteJoinHelp();
    ClearMaster();
}

void TitleScreen::WriteJoinHelp() {
    const engine::GameObject& root = GetGameObject();
    SetPartText(_joinText, ControlsText::JoinHeading());
    SetPartText(FindPart<engine::UiText>(root, "JoinPanel/Actions"), ControlsText::ActionsColumn());
    for (const auto& [path, layout] : {std::pair{"JoinPanel/Keyboard1", controller::LocalLayout::Keyboard1},
                                       {"JoinPanel/Keyboard2", controller::LocalLayout::Keyboard2},
                                       {"JoinPanel/Gamepad", controller::LocalLayout::Gamepad}}) {
        SetPartText(FindPart<engine::UiText>(root, path), ControlsText::LayoutColumn(layout));
    }
    // Before an address is known the line is blanked here, since WritePhonesLine leaves the text
    // alone in that case.
    if (_phonesUrl.empty()) {
        SetPartText(_phonesText, {});
        return;
    }
    WritePhonesLine();
}

void TitleScreen::SetJoinCode(const controller::JoinCode& code) {
    // The keys alone stand in the middle; with the phones' address the panel
    // moves to its place beside the QR code.
    if (_joinPanel != nullptr && _joinPanelBesideQr != nullptr && !code.url.empty()) {
        // JoinPanelBesideQr serves only as a source of placement: its anchors, pivot, position and
        // size are all copied onto the real panel.
        _joinPanel->SetAnchors(_joinPanelBesideQr->AnchorMin(), _joinPanelBesideQr->AnchorMax());
        _joinPanel->SetPivot(_joinPanelBesideQr->Pivot());
        _joinPanel->SetAnchoredPosition(_joinPanelBesideQr->AnchoredPosition());
        _joinPanel->SetSizeDelta(_joinPanelBesideQr->SizeDelta());
    }
    _phonesUrl = code.url;
    // A translation: written when the page shows (OnEnable), or now when it already shows.
    const GameManager* game = GameManager::Of(*this);
    // In any other state only the address is stored, and the line waits for OnEnable or
    // WriteJoinHelp.
    if (GetGameObject().ActiveInHierarchy() && game != nullptr && game->GameState() == GameStates::START) {
        WritePhonesLine();
    }
    if (_qr == nullptr) {
        return;
    }
    // A fresh drawing: the previous code's runs go.
    for (size_t i = _qr->GetTransform().ChildCount(); i-- > 0;) {
        // Counting down keeps the indices still to visit right even if a destroyed child leaves
        // the list at once.
        engine::Destroy(_qr->GetTransform().GetChild(i).GetGameObject());
    }
    _qrRuns = 0;
    if (!code.qr) {
        SetPartActive(_qr, false);
        return;
    }
    const controller::QrMatrix& qr = *code.qr;
    constexpr int c_quiet = 2;  // light modules around the code so phones find its edge
    // Width of the square in modules with the quiet border on both sides: a code of 21 gives 21 +
    // 2 * 2 = 25.
    const float cells = static_cast<float>(qr.size + 2 * c_quiet);
    for (int y = 0; y < qr.size; ++y) {
        // No step in the loop header: a light module advances x by one, a dark run jumps to its
        // end.
        for (int x = 0; x < qr.size;) {
            if (!qr.IsDark(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            // Afterwards end is one past the last dark module, so the run covers x up to end - 1.
            while (end < qr.size && qr.IsDark(end, y)) {
                ++end;
            }
            engine::GameObject& run = _qr->CreateChild("QrRun");
            auto* rect = run.AddComponent<engine::RectTransform>();
            // Rows count from the top; the canvas's y runs up.
            const float top = 1.0f - static_cast<float>(y + c_quiet) / cells;
            // Anchors are fractions of the square, so the code scales with it. With 25 cells, a
            // run from x = 0 to end = 7 in row 0 spans 2/25 = 0.08 to 9/25 = 0.36 across and 0.88
            // to 0.92 upwards.
            rect->SetAnchors({static_cast<float>(x + c_quiet) / cells, top - 1.0f / cells},
                             {static_cast<float>(end + c_quiet) / cells, top});
            // Zero offsets make the image fill exactly the area between its anchors.
            rect->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
            run.AddComponent<engine::UiImage>()->SetColor(qrDark);
            ++_qrRuns;
            x = end;
        }
    }
    SetPartActive(_qr, true);
}

void TitleScreen::OnEnable() {
    WritePhonesLine();
}

void TitleScreen::WritePhonesLine() {
    if (_phonesUrl.empty()) {
        return;
    }
    const std::string phones = LocalizedText::LocalizeString("title_join_phone", "Phones: open {0}", "%url%");
    // The address is escaped so that its characters can't act as markup inside the colour tag.
    SetPartText(_phonesText,
                FormatText(phones, {"<color=yellow>" + engine::EscapeRichText(_phonesUrl) + "</color>"}));
}

void TitleScreen::SetMaster(const std::string& colorTag, const std::string& nickname, DeviceKind kind) {
    // The coloured name is built once and used both alone and inside the start prompt.
    const std::string name = SeatColored(colorTag, ScreenNickname(nickname, 16));
    SetPartText(_masterText, name);
    SetPartText(_pressText, ControlsText::StartPrompt(true, kind, name));
}

void TitleScreen::ClearMaster() {
    SetPartText(_masterText, {});
    // The device kind and the empty name only fill the parameters here, as the first argument says
    // there is no master.
    SetPartText(_pressText, ControlsText::StartPrompt(false, DeviceKind::Phone, {}));
}

void TitleScreen::SetVersion(const std::string& version) {
    SetPartText(_versionText, "v" + version);
}

}  // namespace game
