#pragma once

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
// folder's settings.json) and where its high scores go (--online URL, else
// "online_url" of settings.json, else this console only).
struct ConsoleSetup {
    controller::ServiceSettings service;
    std::optional<controller::OnlineSettings> online;

    // From the environment, the settings file of the state folder (stateDir, or
    // the default one) and the --online URL (empty: the file decides). None, with
    // the reason, when the URL is not one; a settings file that cannot be read is
    // reported and left out.
    static std::optional<ConsoleSetup> Make(const std::string& stateDir, const std::string& onlineUrl,
                                            std::string& error);

    // Sends the service's high scores to the online service, when one is set.
    void Apply(controller::ServiceCore& service) const;
};

}  // namespace game
