/*
 * Fills a cup card by wrapping the cup's name in a colour tag and handing it to the shared card
 * setup, and builds the line that lists a cup's tracks.
 */
#include "game/ui/screens/CampaignArt.h"

#include "engine/core/Log.h"
#include "game/content/CampaignConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

void CampaignArt::Setup(const CampaignConfig& campaign) {
    // Only the public entry asks the running mode; SetupCard works without one.
    if (dynamic_cast<IModeWithCampaigns*>(GameManager::ModeOf(*this)) == nullptr) {
        engine::Log::Error("Map art setup on mode without map selection");
        return;
    }
    SetupCard(campaign);
}

void CampaignArt::SetupCard(const CampaignConfig& campaign) {
    const engine::Color& c = campaign.campaignColor;
    char tag[16];
    // Adding 0.5 rounds instead of cutting off: a channel of 0.5 becomes 128, written as 80.
    std::snprintf(tag, sizeof tag, "#%02X%02X%02X", static_cast<unsigned>(c.r * 255.0f + 0.5f),
                  static_cast<unsigned>(c.g * 255.0f + 0.5f), static_cast<unsigned>(c.b * 255.0f + 0.5f));
    SetupPlain(FormatText("<color={0}>{1}</color>", {tag, campaign.LocalizedName()}), campaign.image, {});
    // Only the address is kept, so the cup must outlive the card's use of it.
    _campaign = &campaign;
}

std::string CampaignArt::StagesLine(const CampaignConfig& campaign) {
    std::string tracks;
    for (const auto& map : campaign.maps) {
        tracks += (tracks.empty() ? "" : " \u00B7 ") + map->LocalizedName();
    }
    const std::string stages = LocalizedText::LocalizeString("cupselect_stages", "{0} stages:", "%stages%");
    return FormatText(stages, {std::to_string(campaign.stages)}) + " " + tracks;
}

}  // namespace game
