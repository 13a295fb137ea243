/*
 * Turns a track's JSON into a description that has passed every check here, or into an error text.
 * Load finds the file by track id and hands it to Read, which parses the fields and then runs
 * TrackChecks on the whole. The checks go in stages: plain ranges and control points first, then,
 * only if those hold, the centre line and everything placed by distance along it. Most findings
 * are collected rather than stopping at the first, so an author sees many mistakes at once. A look
 * that is not built in is loaded last, to prove that it can be.
 */
#include "game/race/track/TrackLoader.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/assets/ConfigFile.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackBranches.h"
#include "game/race/track/TrackLook.h"

namespace game {

namespace {

// Builds the path that messages use to name a place in the JSON: Field("ramps", 2, "at") gives
// "ramps[2].at", and an empty member gives "ramps[2]".
std::string Field(std::string_view list, std::size_t index, std::string_view member) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    return member.empty() ? path : path + "." + std::string(member);
}

// Rounds to one decimal for messages only; the checks compare the full values. A radius of 14.96 m
// that needs 15 m is therefore reported as 15.0 m for both.
std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
    return text;
}

// Upper case, dots and slashes are refused, so an id put into a path can only name a file directly
// in its folder. An id of exactly 64 characters passes.
bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    for (char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
            return false;
        }
    }
    return true;
}

// The checks that need the whole description (and the centre line it makes).
class TrackChecks {
  public:
    // Keeps references to both arguments, so they must live until Run returns. Findings go into
    // the caller's list.
    TrackChecks(const TrackDescription& track, engine::ConfigErrors& errors)
        : _track(track), _errors(errors) {}

    // Returns early wherever later checks would work on values already known to be bad, so the
    // order of the stages matters.
    void Run() {
        if (!TrackLook::Named(_track.look) && !ValidId(_track.look)) {
            _errors.Add("look", "must be \"winter\", \"sunny\" or the name of a look in Tracks/Looks");
        }
        Range("width", _track.width, 4.0f, 200.0f);
        Range("edgeHeight", _track.edgeHeight, 0.0f, 20.0f);
        Range("edgeWidth", _track.edgeWidth, 0.5f, 50.0f);
        Range("sampleSpacing", _track.sampleSpacing, 0.5f, 10.0f);
        // No centre line can be drawn through fewer than two points.
        if (_track.points.size() < 2) {
            _errors.Add("points", "needs at least two points");
            return;
        }
        for (std::size_t i = 0; i < _track.points.size(); ++i) {
            const TrackPoint& point = _track.points[i];
            if (!std::isfinite(point.position.x) || !std::isfinite(point.position.y) ||
                !std::isfinite(point.position.z)) {
                _errors.Add(Field("points", i, "at"), "not a finite position");
                return;
            }
            // Zero stands for the track's own width, which has been checked above, so it must not
            // be held to the 4 m minimum.
            if (point.width != 0.0f) {
                Range(Field("points", i, "width"), point.width, 4.0f, 200.0f);
            }
            Range(Field("points", i, "bank"), point.bank, -40.0f, 40.0f);
            if (i > 0) {
                const engine::Vec3 step = point.position - _track.points[i - 1].position;
                // Measured on the level, so two points straight above each other count as being in
                // the same place and are refused.
                const float flat = std::hypot(step.x, step.z);
                if (flat < 1.0f) {
                    _errors.Add(Field("points", i, "at"), "less than 1 m from the point before");
                    return;
                }
                // A slope of 1.2 is about 50 degrees: over 10 m on the level a change in height of
                // 12 m passes and 12.1 m does not. It holds uphill as well as downhill.
                if (std::abs(step.y) > flat * 1.2f) {
                    _errors.Add(Field("points", i, "at"), "too steep (more than 50 degrees)");
                }
            }
        }
        // Everything below needs a sound centre line and a positive sampleSpacing, which the
        // sampling loops step by. Any finding so far ends the checks, even one about the look.
        if (!_errors.Empty()) {
            return;
        }
        const CenterLine line(_track.points, _track.width);
        // Points at a local, so it is cleared again at the end of Run. A return added in between
        // would leave it dangling.
        _line = &line;
        _length = line.Length();
        float where = 0.0f;
        const float radius = line.TightestRadius(&where);
        // The banks' outer edges lie half the width plus edgeWidth from the line; in a tighter
        // turn the inner one would reach past the turn's centre and fold over itself. The defaults
        // need 10 + 4 + 1 = 15 m. A point's own width is not considered here.
        const float needed = _track.width * 0.5f + _track.edgeWidth + 1.0f;
        if (radius < needed) {
            // The tightest place is a distance along the line, but an author can only edit points,
            // so the message names the closest one.
            std::size_t nearest = 0;
            for (std::size_t i = 0; i < line.PointDistances().size(); ++i) {
                if (std::abs(line.PointDistances()[i] - where) <
                    std::abs(line.PointDistances()[nearest] - where)) {
                    nearest = i;
                }
            }
            _errors.Add(
                Field("points", nearest, "at"),
                "turn too tight for the width (radius " + Metres(radius) + ", needs " + Metres(needed) + ")");
        }
        Branches(line);
        Places();
        _line = nullptr;
    }

  private:
    void Range(const std::string& field, float value, float low, float high) {
        // Both limits are allowed. Written as a negation so that NaN, which fails every
        // comparison, is reported too.
        if (!(value >= low && value <= high)) {
            _errors.Add(field, "must lie between " + Trim(low) + " and " + Trim(high));
        }
    }
    static std::string Trim(float value) {
        char text[32];
        // %g drops needless zeros, so a limit of 4.0 reads as "4" and 0.5 as "0.5".
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    // Checks that a piece begins and ends on the line. On a 400 m track a ramp 8 m long may start
    // at 392 m but not at 395 m. The negated comparison also catches NaN.
    void At(const std::string& field, float at, float length = 0.0f) {
        if (!(at >= 0.0f) || at + length > _length) {
            _errors.Add(field, "beyond the end of the track (" + Metres(_length) + ")");
        }
    }
    // Ids must be unique within the set the caller passes, so the caller decides which kinds of
    // piece share their names. A malformed id is reported once and not remembered.
    void Id(std::set<std::string>& seen, const std::string& field, const std::string& id) {
        if (!ValidId(id)) {
            _errors.Add(field, "ids are 1 to 64 of a-z, 0-9, '_' and '-'");
        } else if (!seen.insert(id).second) {
            _errors.Add(field, "the id \"" + id + "\" is used twice");
        }
    }
    // A piece from `from` to `to` along the line stays on the running surface, however wide it is there.
    void Offset(const std::string& field, float from, float to, float offset, float halfSize) {
        // Finds the narrowest half width the piece passes: both ends, and samples every
        // sampleSpacing metres between them. On a run 20 m wide a ramp 6 m wide may sit at an
        // offset of 7, as 7 + 3 just fits into 10, but not at 7.1.
        float room = _track.width * 0.5f;
        if (_line) {
            room = _line->At(from).width * 0.5f;
            for (float d = std::max(from, 0.0f); d <= std::min(to, _length); d += _track.sampleSpacing) {
                room = std::min(room, _line->At(d).width * 0.5f);
            }
            room = std::min(room, _line->At(to).width * 0.5f);
        }
        if (!(std::abs(offset) + halfSize <= room)) {
            _errors.Add(field, "sticks out of the track (at most " + Metres(room) + " from the centre)");
        }
    }

    void Places() {
        // One set for ramps, rails, checkpoints and props, so a rail cannot reuse a ramp's id.
        // Lessons, gaps and branches each keep a set of their own.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < _track.ramps.size(); ++i) {
            const TrackRamp& ramp = _track.ramps[i];
            Id(ids, Field("ramps", i, "id"), ramp.id);
            Range(Field("ramps", i, "length"), ramp.length, 2.0f, 60.0f);
            Range(Field("ramps", i, "width"), ramp.width, 1.0f, 60.0f);
            Range(Field("ramps", i, "height"), ramp.height, 0.2f, 15.0f);
            At(Field("ramps", i, "at"), ramp.at, ramp.length);
            Offset(Field("ramps", i, "offset"), ramp.at, ramp.at + ramp.length, ramp.offset,
                   ramp.width * 0.5f);
            ClearOfDividers(Field("ramps", i, "offset"), ramp.at, ramp.at + ramp.length, ramp.offset,
                            ramp.width * 0.5f);
        }
        for (std::size_t i = 0; i < _track.rails.size(); ++i) {
            const TrackRail& rail = _track.rails[i];
            Id(ids, Field("rails", i, "id"), rail.id);
            Range(Field("rails", i, "length"), rail.length, 2.0f, 100.0f);
            Range(Field("rails", i, "height"), rail.height, 0.1f, 5.0f);
            Range(Field("rails", i, "depth"), rail.depth, 0.02f, 3.0f);
            At(Field("rails", i, "at"), rail.at, rail.length);
            Offset(Field("rails", i, "offset"), rail.at, rail.at + rail.length, rail.offset,
                   rail.depth * 0.5f);
            ClearOfDividers(Field("rails", i, "offset"), rail.at, rail.at + rail.length, rail.offset,
                            rail.depth * 0.5f);
        }
        for (std::size_t i = 0; i < _track.checkpoints.size(); ++i) {
            const TrackCheckpoint& checkpoint = _track.checkpoints[i];
            Id(ids, Field("checkpoints", i, "id"), checkpoint.id);
            if (checkpoint.order < 0) {
                _errors.Add(Field("checkpoints", i, "order"), "must be 0 or more");
            }
            At(Field("checkpoints", i, "at"), checkpoint.at);
            if (checkpoint.resetAt) {
                At(Field("checkpoints", i, "resetAt"), *checkpoint.resetAt);
            }
            CheckpointOnBranch(i);
        }
        CheckpointOrders();
        Lessons();
        Gaps();
        for (std::size_t i = 0; i < _track.props.size(); ++i) {
            const TrackProp& prop = _track.props[i];
            Id(ids, Field("props", i, "id"), prop.id);
            Range(Field("props", i, "size"), prop.size, 0.2f, 10.0f);
            At(Field("props", i, "at"), prop.at);
            // A prop's width is tested at a single distance, but the divider check below gives it
            // its full extent along the run.
            Offset(Field("props", i, "offset"), prop.at, prop.at, prop.offset, prop.size * 0.5f);
            ClearOfDividers(Field("props", i, "offset"), prop.at - prop.size * 0.5f,
                            prop.at + prop.size * 0.5f, prop.offset, prop.size * 0.5f);
        }
        for (std::size_t i = 0; i < _track.resetSurfaces.size(); ++i) {
            const TrackResetSurface& surface = _track.resetSurfaces[i];
            Range(Field("resetSurfaces", i, "length"), surface.length, 1.0f, 1000.0f);
            At(Field("resetSurfaces", i, "at"), surface.at, surface.length);
        }
        At("spawn.at", _track.spawn.at);
        Range("spawn.spacing", _track.spawn.spacing, 0.5f, 10.0f);
        // Four riders side by side stand at -1.5, -0.5, 0.5 and 1.5 spacings, so testing the
        // outermost covers all of them. With a spacing of 3 that is 4.5 m plus 0.5 m for the
        // rider, 5 m in all.
        Offset("spawn.spacing", _track.spawn.at, _track.spawn.at, 1.5f * _track.spawn.spacing, 0.5f);
        At("finish.at", _track.finish.at);
        if (_track.finish.at <= _track.spawn.at) {
            _errors.Add("finish.at", "must lie after the spawn points (spawn.at)");
        }
        // Lifts are not held to the running surface, since they stand beside it.
        Lift("finishLift", _track.finishLift);
        Lift("startLift", _track.startLift);
        // Riders start, finish and leave the start lift where the run is one lane.
        OffBranches("spawn.at", _track.spawn.at);
        OffBranches("finish.at", _track.finish.at);
        OffBranches("startLift.at", _track.startLift.at);
        if (!ValidId(_track.propKit)) {
            _errors.Add("propKit", "must be a kit id (a-z, 0-9, '_' and '-', at most 64 characters)");
        }
        Range("intro.duration", _track.intro.duration, 2.0f, 30.0f);
        Range("intro.height", _track.intro.height, 3.0f, 150.0f);
        if (_track.podium) {
            At("podium.at", _track.podium->at);
            // Only the distance from the centre is limited, so either side of the track will do.
            Range("podium.offset", std::abs(_track.podium->offset), 0.0f, 200.0f);
        }
    }

    // Lessons go along the track in order, each tried again from before its start; they take the
    // checkpoint orders 1..n, so the track's own checkpoints come after them.
    void Lessons() {
        std::set<std::string> ids;
        const int count = static_cast<int>(_track.lessons.size());
        for (std::size_t i = 0; i < _track.lessons.size(); ++i) {
            const TrackLesson& lesson = _track.lessons[i];
            Id(ids, Field("lessons", i, "id"), lesson.id);
            At(Field("lessons", i, "at"), lesson.at);
            // Names the field the author actually wrote. Without a retryAt the default lies 6 m
            // before the lesson, so a lesson at 4 m gives -2 m and is reported under "at".
            const std::string retry = Field("lessons", i, lesson.retryAt ? "retryAt" : "at");
            At(retry, lesson.RetryAt());
            if (!(lesson.RetryAt() < lesson.at)) {
                _errors.Add(retry, "riders try a lesson again from before its start");
            }
            // Strictly after the one before: two lessons at the same distance are refused as well.
            if (i > 0 && !(lesson.at > _track.lessons[i - 1].at)) {
                _errors.Add(Field("lessons", i, "at"), "lessons go along the track in order");
            }
            OffBranches(Field("lessons", i, "at"), lesson.at);
        }
        for (std::size_t i = 0; i < _track.checkpoints.size(); ++i) {
            // With three lessons the track's own checkpoints start at order 4. The test for
            // lessons is needed because order 0 is fine on a track that has none, yet it would
            // satisfy 0 <= 0.
            if (count > 0 && _track.checkpoints[i].order <= count) {
                _errors.Add(Field("checkpoints", i, "order"),
                            "the lessons take the orders 1 to " + std::to_string(count));
            }
        }
    }

    // A gap is short enough to jump, apart from the others and the branches, and nothing that stands on
    // the snow or where riders start, respawn or finish lies in it.
    void Gaps() {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < _track.gaps.size(); ++i) {
            const TrackGap& gap = _track.gaps[i];
            Id(ids, Field("gaps", i, "id"), gap.id);
            Range(Field("gaps", i, "length"), gap.length, 1.0f, c_maxGapLength);
            At(Field("gaps", i, "at"), gap.at, gap.length);
            // Testing the two ends is enough: a branch with its margins covers at least 50 m, so
            // it cannot fit between the ends of a gap of at most 8 m.
            OffBranches(Field("gaps", i, "at"), gap.at);
            OffBranches(Field("gaps", i, "at"), gap.at + gap.length);
            for (std::size_t j = 0; j < i; ++j) {
                const TrackGap& other = _track.gaps[j];
                // Gaps that merely touch count as overlapping, because no snow would be left
                // between them. Each pair is compared once and reported on the later gap.
                if (gap.at <= other.at + other.length && other.at <= gap.at + gap.length) {
                    _errors.Add(Field("gaps", i, "at"), "overlaps the gap \"" + other.id + "\"");
                }
            }
        }
        if (_track.gaps.empty()) {
            return;
        }
        // Reports a stretch that reaches into a gap or the metre of snow on either side of it. A
        // gap at 100 m, 4 m long, refuses 99 to 105 m: a ramp ending at 98 m passes, one ending at
        // 99 m does not. Single places pass the same distance twice.
        auto clear = [this](const std::string& field, float from, float to) {
            for (const TrackGap& gap : _track.gaps) {
                if (from <= gap.at + gap.length + c_gapMargin && gap.at - c_gapMargin <= to) {
                    _errors.Add(field, "lies in the gap \"" + gap.id + "\"");
                }
            }
        };
        for (std::size_t i = 0; i < _track.ramps.size(); ++i) {
            clear(Field("ramps", i, "at"), _track.ramps[i].at, _track.ramps[i].at + _track.ramps[i].length);
        }
        for (std::size_t i = 0; i < _track.rails.size(); ++i) {
            clear(Field("rails", i, "at"), _track.rails[i].at, _track.rails[i].at + _track.rails[i].length);
        }
        for (std::size_t i = 0; i < _track.props.size(); ++i) {
            clear(Field("props", i, "at"), _track.props[i].at, _track.props[i].at);
        }
        for (std::size_t i = 0; i < _track.checkpoints.size(); ++i) {
            const TrackCheckpoint& checkpoint = _track.checkpoints[i];
            clear(Field("checkpoints", i, "at"), checkpoint.at, checkpoint.at);
            if (checkpoint.resetAt) {
                clear(Field("checkpoints", i, "resetAt"), *checkpoint.resetAt, *checkpoint.resetAt);
            }
        }
        for (std::size_t i = 0; i < _track.lessons.size(); ++i) {
            clear(Field("lessons", i, "at"), _track.lessons[i].at, _track.lessons[i].at);
            clear(Field("lessons", i, "retryAt"), _track.lessons[i].RetryAt(), _track.lessons[i].RetryAt());
        }
        clear("spawn.at", _track.spawn.at, _track.spawn.at);
        clear("finish.at", _track.finish.at, _track.finish.at);
        clear("finishLift.at", _track.finishLift.at, _track.finishLift.at);
        clear("startLift.at", _track.startLift.at, _track.startLift.at);
    }

    // A branch: a known stretch of the track, apart from the others, whose lanes fit the running surface
    // side by side with room for the dividers.
    void Branches(const CenterLine& line) {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < _track.branches.size(); ++i) {
            const TrackBranch& branch = _track.branches[i];
            Id(ids, Field("branches", i, "id"), branch.id);
            At(Field("branches", i, "from"), branch.from);
            At(Field("branches", i, "to"), branch.to);
            // Also refuses a branch whose ends are swapped, since the difference is then negative.
            if (!(branch.to - branch.from >= c_minBranchLength)) {
                _errors.Add(Field("branches", i, "to"),
                            "must lie at least " + Metres(c_minBranchLength) + " after 'from'");
            }
            for (std::size_t j = 0; j < i; ++j) {
                const TrackBranch& other = _track.branches[j];
                // Branches may not even share an end point, so a distance never belongs to two of
                // them.
                if (branch.from <= other.to && other.from <= branch.to) {
                    _errors.Add(Field("branches", i, "from"), "overlaps the branch \"" + other.id + "\"");
                }
            }
            const std::string paths = Field("branches", i, "paths");
            if (branch.paths.size() < 2 || branch.paths.size() > std::size(TrackBranches::c_colours)) {
                _errors.Add(paths, "a branch has 2 or 3 paths");
                // The lane checks below index the first and the last path, so a branch with a
                // wrong number of paths must not reach them.
                continue;
            }
            std::set<std::string> colours;
            for (std::size_t p = 0; p < branch.paths.size(); ++p) {
                const TrackBranchPath& path = branch.paths[p];
                const std::string field = paths + "[" + std::to_string(p) + "]";
                // An unknown colour is not put into the set, so a misspelling is reported once and
                // not as a duplicate as well.
                if (!TrackBranches::KnownColour(path.colour)) {
                    _errors.Add(field + ".colour", "must be \"blue\", \"red\" or \"black\"");
                } else if (!colours.insert(path.colour).second) {
                    _errors.Add(field + ".colour", "the colour \"" + path.colour + "\" is used twice");
                }
                // Keeping the offsets increasing is what lets the check below look only at the
                // first and the last path.
                if (p > 0 && !(path.offset - branch.paths[p - 1].offset >= TrackBranches::c_minLaneSpacing)) {
                    _errors.Add(field + ".offset", "paths go left to right, at least " +
                                                       Metres(TrackBranches::c_minLaneSpacing) + " apart");
                }
            }
            // The outer lanes stay on the snow all along the branch.
            for (const std::size_t p : {std::size_t{0}, branch.paths.size() - 1}) {
                const float needed = std::abs(branch.paths[p].offset) + TrackBranches::c_laneEdgeRoom;
                // Stops at the end of the line because a `to` beyond it has been reported but not
                // corrected.
                for (float d = branch.from; d <= std::min(branch.to, _length); d += _track.sampleSpacing) {
                    const float half = line.At(d).width * 0.5f;
                    if (half < needed) {
                        _errors.Add(paths + "[" + std::to_string(p) + "].offset",
                                    "the lane leaves the running surface at " + Metres(d) + " (" +
                                        Metres(half) + " either side there, needs " + Metres(needed) +
                                        "): widen the points there");
                        // One message a lane is enough; otherwise a narrow stretch would be
                        // reported at every sample.
                        break;
                    }
                }
            }
        }
    }

    // Used for things that need the run undivided. The limits themselves are refused too: a branch
    // from 100 to 180 m keeps 95 to 185 m free.
    void OffBranches(const std::string& field, float at) {
        for (const TrackBranch& branch : _track.branches) {
            if (at >= branch.from - c_branchMargin && at <= branch.to + c_branchMargin) {
                _errors.Add(field, "lies on the branch \"" + branch.id + "\" (keep " +
                                       Metres(c_branchMargin) + " away from it)");
            }
        }
    }

    // A piece that runs beside a divider keeps clear of it.
    void ClearOfDividers(const std::string& field, float from, float to, float offset, float halfSize) {
        for (const TrackBranch& branch : _track.branches) {
            // A piece that only partly overlaps the branch is still tested, since a divider may
            // begin beside it.
            if (to < branch.from || from > branch.to) {
                continue;
            }
            for (const float divider : TrackBranches::Dividers(branch)) {
                // Asks for half a metre of free snow between the piece's side and the divider's. A
                // ramp 6 m wide must therefore have its middle 3.5 m plus half the divider's width
                // away from the divider's middle.
                if (std::abs(offset - divider) < halfSize + TrackBranches::c_dividerWidth * 0.5f + 0.5f) {
                    _errors.Add(field, "runs into the divider of the branch \"" + branch.id + "\" (at " +
                                           Metres(divider) + " from the centre)");
                }
            }
        }
    }

    // A checkpoint on a branch is a gate across one lane: its id names the lane's colour, and it stands
    // well inside the divided stretch. Riders who pass it respawn on its lane, or away from the dividers.
    void CheckpointOnBranch(std::size_t i) {
        const TrackCheckpoint& checkpoint = _track.checkpoints[i];
        const TrackBranch* branch = TrackBranches::At(_track, checkpoint.at);
        // Riders respawn on the centre line unless the gate belongs to a lane and the reset place
        // is on the same branch; then they keep to that lane's offset.
        float resetOffset = 0.0f;
        if (branch) {
            const TrackBranchPath* path = TrackBranches::PathOfCheckpoint(*branch, checkpoint.id);
            if (!path) {
                _errors.Add(Field("checkpoints", i, "id"),
                            "lies on the branch \"" + branch->id +
                                "\": it must name exactly one of its paths' colours");
            }
            if (checkpoint.at < branch->from + c_branchMargin ||
                checkpoint.at > branch->to - c_branchMargin) {
                _errors.Add(Field("checkpoints", i, "at"), "must lie " + Metres(c_branchMargin) +
                                                               " inside the branch \"" + branch->id + "\"");
            }
            // Without a resetAt riders respawn at the gate itself, so the gate's own place is what
            // gets tested.
            const float resetAt = checkpoint.resetAt.value_or(checkpoint.at);
            if (path && TrackBranches::At(_track, resetAt) == branch) {
                resetOffset = path->offset;
            }
        }
        const float resetAt = checkpoint.resetAt.value_or(checkpoint.at);
        // Looked up anew, because a gate off the branches can still send riders back onto one.
        // They would then arrive at offset 0, which must be clear of the dividers too.
        if (const TrackBranch* resetBranch = TrackBranches::At(_track, resetAt)) {
            for (const float divider : TrackBranches::Dividers(*resetBranch)) {
                if (std::abs(resetOffset - divider) < TrackBranches::c_minLaneSpacing * 0.5f - 0.1f) {
                    _errors.Add(
                        Field("checkpoints", i, checkpoint.resetAt ? "resetAt" : "at"),
                        "riders would respawn on the divider of the branch \"" + resetBranch->id + "\"");
                }
            }
        }
    }

    // Orders are unique, except that the gates of one branch's lanes share theirs: every lane of the branch
    // has one gate of each order used on it, so riders get a split time whichever lane they take.
    void CheckpointOrders() {
        std::map<int, std::vector<std::size_t>> byOrder;
        for (std::size_t i = 0; i < _track.checkpoints.size(); ++i) {
            byOrder[_track.checkpoints[i].order].push_back(i);
        }
        for (const auto& [order, gates] : byOrder) {
            // The first gate in the file decides how its whole group is judged: if it stands off
            // the branches, every other gate of that order is an error.
            const TrackCheckpoint& first = _track.checkpoints[gates.front()];
            const TrackBranch* branch = TrackBranches::At(_track, first.at);
            if (!branch) {
                for (std::size_t k = 1; k < gates.size(); ++k) {
                    _errors.Add(
                        Field("checkpoints", gates[k], "order"),
                        "differs from the others (only the gates of one branch's paths share an order)");
                }
                continue;
            }
            // Holds addresses of entries in branch->paths, so the test further down works only
            // while the lookup returns pointers into that same list.
            std::set<const TrackBranchPath*> lanes;
            for (const std::size_t i : gates) {
                const TrackCheckpoint& gate = _track.checkpoints[i];
                if (TrackBranches::At(_track, gate.at) != branch) {
                    _errors.Add(Field("checkpoints", i, "order"),
                                "is shared with a gate of the branch \"" + branch->id + "\" but lies off it");
                    continue;
                }
                const TrackBranchPath* path = TrackBranches::PathOfCheckpoint(*branch, gate.id);
                // A gate whose id names no single lane is passed over here, as CheckpointOnBranch
                // has reported it already.
                if (path && !lanes.insert(path).second) {
                    _errors.Add(Field("checkpoints", i, "order"),
                                "the path \"" + path->colour + "\" has a gate of this order already");
                }
            }
            for (const TrackBranchPath& path : branch->paths) {
                // If blue and red have a gate of order 3 and black has none, black is reported.
                // When no gate of the group could be matched to a lane the test is skipped, as it
                // would only repeat the id errors for every path.
                if (lanes.count(&path) == 0 && !lanes.empty()) {
                    _errors.Add(Field("checkpoints", gates.front(), "order"),
                                "the path \"" + path.colour + "\" of the branch \"" + branch->id +
                                    "\" has no gate of this order (each path needs one)");
                }
            }
        }
    }

    // The name is the JSON key of the lift, so both lifts share these checks and still get
    // messages of their own.
    void Lift(const std::string& name, const TrackSkiLift& lift) {
        At(name + ".at", lift.at);
        Range(name + ".offset", std::abs(lift.offset), 0.0f, 200.0f);
        if (lift.seats < 1 || lift.seats > 8) {
            _errors.Add(name + ".seats", "must lie between 1 and 8");
        }
    }

    // Shortest branch, and the room kept between a branch's ends and what must stay off it.
    static constexpr float c_minBranchLength = 40.0f;
    static constexpr float c_branchMargin = 5.0f;
    // Longest gap (a charged jump at a nursery slope's speed clears about twice that), and the snow kept
    // between a gap and whatever must not lie in it.
    static constexpr float c_maxGapLength = 8.0f;
    static constexpr float c_gapMargin = 1.0f;

    const TrackDescription& _track;
    engine::ConfigErrors& _errors;
    const CenterLine* _line = nullptr;  // while the checks run
    // Set together with the line in Run; At and the sampling loops rely on it, so they must not be
    // used before that.
    float _length = 0.0f;
};

}  // namespace

// Reading the fields and checking them are separate steps: a document that fails the first is
// returned with that error and never reaches the checks, which would need a complete description.
engine::AssetResult<TrackDescription> TrackLoader::Read(const nlohmann::json& document,
                                                        std::string_view fileName) {
    engine::AssetResult<TrackDescription> track =
        engine::ConfigFile::Read<TrackDescription>(document, fileName);
    if (!track) {
        return track;
    }
    engine::ConfigErrors errors{std::string(fileName)};
    TrackChecks(*track, errors).Run();
    if (!errors.Empty()) {
        // All findings travel in one error text, under the file's name.
        return engine::AssetError{errors.Text()};
    }
    return track;
}

engine::AssetResult<TrackDescription> TrackLoader::Load(const engine::DataFolder& data, std::string_view id) {
    const std::string path = "Tracks/" + std::string(id) + ".json";
    // The id must pass before the path is used to open anything. The message repeats at most 64
    // characters of it, so an overlong id cannot flood the text.
    if (!ValidId(id)) {
        return engine::AssetError{"track id \"" + std::string(id).substr(0, 64) +
                                  "\" is not a track name (a-z, 0-9, '_' and '-')"};
    }
    engine::AssetResult<nlohmann::json> document = engine::ConfigFile::LoadJson(data, path);
    if (!document) {
        return engine::AssetError{document.Error()};
    }
    engine::AssetResult<TrackDescription> track = Read(*document, engine::DataFolder::DisplayName(path));
    // The built-in looks need no file. Any other is loaded here only to see whether that works,
    // and the result is dropped; a missing or faulty look thus fails with the track's name in
    // front instead of surfacing later.
    if (track && !TrackLook::Named(track->look)) {
        if (auto look = TrackLook::Load(data, track->look); !look) {
            return engine::AssetError{engine::DataFolder::DisplayName(path) + ": 'look': " + look.Error()};
        }
    }
    return track;
}

}  // namespace game
