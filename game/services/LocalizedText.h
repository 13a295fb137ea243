#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

class IPlayerSeat;

// Translates one text element by its key; the shared LocalizeString answers any
// key from anywhere in the game.
class LocalizedText : public engine::Component {
  public:
    explicit LocalizedText(std::string translationId = {}, bool autoSetupOnCreation = true)
        : translaionId(std::move(translationId)), autoSetup(autoSetupOnCreation) {}

    std::string translaionId;
    bool autoSetup = true;
    // The text element translated; the one on the same object when not set.
    engine::Ref<engine::UiText> sourceText;

    // The translation of id as a format text whose tags became "{0}".."{2}"; when
    // there is no translation, the fallback with the same tags replaced. Without a
    // localization manager (tools, tests) the fallback as it stands.
    static std::string LocalizeString(const std::string& id, const std::string& fallbackString,
                                      const std::string& replacementTag0 = {},
                                      const std::string& replacementTag1 = {},
                                      const std::string& replacementTag2 = {});

    // Translates every LocalizedText under root (hidden ones too) with its key: the
    // screens are made before the translations are read, and do this once they are.
    static void LocalizeAll(const engine::GameObject& root);

    // Puts the translation of id into the text element; false (the authored text
    // stays) without an element, key, manager or translation.
    bool Localize(const std::string& id);
    // Shows the text element on that player's world-interface layer only.
    void SetWorldLayers(const IPlayerSeat* ap);

    void Awake() override;
};

}  // namespace game
