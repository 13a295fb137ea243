/*
 * Turns controller config into data that can be played by index. ReadConfig first reads
 * parameters, clips and layers, then ResolveLayers replaces the names of states, clips and
 * parameters with indices, and ResolveChannels merges the tracks of all clips into one channel
 * list. Problems are reported on the reader at the element concerned, and checking carries on, so
 * one load can report several. The layer players later rely on these indices instead of searching
 * by name.
 */
#include "engine/anim/AnimationControllerData.h"

#include <set>

#include "engine/assets/ConfigFile.h"

namespace engine {
namespace {

// Returns the first match or -1. A duplicate name would leave the later item unreachable, which is
// why parameter and state names are checked for repeats.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A trigger is only ever tested for being set. Numbers get no equality modes, as a float computed
// by the game rarely matches a value exactly.
bool ModeFits(ParameterKind kind, ConditionMode mode) {
    switch (kind) {
        case ParameterKind::Flag:
            return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case ParameterKind::Trigger:
            return mode == ConditionMode::If;
        case ParameterKind::Integer:
            return mode != ConditionMode::If && mode != ConditionMode::IfNot;
        case ParameterKind::Number:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    }
    return false;
}

// The reader must stand at the same array that `transitions` was read from, because Element(t) is
// used to place the error for transitions[t].
void ResolveTransitions(const AnimationControllerData& data, const AnimationLayer& layer,
                        std::vector<AnimationTransition>& transitions, ConfigReader list) {
    for (size_t t = 0; t < transitions.size(); ++t) {
        AnimationTransition& transition = transitions[t];
        ConfigReader at = list.Element(t);
        transition.targetIndex = layer.FindState(transition.to);
        // An empty target is not reported here. Its index is negative, and FindTransition never
        // takes such a transition.
        if (!transition.to.empty() && transition.targetIndex < 0) {
            at.Member("to").Fail("no state \"" + transition.to + "\" in layer \"" + layer.name + "\"");
        }
        for (size_t c = 0; c < transition.conditions.size(); ++c) {
            AnimationCondition& condition = transition.conditions[c];
            ConfigReader conditionAt = at.Member("conditions").Element(c);
            condition.parameterIndex = data.FindParameter(condition.parameter);
            if (condition.parameterIndex < 0) {
                if (!condition.parameter.empty()) {
                    conditionAt.Member("parameter").Fail("no parameter \"" + condition.parameter + "\"");
                }
                // Without an index there is no kind to check the mode against.
                continue;
            }
            ParameterKind kind = data.parameters[static_cast<size_t>(condition.parameterIndex)].kind;
            if (!ModeFits(kind, condition.mode)) {
                conditionAt.Member("mode").Fail(std::string("this mode does not fit a ") +
                                                ParameterKindName(kind) + " parameter");
            }
        }
    }
}

void ResolveLayers(AnimationControllerData& data, ConfigReader& reader) {
    ConfigReader layers = reader.Member("layers");
    for (size_t l = 0; l < data.layers.size(); ++l) {
        AnimationLayer& layer = data.layers[l];
        ConfigReader layerAt = layers.Element(l);
        // One set per layer: two layers may both have an \"Idle\", but one layer may not have it
        // twice.
        std::set<std::string> names;
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimationState& state = layer.states[s];
            ConfigReader stateAt = layerAt.Member("states").Element(s);
            if (!names.insert(state.name).second) {
                stateAt.Member("name").Fail("a second state named \"" + state.name + "\"");
            }
            // A clip is optional, so only a name that was given and not found is an error.
            if (!state.clip.empty()) {
                state.clipIndex = IndexByName(data.clips, state.clip);
                if (state.clipIndex < 0) {
                    stateAt.Member("clip").Fail("no clip \"" + state.clip + "\"");
                }
            }
        }
        for (size_t s = 0; s < layer.states.size(); ++s) {
            ResolveTransitions(data, layer, layer.states[s].transitions,
                               layerAt.Member("states").Element(s).Member("transitions"));
        }
        // Any-state transitions resolve like a state's own, with targets limited to this same
        // layer.
        ResolveTransitions(data, layer, layer.anyState, layerAt.Member("anyState"));
        layer.defaultIndex = layer.FindState(layer.defaultState);
        if (layer.defaultIndex < 0) {
            if (!layer.defaultState.empty()) {
                layerAt.Member("defaultState").Fail("no state \"" + layer.defaultState + "\"");
            }
            // An omitted defaultState means the first state. In a layer without states the 0
            // points at nothing, but the player's Step returns before using it.
            layer.defaultIndex = 0;
        }
        // Reports a list that is present but empty; an absent key does not get this message.
        if (layer.states.empty() && layerAt.Has("states")) {
            layerAt.Member("states").Fail("a layer needs at least one state");
        }
    }
}

void ResolveChannels(AnimationControllerData& data, ConfigReader& reader) {
    data.clipChannels.assign(data.clips.size(), {});
    for (size_t c = 0; c < data.clips.size(); ++c) {
        const AnimationClip& clip = data.clips[c];
        for (size_t t = 0; t < clip.tracks.size(); ++t) {
            const ChannelTrack& track = clip.tracks[t];
            int index = data.FindChannel(track.Channel());
            if (index < 0) {
                index = static_cast<int>(data.channels.size());
                data.channels.push_back({track.Channel(), track.Kind()});
            } else if (data.channels[static_cast<size_t>(index)].kind != track.Kind()) {
                // Blending handles a channel by its one kind, so the kind from the first clip
                // stands and any later clip that disagrees is reported. Clips are keyed by name in
                // the config, hence Member(clip.name).
                reader.Member("clips").Member(clip.name).Member("tracks").Element(t).Member("kind").Fail(
                    "channel \"" + track.Channel() + "\" is a " +
                    ChannelKindName(data.channels[static_cast<size_t>(index)].kind) + " in another clip");
            }
            // Added even after a kind error, so that clipChannels[c] keeps one entry per track.
            data.clipChannels[c].push_back(index);
        }
    }
}

}  // namespace

int AnimationControllerData::FindParameter(std::string_view name) const {
    return IndexByName(parameters, name);
}
int AnimationControllerData::FindChannel(std::string_view name) const {
    return IndexByName(channels, name);
}
int AnimationControllerData::FindLayer(std::string_view name) const {
    return IndexByName(layers, name);
}

// The order matters: clips must be in data.clips and parameters in data.parameters before
// ResolveLayers searches them, and ResolveChannels needs the final clip order for clipChannels.
void ReadConfig(ConfigReader& reader, AnimationControllerData& data) {
    reader.AllowOnly({"parameters", "clips", "layers"});
    // The config keys clips by name, so they are read into a map and then moved to the vector,
    // with the key stored as the clip's name. Clip indices therefore follow the sorted names, not
    // the order in the text.
    std::map<std::string, AnimationClip> clips;
    reader.Read("parameters", data.parameters).Read("clips", clips).Require("layers", data.layers);
    for (auto& [name, clip] : clips) {
        clip.name = name;
        data.clips.push_back(std::move(clip));
    }
    // FindParameter returns the first match, so conditions and setters could never reach a second
    // parameter of the same name.
    std::set<std::string> parameterNames;
    for (size_t p = 0; p < data.parameters.size(); ++p) {
        if (!parameterNames.insert(data.parameters[p].name).second) {
            reader.Member("parameters")
                .Element(p)
                .Member("name")
                .Fail("a second parameter named \"" + data.parameters[p].name + "\"");
        }
    }
    if (data.layers.empty() && reader.Has("layers")) {
        reader.Member("layers").Fail("a controller needs at least one layer");
    }
    ResolveLayers(data, reader);
    ResolveChannels(data, reader);
}

// The result is shared and const: play state lives in the layer players, so several controllers
// can use one loaded copy.
AssetResult<std::shared_ptr<const AnimationControllerData>> AnimationControllerData::Load(
    const DataFolder& folder, std::string_view path) {
    return ConfigFile::LoadShared<AnimationControllerData>(folder, path);
}

AssetResult<std::shared_ptr<const AnimationControllerData>> AnimationControllerData::Parse(
    std::string_view text, std::string_view fileName) {
    return ConfigFile::ReadTextShared<AnimationControllerData>(text, fileName);
}

}  // namespace engine
