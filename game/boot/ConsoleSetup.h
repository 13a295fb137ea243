#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "controller/client/ServiceSettings.h"
#include "controller/online/OnlineSettings.h"

namespace controller {
class ServiceCore;
}

namespace game {

// How this console's controller service is set up, whichever carries the
// devices: the country of its players (the locale, or "country" of the state
// folder's settings.json), their language (--language, else the locale's; the
// service speaks it from the data folder's "Localization/<language>.json") and
// where its high scores go (--online URL, else "online_url" of settings.json,
// else this console only).
struct ConsoleSetup {
    controller::ServiceSettings service;
    std::optional<controller::OnlineSettings> online;

    // From the environment, the settings file of the state folder (stateDir, or
    // the default one), the --online URL (empty: the file decides) and the
    // --language (empty: the locale's), whose translations are looked for in
    // dataRoot. None, with the reason, when the URL is not one or the language is
    // not a two-letter code; a settings file that cannot be read is reported and
    // left out, and so is a language the game has no translations for (English).
    static std::optional<ConsoleSetup> Make(const std::string& stateDir, const std::string& onlineUrl,
                                            const std::string& language,
                                            const std::filesystem::path& dataRoot, std::string& error);

    // The language's translations in the data folder; empty for English, the
    // fallback file's own language, and for a language without a file.
    static std::filesystem::path TranslationsFor(const std::string& language,
                                                 const std::filesystem::path& dataRoot);

    // Sends the service's high scores to the online service, when one is set.
    void Apply(controller::ServiceCore& service) const;
};

}  // namespace game
