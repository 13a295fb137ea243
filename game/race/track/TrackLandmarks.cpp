/*
 * Dresses a built track with scenery that is only drawn. Build makes one Dresser for the call and
 * has it place each kind of landmark by distance along the centre line, then hands the result to
 * the static geometry. Every piece goes into one of two shared mesh builders, lit or glowing,
 * after the builder's transform has been set to the place where the piece stands. The random
 * pieces draw from a single seeded sequence, so the order of the calls is part of the result.
 * Floodlights also append point lamps to the caller's list.
 */
#include "game/race/track/TrackLandmarks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "game/race/track/TrackScenery.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 c_post{0.20f, 0.22f, 0.26f, 1.0f};
const Vec4 c_white{0.92f, 0.94f, 0.97f, 1.0f};
const Vec4 c_net{0.98f, 0.45f, 0.08f, 1.0f};
const Vec4 c_wood{0.46f, 0.30f, 0.18f, 1.0f};
const Vec4 c_darkWood{0.30f, 0.19f, 0.12f, 1.0f};
const Vec4 c_roofSnow{0.90f, 0.93f, 0.98f, 1.0f};
const Vec4 c_window{1.0f, 0.80f, 0.45f, 1.0f};
const Vec4 c_lampHead{1.0f, 0.97f, 0.85f, 1.0f};
const Vec4 c_stationRed{0.72f, 0.14f, 0.12f, 1.0f};
// Spectators' hats take their colours from this list too.
const std::array<Vec4, 8> c_jackets{{{0.85f, 0.15f, 0.15f, 1.0f},
                                     {0.15f, 0.45f, 0.90f, 1.0f},
                                     {0.98f, 0.78f, 0.10f, 1.0f},
                                     {0.20f, 0.70f, 0.35f, 1.0f},
                                     {0.60f, 0.25f, 0.75f, 1.0f},
                                     {0.98f, 0.50f, 0.10f, 1.0f},
                                     {0.10f, 0.65f, 0.70f, 1.0f},
                                     {0.92f, 0.40f, 0.60f, 1.0f}}};
const std::array<Vec4, 3> c_faces{
    {{0.93f, 0.76f, 0.62f, 1.0f}, {0.70f, 0.50f, 0.35f, 1.0f}, {0.45f, 0.30f, 0.20f, 1.0f}}};

// The rotation applies first, about the piece's own origin, and the move second, so pieces can be
// modelled around their foot.
engine::Mat4 Pose(const Vec3& position, const engine::Quat& rotation) {
    return glm::translate(engine::Mat4(1.0f), position) * glm::mat4_cast(rotation);
}

// Standing upright on a place of the run, facing downhill.
engine::Mat4 Upright(const TrackFrame& frame, const Vec3& at) {
    // Dropping the slope's vertical part keeps posts and walls plumb on a steep run. In the
    // resulting local axes x points right, y up and z downhill. The forward direction must not be
    // vertical, or there would be nothing left to normalize.
    const Vec3 flat = glm::normalize(Vec3(frame.forward.x, 0.0f, frame.forward.z));
    return Pose(at, glm::quatLookAtLH(flat, engine::kVecUp));
}

// A point on the snow bank: `out` of the bank's width beyond the running surface's edge.
Vec3 OnBank(const TrackFrame& frame, const TrackDescription& track, float side, float out) {
    // The height stops rising at the bank's top while the sideways distance goes on. With a width
    // of 20, edgeWidth 4 and edgeHeight 1.5, an `out` of 0.3 lies 11.2 m from the centre and 0.45
    // m up; 1.25 lies 15 m out, still 1.5 m up.
    const float rise = std::clamp(out, 0.0f, 1.0f);
    return frame.Across(side * (frame.width * 0.5f + out * track.edgeWidth), rise * track.edgeHeight);
}

// Holds references to the track and the look, so it must not outlive them. The line pointer is
// dereferenced on construction, which is why Build turns away a track without one first.
class Dresser {
  public:
    Dresser(const BuiltTrack& track, const TrackLook& look, std::uint64_t seed)
        : _track(track), _line(*track.line), _look(look), _random(seed * 7919u + 3u) {}

    void StartGate(float at) {
        const TrackFrame frame = _line.At(at);
        // The posts stand 0.8 m outside the running surface, so the gate does not narrow the run.
        const float half = frame.width * 0.5f + 0.8f;
        _lit.SetTransform(Upright(frame, frame.position));
        for (const float side : {-1.0f, 1.0f}) {
            _lit.AddCylinder({side * half, 3.2f, 0.0f}, 0.22f, 6.4f, 8, c_post);
            _lit.AddBox({side * half, 6.5f, 0.0f}, {0.7f, 0.3f, 0.7f}, _look.bannerB);
        }
        // The banner: a broad band between two stripes, and a row of alternating panels.
        _lit.AddBox({0.0f, 5.6f, 0.0f}, {half * 2.0f, 1.3f, 0.25f}, _look.bannerA);
        // The stripes meet the band exactly: it reaches from 4.95 to 6.25 m, and they fill 0.2 m
        // above and below it.
        _lit.AddBox({0.0f, 6.35f, 0.0f}, {half * 2.0f, 0.2f, 0.3f}, _look.bannerB);
        _lit.AddBox({0.0f, 4.85f, 0.0f}, {half * 2.0f, 0.2f, 0.3f}, _look.bannerB);
        // Stepping by two leaves a gap as wide as a panel after each one. A 20 m run has half =
        // 10.8 and panels = 6, which gives six panels 1.8 m wide, centred at -9.9, -6.3, -2.7,
        // 0.9, 4.5 and 8.1.
        const int panels = std::max(3, static_cast<int>(half / 1.6f));
        for (int i = -panels; i < panels; i += 2) {
            const float x = (static_cast<float>(i) + 0.5f) * half / static_cast<float>(panels);
            // The band's uphill face is at z = -0.125, so the panel at -0.14 stands just proud of
            // it, on the side seen from the spawn points.
            _lit.AddBox({x, 5.6f, -0.14f}, {half / static_cast<float>(panels), 0.7f, 0.02f}, c_white);
        }
    }

    // Feather flags along both edges, the banners' colours in turn.
    void Flags(float from, float to) {
        int n = 0;
        for (float d = from; d <= to; d += 7.0f, ++n) {
            const TrackFrame frame = _line.At(d);
            for (const float side : {-1.0f, 1.0f}) {
                _lit.SetTransform(Upright(frame, OnBank(frame, _track.description, side, 0.3f)));
                _lit.AddCylinder({0.0f, 1.8f, 0.0f}, 0.05f, 3.6f, 5, c_post);
                // Adding one on the right gives the two flags of a pair different colours, and
                // each pair swaps them against the pair before.
                const Vec4& cloth = (n + (side > 0.0f ? 1 : 0)) % 2 == 0 ? _look.bannerA : _look.bannerB;
                _lit.AddBox({0.0f, 2.4f, 0.45f}, {0.05f, 2.2f, 0.85f}, cloth);
            }
        }
    }

    // Orange safety nets on posts along the foot of both banks.
    void Fences(float from, float to) {
        constexpr float c_step = 2.5f;
        // Only whole sections are built, so the fence never runs past `to`; a remainder shorter
        // than 2.5 m is left out.
        for (float d = from; d + c_step <= to; d += c_step) {
            const TrackFrame a = _line.At(d);
            const TrackFrame b = _line.At(d + c_step);
            for (const float side : {-1.0f, 1.0f}) {
                const Vec3 pa = OnBank(a, _track.description, side, 0.55f);
                const Vec3 pb = OnBank(b, _track.description, side, 0.55f);
                _lit.SetTransform(Upright(a, pa));
                _lit.AddCylinder({0.0f, 0.6f, 0.0f}, 0.04f, 1.2f, 4, c_post);
                const Vec3 mid = (pa + pb) * 0.5f;
                const Vec3 along = pb - pa;
                // The net is modelled along z, so it is yawed towards the next post and then
                // pitched to the slope between them. The pitch is multiplied on the right to act
                // in the net's own axes, before the yaw. Its sign is negated because a positive
                // turn about x would tip the z axis down.
                const float turn = std::atan2(along.x, along.z);
                _lit.SetTransform(glm::rotate(glm::translate(engine::Mat4(1.0f), mid), turn, engine::kVecUp));
                const float rise = std::atan2(along.y, std::hypot(along.x, along.z));
                _lit.SetTransform(_lit.Transform() * glm::rotate(engine::Mat4(1.0f), -rise, Vec3(1, 0, 0)));
                _lit.AddBox({0.0f, 0.75f, 0.0f}, {0.03f, 0.7f, glm::length(along)}, c_net);
            }
        }
    }

    // People on the bank tops, some waving.
    void Spectators(float from, float to, int count) {
        for (int i = 0; i < count; ++i) {
            // The number and order of the draws in this loop matter: one more or one fewer changes
            // everybody after it, and the cabins as well.
            const float d = _random.Range(from, to);
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const TrackFrame frame = _line.At(d);
            // From 1.0 upwards the spot is at the bank's full height, so nobody stands on its
            // slope.
            Vec3 at = OnBank(frame, _track.description, side, _random.Range(1.0f, 1.25f));
            // A quarter turn from facing downhill makes them face the run: to the left from the
            // right bank, to the right from the left one. The random half radian either way breaks
            // up the row.
            const float turn = (side > 0.0f ? -1.5707963f : 1.5707963f) + _random.Range(-0.5f, 0.5f);
            _lit.SetTransform(glm::rotate(Upright(frame, at), turn, engine::kVecUp));
            // The remainder keeps the index inside the array even if the range's upper end can be
            // drawn.
            const Vec4& jacket = c_jackets[static_cast<std::size_t>(_random.Range(0, 8)) % c_jackets.size()];
            const Vec4& face = c_faces[static_cast<std::size_t>(_random.Range(0, 3)) % c_faces.size()];
            const float tall = _random.Range(0.9f, 1.1f);
            _lit.AddCylinder({0.0f, 0.4f * tall, 0.0f}, 0.2f, 0.8f * tall, 6, c_post);  // legs
            _lit.AddCylinder({0.0f, 1.15f * tall, 0.0f}, 0.28f, 0.75f * tall, 7, jacket);
            _lit.AddSphere({0.0f, 1.72f * tall, 0.0f}, 0.19f, 6, 4, face);
            _lit.AddCone({0.0f, 1.82f * tall, 0.0f}, 0.2f, 0.28f, 6, c_jackets[(i + 3) % c_jackets.size()]);
            const bool waving = _random.Chance(0.5f);
            for (const float arm : {-1.0f, 1.0f}) {
                // Only the arm on the positive side is raised; the other hangs at 1.05 m.
                const float y = waving && arm > 0.0f ? 1.85f : 1.05f;
                _lit.AddBox({arm * 0.34f, y * tall, 0.0f}, {0.12f, 0.6f, 0.12f}, jacket);
            }
        }
    }

    // A lift station: the machine house beside the pylon and the bull wheel on top.
    void LiftStation(const engine::GameObject* lift, float offset) {
        // A track can lack either lift, and its station is then left out.
        if (lift == nullptr) {
            return;
        }
        const engine::Transform& t = lift->GetTransform();
        const Vec3 base = t.Position();
        const float out = offset >= 0.0f ? 1.0f : -1.0f;  // away from the run
        // The station takes the lift object's own position and rotation, so wheel and house follow
        // the lift wherever it was placed.
        _lit.SetTransform(Pose(base, t.Rotation()));
        _lit.AddCylinder({0.0f, 7.25f, 0.0f}, 1.7f, 0.25f, 12, c_post);
        _lit.AddBox({0.0f, 7.05f, 0.0f}, {0.9f, 0.5f, 0.9f}, c_stationRed);
        const float x = out * 3.6f;
        _lit.AddBox({x, 1.4f, -1.0f}, {3.2f, 2.8f, 3.6f}, c_stationRed);
        _lit.AddBox({x, 2.95f, -1.0f}, {3.8f, 0.3f, 4.2f}, c_roofSnow);
        // The house is 3.2 m wide, so 1.62 m from its middle puts the window just proud of the
        // wall towards the run.
        _lit.AddBox({x - out * 1.62f, 1.7f, -1.0f}, {0.05f, 0.9f, 1.6f}, c_window);
    }

    // Log cabins with snowed-in roofs and warm windows out on the slopes.
    void Cabins(int count) {
        const float length = _line.Length();
        for (int i = 0; i < count; ++i) {
            // Each cabin gets its own equal stretch and stays in the middle of it, so two never
            // crowd together. On a 400 m line with 4 cabins the first lies between 30 and 70 m,
            // the second between 130 and 170 m. A count of zero never reaches the division.
            const float d =
                length * (static_cast<float>(i) + _random.Range(0.3f, 0.7f)) / static_cast<float>(count);
            const float side = _random.Chance(0.5f) ? -1.0f : 1.0f;
            const TrackFrame frame = _line.At(d);
            const float beyond = _random.Range(6.0f, 16.0f);
            // Levelling the sideways direction keeps the surface's bank from lifting or sinking a
            // cabin so far from the centre line. The height comes from the ground beyond the skirt
            // instead, less 0.2 m to set the cabin into the snow.
            const Vec3 level = glm::normalize(Vec3(frame.right.x, 0.0f, frame.right.z));
            const Vec3 at =
                frame.position +
                level * side * (TrackScenery::SkirtOut(frame.width, _track.description) + beyond) +
                Vec3(0.0f, TrackScenery::GroundBeyondSkirt(beyond) - 0.2f, 0.0f);
            _lit.SetTransform(glm::rotate(Upright(frame, at), _random.Range(-0.4f, 0.4f), engine::kVecUp));
            _lit.AddBox({0.0f, 1.5f, 0.0f}, {5.0f, 3.0f, 4.0f}, c_wood);
            for (const float slant : {-1.0f, 1.0f}) {
                // The two halves of the pitched roof, with snow on top.
                const Vec3 eave(slant * 3.0f, 3.0f, 0.0f);
                // The eaves reach 0.5 m past the side walls and 2.4 m along z gives 0.4 m past the
                // end walls.
                const Vec3 ridge(0.0f, 4.6f, 0.0f);
                const Vec3 a = eave + Vec3(0, 0, -2.4f), b = eave + Vec3(0, 0, 2.4f);
                const Vec3 c = ridge + Vec3(0, 0, 2.4f), e = ridge + Vec3(0, 0, -2.4f);
                // The two halves mirror each other, so the corner order is reversed for one of
                // them; with the same order one half would face down into the cabin.
                if (slant > 0.0f) {
                    _lit.AddFlatQuad(a, e, c, b, c_roofSnow);
                } else {
                    _lit.AddFlatQuad(a, b, c, e, c_roofSnow);
                }
            }
            _lit.AddBox({1.4f, 4.4f, 0.8f}, {0.5f, 1.4f, 0.5f}, c_darkWood);
            _glow.SetTransform(_lit.Transform());
            // One window is in the side wall towards the run, the other in the downhill wall. Both
            // sit 0.01 m out from the wall's surface, so they do not flicker against it.
            _glow.AddBox({-side * 2.51f, 1.6f, 0.0f}, {0.02f, 0.9f, 1.2f}, c_window);
            _glow.AddBox({0.0f, 1.6f, 2.01f}, {1.0f, 0.9f, 0.02f}, c_window);
        }
    }

    // Towers on alternate sides, their lamps leaning over the run.
    void Floodlights(std::vector<engine::PointLamp>& lamps) {
        // A spacing of zero or less means no towers; the loop below would never advance with it.
        if (_look.floodlightSpacing <= 0.0f) {
            return;
        }
        int n = 0;
        for (float d = 4.0f; d <= _line.Length(); d += _look.floodlightSpacing, ++n) {
            const TrackFrame frame = _line.At(d);
            const float side = n % 2 == 0 ? -1.0f : 1.0f;
            const Vec3 foot = OnBank(frame, _track.description, side, 1.1f);
            _lit.SetTransform(Upright(frame, foot));
            _lit.AddCylinder({0.0f, 5.5f, 0.0f}, 0.2f, 11.0f, 6, c_post);
            _lit.AddBox({-side * 0.6f, 11.0f, 0.0f}, {1.6f, 0.3f, 0.3f}, c_post);
            _glow.SetTransform(_lit.Transform());
            _glow.AddBox({-side * 0.6f, 10.6f, 0.0f}, {1.8f, 0.5f, 0.5f}, c_lampHead);
            // The light is not placed at the lamp head but lower and further in: 6 m above the
            // snow, a quarter of the width from the centre. On a 20 m run that is 5 m out on the
            // tower's side.
            const Vec3 over = frame.Across(side * frame.width * 0.25f, 6.0f);
            lamps.push_back({over, _look.floodlightColor, _look.floodlightReach});
        }
    }

    void AddTo(engine::StaticGeometry& out, const TrackLandmarks::Materials& materials) {
        // The identity matrix is right because the builder's transform has already put each piece
        // in its place. The lit mesh is never empty, since the start gate is always built; the
        // glowing one is empty without cabins and floodlights.
        out.Add(*_lit.Build(), engine::Mat4(1.0f), materials.lit);
        if (!_glow.IsEmpty()) {
            out.Add(*_glow.Build(), engine::Mat4(1.0f), materials.glow);
        }
    }

  private:
    const BuiltTrack& _track;
    const CenterLine& _line;
    const TrackLook& _look;
    // Shared by Spectators and Cabins, which draw from it in the order Build calls them.
    engine::Random _random;
    engine::MeshBuilder _lit;
    engine::MeshBuilder _glow;
};

}  // namespace

void TrackLandmarks::Build(const BuiltTrack& track, const TrackLook& look, std::uint64_t seed,
                           const Materials& materials, engine::StaticGeometry& out,
                           std::vector<engine::PointLamp>& lamps) {
    if (!track.line) {
        return;
    }
    const TrackDescription& description = track.description;
    const float start = description.spawn.at;
    // A finish set past the end of the line is pulled back to it, so the crowd and the fences
    // gather at the real end.
    const float finish = std::min(description.finish.at, track.line->Length());
    Dresser dresser(track, look, seed);
    dresser.StartGate(start + 7.0f);
    dresser.Flags(start + 12.0f, start + 40.0f);
    if (look.fences) {
        dresser.Fences(0.0f, start + 45.0f);
        dresser.Fences(finish - 40.0f, finish + 10.0f);
    }
    // Rounds up, so an odd crowd has its extra person at the start: 7 become 4 there and 3 at the
    // finish.
    const int atStart = (look.spectators + 1) / 2;
    dresser.Spectators(start + 10.0f, start + 45.0f, atStart);
    dresser.Spectators(finish - 35.0f, finish, look.spectators - atStart);
    dresser.LiftStation(track.startLift.Get(), description.startLift.offset);
    dresser.LiftStation(track.finishLift.Get(), description.finishLift.offset);
    dresser.Cabins(look.cabins);
    dresser.Floodlights(lamps);
    dresser.AddTo(out, materials);
}

}  // namespace game
