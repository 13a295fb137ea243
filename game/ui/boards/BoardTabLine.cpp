/*
 * Builds the rich text strings for the result boards: the tab line and the row names.
 */
#include "game/ui/boards/BoardTabLine.h"

#include "engine/ui/RichText.h"
#include "game/services/TextFormat.h"

namespace game {

std::string BoardTabLine(const std::vector<std::string>& names, size_t current) {
    std::string line;
    for (size_t i = 0; i < names.size(); ++i) {
        // An index past the end highlights no name.
        line += i == current ? FormatText("<color=yellow>{0}</color>   ", {names[i]}) : names[i] + "   ";
    }
    return line;
}

std::string BoardRowName(const std::string& rowName) {
    static constexpr std::string_view italic = "<i>";
    if (rowName.starts_with(italic)) {
        // The marker is cut off before escaping and put back after, so only the rest is escaped.
        return std::string(italic) + engine::EscapeRichText(std::string_view(rowName).substr(italic.size()));
    }
    return engine::EscapeRichText(rowName);
}

}  // namespace game
