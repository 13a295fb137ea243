#include "game/boot/pilot/PilotCourse.h"

#include <algorithm>

#include "game/race/track/TrackDescription.h"

namespace game {

namespace {

// Boxes of one kind closer than this along the line stand in one row across the track.
constexpr float c_rowDepth = 8.0f;
// Metres past a ramp's lip, a rail's end or a box it still holds that line.
constexpr float c_rampRunOut = 5.0f;
constexpr float c_railRunOut = 2.0f;
constexpr float c_boxRunOut = 1.5f;

}  // namespace

PilotCourse::PilotCourse(const TrackDescription& track, std::uint32_t route) : _route(track, route) {
    for (const TrackRamp& ramp : track.ramps) {
        if (_route.InLane(ramp.at, ramp.offset)) {
            const float lip = ramp.at + ramp.length;
            _marks.push_back({PilotMark::Ramp, ramp.at - c_lineUpDistance, ramp.at, lip + c_rampRunOut,
                              ramp.offset, ramp.height});
        }
    }
    // A gap is jumped like a ramp whose lip is the gap's edge: charged from c_rampCharge before it and let
    // go just before the edge.
    for (const TrackGap& gap : track.gaps) {
        _marks.push_back({PilotMark::Gap, gap.at - c_lineUpDistance, gap.at, gap.at + c_rampRunOut,
                          _route.LaneOffset(gap.at), 0.0f});
    }
    for (const TrackRail& rail : track.rails) {
        // Only low rails: a jump off the slope flies metres over a higher one (the snow falls away
        // under the rider while the jump lifts it), so the bot leaves those alone.
        if (rail.height <= c_rideOnHeight && _route.InLane(rail.at, rail.offset, true)) {
            _marks.push_back({PilotMark::Rail, rail.at - c_narrowLineUp, rail.at,
                              rail.at + rail.length + c_railRunOut, rail.offset, rail.height, rail.length});
        }
    }
    AddBoxRows(track);
    std::stable_sort(_marks.begin(), _marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });
}

void PilotCourse::AddBoxRows(const TrackDescription& track) {
    for (const TrackProp::Kind kind : {TrackProp::Kind::TrickBox, TrackProp::Kind::PoseBox}) {
        std::vector<const TrackProp*> boxes;
        for (const TrackProp& prop : track.props) {
            if (prop.kind == kind && _route.InLane(prop.at, prop.offset, true)) {
                boxes.push_back(&prop);
            }
        }
        std::stable_sort(boxes.begin(), boxes.end(),
                         [](const TrackProp* a, const TrackProp* b) { return a->at < b->at; });
        for (std::size_t first = 0; first < boxes.size();) {
            std::size_t end = first + 1;
            while (end < boxes.size() && boxes[end]->at - boxes[first]->at < c_rowDepth) {
                ++end;
            }
            std::vector<const TrackProp*> row(boxes.begin() + static_cast<std::ptrdiff_t>(first),
                                              boxes.begin() + static_cast<std::ptrdiff_t>(end));
            std::stable_sort(row.begin(), row.end(),
                             [](const TrackProp* a, const TrackProp* b) { return a->offset < b->offset; });
            const TrackProp& box = *row[_route.Route() % row.size()];
            _marks.push_back({kind == TrackProp::Kind::TrickBox ? PilotMark::TrickBox : PilotMark::PoseBox,
                              box.at - c_narrowLineUp, box.at, box.at + c_boxRunOut, box.offset, 0.0f});
            first = end;
        }
    }
}

bool PilotCourse::Jump(const Mark& mark, float distance, float speed) {
    if (mark.kind == PilotMark::Gap) {
        return distance > mark.at - c_rampCharge && distance < mark.at - 0.5f;
    }
    return mark.kind == PilotMark::Ramp && speed >= c_minJumpSpeed && distance > mark.at - c_rampCharge &&
           distance < mark.to - c_rampRunOut - 0.5f;
}

PilotAim PilotCourse::Aim(float distance, float speed, bool needsTrick, bool needsPose) const {
    for (const Mark& mark : _marks) {
        if (distance <= mark.from || distance >= mark.to) {
            continue;
        }
        if ((mark.kind == PilotMark::TrickBox && !needsTrick) ||
            (mark.kind == PilotMark::PoseBox && !needsPose)) {
            continue;
        }
        return {mark.kind, mark.offset, Jump(mark, distance, speed), mark.height, mark.at, mark.length};
    }
    return {PilotMark::None, _route.LaneOffset(distance), false, 0.0f, 0.0f, 0.0f};
}

}  // namespace game
