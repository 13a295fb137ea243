/*
 * Derives the country and language settings from the locale variables of the environment.
 * FromEnvironment picks one variable and cuts both parts out of it, and each part passes through
 * NormalizeCountryCode, so it is either two lowercase letters or empty.
 */
#include "controller/client/ServiceSettings.h"

#include <cctype>
#include <cstdlib>

namespace controller {

std::string ServiceSettings::CountryFromLocale(const std::string& locale) {
    // language[_TERRITORY][.codeset][@modifier]
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos) {
        return {};
    }
    // For "de_AT.UTF-8" the underscore is at 2 and the dot at 5, so the two characters from 3 on,
    // "AT", become "at".
    const size_t end = locale.find_first_of(".@", underscore + 1);
    return NormalizeCountryCode(
        locale.substr(underscore + 1, (end == std::string::npos ? locale.size() : end) - underscore - 1));
}

std::string ServiceSettings::LanguageFromLocale(const std::string& locale) {
    const size_t end = locale.find_first_of("_.@");
    // "C.UTF-8" leaves "C" and "fil_PH" leaves "fil"; neither has two letters, so both give an
    // empty language.
    return NormalizeCountryCode(locale.substr(0, end == std::string::npos ? locale.size() : end));
}

std::string ServiceSettings::NormalizeCountryCode(const std::string& code) {
    // The casts matter because std::isalpha is undefined for negative char values.
    if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
        !std::isalpha(static_cast<unsigned char>(code[1]))) {
        return {};
    }
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(code[1])))};
}

ServiceSettings ServiceSettings::FromEnvironment() {
    ServiceSettings settings;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        // The first variable that is set decides, as for the C library.
        const std::string country = CountryFromLocale(value);
        if (!country.empty()) {
            settings.countryCode = country;
        }
        const std::string language = LanguageFromLocale(value);
        if (!language.empty()) {
            settings.language = language;
        }
        // Stops even if nothing usable was found: LC_ALL=C hides LANG=de_DE, and both settings
        // keep their defaults.
        break;
    }
    return settings;
}

}  // namespace controller
