#pragma once

#include <string_view>

namespace game {

// What the game's voices play, as the audio recording (and so the run report) tells them apart.
inline constexpr std::string_view c_interfaceVoiceKind = "interface";  // the sound manager's interface sounds
inline constexpr std::string_view c_musicVoiceKind = "music";          // the music voice
inline constexpr std::string_view c_riderVoiceKind = "rider";          // a player's rider
inline constexpr std::string_view c_propVoiceKind = "prop";            // a track prop's own voice (the lifts)
inline constexpr std::string_view c_ghostVoiceKind = "ghost";          // a ghost rider

}  // namespace game
