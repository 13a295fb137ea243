/*
 * Fills the track's structs from a configuration, with one ReadConfig overload for each kind of
 * entry. An overload first names the keys it accepts, then reads them, using Require for those
 * that must be present and Read for those that may be left out. The overload for the whole track
 * comes last and pulls in the lists and nested entries that the others describe. A new key has to
 * go into both the allowed names and the reads.
 */
#include "game/race/track/TrackDescription.h"

namespace game {

// The "at" key lands in the field called position; width and bank may be omitted for a point.
void ReadConfig(engine::ConfigReader& reader, TrackPoint& point) {
    reader.AllowOnly({"at", "width", "bank"});
    reader.Require("at", point.position).Read("width", point.width).Read("bank", point.bank);
}

// "at" is where the ramp starts, not its middle: the builder adds half the length before placing
// it.
void ReadConfig(engine::ConfigReader& reader, TrackRamp& ramp) {
    reader.AllowOnly({"id", "at", "offset", "length", "width", "height"});
    reader.Require("id", ramp.id)
        .Require("at", ramp.at)
        .Read("offset", ramp.offset)
        .Read("length", ramp.length)
        .Read("width", ramp.width)
        .Read("height", ramp.height);
}

// The height is that of the rail's top, and depth is its size across the direction of riding.
void ReadConfig(engine::ConfigReader& reader, TrackRail& rail) {
    reader.AllowOnly({"id", "at", "offset", "length", "height", "depth"});
    reader.Require("id", rail.id)
        .Require("at", rail.at)
        .Read("offset", rail.offset)
        .Read("length", rail.length)
        .Read("height", rail.height)
        .Read("depth", rail.depth);
}

// "resetAt" stays empty when absent, and the builder then uses "at" instead. The order becomes
// part of the gate's object name.
void ReadConfig(engine::ConfigReader& reader, TrackCheckpoint& checkpoint) {
    reader.AllowOnly({"id", "order", "at", "resetAt", "message"});
    reader.Require("id", checkpoint.id)
        .Require("order", checkpoint.order)
        .Require("at", checkpoint.at)
        .Read("resetAt", checkpoint.resetAt)
        .Read("message", checkpoint.message);
}

void ReadConfig(engine::ConfigReader& reader, TrackFinish& finish) {
    reader.AllowOnly({"at"});
    reader.Require("at", finish.at);
}

// Both keys are optional; spacing is the distance between neighbouring starting places.
void ReadConfig(engine::ConfigReader& reader, TrackSpawn& spawn) {
    reader.AllowOnly({"at", "spacing"});
    reader.Read("at", spawn.at).Read("spacing", spawn.spacing);
}

// The side is a word rather than a sign; the builder turns left into a negative offset and right
// into a positive one.
void ReadConfig(engine::ConfigReader& reader, TrackResetSurface& surface) {
    reader.AllowOnly({"at", "length", "side"});
    using Side = TrackResetSurface::Side;
    reader.Require("at", surface.at)
        .Read("length", surface.length)
        .ReadEnum("side", surface.side, {{"left", Side::Left}, {"right", Side::Right}});
}

// What size means depends on the kind: the edge of a box, or the diameter of a bouncer.
void ReadConfig(engine::ConfigReader& reader, TrackProp& prop) {
    reader.AllowOnly({"kind", "id", "at", "offset", "size"});
    using Kind = TrackProp::Kind;
    reader.Require("id", prop.id)
        .ReadEnum("kind", prop.kind,
                  {{"trickBox", Kind::TrickBox},
                   {"poseBox", Kind::PoseBox},
                   {"breakable", Kind::Breakable},
                   {"bouncer", Kind::Bouncer},
                   {"flag", Kind::Flag}})
        .Require("at", prop.at)
        .Read("offset", prop.offset)
        .Read("size", prop.size);
    // ReadEnum is not relied on to report a missing kind, so that is done here. The error carries
    // the entry's path: "x" gives "x.kind", while an empty path gives just "kind".
    if (!reader.Has("kind")) {
        reader.Errors().Add(reader.Path().empty() ? "kind" : reader.Path() + ".kind", "missing");
    }
}

// For the finish lift, the sign of the offset also decides on which side riders queue.
void ReadConfig(engine::ConfigReader& reader, TrackSkiLift& lift) {
    reader.AllowOnly({"at", "offset", "seats"});
    reader.Require("at", lift.at).Read("offset", lift.offset).Read("seats", lift.seats);
}

// The colour links the lane to its checkpoints, whose ids name it, and also picks the colour of
// their banners.
void ReadConfig(engine::ConfigReader& reader, TrackBranchPath& path) {
    reader.AllowOnly({"colour", "offset"});
    reader.Require("colour", path.colour).Require("offset", path.offset);
}

// The order of the paths matters, as a path's position in the list serves as its lane index and
// decides which dividers lie beside it.
void ReadConfig(engine::ConfigReader& reader, TrackBranch& branch) {
    reader.AllowOnly({"id", "from", "to", "paths"});
    reader.Require("id", branch.id)
        .Require("from", branch.from)
        .Require("to", branch.to)
        .Require("paths", branch.paths);
}

void ReadConfig(engine::ConfigReader& reader, TrackLesson& lesson) {
    reader.AllowOnly({"id", "at", "retryAt"});
    reader.Require("id", lesson.id).Require("at", lesson.at).Read("retryAt", lesson.retryAt);
}

// "at" is the near edge of the gap, which then runs on for its length.
void ReadConfig(engine::ConfigReader& reader, TrackGap& gap) {
    reader.AllowOnly({"id", "at", "length"});
    reader.Require("id", gap.id).Require("at", gap.at).Read("length", gap.length);
}

void ReadConfig(engine::ConfigReader& reader, TrackIntro& intro) {
    reader.AllowOnly({"duration", "height"});
    reader.Read("duration", intro.duration).Read("height", intro.height);
}

// The podium as a whole may be left out, and the builder then picks a default place; once given,
// it must say where it stands.
void ReadConfig(engine::ConfigReader& reader, TrackPodium& podium) {
    reader.AllowOnly({"at", "offset"});
    reader.Require("at", podium.at).Read("offset", podium.offset);
}

// A track cannot do without its name, points, finish and both lifts. The remaining keys are
// optional, so a plain run needs no ramps, branches or lessons.
void ReadConfig(engine::ConfigReader& reader, TrackDescription& track) {
    reader.AllowOnly({"name",          "look",       "width",     "edgeHeight",  "edgeWidth", "sampleSpacing",
                      "points",        "ramps",      "rails",     "checkpoints", "finish",    "spawn",
                      "resetSurfaces", "props",      "branches",  "lessons",     "gaps",      "intro",
                      "podium",        "finishLift", "startLift", "propKit"});
    reader.Require("name", track.name)
        .Read("look", track.look)
        .Read("width", track.width)
        .Read("edgeHeight", track.edgeHeight)
        .Read("edgeWidth", track.edgeWidth)
        .Read("sampleSpacing", track.sampleSpacing)
        .Require("points", track.points)
        .Read("ramps", track.ramps)
        .Read("rails", track.rails)
        .Read("checkpoints", track.checkpoints)
        .Require("finish", track.finish)
        .Read("spawn", track.spawn)
        .Read("resetSurfaces", track.resetSurfaces)
        .Read("props", track.props)
        .Read("branches", track.branches)
        .Read("lessons", track.lessons)
        .Read("gaps", track.gaps)
        .Read("intro", track.intro)
        .Read("podium", track.podium)
        .Require("finishLift", track.finishLift)
        .Require("startLift", track.startLift)
        .Read("propKit", track.propKit);
}

}  // namespace game
