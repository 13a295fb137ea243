/*
 * Reads a split-screen layout and answers which rectangle a seat gets. ReadConfig fills splitRects
 * and reports bad entries through the reader; GetRect then looks seats up in a map built from that
 * list. GetAdjustedRect works on a single holder and returns a changed copy.
 */
#include "game/core/SplitScreenConfig.h"

#include <set>
#include <string>

#include "engine/assets/ConfigReader.h"
#include "engine/core/Log.h"

namespace game {

engine::ViewportRect SplitScreenConfig::RectHolder::GetAdjustedRect(float webViewHeightPixels,
                                                                    float screenHeightPixels) const {
    // The overlay's share of the height, clamped to 0..1; an unknown screen height counts as no
    // overlay. With 108 of 1080 pixels k is 0.1, so y 0.5 and height 0.5 both become 0.45 and the
    // top edge drops from 1.0 to 0.9.
    float k = screenHeightPixels > 0.0f ? webViewHeightPixels / screenHeightPixels : 0.0f;
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    engine::ViewportRect adjusted = rect;
    adjusted.y = rect.y - k * rect.y;
    adjusted.height = rect.height - k * rect.height;
    return adjusted;
}

SplitScreenConfig::RectHolder SplitScreenConfig::GetRect(int playerId) const {
    // The map is built once, at the first lookup; later changes to splitRects are not seen.
    if (!_tableBuilt) {
        // Last to first, so with a (faulty) duplicate seat the first entry wins.
        for (auto it = splitRects.rbegin(); it != splitRects.rend(); ++it) {
            _rectTable[it->designatedPlayer] = *it;
        }
        _tableBuilt = true;
    }
    if (auto found = _rectTable.find(playerId); found != _rectTable.end()) {
        return found->second;
    }
    engine::Log::Error(std::to_string(playerId) + " has no associated Rect!");
    return RectHolder{playerId, {0.0f, 0.0f, 0.0f, 0.0f}};
}

void ReadConfig(engine::ConfigReader& reader, SplitScreenConfig::RectHolder& holder) {
    reader.Require("designatedPlayer", holder.designatedPlayer);
    float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!reader.Has("rect")) {
        reader.Require("rect", parts[0]);  // records "missing"
        return;
    }
    engine::ConfigReader rect = reader.Member("rect");
    if (!rect.ReadFloats(parts, 4)) {
        return;
    }
    for (float part : parts) {
        if (part < 0.0f || part > 1.0f) {
            rect.Fail("expected four numbers in 0..1 (x, y, width, height)");
            return;
        }
    }
    holder.rect = {parts[0], parts[1], parts[2], parts[3]};
}

void ReadConfig(engine::ConfigReader& reader, SplitScreenConfig& config) {
    reader.Read("parentScreen", config.parentScreen);
    reader.Require("splitRects", config.splitRects);
    std::set<int> seats;
    for (size_t i = 0; i < config.splitRects.size(); ++i) {
        // insert reports false for a seat already present, so the failure names the repeat: seats
        // 0, 1, 0 fail at element 2.
        if (!seats.insert(config.splitRects[i].designatedPlayer).second) {
            reader.Member("splitRects").Element(i).Member("designatedPlayer").Fail("seat id used twice");
        }
    }
}

}  // namespace game
