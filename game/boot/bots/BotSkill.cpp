/*
 * Maps bot skills to and from their names and picks the skill for each bot.
 */
#include "game/boot/bots/BotSkill.h"

namespace game {

std::string_view BotSkillName(BotSkill skill) {
    switch (skill) {
        case BotSkill::novice:
            return "novice";
        case BotSkill::idle:
            return "idle";
        case BotSkill::expert:
            break;
    }
    return "expert";
}

std::optional<BotSkill> ParseBotSkill(std::string_view name) {
    // Parsing compares against BotSkillName, so names are spelled in one place; a new skill must
    // join this list to be parsed.
    for (BotSkill skill : {BotSkill::expert, BotSkill::novice, BotSkill::idle}) {
        if (name == BotSkillName(skill)) {
            return skill;
        }
    }
    return std::nullopt;
}

BotSkill BotSkillOf(const std::vector<BotSkill>& skills, int index) {
    if (skills.size() == 1) {
        return skills.front();
    }
    // With novice and idle given, bot 0 is a novice, bot 1 idles and bot 2 falls through to
    // expert.
    if (index >= 0 && static_cast<std::size_t>(index) < skills.size()) {
        return skills[static_cast<std::size_t>(index)];
    }
    return BotSkill::expert;
}

}  // namespace game
