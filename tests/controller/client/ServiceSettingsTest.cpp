/*
 * Checks how a POSIX locale name is split into a country and a language, and how a translation
 * file is parsed into a table from id to text. Unusable locale parts come back as empty strings,
 * whereas a bad translation file yields no table and an error in the log.
 */
#include "controller/client/ServiceSettings.h"

#include <gtest/gtest.h>

#include "controller/client/TranslationFile.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

TEST(ServiceSettings, CountryAndLanguageComeFromTheLocale) {
    struct Case {
        const char* locale;
        const char* country;
        const char* language;
    };
    // Each half is judged alone: "en_123" loses its country but keeps "en", and "en_US1.x" has no
    // country because "US1" is not two letters. Encoding and modifier are cut off first, and both
    // results are lower case.
    const Case cases[] = {
        {"de_CH.UTF-8", "ch", "de"},  {"en_GB", "gb", "en"},  {"fr_FR@euro", "fr", "fr"},
        {"pt_BR.utf8@x", "br", "pt"}, {"C", "", ""},          {"POSIX", "", ""},
        {"C.UTF-8", "", ""},          {"en_123", "", "en"},   {"sr_RS@latin", "rs", "sr"},
        {"en_US1.x", "", "en"},       {"de.UTF-8", "", "de"}, {"DE_de", "de", "de"},
    };
    for (const auto& [locale, country, language] : cases) {
        EXPECT_EQ(ServiceSettings::CountryFromLocale(locale), country) << locale;
        EXPECT_EQ(ServiceSettings::LanguageFromLocale(locale), language) << locale;
    }
    EXPECT_EQ(ServiceSettings::NormalizeCountryCode("DE"), "de");
    EXPECT_EQ(ServiceSettings::NormalizeCountryCode("d3"), "");
}

TEST(TranslationFile, NamesTheBadField) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "is not JSON"},
        {R"({"value":[]})", "\"values\""},
        {R"({"values":[{"id":"a","text":"A"},{"id":"b"}]})", "values[1].text"},
        {R"({"values":[{"id":3,"text":"A"}]})", "values[0].id"},
        {R"({"values":["a"]})", "values[0] is not an object"},
    };
    for (const auto& [text, field] : cases) {
        // Made anew for each case, so an error logged for an earlier text cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_FALSE(TranslationFile::Parse(text, "fr.json")) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fr.json")) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field)) << text;
    }
    const auto table =
        TranslationFile::Parse(R"({"values":[{"id":"a","text":"A"},{"id":"a","text":"B"}]})", "fr.json");
    ASSERT_TRUE(table);
    // A repeated id is no error; the later entry replaces the earlier one.
    EXPECT_EQ(table->at("a"), "B");
}

}  // namespace
}  // namespace controller
