#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rider/camera/CameraLens.h"
#include "game/rider/camera/CameraProfileBlend.h"
#include "game/rider/camera/CameramanProfile.h"

namespace game {

class AirPlayer;
class CameraProfileOverride;

// A racing rider's follow camera. The rig (this object) trails the target with smoothed
// position and yaw; its child `heightPivot` carries height, sideways offset and pitch
// (slope pitch fed by the rider); the world camera `myCam`, a child of the pivot, sits
// `camDistance` behind it and looks at it. The field of view widens with the rider's
// bonus charge. Level objects take the camera over through profile overrides and look
// targets (ski lift, podium).
//
// Racing (no take-over), it also keeps the rider framed and the view clear: the camera tilts so the
// rider stays in the lower-middle of the view (between c_frameLow and c_frameHigh of its height,
// so a big air or a fall never leaves it staring at the sky with the rider at the bottom edge),
// comes in at once when the snow or a bank stands between the pivot and it (and goes back out
// smoothly), and moves its near clip out with its distance to the rider, so another rider right
// beside the camera is cut away instead of filling the view.
//
// The renderer reads WorldLens() and UiLens() (field of view, clip distances, drawn layers)
// together with the world transform of `myCam` / `myUICam`.
class Cameraman : public engine::Component {
  public:
    // --- set on the template
    engine::Ref<engine::Transform> targetTransform;  // what the rig follows: the rider
    engine::Ref<engine::Transform> heightPivot;
    engine::Ref<engine::Transform> myCam;    // the world camera (unset: the scene's main one)
    engine::Ref<engine::Transform> myUICam;  // the interface camera
    // The parts of the rig only its player sees: given the player with the layers (an
    // IMultiWorldConfigurable, such as a MultiWorldHelper; may be none).
    engine::Ref<engine::Component> multiWorldHelper;
    engine::Ref<engine::Transform> overrideLookTransform;    // look along this object's orientation
    engine::Ref<engine::Transform> overrideLookAtTransform;  // look at this object
    std::shared_ptr<const CameramanProfile> defaultProfile;

    // Where the rider's body is kept in the view while racing (share of the view's height from its
    // bottom edge: the lower half of the middle third), and how quickly the camera's tilt goes back
    // once the rider is inside again (it holds a rider leaving the band at its edge at once).
    static constexpr float c_frameLow = 1.0f / 3.0f;
    static constexpr float c_frameHigh = 0.5f;
    static constexpr float c_frameTime = 0.1f;
    static constexpr float c_bodyHeight = 0.9f;  // above the rider's origin (the board)
    // The camera keeps this far from the snow and banks between the pivot and it, and comes no
    // nearer the pivot than c_nearestDistance.
    static constexpr float c_snowClearance = 0.5f;
    static constexpr float c_nearestDistance = 0.3f;
    // Near clip: this share of the distance to the rider, within c_nearClipMin..c_nearClipMax.
    static constexpr float c_nearClipShare = 0.25f;
    static constexpr float c_nearClipMin = 0.3f;
    static constexpr float c_nearClipMax = 1.5f;

    ~Cameraman() override;

    // --- fed by the rider every frame
    float SlopeXAngle() const { return _slopeXAngle; }
    void SetSlopeXAngle(float degrees) { _slopeXAngle = degrees; }
    void SetSpeedValue(float value) { _speedValue = value; }

    // --- players and layers
    int WorldLayer() const { return _worldLayer; }
    int WorldLayerUI() const { return _worldLayerUI; }
    // Adds the player's private layers to the cameras' drawn layers (never removes any) and
    // passes the player on to multiWorldHelper. playerId: the seat (0..3), or -1 for no
    // player / not playing.
    void SetWorldLayers(int playerId);
    // The same for a player record (none, or not playing: the first player's layers).
    void SetWorldLayers(const AirPlayer* player);
    // Records world camera -> rider and sets the layers of the player whose rider it is
    // (found through the game manager; none without one).
    void AssignControllerToCamera(engine::Component* rider);
    // The same with the rider's seat given (-1: none).
    void AssignControllerToCamera(engine::Component* rider, int playerId);
    // The rider recorded for a world camera, or null.
    static engine::Component* FindAssociatedController(const engine::Transform* worldCamera);
    // The scene's main camera: the one on an object tagged "MainCamera", else the first
    // camera; null without cameras.
    static engine::Transform* MainCamera(const engine::Scene& scene);

    const CameraLens& WorldLens() const { return _worldLens; }
    const CameraLens& UiLens() const { return _uiLens; }
    // The drawn layers the template gives the cameras before any player is assigned.
    void SetBaseDrawnLayers(std::uint32_t world, std::uint32_t ui);

    // --- scripted take-overs
    void SetOverride(CameraProfileOverride* profileOverride);
    void AddOverride(CameraProfileOverride* profileOverride);
    void RemoveOverride(CameraProfileOverride* profileOverride);
    void RemoveAllProfiles();
    // The default profile's values without overrides, else the blend of the overrides.
    const CameraParameters& ActiveParameters() const;

    bool UsedAsCutsceneCamera() const { return _cutsceneCamera; }
    void SetUsedAsCutsceneCamera(bool value);
    engine::Event<bool> OnUsedAsCutsceneCamera;

    // Places the rig at once (spawn, reset): no smoothing carried over.
    void Warp(const engine::Vec3& position, const engine::Quat& rotation);

    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    void RefreshActiveParams();
    void Unregister();
    float PitchTarget(const engine::Vec3& lookPoint) const;
    void Follow(float dt, engine::Transform& camera, engine::Transform& target);
    // The camera's distance behind the pivot this frame: the profile's, or less where the snow is.
    float ClearDistance(const engine::Transform& pivot, float wanted) const;
    // Tilts the camera (already looking at the pivot) to keep the rider's body in the frame band,
    // and moves the near clip with the distance to it.
    void FrameTarget(float dt, engine::Transform& camera, const engine::Transform& target);
    void StepFieldOfView(float dt);
    void PlaceCameraBehindPivot();
    const CameraParameters& DefaultParameters() const;

    CameraParameters _activeCamParams;
    std::vector<engine::Ref<CameraProfileOverride>> _profileOverrides;
    bool _cutsceneCamera = false;
    float _slopeXAngle = 0.0f;
    int _worldLayer = -1;
    int _worldLayerUI = -1;
    float _desiredYAngle = 0.0f;
    float _pyXAngle = 0.0f;
    engine::Vec3 _refVel{0.0f};
    engine::Vec3 _refPivotVel{0.0f};
    float _refAngleVel = 0.0f;
    float _refPivotAngleVel = 0.0f;
    engine::Vec3 _camDistVel{0.0f};
    float _camMaxDist = 0.0f;
    float _tOvrWeight = 1.0f;
    float _speedValue = 0.0f;
    float _camFov = 60.0f;
    float _refFovSpeed = 0.0f;
    float _frameTilt = 0.0f;  // degrees the camera is pitched down beyond looking at the pivot
    float _frameTiltVel = 0.0f;
    CameraLens _worldLens;
    CameraLens _uiLens;
    const engine::Transform* _registeredCamera = nullptr;

    static std::unordered_map<const engine::Transform*, engine::Ref<engine::Component>>&
    AssociatedControllerCameraTable();
};

}  // namespace game
