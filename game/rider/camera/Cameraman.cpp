/*
 * Moves a follow camera from the outside in: LateUpdate settles the field of view, then Follow
 * places the rig, the pivot and the camera in that order, since each is the parent of the next.
 * The values it follows by come from the default profile or, while overrides are listed, from a
 * blend that is worked out again only when the list changes. Warp does the placing without
 * smoothing. One static table, shared by all instances, maps a world camera to its rider.
 */
#include "game/rider/camera/Cameraman.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/movement/GroundProbe.h"
#include "game/services/MultiWorldConfigurable.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace M = engine::MathOps;

namespace {

float Yaw(const engine::Quat& q) {
    return M::ToEuler(q).y;
}

float Pitch(const engine::Quat& q) {
    return M::ToEuler(q).x;
}

// Moves angle a toward b by at most maxDelta degrees, the shorter way.
float MoveTowardsAngle(float a, float b, float maxDelta) {
    // DeltaAngle is signed and takes the short way round: from 350 toward 10 the difference is 20,
    // so a maxDelta of 5 gives 355.
    return a + std::clamp(M::DeltaAngle(a, b), -maxDelta, maxDelta);
}

}  // namespace

// The table is created on first use and keyed by the camera's address alone. An entry has to be
// erased when its owner goes, or a later transform at the same address would be matched with the
// old rider.
std::unordered_map<const engine::Transform*, engine::Ref<engine::Component>>&
Cameraman::AssociatedControllerCameraTable() {
    static std::unordered_map<const engine::Transform*, engine::Ref<engine::Component>> table;
    return table;
}

Cameraman::~Cameraman() {
    Unregister();
}

// Runs from both OnDestroy and the destructor; clearing _registeredCamera makes the second call do
// nothing.
void Cameraman::Unregister() {
    if (_registeredCamera != nullptr) {
        AssociatedControllerCameraTable().erase(_registeredCamera);
        _registeredCamera = nullptr;
    }
}

const CameraParameters& Cameraman::DefaultParameters() const {
    // Static, so the returned reference stays valid when there is no profile.
    static const CameraParameters none;
    return defaultProfile ? defaultProfile->cameraParameters : none;
}

// An override replaces the whole set, including values the blend leaves at 0. The field of view is
// one of those, which is why StepFieldOfView reads the default profile instead.
const CameraParameters& Cameraman::ActiveParameters() const {
    return _profileOverrides.empty() ? DefaultParameters() : _activeCamParams;
}

engine::Transform* Cameraman::MainCamera(const engine::Scene& scene) {
    const std::vector<engine::Camera*> cameras = scene.FindComponents<engine::Camera>();
    for (engine::Camera* camera : cameras) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return &camera->GetTransform();
        }
    }
    return cameras.empty() ? nullptr : &cameras.front()->GetTransform();
}

void Cameraman::Start() {
    if (!myCam) {
        myCam = MainCamera(GetScene());
    }
    if (!defaultProfile) {
        engine::Log::Error("Cameraman '" + Name() +
                           "' has no default profile; the camera stays where it is.");
    }
    _camFov = DefaultParameters().lowSpeedFov;
    // Taken from the active set because an override may have been added before Start.
    _camMaxDist = ActiveParameters().camDistance;
    PlaceCameraBehindPivot();
}

void Cameraman::OnDestroy() {
    Unregister();
}

// --- players and layers

void Cameraman::SetWorldLayers(int playerId) {
    _worldLayer = WorldLayers::GetWorldLayer(playerId);
    _worldLayerUI = WorldLayers::GetWorldUILayer(playerId);
    _worldLens.AddDrawnLayer(_worldLayer);
    _uiLens.AddDrawnLayer(_worldLayerUI);
    // The cast gives null both for an unset helper and for a component without the interface, and
    // either is skipped.
    if (auto* helper = dynamic_cast<IMultiWorldConfigurable*>(multiWorldHelper.Get())) {
        helper->SetWorldLayers(playerId);
    }
}

void Cameraman::SetWorldLayers(const AirPlayer* player) {
    SetWorldLayers(player != nullptr ? player->PlayerId() : -1);
}

void Cameraman::AssignControllerToCamera(engine::Component* rider) {
    const AirPlayer* player = nullptr;
    if (const GameManager* game = GameManager::Of(*this); game != nullptr && rider != nullptr) {
        // The seat is found by comparing each player's controller with this rider; without a match
        // the id passed on is -1.
        player = game->FindAirPlayer([rider](const AirPlayer& p) { return p.PlayerController() == rider; });
    }
    AssignControllerToCamera(rider, player != nullptr ? player->PlayerId() : -1);
}

void Cameraman::AssignControllerToCamera(engine::Component* rider, int playerId) {
    if (engine::Transform* camera = myCam.Get()) {
        // The old entry goes first, so a changed myCam does not leave its former camera mapped to
        // a rider.
        Unregister();
        AssociatedControllerCameraTable()[camera] = engine::Ref<engine::Component>(rider);
        _registeredCamera = camera;
    }
    SetWorldLayers(playerId);
}

engine::Component* Cameraman::FindAssociatedController(const engine::Transform* worldCamera) {
    auto& table = AssociatedControllerCameraTable();
    auto found = table.find(worldCamera);
    return found == table.end() ? nullptr : found->second.Get();
}

void Cameraman::SetBaseDrawnLayers(std::uint32_t world, std::uint32_t ui) {
    _worldLens.drawnLayers |= world;
    _uiLens.drawnLayers |= ui;
}

// --- overrides

void Cameraman::RefreshActiveParams() {
    // Every change to the override list clears the look-at target and overwrites
    // overrideLookTransform. A caller that wants its own look target must set it after the
    // override call.
    overrideLookAtTransform = nullptr;
    ActiveCameraParameters active = BlendCameraProfiles(DefaultParameters(), _profileOverrides);
    _activeCamParams = active.parameters;
    overrideLookTransform = active.overrideLookTransform;
    _tOvrWeight = active.overrideLookTransform ? active.lookWeight : 1.0f;
}

void Cameraman::SetOverride(CameraProfileOverride* profileOverride) {
    // Passing null leaves the list empty and so returns the camera to the default profile.
    _profileOverrides.clear();
    AddOverride(profileOverride);
    RefreshActiveParams();
}

void Cameraman::AddOverride(CameraProfileOverride* profileOverride) {
    // The same override twice would count its weight twice.
    if (profileOverride != nullptr &&
        std::find(_profileOverrides.begin(), _profileOverrides.end(),
                  engine::Ref<CameraProfileOverride>(profileOverride)) == _profileOverrides.end()) {
        _profileOverrides.emplace_back(profileOverride);
    }
    RefreshActiveParams();
}

void Cameraman::RemoveOverride(CameraProfileOverride* profileOverride) {
    // Destroyed entries are dropped too: while one remains the list is not empty, and the camera
    // would count as taken over.
    std::erase_if(_profileOverrides, [profileOverride](const engine::Ref<CameraProfileOverride>& entry) {
        return entry.Get() == profileOverride || !entry;
    });
    RefreshActiveParams();
}

void Cameraman::RemoveAllProfiles() {
    _profileOverrides.clear();
    RefreshActiveParams();
}

void Cameraman::SetUsedAsCutsceneCamera(bool value) {
    // Listeners hear only real changes, not repeated calls with the same value.
    if (value == _cutsceneCamera) {
        return;
    }
    _cutsceneCamera = value;
    OnUsedAsCutsceneCamera.Raise(value);
}

// --- motion

float Cameraman::PitchTarget(const engine::Vec3& lookPoint) const {
    const CameraParameters& p = ActiveParameters();
    // Look targets are ranked: a point to look at wins over an orientation to copy, and the slope
    // counts only when neither is set.
    if (overrideLookAtTransform) {
        engine::Vec3 from = heightPivot ? heightPivot->Position() : GetTransform().Position();
        return p.pivotXAngle + Pitch(M::Look(lookPoint - from));
    }
    if (const engine::Transform* look = overrideLookTransform.Get()) {
        return p.pivotXAngle + M::LerpAngle(p.pivotXAngle, look->EulerAngles().x, _tOvrWeight);
    }
    return p.pivotXAngle + _slopeXAngle;
}

void Cameraman::PlaceCameraBehindPivot() {
    engine::Transform* camera = myCam.Get();
    engine::Transform* pivot = heightPivot.Get();
    if (camera == nullptr || pivot == nullptr) {
        return;
    }
    // The camera sits on the pivot's negative z axis, so turning the pivot swings the camera
    // around it.
    camera->SetLocalPosition(engine::Vec3(0.0f, 0.0f, -_camMaxDist));
    camera->LookAt(pivot->Position());
}

void Cameraman::Warp(const engine::Vec3& position, const engine::Quat& rotation) {
    _refAngleVel = 0.0f;
    _refPivotAngleVel = 0.0f;
    _refPivotVel = engine::Vec3(0.0f);
    _refFovSpeed = 0.0f;
    // The rig moves before the pitch is worked out, because PitchTarget measures from the pivot's
    // world position, which moves with the rig.
    GetTransform().SetPositionAndRotation(position, rotation);
    engine::Vec3 lookPoint = overrideLookAtTransform ? overrideLookAtTransform->Position()
                             : targetTransform       ? targetTransform->Position()
                                                     : position;
    _pyXAngle = PitchTarget(lookPoint);
    if (engine::Transform* pivot = heightPivot.Get()) {
        pivot->SetLocalRotation(M::Euler(engine::Vec3(_pyXAngle, 0.0f, 0.0f)));
    }
    _camMaxDist = ActiveParameters().camDistance;
    PlaceCameraBehindPivot();
}

void Cameraman::StepFieldOfView(float dt) {
    const CameraParameters& d = DefaultParameters();
    // With fields of view of 60 and 80, a curve value of 0.5 aims at 70. Both lenses then get the
    // same smoothed result, so the interface stays lined up with the world.
    float target = M::Lerp(d.lowSpeedFov, d.highSpeedFov, d.fovTransitionCurve.Evaluate(_speedValue));
    _camFov = M::SmoothDamp(_camFov, target, _refFovSpeed, d.fovTransitionTime, dt);
    _worldLens.fieldOfView = _camFov;
    _uiLens.fieldOfView = _camFov;
}

void Cameraman::LateUpdate(float dt) {
    engine::Transform* camera = myCam.Get();
    engine::Transform* target = targetTransform.Get();
    // The follow is only seen (nothing in the game reads where the camera is): a run that
    // draws no frames leaves it; a warp still places it.
    if (GetClock().TimeScale() == 0.0f || camera == nullptr || target == nullptr ||
        heightPivot.Get() == nullptr || !defaultProfile || !GetRuntime().DrawsFrames()) {
        return;
    }
    // Comes before Follow because FrameTarget derives its band angles from this frame's field of
    // view.
    StepFieldOfView(dt);
    Follow(dt, *camera, *target);
}

void Cameraman::Follow(float dt, engine::Transform& camera, engine::Transform& target) {
    const CameraParameters& p = ActiveParameters();
    engine::Transform& rig = GetTransform();
    engine::Transform& pivot = *heightPivot;

    // Position.
    rig.SetPosition(M::SmoothDamp(rig.Position(), target.Position(), _refVel, p.targetFollowTime, dt,
                                  p.targetFollowMaxSpeed));

    // Yaw: toward the look point, with a dead zone around the rig's own direction.
    engine::Vec3 lookPoint =
        overrideLookAtTransform ? overrideLookAtTransform->Position() : target.Position();
    // Read after the rig has moved: the camera hangs below it and has already been carried along.
    engine::Vec3 cameraPosition = camera.Position();
    engine::Quat toLook = M::Look(lookPoint - cameraPosition);
    engine::Quat toRig = M::Look(rig.Position() - cameraPosition);
    float rigYaw = rig.EulerAngles().y;
    if (M::Angle(toLook, toRig) > p.charAngleDeadzone) {
        _desiredYAngle = Yaw(toLook);
    } else {
        _desiredYAngle = MoveTowardsAngle(rigYaw, _desiredYAngle, p.charAngleDeadzone);
    }
    // The weight decides how far the look override pulls the yaw: from 90 toward 180 at 0.5 the
    // target is 135.
    float yawTarget = overrideLookTransform
                          ? M::LerpAngle(_desiredYAngle, overrideLookTransform->EulerAngles().y, _tOvrWeight)
                          : Yaw(toLook);
    _desiredYAngle = M::SmoothDampAngle(rigYaw, yawTarget, _refAngleVel, p.horizontalRotateTime, dt,
                                        p.horizontalRotateMaxSpeed);
    // The rig gets yaw only. Pitch belongs to the pivot, so the rig's axes stay level and the
    // pivot's height offset stays vertical.
    rig.SetRotation(M::Euler(engine::Vec3(0.0f, _desiredYAngle, 0.0f)));

    // Pivot placement and pitch.
    pivot.SetLocalPosition(M::SmoothDamp(pivot.LocalPosition(),
                                         engine::Vec3(p.pivotHorizontalOffset, p.pivotHeight, 0.0f),
                                         _refPivotVel, p.pivotMoveTime, dt));
    float pitchTarget = PitchTarget(lookPoint);
    float pitch = pivot.LocalEulerAngles().x;  // 0..360
    float pitchTime = pitchTarget > pitch ? p.pivotRotateTime : 0.6f * p.pivotRotateTime;
    _pyXAngle =
        M::SmoothDampAngle(pitch, pitchTarget, _refPivotAngleVel, pitchTime, dt, p.horizontalRotateMaxSpeed);
    pivot.SetLocalRotation(M::Euler(engine::Vec3(_pyXAngle, 0.0f, 0.0f)));

    // Distance: the profile's, in at once where the snow or a bank would stand between pivot and camera,
    // back out smoothly.
    const bool racing = !_cutsceneCamera && _profileOverrides.empty();
    // The obstacle check is for racing only; cutscenes and overrides get the exact distance of
    // their profile.
    _camMaxDist = racing ? ClearDistance(pivot, p.camDistance) : p.camDistance;
    const engine::Vec3 wanted(0.0f, 0.0f, -_camMaxDist);
    // Local z is negative behind the pivot. A camera at -5 with 3 allowed jumps to -3, while one
    // at -2 eases outward. Zeroing the velocity makes the next way out start from rest.
    if (-camera.LocalPosition().z > _camMaxDist) {
        camera.SetLocalPosition(wanted);
        _camDistVel = engine::Vec3(0.0f);
    } else {
        camera.SetLocalPosition(
            M::SmoothDamp(camera.LocalPosition(), wanted, _camDistVel, p.cameraCollisionReturnTime, dt));
    }
    // Sets the rotation afresh each frame, so the tilt FrameTarget adds on top does not pile up.
    camera.LookAt(pivot.Position());
    if (racing) {
        FrameTarget(dt, camera, target);
    } else {
        // Forgetting the tilt here lets racing resume from a plain look at the pivot.
        _frameTilt = 0.0f;
        _frameTiltVel = 0.0f;
    }
}

float Cameraman::ClearDistance(const engine::Transform& pivot, float wanted) const {
    const engine::Vec3 back = pivot.Rotation() * engine::Vec3(0.0f, 0.0f, -1.0f);
    engine::CastHit hit;
    const engine::PhysicsScene& physics = GetScene().GetOrAddSystem<engine::PhysicsScene>();
    // The ray reaches past the wanted distance by the clearance, to notice snow just behind the
    // camera: with 5 wanted, a hit at 5.3 still brings it in to 4.8.
    if (!physics.Raycast(pivot.Position(), back, wanted + c_snowClearance, RiderGroundLayers::Get().mask,
                         hit)) {
        return wanted;
    }
    // A hit at 0.6 leaves 0.1, which is raised to 0.3. The inner min keeps the lower bound from
    // exceeding the upper one when a profile wants less than c_nearestDistance, as std::clamp
    // requires.
    return std::clamp(hit.distance - c_snowClearance, std::min(c_nearestDistance, wanted), wanted);
}

void Cameraman::FrameTarget(float dt, engine::Transform& camera, const engine::Transform& target) {
    // Where the body is seen from the camera looking at the pivot: its vertical angle off the view's
    // middle, and the angles of the band's edges.
    const engine::Vec3 body = target.Position() + engine::kVecUp * c_bodyHeight;
    // Brings the body into the camera's own axes, where z points forward and y up.
    const engine::Vec3 seen = glm::inverse(camera.Rotation()) * (body - camera.Position());
    float wantedTilt = 0.0f;
    // With the body beside or behind the camera the angles mean nothing, so the wanted tilt stays
    // 0 and the near clip keeps its last value.
    if (seen.z > 0.1f) {
        const float halfView = std::tan(glm::radians(0.5f * _worldLens.fieldOfView));
        const float angle = glm::degrees(std::atan2(seen.y, seen.z));
        // A share of the view's height becomes an angle off its middle. At a field of view of 60,
        // one third gives about -10.9 degrees and one half gives 0, so a body seen at -15 asks for
        // a tilt of 4.1 and one at 3 asks for -3.
        const float low = glm::degrees(std::atan((2.0f * c_frameLow - 1.0f) * halfView));
        const float high = glm::degrees(std::atan((2.0f * c_frameHigh - 1.0f) * halfView));
        // Pitching down by a degree raises the body in the view by a degree.
        wantedTilt = angle < low ? low - angle : (angle > high ? high - angle : 0.0f);
        // A body 4 m away gives a near clip of 1 m; at 10 m the 2.5 is cut to 1.5, and at 1 m the
        // 0.25 is raised to 0.3.
        const float nearClip = c_nearClipShare * glm::length(body - camera.Position());
        _worldLens.nearClip = _uiLens.nearClip = std::clamp(nearClip, c_nearClipMin, c_nearClipMax);
    }
    // A rider leaving the band is held at its edge at once; the tilt goes back smoothly.
    if (std::abs(wantedTilt) > std::abs(_frameTilt) && wantedTilt * _frameTilt >= 0.0f) {
        // Only a larger tilt to the same side, or one starting from 0, is taken at once. A change
        // of side goes through the smoothing, so the view does not jump across.
        _frameTilt = wantedTilt;
        _frameTiltVel = 0.0f;
    } else {
        _frameTilt = M::SmoothDamp(_frameTilt, wantedTilt, _frameTiltVel, c_frameTime, dt);
    }
    // Multiplying on the right turns the camera about its own right axis, so the tilt is pure
    // pitch whatever the yaw.
    camera.SetRotation(camera.Rotation() * M::AngleAxis(_frameTilt, engine::kVecRight));
}

}  // namespace game
