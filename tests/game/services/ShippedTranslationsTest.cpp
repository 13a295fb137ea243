// The game's languages as shipped: every translation file of the data folder and
// every language of the phone page says every text the English one says, with the
// same places for names, numbers and keys and the same colour marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "controller/client/TranslationFile.h"

namespace game {
namespace {

// Adjacent string literals are joined by the compiler, so the macro has to expand to a literal and
// not to a variable.
const std::filesystem::path c_data = SPLITSLOPE_SOURCE_DIR "/data/Localization";

// What a translation must keep of the English text: its tags ("%mapname%"), its
// places ("{0}") and its rich-text marks ("<color=yellow>", "</color>"), counted.
std::multiset<std::string> Marks(const std::string& text) {
    // Tags and mark names match in lower case only, and a place is a single digit in braces.
    // "<color=yellow>{0}</color>" gives three marks. The pattern is static so that it is compiled
    // once and not for each text.
    static const std::regex marks(R"(%[a-z0-9]+%|\{[0-9]\}|</?[a-z]+(=[^>]*)?>)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator();
         ++it) {
        found.insert(it->str());
    }
    return found;
}

// A multiset is walked in sorted order, so word order is free in a translation: "{1} of {0}" and
// "{0}: {1}" both give "{0} {1} ". A mark used twice still appears twice.
std::string Joined(const std::multiset<std::string>& marks) {
    std::string out;
    for (const std::string& mark : marks) {
        out += mark + " ";
    }
    return out;
}

// Compares in both directions with failures that do not stop the test, so one run lists all the
// gaps of a language.
void ExpectSameTexts(const std::map<std::string, std::string>& english,
                     const std::map<std::string, std::string>& other, const std::string& language) {
    for (const auto& [key, text] : english) {
        const auto found = other.find(key);
        if (found == other.end()) {
            ADD_FAILURE() << language << " lacks \"" << key << "\"";
            // There is no entry to look at, and going on would dereference the end iterator.
            continue;
        }
        EXPECT_FALSE(found->second.empty()) << language << " " << key;
        EXPECT_EQ(Joined(Marks(found->second)), Joined(Marks(text)))
            << language << " \"" << key << "\": \"" << found->second << "\" for \"" << text << "\"";
    }
    // The reverse pass finds keys that stayed in a translation after the English text was renamed
    // or removed.
    for (const auto& [key, text] : other) {
        EXPECT_TRUE(english.count(key) == 1) << language << " has \"" << key << "\" which English has not";
    }
}

TEST(ShippedTranslations, EveryLanguageFileSaysEveryTextOfTheFallbackFile) {
    const auto english = controller::TranslationFile::Load(c_data / "fallbackTranslations.json");
    ASSERT_TRUE(english);
    std::set<std::string> languages;
    for (const auto& entry : std::filesystem::directory_iterator(c_data)) {
        if (entry.path().filename() == "fallbackTranslations.json") {
            continue;
        }
        // The file name without its extension is the language code, as "de" for de.json.
        const std::string language = entry.path().stem().string();
        languages.insert(language);
        const auto table = controller::TranslationFile::Load(entry.path());
        ASSERT_TRUE(table) << entry.path();
        ExpectSameTexts(std::map<std::string, std::string>(english->begin(), english->end()),
                        std::map<std::string, std::string>(table->begin(), table->end()), language);
    }
    // Without this, a folder holding only the fallback file would pass, since the loop would have
    // compared nothing.
    EXPECT_EQ(languages.count("de"), 1u) << "the game speaks German";
}

TEST(ShippedTranslations, ThePhonePageSpeaksTheGamesLanguages) {
    std::ifstream file(SPLITSLOPE_SOURCE_DIR "/web/labels.json");
    ASSERT_TRUE(file);
    const nlohmann::json labels = nlohmann::json::parse(file);
    auto table = [&](const std::string& language) {
        std::map<std::string, std::string> out;
        // at() throws for a missing language and get() for a text that is not a string; the test
        // framework reports either as a failure.
        for (const auto& [key, text] : labels.at(language).items()) {
            out[key] = text.get<std::string>();
        }
        return out;
    };
    const std::map<std::string, std::string> english = table("en");
    for (const auto& entry : std::filesystem::directory_iterator(c_data)) {
        const std::string language = entry.path().stem().string();
        // The fallback file's name is not a language code, so the page is not asked for it. The
        // check runs one way: the page may hold languages that have no file in the folder.
        if (language != "fallbackTranslations") {
            ASSERT_TRUE(labels.contains(language)) << "the phone page lacks " << language;
        }
    }
    // English is compared with itself too, which still catches an empty English text.
    for (const auto& [language, texts] : labels.items()) {
        ExpectSameTexts(english, table(language), "the phone page's " + language);
    }
}

}  // namespace
}  // namespace game
