#pragma once

namespace game {

// How a player's HUD canvas scales to that player's part of the screen (not the
// whole screen), like a canvas scaler that scales with the screen size.
struct SplitScreenCanvasScale {
    static constexpr float kLogBase = 2.0f;
    enum class Match : int { WidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // The scale factor for a (width, height) pixel area and the reference
    // resolution. WidthOrHeight blends the two ratios in log space by matchWeight
    // (0 = width, 1 = height); Expand fits the whole reference in, Shrink fills the
    // area. Any other mode answers 0.
    static float Scale(float width, float height, float referenceWidth, float referenceHeight, int matchMode,
                       float matchWeight);
};

}  // namespace game
