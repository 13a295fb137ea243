#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace game {

// How a bot rides once the race is on (the menus it walks the same way whatever its skill):
// - expert: the race pilot (RiderPilot): lanes, ramps, rails, boxes, tricks and spins;
// - novice: a newcomer on the phone's buttons (NovicePilot): late, coarse taps, jumps at ramps
//   with an uneven timing, no tricks;
// - idle: holds nothing at all, so the rider goes wherever the slope takes it.
enum class BotSkill { expert, novice, idle };

// "expert", "novice" or "idle".
std::string_view BotSkillName(BotSkill skill);
// The skill of a name, or none for any other word.
std::optional<BotSkill> ParseBotSkill(std::string_view name);
// The skill of bot `index` (0-based) from the skills asked for: one for every bot, or one a bot in
// order (bots past the list ride as experts); none asked for: expert.
BotSkill BotSkillOf(const std::vector<BotSkill>& skills, int index);

}  // namespace game
