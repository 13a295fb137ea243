#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace controller {

// Settings shared by every controller service.
struct ServiceSettings {
    // The country every account of this console belongs to (ISO 3166-1 alpha-2,
    // lower case). FromEnvironment() takes it from the locale.
    std::string countryCode = "us";
    // The code the ready event carries.
    std::string readyCode;
    // Incoming controller messages longer than this are dropped.
    size_t maxMessageBytes = 1024;
    // The players' language (ISO 639-1, lower case). FromEnvironment() takes it
    // from the locale; "en" when the locale names none (C, POSIX).
    std::string language = "en";
    // The service's translations (TranslationFile form); empty: the service has
    // none and the game uses its fallback texts.
    std::string translationsFile;
    // The wall clock the master's return window is measured on; empty: the
    // system's (tests set their own).
    std::function<std::chrono::system_clock::time_point()> clock;

    // Country and language from LC_ALL, LC_MESSAGES or LANG ("de_CH.UTF-8" → "ch"
    // and "de"); "us" and "en" when the locale names none (C, POSIX).
    static ServiceSettings FromEnvironment();
    // These settings with `code` as the ready code unless one is set already.
    ServiceSettings WithReadyCodeOr(const char* code) && {
        if (readyCode.empty()) {
            readyCode = code;
        }
        return std::move(*this);
    }
    // "de_CH.UTF-8@euro" → "ch"; empty when there is no two-letter territory.
    static std::string CountryFromLocale(const std::string& locale);
    // "de_CH.UTF-8@euro" → "de"; empty when there is no two-letter language.
    static std::string LanguageFromLocale(const std::string& locale);
    // A country setting as given by a person ("DE", "de") → "de"; empty when it is
    // not two letters.
    static std::string NormalizeCountryCode(const std::string& code);
};

}  // namespace controller
