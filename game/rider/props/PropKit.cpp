/*
 * Turns a kit's JSON file into loaded templates and sound lists in two passes. First the
 * ReadConfig overloads and ReadObstacle check the fields and fill plain entry structs with paths
 * and numbers. Then KitTemplates loads what those paths name and PropKit::Load assembles the
 * result. A failed first pass ends the load at once, while template problems are gathered and
 * returned together.
 */
#include "game/rider/props/PropKit.h"

#include "engine/assets/ConfigFile.h"

namespace game {

namespace {

// An obstacle as the file spells it: paths, not templates. An empty path means none was named.
struct ObstacleEntry {
    std::string impactFx;
    std::string destroyedObject;
    std::vector<std::string> breakSounds;
    float volumeScale = 1.0f;
};

struct BoxEntry {
    std::vector<std::string> prefabs;
    float respawnTime = 0.0f;
    std::string pickupFx;
};

struct LiftSoundEntry {
    std::string event;
    std::vector<std::string> clips;
    float volumeScale = 1.0f;
};

struct KitFile {
    ObstacleEntry breakable;
    ObstacleEntry bouncer;
    BoxEntry trickBox;
    BoxEntry poseBox;
    std::vector<LiftSoundEntry> liftSounds;
};

void CheckVolume(engine::ConfigReader& reader, float volume) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected along with
    // values such as 1.5.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        reader.Member("volumeScale").Fail("expected a number from 0 to 1");
    }
}

// A breakable names its impact effect "fxToSpawnOnImpact", a bouncer "collisionFx".
void ReadObstacle(engine::ConfigReader& reader, ObstacleEntry& entry, bool breakable) {
    if (breakable) {
        reader.AllowOnly({"fxToSpawnOnImpact", "destroyedObject", "breakSounds", "volumeScale"});
        reader.Read("fxToSpawnOnImpact", entry.impactFx).Read("destroyedObject", entry.destroyedObject);
    } else {
        // A bouncer has no debris, so destroyedObject is not among its allowed fields.
        reader.AllowOnly({"collisionFx", "breakSounds", "volumeScale"});
        reader.Read("collisionFx", entry.impactFx);
    }
    reader.Read("breakSounds", entry.breakSounds).Read("volumeScale", entry.volumeScale);
    CheckVolume(reader, entry.volumeScale);
}

void ReadConfig(engine::ConfigReader& reader, BoxEntry& entry) {
    reader.AllowOnly({"prefabs", "respawnTime", "pickupFx"});
    reader.Require("prefabs", entry.prefabs)
        .Read("respawnTime", entry.respawnTime)
        .Read("pickupFx", entry.pickupFx);
    // Require asks for the field to be there; an empty list has to be caught separately.
    if (entry.prefabs.empty()) {
        reader.Member("prefabs").Fail("needs at least one box template");
    }
    if (!(entry.respawnTime >= 0.0f && entry.respawnTime <= 600.0f)) {
        reader.Member("respawnTime").Fail("expected 0 to 600 seconds");
    }
}

void ReadConfig(engine::ConfigReader& reader, LiftSoundEntry& entry) {
    reader.AllowOnly({"event", "clips", "volumeScale"});
    reader.Require("event", entry.event).Require("clips", entry.clips).Read("volumeScale", entry.volumeScale);
    CheckVolume(reader, entry.volumeScale);
}

void ReadConfig(engine::ConfigReader& reader, KitFile& kit) {
    reader.AllowOnly({"breakable", "bouncer", "trickBox", "poseBox", "liftSounds"});
    // ReadObstacle takes an extra flag and so cannot serve as a ReadConfig overload, hence the
    // member reader made by hand. A section left out keeps its defaults: no effects, no sounds,
    // volume 1.
    if (reader.Has("breakable")) {
        engine::ConfigReader member = reader.Member("breakable");
        ReadObstacle(member, kit.breakable, true);
    }
    if (reader.Has("bouncer")) {
        engine::ConfigReader member = reader.Member("bouncer");
        ReadObstacle(member, kit.bouncer, false);
    }
    reader.Read("trickBox", kit.trickBox).Read("poseBox", kit.poseBox).Read("liftSounds", kit.liftSounds);
}

// Loads the templates of a kit file, collecting their problems under the field that names them.
class KitTemplates {
  public:
    KitTemplates(const engine::DataFolder& data, engine::ConfigErrors& errors)
        : _data(data), _errors(errors) {}

    // Returns nothing both for an empty path and for a failed load. Only the second adds an error,
    // so the collected errors must be checked before the kit is used.
    std::optional<engine::Template> Optional(const std::string& field, const std::string& path) {
        if (path.empty()) {
            return std::nullopt;
        }
        engine::AssetResult<engine::Template> loaded = engine::Template::Load(_data, path);
        if (!loaded) {
            _errors.Add(field, loaded.Error());
            return std::nullopt;
        }
        return *loaded;
    }

    // The caller passes fxName because the two obstacle kinds name their effect differently:
    // "breakable" and "fxToSpawnOnImpact" report as "breakable.fxToSpawnOnImpact".
    PropKit::Obstacle Obstacle(const std::string& field, const ObstacleEntry& entry, const char* fxName) {
        PropKit::Obstacle obstacle;
        obstacle.impactFx = Optional(field + "." + fxName, entry.impactFx);
        obstacle.destroyedObject = Optional(field + ".destroyedObject", entry.destroyedObject);
        obstacle.breakSounds = LoadSoundsList(_data, entry.breakSounds);
        obstacle.volumeScale = entry.volumeScale;
        return obstacle;
    }

    PropKit::Box Box(const std::string& field, const BoxEntry& entry) {
        PropKit::Box box;
        for (std::size_t i = 0; i < entry.prefabs.size(); ++i) {
            // The index is the position in the file, even after a failure: if the second of three
            // paths is bad, the error names prefabs[1] and the list holds two templates.
            if (auto prefab = Optional(field + ".prefabs[" + std::to_string(i) + "]", entry.prefabs[i])) {
                box.prefabs.push_back(std::move(*prefab));
            }
        }
        box.respawnTime = entry.respawnTime;
        box.pickupFx = Optional(field + ".pickupFx", entry.pickupFx);
        return box;
    }

  private:
    // Both are borrowed and must outlive this object; Load keeps them for its whole run.
    const engine::DataFolder& _data;
    engine::ConfigErrors& _errors;
};

}  // namespace

engine::AssetResult<PropKit> PropKit::Load(const engine::DataFolder& data, const std::string& id) {
    const std::string path = PathOf(id);
    engine::AssetResult<KitFile> file = engine::ConfigFile::Load<KitFile>(data, path);
    if (!file) {
        return engine::AssetError{file.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    KitTemplates templates(data, errors);
    PropKit kit;
    kit.breakable = templates.Obstacle("breakable", file->breakable, "fxToSpawnOnImpact");
    kit.bouncer = templates.Obstacle("bouncer", file->bouncer, "collisionFx");
    kit.trickBox = templates.Box("trickBox", file->trickBox);
    kit.poseBox = templates.Box("poseBox", file->poseBox);
    for (const LiftSoundEntry& entry : file->liftSounds) {
        // The values follow the member order of LiftSound, so reordering that struct means
        // changing this line too.
        kit.liftSounds.push_back({entry.event, LoadSoundsList(data, entry.clips), entry.volumeScale});
    }
    // Checked only after all sections are built, so one load reports every bad template instead of
    // just the first.
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    return kit;
}

}  // namespace game
