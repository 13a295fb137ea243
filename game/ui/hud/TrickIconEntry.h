#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

struct PoseConfig;
struct TrickConfig;

// A HUD slot showing a held trick or pose: its icon (when the picture exists),
// a gauge in its colour (trick progress, pose time left) and its name under it.
// Parts by name: "Icon", "Gauge", "Label".
class TrickIconEntry : public engine::Component {
  public:
    engine::Ref<engine::UiImage> image, coloredImage;
    engine::Ref<engine::UiText> label;

    // The fill last written to both images (-1 before any).
    float Fill() const { return _fill; }
    void SetFill(float fill);
    void Setup(const TrickConfig& trick);
    void Setup(const PoseConfig& pose);
    // The compact icon of a trick.
    void SetupSmall(const TrickConfig& trick);

    void Awake() override;

  private:
    void Show(const std::string& iconPath, const engine::Color& color, const std::string& name);

    float _fill = -1.0f;
};

}  // namespace game
