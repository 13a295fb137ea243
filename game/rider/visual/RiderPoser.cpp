/*
 * Turns animation channels into local positions and rotations of a rider's parts. Each pass reads
 * and clamps the channels, stops if they match the pose last applied, places hips and board,
 * solves both legs against those two, and finally merges the body mesh. That order matters, since
 * the legs read the new hips and board and the merge reads all the parts. A change of looks
 * repaints the part meshes and forces the same pass even though no channel moved.
 */
#include "game/rider/visual/RiderPoser.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/rider/RiderView.h"
#include "game/rider/staging/RiderLooks.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float c_crouchDrop = 0.32f;  // of the hip height at full crouch
const Vec3 c_down{0.0f, -1.0f, 0.0f};
const Vec3 c_kneeBend{1.0f, 0.0f, 0.0f};  // knees go to the toe side

struct Channel {
    RiderModel::Part part;
    const char* name;
};
// The position in this table is also the index into PoseInputs::rotations, which holds six
// entries, so the two sizes must change together.
constexpr Channel c_rotations[] = {
    {RiderModel::Hips, "Body.rotation"}, {RiderModel::Torso, "Torso.rotation"},
    {RiderModel::Head, "Head.rotation"}, {RiderModel::ArmL, "ArmL.rotation"},
    {RiderModel::ArmR, "ArmR.rotation"}, {RiderModel::Board, "Board.rotation"}};

// The shortest rotation taking direction `from` to direction `to` (unit vectors).
Quat FromTo(const Vec3& from, const Vec3& to) {
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    Vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // A vanishing cross product means the directions are equal or opposite. Equal needs no
        // turn; opposite needs a half turn about any perpendicular axis, built from whichever of
        // right or up is not nearly parallel to `from`.
        if (cosine > 0.0f) {
            return engine::kIdentityRotation;
        }
        axis =
            std::abs(from.x) < 0.9f ? glm::cross(from, engine::kVecRight) : glm::cross(from, engine::kVecUp);
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

// Scale is left out, so this matches the transform only for parts at unit scale.
engine::Mat4 LocalMatrix(const engine::Transform& t) {
    return glm::translate(engine::Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
}

}  // namespace

void RiderPoser::FollowLooks(std::shared_ptr<const RiderPalette> palette, std::string character,
                             std::string skin, std::string board) {
    _palette = std::move(palette);
    _character = std::move(character);
    _skin = std::move(skin);
    _board = std::move(board);
}

void RiderPoser::Restyle(const std::string& skin, const std::string& board) {
    if (!_palette) {
        return;
    }
    _skin = skin.empty() ? _skin : skin;
    _board = board.empty() ? _board : board;
    _model.Repaint(_palette->Find(_character, _skin, _board));
    _posed = false;  // merge the new colours at once
    ApplyPose();
}

void RiderPoser::Start() {
    if (!_animation.Get()) {
        _animation = GetGameObject().GetComponentInParent<engine::AnimationController>();
    }
    if (RiderView* rider = GetGameObject().GetComponentInParent<RiderView>(); rider && _palette) {
        _looksSub = rider->OnLooksChanged.Subscribe([this, rider] {
            const RiderLooks& looks = rider->Looks();
            Restyle(looks.CurrentSkin() ? looks.CurrentSkin()->skinName : std::string(),
                    looks.CurrentBoard() ? looks.CurrentBoard()->boardName : std::string());
        });
    }
    ApplyPose();
}

void RiderPoser::LateUpdate(float) {
    ApplyPose();
}

bool RiderPoser::PoseInputs::NearlyEquals(const PoseInputs& other) const {
    // Below what a television shows at any distance: a millimetre, a tenth of a degree.
    constexpr float c_length = 1e-3f;
    constexpr float c_cosine = 0.9999996f;  // cos(0.05°): quaternion dot of half the angle
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    auto same = [](const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) >= c_cosine; };
    if (std::abs(crouch - other.crouch) > c_length || std::abs(lift - other.lift) > c_length ||
        glm::length(bodyOffset - other.bodyOffset) > c_length ||
        glm::length(rootOffset - other.rootOffset) > c_length || !same(root, other.root)) {
        return false;
    }
    for (size_t i = 0; i < rotations.size(); ++i) {
        if (!same(rotations[i], other.rotations[i])) {
            return false;
        }
    }
    return true;
}

// Without a controller the offsets stay zero and the rotations identity, which yields the rest
// pose.
RiderPoser::PoseInputs RiderPoser::ReadInputs() const {
    PoseInputs in;
    in.rotations.fill(engine::kIdentityRotation);
    const engine::AnimationController* animation = _animation.Get();
    if (!animation) {
        return in;
    }
    const engine::AnimationPose& pose = animation->Pose();
    // A negative crouch raises the hips above rest, at most by 0.3 * 0.32, about a tenth of the
    // hip height.
    in.crouch = std::clamp(pose.Number("Body.crouch"), -0.3f, 1.0f);
    in.lift = std::clamp(pose.Number("Board.lift"), 0.0f, 0.5f * _model.hipHeight);
    in.bodyOffset = glm::clamp(pose.Vector("Body.offset"), Vec3(-0.5f), Vec3(0.5f)) * _model.hipHeight;
    in.rootOffset = pose.Vector("Root.offset");
    in.root = pose.Rotation("Root.rotation");
    for (size_t i = 0; i < std::size(c_rotations); ++i) {
        in.rotations[i] = pose.Rotation(c_rotations[i].name);
    }
    return in;
}

bool RiderPoser::ApplyPose() {
    engine::Transform* hips = _model.parts[RiderModel::Hips].Get();
    if (!hips) {
        return false;
    }
    const PoseInputs in = ReadInputs();
    // The comparison is with the pose last applied, not with the previous frame, so a slow drift
    // adds up until it passes the tolerance instead of being ignored forever.
    if (_posed && in.NearlyEquals(_applied)) {
        return false;
    }
    _posed = true;
    _applied = in;
    // The whole rider turns about the board's base; the parts keep their pose in it.
    const Quat& root = in.root;
    for (size_t i = 0; i < std::size(c_rotations); ++i) {
        const Channel& channel = c_rotations[i];
        if (engine::Transform* part = _model.parts[channel.part].Get()) {
            const Quat local = _model.restRotations[channel.part] * in.rotations[i];
            // Torso, head and arms hang below the hips and inherit the root turn from them;
            // applying it there too would turn them twice.
            const bool onRoot = channel.part == RiderModel::Hips || channel.part == RiderModel::Board;
            part->SetLocalRotation(onRoot ? root * local : local);
        }
    }
    // With a hip height of 0.8, a full crouch lowers the hips by 1 * 0.32 * 0.8 = 0.256.
    const Vec3 hipsAt = _model.restPositions[RiderModel::Hips] + in.bodyOffset -
                        Vec3(0.0f, in.crouch * c_crouchDrop * _model.hipHeight, 0.0f);
    hips->SetLocalPosition(in.rootOffset + root * hipsAt);
    if (engine::Transform* board = _model.parts[RiderModel::Board].Get()) {
        const Vec3 boardAt = _model.restPositions[RiderModel::Board] + Vec3(0.0f, in.lift, 0.0f);
        board->SetLocalPosition(in.rootOffset + root * boardAt);
    }
    ReachLeg(0);
    ReachLeg(1);
    // The merged mesh is only ever drawn (nothing in the game reads it back): a run that
    // draws no frames keeps the parts posed and skips it.
    if (GetRuntime().DrawsFrames()) {
        _model.MergeBody();
        ++_merges;
    }
    // Also true when the merge was skipped: it reports that the parts were posed anew.
    return true;
}

// Bends a leg so its boot lands on its spot on the board: the thigh turns from
// the hip toward the foot, opened by the knee angle toward the toe side.
void RiderPoser::ReachLeg(int side) {
    engine::Transform* board = _model.parts[RiderModel::Board].Get();
    engine::Transform* hips = _model.parts[RiderModel::Hips].Get();
    // Adding the side relies on each right part directly following its left one in the enum; side
    // 0 is left, at positive z.
    engine::Transform* thigh = _model.parts[RiderModel::ThighL + side].Get();
    engine::Transform* shin = _model.parts[RiderModel::ShinL + side].Get();
    if (!board || !hips || !thigh || !shin) {
        return;
    }
    const float z = side == 0 ? _model.footSpacing : -_model.footSpacing;
    const Vec3 footOnBoard{0.0f, 0.1f, z};
    // Hips and board share a parent, so their local matrices are enough to carry a point from
    // board space into hips space, where the thigh's position is given.
    const engine::Mat4 toHips = glm::inverse(LocalMatrix(*hips)) * LocalMatrix(*board);
    const Vec3 foot = Vec3(toHips * engine::Vec4(footOnBoard, 1.0f));
    const Vec3 hip = thigh->LocalPosition();
    const float length = _model.legLength;
    Vec3 reach = foot - hip;
    // The upper limit keeps the knee slightly bent even when the foot is out of reach, and the
    // lower one keeps a folded leg from collapsing to zero length.
    const float distance = std::clamp(glm::length(reach), 0.05f, 2.0f * length - 1e-3f);
    reach = glm::length(reach) > 1e-5f ? glm::normalize(reach) : c_down;
    // Angle between the thigh and the hip-to-foot line (equal bones).
    const float open = std::acos(std::clamp(distance / (2.0f * length), -1.0f, 1.0f));
    // For a leg pointing straight down this axis is +z, and a positive turn about it swings the
    // thigh toward +x. It vanishes when the leg itself points along x, hence the fallback.
    Vec3 axis = glm::cross(reach, c_kneeBend);
    axis = glm::length(axis) > 1e-5f ? glm::normalize(axis) : engine::kVecForward;
    const Vec3 thighDirection = glm::angleAxis(open, axis) * reach;
    const Quat thighRotation = FromTo(c_down, glm::normalize(thighDirection));
    thigh->SetLocalRotation(thighRotation);
    const Vec3 knee = hip + thighDirection * length;
    const Vec3 shinDirection = glm::normalize(foot - knee);
    // The shin is a child of the thigh, so the thigh's rotation is undone first; otherwise it
    // would count twice.
    shin->SetLocalRotation(glm::inverse(thighRotation) * FromTo(c_down, shinDirection));
}

}  // namespace game
