/*
 * Reads the shared screens' settings from a config file into structs that start out with their
 * defaults. Load passes the path to ConfigFile, and the ReadConfig overloads state which keys each
 * object may hold and where the values go. The overload for tips covers the entries of the list
 * inside the larger struct.
 */
#include "game/ui/screens/ScreensStyle.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, LoadingScreenTip& tip) {
    // A value that is not an object ends the read here, before any field of the tip is touched.
    if (!reader.ExpectObject()) {
        return;
    }
    reader.AllowOnly({"nameOverride", "waitTime", "panelObject"});
    // The title and the panel name start empty, so both are required; waitTime starts at 4 and may
    // be left out.
    reader.Require("nameOverride", tip.nameOverride)
        .Read("waitTime", tip.waitTime)
        .Require("panelObject", tip.panelObject);
}

void ReadConfig(engine::ConfigReader& reader, ScreensStyle& s) {
    if (!reader.ExpectObject()) {
        return;
    }
    // This list and the chain of reads below hold the same 22 keys. A new setting belongs in both:
    // missing here, its key is not among the allowed ones; missing below, its value never reaches
    // the struct.
    reader.AllowOnly({"mainHudTemplate", "mapCardTemplate", "lobbyEntryTemplate", "mapScrollReachTime",
                      "mapScrollCurve",  "cardSpacing",     "cardScalingCurve",   "cardScalingDuration",
                      "desaturatedTint", "maxNameLength",   "plateAlphaFadeTime", "plateFadeCurve",
                      "readyPopCurve",   "readyPopTime",    "mapWaitTime",        "loadingScreenTips",
                      "introDuration",   "introFadeCurve",  "fadeTime",           "fadeCurve",
                      "exitVisibleTime", "exitFadeOutCurve"});
    reader.Read("mainHudTemplate", s.mainHudTemplate)
        .Read("mapCardTemplate", s.mapCardTemplate)
        .Read("lobbyEntryTemplate", s.lobbyEntryTemplate)
        .Read("mapScrollReachTime", s.mapScrollReachTime)
        .Read("mapScrollCurve", s.mapScrollCurve)
        .Read("cardSpacing", s.cardSpacing)
        .Read("cardScalingCurve", s.cardScalingCurve)
        .Read("cardScalingDuration", s.cardScalingDuration)
        .Read("desaturatedTint", s.desaturatedTint)
        .Read("maxNameLength", s.maxNameLength)
        .Read("plateAlphaFadeTime", s.plateAlphaFadeTime)
        .Read("plateFadeCurve", s.plateFadeCurve)
        .Read("readyPopCurve", s.readyPopCurve)
        .Read("readyPopTime", s.readyPopTime)
        .Read("mapWaitTime", s.mapWaitTime)
        .Read("loadingScreenTips", s.loadingScreenTips)
        .Read("introDuration", s.introDuration)
        .Read("introFadeCurve", s.introFadeCurve)
        .Read("fadeTime", s.fadeTime)
        .Read("fadeCurve", s.fadeCurve)
        .Read("exitVisibleTime", s.exitVisibleTime)
        .Read("exitFadeOutCurve", s.exitFadeOutCurve);
}

engine::AssetResult<ScreensStyle> ScreensStyle::Load(const engine::DataFolder& data,
                                                     const std::string& path) {
    return engine::ConfigFile::Load<ScreensStyle>(data, path);
}

}  // namespace game
