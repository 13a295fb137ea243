/*
 * Places each piece of a track by asking the centre line for a frame at a distance and moving
 * across or up from it. A Construction serves a single Build call: Run makes the root object, then
 * calls one step after another, and the steps record their objects in one BuiltTrack, mostly with
 * the index of the entry they came from. Meshes that never move gather in _static and become
 * chunks near the end, while pieces with a drawn mesh of their own go to the visuals list. Some
 * steps use what earlier ones left behind, such as the bounds of the snow or the finish line, so
 * their order matters.
 */
#include "game/race/track/TrackBuilder.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/MapManager.h"
#include "game/content/TransformsCollection.h"
#include "game/race/track/SkiLiftRig.h"
#include "game/race/track/TrackBranchDivider.h"
#include "game/race/track/TrackBranches.h"
#include "game/race/track/TrackInstance.h"
#include "game/race/track/TrackIntroFlight.h"
#include "game/race/track/TrackPieceMeshes.h"
#include "game/race/track/TrackPodiumBuilder.h"
#include "game/race/track/TrackSurface.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

namespace {

namespace Meshes = TrackPieceMeshes;

// Handed to both the collision wedge and the drawn ramp, so that the ridden shape and the visible
// one stay together.
constexpr float c_rampSink = 0.6f;
// Gate lowers the volume by 2, so it reaches from 2 below the frame to 10 above it and still
// catches a rider in the air.
constexpr float c_gateHeight = 12.0f;
// Measured along the track and centred on the gate's distance: a gate at 100 covers 98.5 to 101.5.
constexpr float c_gateDepth = 3.0f;
// Space between the snow and the underside of a trick or pose box; half the box's size is added to
// it to get the centre.
constexpr float c_boxHover = 1.2f;
// Counted from the lowest vertex of the snow to the middle of the floor box. The box is 4 thick,
// so its top lies 38 below that vertex.
constexpr float c_floorDrop = 40.0f;
constexpr float c_poleSpacing = 20.0f;
constexpr float c_gapDepth = 4.0f;  // from the snow down to a gap's floor
// The far snow keeps every third cross-section.
constexpr float c_farSurfaceSpacing = 3.0f;

// Blue is also the colour of checkpoints that belong to no lane of a branch.
const Vec4 c_checkpointBlue{0.15f, 0.45f, 0.95f, 1.0f};
const Vec4 c_checkpointRed{0.90f, 0.15f, 0.15f, 1.0f};
const Vec4 c_checkpointBlack{0.08f, 0.08f, 0.10f, 1.0f};
const Vec4 c_wood{0.55f, 0.35f, 0.20f, 1.0f};
const Vec4 c_gapFloor{0.10f, 0.22f, 0.42f, 1.0f};

// Rotates first and translates second, so a mesh drawn around its own origin ends up where Place
// would put an object with the same arguments.
engine::Mat4 Pose(const Vec3& position, const Quat& rotation) {
    return glm::translate(engine::Mat4(1.0f), position) * glm::mat4_cast(rotation);
}

void Place(GameObject& object, const Vec3& position, const Quat& rotation) {
    object.GetTransform().SetPositionAndRotation(position, rotation);
}

// Builds one BuiltTrack; each step adds one kind of piece.
class Construction {
  public:
    // Copies the description into the track, and the steps read that copy through Description().
    // The centre line is shared between _line and the track, so it lives on after this builder is
    // gone.
    Construction(const TrackDescription& description, engine::Scene& scene) : _scene(scene) {
        _track.description = description;
        _track.layers = TrackLayers::Ensure();
        _line = std::make_shared<CenterLine>(description.points, description.width);
        _track.line = _line;
        _track.material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "TrackSnow");
        _track.snowMaterial = std::make_shared<engine::Material>(engine::ShaderKind::Snow, "TrackSurface");
    }

    // Surface comes first because ResetSurfaces needs the bounds it measures. Finish must precede
    // Anchors, which looks up the finish line and its queue point. The lifts, Anchors, Podium and
    // Intro all register anchors, so the loop that publishes them has to follow them all.
    const BuiltTrack& Run() {
        GameObject& root = _scene.CreateObject("Track");
        _root = &root;
        _track.root = &root;
        Surface();
        Ramps();
        Rails();
        Branches();
        Checkpoints();
        Lessons();
        Finish();
        ResetSurfaces();
        Props();
        _track.finishLift = &Lift("SkiLiftFinish", _track.description.finishLift);
        _track.startLift = &Lift("SkiLiftStart", _track.description.startLift);
        Anchors();
        Podium();
        Intro();
        // Podium is the last step to add static meshes. A step that draws into _static must run
        // before this line, or its mesh will be absent from the chunks.
        _track.chunks = _static.Build();
        // The anchors for whoever looks them up by name (MapManager.Instance), then the track itself.
        auto* anchors = root.AddComponent<TransformsCollection>();
        // Has to happen while _track still holds the anchors, since the last line of this method
        // moves the track away.
        for (const auto& [name, object] : _track.anchors) {
            anchors->Add(name, object->GetTransform());
        }
        root.AddComponent<MapManager>();
        // The component takes over the track, and the returned reference points into the component
        // rather than into this short-lived builder. _track must not be used after this.
        return root.AddComponent<TrackInstance>(std::move(_track))->Track();
    }

  private:
    const TrackDescription& Description() const { return _track.description; }
    // Finds the group or creates it, so steps may share one: "SkiLifts" is asked for by both lifts
    // and "Anchors" by three steps.
    GameObject& Group(const char* name) {
        return *(_root->Find(name) ? _root->Find(name) : &_root->CreateChild(name));
    }

    // Draws into the static chunks through the given pose.
    template <class F>
    void DrawStatic(const engine::Mat4& pose, F&& draw) {
        MeshBuilder builder;
        builder.SetTransform(pose);
        draw(builder);
        // The builder has already applied the pose to the vertices, so the mesh is added with an
        // identity matrix. Passing the pose again would move it twice.
        _static.Add(*builder.Build(), engine::Mat4(1.0f), _track.material.get());
    }
    // Draws in the object's own space and keeps the mesh beside its object instead of merging it
    // into the chunks, so that this one piece can be moved or hidden alone.
    template <class F>
    void DrawOwn(GameObject& object, F&& draw) {
        MeshBuilder builder;
        draw(builder);
        _track.visuals.push_back({&object, builder.Build()});
    }

    // Creates the ridden collision mesh, then the drawn snow, the gap walls and the poles, and
    // finally measures the surface for ResetSurfaces.
    void Surface() {
        const TrackSurface surface(*_line, Description());
        GameObject& object = _root->CreateChild("Surface");
        object.SetLayer(_track.layers.track);
        std::shared_ptr<engine::TriangleMesh> mesh = surface.CollisionMesh();
        _track.collisionTriangles += mesh->TriangleCount();
        object.AddComponent<engine::MeshCollider>()->SetMesh(mesh);
        _track.surface = &object;
        DrawSnow(surface);
        MeshBuilder builder;
        GapWalls(surface);
        // Marker poles along both edges, red on the left and orange on the right.
        for (float d = 0.0f; d <= _line->Length(); d += c_poleSpacing) {
            // There is no snow inside a gap, so a pole there would stand on nothing.
            if (InGap(d)) {
                continue;
            }
            const TrackFrame frame = _line->At(d);
            for (const float side : {-1.0f, 1.0f}) {
                // Each pole stands 0.3 outside the running surface: with a width of 20 the pair is
                // at -10.3 and 10.3.
                builder.SetTransform(
                    Pose(frame.Across(side * (frame.width * 0.5f + 0.3f)), frame.Rotation()));
                Meshes::DrawEdgePole(builder, side < 0.0f);
            }
        }
        _static.Add(*builder.Build(), engine::Mat4(1.0f), _track.material.get());
        // Starts at the largest float so that the first vertex replaces it; _min and _max start
        // the same way in their initialisers.
        _lowest = std::numeric_limits<float>::max();
        for (const Vec3& p : surface.Positions()) {
            _lowest = std::min(_lowest, p.y);
            _min = glm::min(_min, p);
            _max = glm::max(_max, p);
        }
    }

    // Both ends count as part of the gap: one at 100 with length 8 covers 100 to 108, so a pole
    // due at exactly 100 is left out.
    bool InGap(float d) const {
        return std::any_of(Description().gaps.begin(), Description().gaps.end(),
                           [d](const TrackGap& gap) { return d >= gap.at && d <= gap.at + gap.length; });
    }

    // The icy walls down from where the snow ends and begins again at each gap.
    void GapWalls(const TrackSurface& surface) {
        MeshBuilder walls;
        // Each pair holds the ring where the snow stops and the ring where it starts again. The
        // flag tells DrawGapWall which of the two sides it is drawing.
        for (const auto& [before, after] : surface.GapRings()) {
            Meshes::DrawGapWall(walls, surface.Ring(before), c_gapDepth, false);
            Meshes::DrawGapWall(walls, surface.Ring(after), c_gapDepth, true);
        }
        _static.Add(*walls.Build(), engine::Mat4(1.0f), _track.material.get());
    }

    // The drawn snow has two levels: every cross-section near the cameras, and
    // from the far distance the chunks are dressed with (TrackVisuals) a coarse
    // copy of the same line. Only the collision mesh is ridden on.
    void DrawSnow(const TrackSurface& surface) {
        MeshBuilder near;
        surface.Draw(near);
        _static.Add(*near.Build(), engine::Mat4(1.0f), _track.snowMaterial.get(), engine::StaticDetail::Near);
        // Works on a copy, so the wider spacing affects only the far mesh. Description() keeps the
        // fine spacing, which the gap floors also use. A spacing of 2 becomes 6 here.
        TrackDescription coarse = Description();
        coarse.sampleSpacing *= c_farSurfaceSpacing;
        MeshBuilder far;
        TrackSurface(*_line, coarse).Draw(far);
        _static.Add(*far.Build(), engine::Mat4(1.0f), _track.snowMaterial.get(), engine::StaticDetail::Far);
    }

    void Ramps() {
        GameObject& group = Group("Ramps");
        for (std::size_t i = 0; i < Description().ramps.size(); ++i) {
            const TrackRamp& ramp = Description().ramps[i];
            // A ramp is described by its start but placed by its middle: at 100 with length 8, the
            // frame is taken at 104. The whole ramp takes its tilt from that one frame.
            const TrackFrame frame = _line->At(ramp.at + ramp.length * 0.5f);
            GameObject& object = group.CreateChild("Ramp_" + ramp.id);
            object.SetLayer(_track.layers.ramp);
            Place(object, frame.Across(ramp.offset), frame.Rotation());
            Meshes::Wedge wedge = Meshes::RampWedge(ramp.length, ramp.width, ramp.height, c_rampSink);
            auto mesh =
                std::make_shared<engine::TriangleMesh>(std::move(wedge.vertices), std::move(wedge.indices));
            // Counted before the next line gives the mesh away, after which this pointer may be
            // empty.
            _track.collisionTriangles += mesh->TriangleCount();
            object.AddComponent<engine::MeshCollider>()->SetMesh(std::move(mesh));
            DrawStatic(Pose(frame.Across(ramp.offset), frame.Rotation()), [&](MeshBuilder& b) {
                Meshes::DrawRamp(b, ramp.length, ramp.width, ramp.height, c_rampSink);
            });
            _track.ramps.push_back({&object, i});
        }
    }

    void Rails() {
        GameObject& group = Group("Rails");
        for (std::size_t i = 0; i < Description().rails.size(); ++i) {
            const TrackRail& rail = Description().rails[i];
            // Only the two ends are taken from the centre line, so the rail is a straight bar
            // between them even where the track bends.
            const TrackFrame start = _line->At(rail.at);
            const TrackFrame end = _line->At(rail.at + rail.length);
            const TrackFrame middle = _line->At(rail.at + rail.length * 0.5f);
            // A thin rail gets a square section, while a deep one is capped: a depth of 0.25 gives
            // 0.25, a depth of 0.6 gives 0.4.
            const float thickness = std::min(rail.depth, 0.4f);
            // The bar's centre lies half its thickness below the described height, which puts the
            // top at that height. With height 1 and thickness 0.4 the centre is at 0.8.
            const Vec3 a = start.Across(rail.offset, rail.height - thickness * 0.5f);
            const Vec3 b = end.Across(rail.offset, rail.height - thickness * 0.5f);
            // The rail runs along its local x; its forward axis (z) points across it.
            const Vec3 along = glm::normalize(b - a);
            // Takes away the part of the track's up direction that runs along the rail. The two
            // axes are then at right angles, as the rotation matrix below requires. The ends must
            // differ, because a rail of no length has no direction to normalise.
            const Vec3 up = glm::normalize(middle.up - along * glm::dot(middle.up, along));
            // The matrix columns are the rail's x, y and z axes. The cross product in this order
            // completes a proper rotation; swapping its operands would mirror the axes, which a
            // quaternion cannot express.
            const Quat rotation =
                glm::normalize(glm::quat_cast(engine::Mat3(along, up, glm::cross(along, up))));
            const Vec3 size(glm::length(b - a), thickness, rail.depth);
            GameObject& object = group.CreateChild("Rail_" + rail.id);
            object.SetLayer(_track.layers.rail);
            Place(object, (a + b) * 0.5f, rotation);
            // Kinematic and without gravity, the rail stays where it was placed whatever lands on
            // it.
            auto* body = object.AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            object.AddComponent<engine::BoxCollider>()->SetSize(size);
            // Uses the same centre, rotation and size as the collider. The last value passed on is
            // the height of the rail's underside.
            DrawStatic(Pose((a + b) * 0.5f, rotation),
                       [&](MeshBuilder& m) { Meshes::DrawRail(m, size, rail.height - thickness); });
            _track.rails.push_back({&object, i});
        }
    }

    // A trigger volume across the track at `at`, `span` wide and centred `offset` from the centre line;
    // by default across the whole width and the banks.
    GameObject& Gate(GameObject& parent, const std::string& name, float at, float offset = 0.0f,
                     float span = 0.0f) {
        // A span of zero or less selects the full width, so a caller with its own span must pass a
        // positive one.
        const TrackFrame frame = _line->At(at);
        GameObject& object = parent.CreateChild(name);
        Place(object, frame.Across(offset), frame.Rotation());
        auto* volume = object.AddComponent<engine::BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({span > 0.0f ? span : GateOuter(frame) * 2.0f, c_gateHeight, c_gateDepth});
        // Half the height minus 2 puts the centre at 4, which sinks the lower edge 2 below the
        // frame so that dips in the snow do not let a rider pass underneath.
        volume->SetCenter({0.0f, c_gateHeight * 0.5f - 2.0f, 0.0f});
        return object;
    }
    // How far from the centre a gate reaches on each side.
    float GateOuter(const TrackFrame& frame) const {
        // Half the track, the bank and 2 more: a width of 20 with an edge width of 4 gives 16,
        // hence a full gate 32 wide.
        return frame.width * 0.5f + Description().edgeWidth + 2.0f;
    }

    // The walls between the lanes of each branch, solid and drawn.
    void Branches() {
        GameObject& group = Group("Branches");
        for (std::size_t i = 0; i < Description().branches.size(); ++i) {
            const TrackBranch& branch = Description().branches[i];
            // There is one divider fewer than there are paths, so three lanes give two walls and a
            // single path gives none.
            const std::vector<float> dividers = TrackBranches::Dividers(branch);
            for (std::size_t k = 0; k < dividers.size(); ++k) {
                GameObject& divider = group.CreateChild("Divider_" + branch.id + "_" + std::to_string(k));
                // The same pieces feed the colliders and the drawing below, which keeps the rocks
                // where the wall is solid.
                const std::vector<TrackBranchDivider::Segment> segments =
                    TrackBranchDivider::Segments(*_line, branch.from, branch.to, dividers[k]);
                for (std::size_t j = 0; j < segments.size(); ++j) {
                    GameObject& piece = divider.CreateChild("Segment_" + std::to_string(j));
                    Place(piece, segments[j].centre, segments[j].rotation);
                    piece.AddComponent<engine::BoxCollider>()->SetSize(segments[j].size);
                }
                // The segments are already in world space, hence the identity pose. The seed
                // differs from wall to wall: the first branch uses 1, 2 and so on, the second
                // starts at 8, so seeds stay distinct up to seven dividers a branch.
                DrawStatic(engine::Mat4(1.0f), [&](MeshBuilder& b) {
                    TrackBranchDivider::Draw(b, segments, static_cast<unsigned>(i * 7 + k + 1));
                });
                // The index is that of the branch, not of the divider, so all walls of one branch
                // share it.
                _track.dividers.push_back({&divider, i});
            }
        }
    }

    // Any colour other than "red" and "black" comes out blue.
    static const Vec4& LaneColour(const std::string& colour) {
        return colour == "red" ? c_checkpointRed : colour == "black" ? c_checkpointBlack : c_checkpointBlue;
    }

    void Checkpoints() {
        GameObject& group = Group("Checkpoints");
        for (std::size_t i = 0; i < Description().checkpoints.size(); ++i) {
            const TrackCheckpoint& checkpoint = Description().checkpoints[i];
            const TrackFrame frame = _line->At(checkpoint.at);
            // Without a reset distance of its own, a checkpoint sends riders back to the gate
            // itself.
            const float resetAt = checkpoint.resetAt.value_or(checkpoint.at);
            std::string name = "Checkpoint_" + std::to_string(checkpoint.order);
            // On a branch the gate spans its own lane only, and riders respawn on that lane.
            float left = -GateOuter(frame);
            float right = GateOuter(frame);
            float resetOffset = 0.0f;
            Vec4 colour = c_checkpointBlue;
            // The full-width values above stand unless the checkpoint lies on a branch and its id
            // names exactly one of that branch's colours.
            if (const TrackBranch* branch = TrackBranches::At(Description(), checkpoint.at)) {
                if (const TrackBranchPath* path = TrackBranches::PathOfCheckpoint(*branch, checkpoint.id)) {
                    // The path points into branch->paths, so its distance from the first element
                    // is the lane's index. This holds only while the lookup returns an element of
                    // that same vector.
                    const auto lane = static_cast<std::size_t>(path - branch->paths.data());
                    std::tie(left, right) = TrackBranches::LaneSpan(*branch, lane, GateOuter(frame));
                    const float wall = TrackBranches::c_dividerWidth * 0.5f;
                    // Pulls the gate in by half the wall's thickness on sides that have a divider.
                    // With dividers at -5 and 5 the middle lane's gate runs from -4.4 to 4.4; the
                    // outer sides of the outermost lanes are not trimmed.
                    left += lane > 0 ? wall : 0.0f;
                    right -= lane + 1 < branch->paths.size() ? wall : 0.0f;
                    name += "_" + path->colour;
                    colour = LaneColour(path->colour);
                    // The lane's offset applies only if the reset place is on the same branch.
                    // Elsewhere the lanes do not exist and riders return to the centre line.
                    if (TrackBranches::At(Description(), resetAt) == branch) {
                        resetOffset = path->offset;
                    }
                }
            }
            // Turns the two edges into a centre and a width: a right-hand lane from 5.6 to 16
            // gives an offset of 10.8 and a span of 10.4.
            GameObject& object = Gate(group, name, checkpoint.at, (left + right) * 0.5f, right - left);
            GameObject& reset = object.CreateChild("ResetPosition");
            const TrackFrame resetFrame = _line->At(resetAt);
            Place(reset, resetFrame.Across(resetOffset, 0.5f), resetFrame.Rotation());
            // The banner spans the running surface of the gate's lane.
            const float banner = frame.width * 0.5f + 1.0f;
            // The trigger may reach over the banks, but the banner is cut back. On a track 20 wide
            // the limit is 11, so a lane from 5.6 to 16 shows a banner from 5.6 to 11, centred at
            // 8.3.
            const float shownLeft = std::max(left, -banner);
            const float shownRight = std::min(right, banner);
            DrawStatic(Pose(frame.Across((shownLeft + shownRight) * 0.5f), frame.Rotation()),
                       [&](MeshBuilder& b) { Meshes::DrawGate(b, shownRight - shownLeft, colour); });
            _track.checkpoints.push_back({&object, i});
        }
    }

    // Each lesson: a volume across the run named by its text key, with the place its riders try it again
    // from, under a yellow arch.
    void Lessons() {
        GameObject& group = Group("Lessons");
        for (std::size_t i = 0; i < Description().lessons.size(); ++i) {
            const TrackLesson& lesson = Description().lessons[i];
            const TrackFrame frame = _line->At(lesson.at);
            GameObject& object = Gate(group, lesson.id, lesson.at);
            // The retry place can work out to lie before the start of the line, so it is held at
            // 0.
            const TrackFrame retry = _line->At(std::max(0.0f, lesson.RetryAt()));
            Place(object.CreateChild("RetryPosition"), retry.Across(0.0f, 0.5f), retry.Rotation());
            DrawStatic(Pose(frame.position, frame.Rotation()),
                       [&](MeshBuilder& b) { Meshes::DrawLessonGate(b, frame.width + 2.0f); });
            _track.lessons.push_back({&object, i});
        }
    }

    // The queue point is a child of the finish object, where Anchors later finds it by name. It
    // lies 12 past the line, or at the end of the track if that comes sooner.
    void Finish() {
        GameObject& object = Gate(*_root, "FinishLine", Description().finish.at);
        const TrackFrame frame = _line->At(Description().finish.at);
        DrawStatic(Pose(frame.position, frame.Rotation()),
                   [&](MeshBuilder& b) { Meshes::DrawFinishArch(b, frame.width + 2.0f); });
        // Riders wait for a busy lift past the line, on the lift's side.
        const TrackFrame queue = _line->At(std::min(Description().finish.at + 12.0f, _line->Length()));
        // A lift exactly on the centre line counts as being on the right.
        const float side = Description().finishLift.offset < 0.0f ? -1.0f : 1.0f;
        // Keeps 3 clear of the edge: a width of 20 gives 7 to the side, and a width of 6 or less
        // puts the queue on the centre line.
        Place(object.CreateChild("QueuePoint"),
              queue.Across(side * std::max(queue.width * 0.5f - 3.0f, 0.0f), 0.5f), queue.Rotation());
        _track.finishLine = &object;
    }

    void ResetSurfaces() {
        GameObject& group = Group("ResetPoints");
        // Everything that falls off the track lands here.
        GameObject& floor = group.CreateChild("ResetPoint_Floor");
        const Vec3 centre = (_min + _max) * 0.5f;
        // Adds 200 beyond the snow on each side in x and z, so a rider flying off sideways still
        // comes down on the floor.
        const Vec3 extent = _max - _min + Vec3(400.0f, 0.0f, 400.0f);
        // The bounds are measured along the world axes, so the floor box must stay unrotated to
        // cover them.
        Place(floor, {centre.x, _lowest - c_floorDrop, centre.z}, engine::kIdentityRotation);
        floor.AddComponent<engine::BoxCollider>()->SetSize({extent.x, 4.0f, extent.z});
        _track.resetFloor = &floor;
        for (std::size_t i = 0; i < Description().resetSurfaces.size(); ++i) {
            const TrackResetSurface& surface = Description().resetSurfaces[i];
            const TrackFrame frame = _line->At(surface.at + surface.length * 0.5f);
            const float side = surface.side == TrackResetSurface::Side::Left ? -1.0f : 1.0f;
            // The 5 is half the box's width, so its inner edge sits 1.6 edge widths outside the
            // track. For a width of 20 and an edge width of 4 the centre is at 21.4 and the inner
            // edge at 16.4.
            const float out = frame.width * 0.5f + Description().edgeWidth * 1.6f + 5.0f;
            GameObject& object = group.CreateChild("ResetPoint_" + std::to_string(i));
            Place(object, frame.Across(side * out, -1.5f * Description().edgeHeight), frame.Rotation());
            object.AddComponent<engine::BoxCollider>()->SetSize({10.0f, 1.0f, surface.length});
            _track.resetSurfaces.push_back({&object, i});
        }
        // The floor of each gap, where a rider who fell short lands and starts again.
        for (std::size_t i = 0; i < Description().gaps.size(); ++i) {
            const TrackGap& gap = Description().gaps[i];
            const TrackFrame frame = _line->At(gap.at + gap.length * 0.5f);
            GameObject& object = group.CreateChild("ResetPoint_Gap_" + gap.id);
            Place(object, frame.Across(0.0f, -c_gapDepth), frame.Rotation());
            // Adds one sample spacing at each end so the floor runs on under the ends of the snow:
            // a gap of 10 with a spacing of 2 gets a floor 14 long.
            const Vec3 size{GateOuter(frame) * 2.0f, 1.0f, gap.length + 2.0f * Description().sampleSpacing};
            object.AddComponent<engine::BoxCollider>()->SetSize(size);
            // The collider is 1 thick around its centre, so the coloured sheet is raised by 0.5 to
            // lie on its top.
            DrawStatic(Pose(frame.Across(0.0f, -c_gapDepth + 0.5f), frame.Rotation()), [&](MeshBuilder& b) {
                b.AddBox(Vec3(0.0f), {size.x, 0.05f, size.z}, c_gapFloor);
            });
            _track.gaps.push_back({&object, i});
        }
    }

    void Props() {
        GameObject& group = Group("Props");
        for (std::size_t i = 0; i < Description().props.size(); ++i) {
            const TrackProp& prop = Description().props[i];
            const TrackFrame frame = _line->At(prop.at);
            // Each case has to set this, because it is stored after the switch. A new prop kind
            // needs its own case here.
            GameObject* object = nullptr;
            switch (prop.kind) {
                case TrackProp::Kind::TrickBox:
                case TrackProp::Kind::PoseBox: {
                    // Only the place: the race puts a box spawner there (TrackProps), whose boxes
                    // bring their trigger volume and look.
                    const bool trick = prop.kind == TrackProp::Kind::TrickBox;
                    object = &group.CreateChild((trick ? "TrickBox_" : "PoseBox_") + prop.id);
                    object->SetTag(trick ? "TrickBox" : "PoseBox");
                    // The height is that of the centre: a box of size 1 sits at 1.7, with its
                    // underside 1.2 above the snow.
                    Place(*object, frame.Across(prop.offset, c_boxHover + prop.size * 0.5f),
                          frame.Rotation());
                    break;
                }
                case TrackProp::Kind::Breakable:
                    object = &group.CreateChild("Breakable_" + prop.id);
                    object->SetTag("Breakable");
                    // Half the size as height makes the crate rest on the snow; the bouncer below
                    // does the same with its radius.
                    Place(*object, frame.Across(prop.offset, prop.size * 0.5f), frame.Rotation());
                    object->AddComponent<engine::BoxCollider>()->SetSize(Vec3(prop.size));
                    DrawOwn(*object, [&](MeshBuilder& b) { Meshes::DrawBox(b, prop.size, c_wood); });
                    break;
                case TrackProp::Kind::Flag: {
                    // Drawn only: a pole to steer around, which a rider who hits it rides through.
                    object = &group.CreateChild("Flag_" + prop.id);
                    Place(*object, frame.Across(prop.offset), frame.Rotation());
                    // A flag on the centre line is drawn as a right-hand one.
                    const bool left = prop.offset < 0.0f;
                    DrawStatic(Pose(frame.Across(prop.offset), frame.Rotation()),
                               [&](MeshBuilder& b) { Meshes::DrawFlag(b, prop.size, left); });
                    break;
                }
                case TrackProp::Kind::Bouncer:
                    object = &group.CreateChild("Bounceable_" + prop.id);
                    object->SetTag("Bounceable");
                    Place(*object, frame.Across(prop.offset, prop.size * 0.5f), frame.Rotation());
                    object->AddComponent<engine::SphereCollider>()->SetRadius(prop.size * 0.5f);
                    DrawOwn(*object, [&](MeshBuilder& b) { Meshes::DrawBouncer(b, prop.size); });
                    break;
            }
            // The index leads from the scene object back to its entry in the description, and the
            // other lists of pieces use theirs the same way.
            _track.props.push_back({object, i});
        }
    }

    GameObject& Lift(const char* name, const TrackSkiLift& lift) {
        const TrackFrame frame = _line->At(lift.at);
        GameObject& object = Group("SkiLifts").CreateChild(name);
        const Vec3 base = frame.Across(lift.offset);
        // The lift faces downhill and stands upright.
        const Vec3 flat = glm::normalize(Vec3(frame.forward.x, 0.0f, frame.forward.z));
        // The forward direction has lost its vertical part and been normalised again, so the slope
        // does not tilt the pylon. This needs a track that is not vertical at the lift.
        const Quat upright = glm::quatLookAtLH(flat, engine::kVecUp);
        Place(object, base, upright);
        SkiLiftRig rig = SkiLiftRig::Build(object, lift.seats);
        // Unlike in DrawStatic, this mesh is still in the lift's own space, so the pose is passed
        // along. The chair is kept out of the chunks and drawn with its own object.
        _static.Add(*rig.pylonMesh, Pose(base, upright), _track.material.get());
        _track.visuals.push_back({rig.chair, rig.chairMesh});
        _track.anchors[name] = &object;
        return object;
    }

    void Anchors() {
        GameObject& group = Group("Anchors");
        const TrackFrame frame = _line->At(Description().spawn.at);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "SpawnPoint_" + std::to_string(i);
            GameObject& point = group.CreateChild(name);
            // Spreads four places evenly about the centre line: a spacing of 2 gives -3, -1, 1 and
            // 3.
            const float offset = (static_cast<float>(i) - 1.5f) * Description().spawn.spacing;
            Place(point, frame.Across(offset, 0.3f), frame.Rotation());
            _track.anchors[name] = &point;
        }
        _track.anchors["FinishLine"] = _track.finishLine;
        _track.anchors["QueuePoint"] = _track.finishLine->Find("QueuePoint");
    }

    // The podium of the race's end, beside the run-out by default.
    void Podium() {
        // The default place is worked out even when the description names one, because value_or
        // evaluates its argument first.
        const TrackPodium place =
            Description().podium.value_or(TrackPodiumBuilder::DefaultPlace(*_line, Description()));
        MeshBuilder look;
        GameObject& podium = TrackPodiumBuilder::Build(Group("Anchors"), _line->At(place.at), place.offset,
                                                       Description(), look, _track);
        // Build has filled the look by now, in world space, so the mesh can only be made after
        // that call.
        _static.Add(*look.Build(), engine::Mat4(1.0f), _track.material.get());
        _track.anchors["EndPodium"] = &podium;
    }

    // The fly-over before the race: a camera on a timeline, hidden until the race mode plays it.
    void Intro() {
        GameObject& intro = Group("Anchors").CreateChild("IntroTimeline");
        TrackIntroFlight::Attach(intro, *_line, Description());
        _track.anchors["IntroTimeline"] = &intro;
    }

    engine::Scene& _scene;
    BuiltTrack _track;
    std::shared_ptr<CenterLine> _line;
    // Set at the start of Run; Group and the steps rely on it.
    GameObject* _root = nullptr;
    engine::StaticGeometry _static{64.0f};
    float _lowest = 0.0f;
    // The bounds start inside out, so the first vertex sets both corners.
    Vec3 _min{std::numeric_limits<float>::max()};
    Vec3 _max{std::numeric_limits<float>::lowest()};
};

}  // namespace

// The Construction is gone when this returns, but the answer stays valid for as long as the
// TrackInstance on the root object exists.
const BuiltTrack& TrackBuilder::Build(const TrackDescription& description, engine::Scene& scene) {
    return Construction(description, scene).Run();
}

}  // namespace game
