/*
 * Loads a table from country code to country name once, in the constructor, and answers NameOf
 * from memory afterwards. Codes are lower-cased both when stored and when looked up, so "DE" and
 * "de" find the same name. Whatever fails while loading only leaves names out, and NameOf then
 * returns the code in upper case.
 */
#include "controller/client/CountryNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace controller {
namespace {

constexpr const char* c_isoCodesPath = "/usr/share/iso-codes/json/iso_3166-1.json";

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

CountryNames::CountryNames() : CountryNames(c_isoCodesPath) {}

CountryNames::CountryNames(const std::string& isoCodesJsonPath) {
    std::ifstream file(isoCodesJsonPath);
    if (!file) {
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    // The order matters: a failed parse gives a discarded value, which is no object, and
    // operator[] on a const object needs the key to exist.
    if (!doc.is_object() || !doc.contains("3166-1") || !doc["3166-1"].is_array()) {
        return;
    }
    for (const nlohmann::json& country : doc["3166-1"]) {
        if (!country.is_object() || !country.contains("alpha_2") || !country["alpha_2"].is_string()) {
            continue;
        }
        // The short common name reads better on a board than the formal one.
        const char* nameKey = country.contains("common_name") ? "common_name" : "name";
        if (country.contains(nameKey) && country[nameKey].is_string()) {
            _names[Lower(country["alpha_2"].get<std::string>())] = country[nameKey].get<std::string>();
        }
    }
}

std::string CountryNames::NameOf(const std::string& code) const {
    auto it = _names.find(Lower(code));
    return it != _names.end() ? it->second : Upper(code);
}

}  // namespace controller
