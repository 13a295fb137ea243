#include "game/race/track/TrackLoader.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/assets/ConfigFile.h"
#include "game/race/track/CenterLine.h"

namespace game {

namespace {

std::string Field(std::string_view list, std::size_t index, std::string_view member) {
    std::string path = std::string(list) + "[" + std::to_string(index) + "]";
    return member.empty() ? path : path + "." + std::string(member);
}

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
    return text;
}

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
    TrackChecks(const TrackDescription& track, engine::ConfigErrors& errors)
        : _track(track), _errors(errors) {}

    void Run() {
        Range("width", _track.width, 4.0f, 200.0f);
        Range("edgeHeight", _track.edgeHeight, 0.0f, 20.0f);
        Range("edgeWidth", _track.edgeWidth, 0.5f, 50.0f);
        Range("sampleSpacing", _track.sampleSpacing, 0.5f, 10.0f);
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
            if (point.width != 0.0f) {
                Range(Field("points", i, "width"), point.width, 4.0f, 200.0f);
            }
            Range(Field("points", i, "bank"), point.bank, -40.0f, 40.0f);
            if (i > 0) {
                const engine::Vec3 step = point.position - _track.points[i - 1].position;
                const float flat = std::hypot(step.x, step.z);
                if (flat < 1.0f) {
                    _errors.Add(Field("points", i, "at"), "less than 1 m from the point before");
                    return;
                }
                if (std::abs(step.y) > flat * 1.2f) {
                    _errors.Add(Field("points", i, "at"), "too steep (more than 50 degrees)");
                }
            }
        }
        if (!_errors.Empty()) {
            return;
        }
        const CenterLine line(_track.points, _track.width);
        _length = line.Length();
        float where = 0.0f;
        const float radius = line.TightestRadius(&where);
        const float needed = _track.width * 0.5f + _track.edgeWidth + 1.0f;
        if (radius < needed) {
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
        Places();
    }

  private:
    void Range(const std::string& field, float value, float low, float high) {
        if (!(value >= low && value <= high)) {
            _errors.Add(field, "must lie between " + Trim(low) + " and " + Trim(high));
        }
    }
    static std::string Trim(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    void At(const std::string& field, float at, float length = 0.0f) {
        if (!(at >= 0.0f) || at + length > _length) {
            _errors.Add(field, "beyond the end of the track (" + Metres(_length) + ")");
        }
    }
    void Id(std::set<std::string>& seen, const std::string& field, const std::string& id) {
        if (!ValidId(id)) {
            _errors.Add(field, "ids are 1 to 64 of a-z, 0-9, '_' and '-'");
        } else if (!seen.insert(id).second) {
            _errors.Add(field, "the id \"" + id + "\" is used twice");
        }
    }
    void Offset(const std::string& field, float offset, float halfSize) {
        const float room = _track.width * 0.5f;
        if (!(std::abs(offset) + halfSize <= room)) {
            _errors.Add(field, "sticks out of the track (at most " + Metres(room) + " from the centre)");
        }
    }

    void Places() {
        std::set<std::string> ids;
        for (std::size_t i = 0; i < _track.ramps.size(); ++i) {
            const TrackRamp& ramp = _track.ramps[i];
            Id(ids, Field("ramps", i, "id"), ramp.id);
            Range(Field("ramps", i, "length"), ramp.length, 2.0f, 60.0f);
            Range(Field("ramps", i, "width"), ramp.width, 1.0f, 60.0f);
            Range(Field("ramps", i, "height"), ramp.height, 0.2f, 15.0f);
            At(Field("ramps", i, "at"), ramp.at, ramp.length);
            Offset(Field("ramps", i, "offset"), ramp.offset, ramp.width * 0.5f);
        }
        for (std::size_t i = 0; i < _track.rails.size(); ++i) {
            const TrackRail& rail = _track.rails[i];
            Id(ids, Field("rails", i, "id"), rail.id);
            Range(Field("rails", i, "length"), rail.length, 2.0f, 100.0f);
            Range(Field("rails", i, "height"), rail.height, 0.1f, 5.0f);
            Range(Field("rails", i, "depth"), rail.depth, 0.02f, 3.0f);
            At(Field("rails", i, "at"), rail.at, rail.length);
            Offset(Field("rails", i, "offset"), rail.offset, rail.depth * 0.5f);
        }
        std::set<int> orders;
        for (std::size_t i = 0; i < _track.checkpoints.size(); ++i) {
            const TrackCheckpoint& checkpoint = _track.checkpoints[i];
            Id(ids, Field("checkpoints", i, "id"), checkpoint.id);
            if (checkpoint.order < 0 || !orders.insert(checkpoint.order).second) {
                _errors.Add(Field("checkpoints", i, "order"), "must be 0 or more and differ from the others");
            }
            At(Field("checkpoints", i, "at"), checkpoint.at);
            if (checkpoint.resetAt) {
                At(Field("checkpoints", i, "resetAt"), *checkpoint.resetAt);
            }
        }
        for (std::size_t i = 0; i < _track.props.size(); ++i) {
            const TrackProp& prop = _track.props[i];
            Id(ids, Field("props", i, "id"), prop.id);
            Range(Field("props", i, "size"), prop.size, 0.2f, 10.0f);
            At(Field("props", i, "at"), prop.at);
            Offset(Field("props", i, "offset"), prop.offset, prop.size * 0.5f);
        }
        for (std::size_t i = 0; i < _track.resetSurfaces.size(); ++i) {
            const TrackResetSurface& surface = _track.resetSurfaces[i];
            Range(Field("resetSurfaces", i, "length"), surface.length, 1.0f, 1000.0f);
            At(Field("resetSurfaces", i, "at"), surface.at, surface.length);
        }
        At("spawn.at", _track.spawn.at);
        Range("spawn.spacing", _track.spawn.spacing, 0.5f, 10.0f);
        Offset("spawn.spacing", 1.5f * _track.spawn.spacing, 0.5f);
        At("finish.at", _track.finish.at);
        if (_track.finish.at <= _track.spawn.at) {
            _errors.Add("finish.at", "must lie after the spawn points (spawn.at)");
        }
        Lift("finishLift", _track.finishLift);
        Lift("startLift", _track.startLift);
    }

    void Lift(const std::string& name, const TrackSkiLift& lift) {
        At(name + ".at", lift.at);
        Range(name + ".offset", std::abs(lift.offset), 0.0f, 200.0f);
        if (lift.seats < 1 || lift.seats > 8) {
            _errors.Add(name + ".seats", "must lie between 1 and 8");
        }
    }

    const TrackDescription& _track;
    engine::ConfigErrors& _errors;
    float _length = 0.0f;
};

}  // namespace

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
        return engine::AssetError{errors.Text()};
    }
    return track;
}

engine::AssetResult<TrackDescription> TrackLoader::Load(const engine::DataFolder& data, std::string_view id) {
    const std::string path = "Tracks/" + std::string(id) + ".json";
    if (!ValidId(id)) {
        return engine::AssetError{"track id \"" + std::string(id).substr(0, 64) +
                                  "\" is not a track name (a-z, 0-9, '_' and '-')"};
    }
    engine::AssetResult<nlohmann::json> document = engine::ConfigFile::LoadJson(data, path);
    if (!document) {
        return engine::AssetError{document.Error()};
    }
    return Read(*document, engine::DataFolder::DisplayName(path));
}

}  // namespace game
