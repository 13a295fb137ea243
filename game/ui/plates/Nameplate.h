#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/plates/StandaloneRankingText.h"

namespace game {

// One copy of a rider's name plate for one viewing player's camera: a world
// canvas facing the camera, on that player's private interface layer, with the
// name in the owner's colour, a colour bar and the placement. Its layout is
// data/UI/Hud/Nameplate.json ("Name", "Bar", "Rank"). A plate fades out as its
// viewer's camera comes close (a rider just ahead would otherwise put a plate the
// size of the screen in front of the view). Plates that stack (the riders'
// plates) rise above nearer plates they would cover in the same view, so riders
// close together keep readable plates. Plates that keep readable (the riders')
// grow with distance so the view's nearest name stays readable from the sofa
// (PlateSize).
class Nameplate : public engine::Component {
  public:
    // Metres from the viewer's camera: hidden nearer than the first, whole from the second.
    static constexpr float c_hiddenWithin = 4.0f;
    static constexpr float c_wholeFrom = 7.0f;

    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiImage> coloredGraphic;
    engine::Ref<engine::OpacityGroup> rootCvsGroup;
    engine::Ref<StandaloneRankingText> ranking;

    // The text is shown as given (callers escape player text).
    void Refresh(const std::string& shownText, const engine::Color& color);
    // Only cameras drawing that layer see the plate.
    void SetWorldLayers(int layer);
    // The plate's own opacity (a ghost's fade); the nearness fade comes on top.
    void SetRootAlpha(float alpha);
    float RootAlpha() const { return _alpha; }
    float NearFade() const { return _nearFade; }
    // How far (metres) the plate stands above its place to clear nearer plates.
    float Lift() const { return _lift; }
    // Rise above nearer plates of the same view instead of covering them (the
    // riders' plates do; signs do not).
    void SetStacks(bool stacks);
    // Grow with distance to stay readable (the riders' plates do).
    void SetKeepsReadable(bool keeps) { _keepsReadable = keeps; }
    // The height of the name's capitals in the viewer's picture last frame, as a
    // share of the screen's height; 0 before the plate had a viewer or while it is
    // behind the camera.
    float ShownCapHeight() const { return _shownCapHeight; }
    // A ghost's plate: sized among the other ghosts' plates only, so a ghost close
    // to the viewer never makes the riders' names smaller.
    bool ghostPlate = false;
    void SetShown(bool shown);
    bool Shown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

  private:
    void ApplyAlpha();
    // The camera that draws this plate's layer and no other player's (the
    // viewer's interface camera); looked for again when it goes away.
    engine::Camera* Viewer();
    // Where the plate stands before any lift.
    engine::Vec3 RestPosition() const;
    float TargetLift(const engine::Camera& viewer) const;
    // The name's capitals in metres at the plate's own scale 1.
    float CapHeight() const;
    void KeepReadable(const engine::Camera& viewer);

    engine::Vec3 _restLocal{0.0f};
    float _lift = 0.0f;
    bool _stacks = false;
    bool _keepsReadable = false;
    float _shownCapHeight = 0.0f;

    float _alpha = 1.0f;
    float _nearFade = 1.0f;
    engine::Ref<engine::Camera> _viewer;
    double _nextViewerSearch = 0.0;
};

}  // namespace game
