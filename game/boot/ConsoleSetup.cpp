/*
 * Merges explicit arguments, the environment and the state folder's settings file into one set of
 * service settings; an explicit argument wins over the other two. Make stops with a message at a
 * bad language or URL, while a settings file that cannot be read is only logged. Apply is the
 * later step: it gives a service its online high-score backend when Make found a URL, and
 * otherwise leaves the service as it is.
 */
#include "game/boot/ConsoleSetup.h"

#include "controller/client/ConsoleSettingsFile.h"
#include "controller/client/ServiceCore.h"
#include "controller/online/OnlineHighScores.h"
#include "controller/storage/StateDirectory.h"
#include "engine/core/Log.h"

namespace game {

std::filesystem::path ConsoleSetup::TranslationsFor(const std::string& language,
                                                    const std::filesystem::path& dataRoot) {
    if (language == "en") {
        return {};
    }
    // For example, "de" leads to Localization/de.json under dataRoot.
    std::filesystem::path file = dataRoot / "Localization" / (language + ".json");
    std::error_code ec;
    // With the error_code overload a failing lookup does not throw; it counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        engine::Log::Info("No translations for the language '" + language + "'; the game speaks English");
        return {};
    }
    engine::Log::Info("The game speaks '" + language + "' (" + file.filename().string() + ")");
    return file;
}

std::optional<ConsoleSetup> ConsoleSetup::Make(const std::string& stateDir, const std::string& onlineUrl,
                                               const std::string& language,
                                               const std::filesystem::path& dataRoot, std::string& error) {
    ConsoleSetup setup;
    setup.service = controller::ServiceSettings::FromEnvironment();
    if (!language.empty()) {
        setup.service.language = controller::ServiceSettings::NormalizeCountryCode(language);
        if (setup.service.language.empty()) {
            error = "--language wants a two-letter language code, like de or en (not '" + language + "')";
            return std::nullopt;
        }
    }
    // This has to follow the language override above, because the file is chosen by the final
    // language.
    setup.service.translationsFile = TranslationsFor(setup.service.language, dataRoot).string();
    // Having no folder is not an error: file keeps its defaults, and online.stateDir below becomes
    // an empty path.
    const std::optional<std::filesystem::path> dir = controller::StateDirectory::Resolve(stateDir);
    controller::ConsoleSettingsFile file;
    if (dir) {
        std::string problem;
        if (std::optional<controller::ConsoleSettingsFile> read =
                controller::ConsoleSettingsFile::Read(*dir, problem)) {
            file = std::move(*read);
        } else {
            engine::Log::Error("Console settings left out: " + problem);
        }
    }
    if (!file.country.empty()) {
        setup.service.countryCode = file.country;  // the service checks it (two letters)
    }
    const std::string url = onlineUrl.empty() ? file.onlineUrl : onlineUrl;
    if (url.empty()) {
        return setup;
    }
    std::string problem;
    const std::optional<std::string> checked = controller::OnlineSettings::CheckUrl(url, problem);
    if (!checked) {
        // The message names where the bad URL came from, so the user knows whether to correct the
        // settings file or the argument.
        error =
            (onlineUrl.empty() ? "online_url of " + std::string(controller::ConsoleSettingsFile::c_fileName)
                               : std::string("--online")) +
            ": " + problem;
        return std::nullopt;
    }
    controller::OnlineSettings online;
    online.url = *checked;
    online.stateDir = dir.value_or(std::filesystem::path());
    setup.online = std::move(online);
    return setup;
}

void ConsoleSetup::Apply(controller::ServiceCore& service) const {
    if (online) {
        service.SetHighScoreBackend(std::make_unique<controller::OnlineHighScores>(service, *online));
    }
}

}  // namespace game
