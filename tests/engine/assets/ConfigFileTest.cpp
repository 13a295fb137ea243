/*
 * Checks how JSON text becomes typed config structs, and which error text comes back when it
 * cannot. Each struct has a ReadConfig overload that binds JSON names to fields; ConfigFile::Read
 * runs it and returns either the filled struct or the collected errors. ReadText chains Parse and
 * Read for text in memory, while the last test goes through Load and a temporary data folder.
 * Field paths in errors grow as nested structs and arrays are entered, as in spares[1].radius.
 */
#include "engine/assets/ConfigFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

enum class Surface { Snow, Ice };

struct WheelConfig {
    float radius = 0.5f;
    int spokes = 6;
};

// Require turns an absent key into an error, while Read leaves the field at its default. The
// overload is picked by the config's type, also when a WheelConfig is nested in another struct or
// in an array.
void ReadConfig(ConfigReader& reader, WheelConfig& config) {
    reader.Require("radius", config.radius).Read("spokes", config.spokes);
}

// Holds one field for each kind of value under test. The plain numbers have non-zero defaults, so
// a kept default cannot be mistaken for a zeroed field.
struct RiderConfig {
    float maxSpeed = 20.0f;
    // The accepted range in the error message, 0 to 255, follows from this type.
    std::uint8_t layer = 3;
    bool canJump = true;
    std::string name = "rider";
    glm::vec3 offset{0, 1, 0};
    // The glm::quat constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1, 0, 0, 0};
    glm::vec4 tint{1, 1, 1, 1};
    Surface surface = Surface::Snow;
    // Stays empty when the key is absent, so "not given" differs from every number.
    std::optional<double> limit;
    WheelConfig wheel;
    std::vector<WheelConfig> spares;
    std::map<std::string, int> points;
};

// ReadColor accepts hex text as well as an array, which a plain Read of numbers does not express.
// The table given to ReadEnum sets both the accepted names and their order in the error message.
void ReadConfig(ConfigReader& reader, RiderConfig& config) {
    reader.Read("maxSpeed", config.maxSpeed)
        .Read("layer", config.layer)
        .Read("canJump", config.canJump)
        .Read("name", config.name)
        .Read("offset", config.offset)
        .Read("rotation", config.rotation)
        .ReadColor("tint", config.tint)
        .ReadEnum("surface", config.surface, {{"Snow", Surface::Snow}, {"Ice", Surface::Ice}})
        .Read("limit", config.limit)
        .Read("wheel", config.wheel)
        .Read("spares", config.spares)
        .Read("points", config.points);
}

AssetResult<RiderConfig> ReadText(std::string_view text) {
    AssetResult<nlohmann::json> document = ConfigFile::Parse(text, "data/Config/rider.json");
    if (!document) {
        // The two results have different types, so the parse error is wrapped again. Its text
        // already names the file.
        return AssetError{document.Error()};
    }
    return ConfigFile::Read<RiderConfig>(*document, "data/Config/rider.json");
}

TEST(ConfigFileTest, ReadsEveryKindOfFieldAndKeepsDefaults) {
    // canJump and wheel.spokes are left out to show kept defaults. The layer 7.0 is accepted for
    // an integer field because its value is whole; 2.5 is refused further down.
    AssetResult<RiderConfig> config = ReadText(R"({
        "maxSpeed": 31.5, "layer": 7.0, "name": "Kim", "offset": [1, 2, 3],
        "rotation": [0, 90, 0], "tint": "#ff800040", "surface": "Ice", "limit": 2,
        "wheel": {"radius": 0.25}, "spares": [{"radius": 1, "spokes": 3}],
        "points": {"gold": 10, "silver": 5}
    })");
    ASSERT_TRUE(config.Ok()) << config.Error();
    EXPECT_FLOAT_EQ(config->maxSpeed, 31.5f);
    EXPECT_EQ(config->layer, 7);
    EXPECT_TRUE(config->canJump);  // default kept
    EXPECT_EQ(config->name, "Kim");
    EXPECT_EQ(config->offset, glm::vec3(1, 2, 3));
    // Three numbers are Euler angles in degrees: 90 about y turns +z into +x.
    glm::vec3 turned = config->rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    // In #ff800040 green is 0x80 = 128 and alpha is 0x40 = 64, each divided by 255.
    EXPECT_NEAR(config->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(config->tint.a, 64.0f / 255.0f, 1e-6f);
    EXPECT_EQ(config->surface, Surface::Ice);
    EXPECT_EQ(config->limit, 2.0);
    EXPECT_FLOAT_EQ(config->wheel.radius, 0.25f);
    EXPECT_EQ(config->wheel.spokes, 6);  // default kept inside a nested struct
    ASSERT_EQ(config->spares.size(), 1u);
    EXPECT_EQ(config->spares[0].spokes, 3);
    EXPECT_EQ(config->points.at("gold"), 10);

    // An empty object is valid although wheel.radius is required: with no "wheel" key the nested
    // reader has nothing to demand. Writing "wheel": {} makes the radius mandatory.
    AssetResult<RiderConfig> empty = ReadText("{}");
    ASSERT_TRUE(empty.Ok()) << empty.Error();
    EXPECT_FLOAT_EQ(empty->maxSpeed, 20.0f);
    EXPECT_FALSE(empty->limit.has_value());
}

TEST(ConfigFileTest, ColourForms) {
    // Six digits or three numbers leave out alpha, which then becomes 1.
    AssetResult<RiderConfig> hex = ReadText(R"({"tint": "#00FF00"})");
    ASSERT_TRUE(hex.Ok()) << hex.Error();
    EXPECT_EQ(hex->tint, glm::vec4(0, 1, 0, 1));
    AssetResult<RiderConfig> parts = ReadText(R"({"tint": [0.5, 0, 1]})");
    ASSERT_TRUE(parts.Ok()) << parts.Error();
    EXPECT_EQ(parts->tint, glm::vec4(0.5f, 0, 1, 1));
}

TEST(ConfigFileTest, BadInputsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::string file = "data/Config/rider.json: ";
    // Types are not converted: 1 is no boolean, and null is a wrong value, not an absent key.
    // Array colours must stay within range, so a red of 2 fails. In the text with the trailing
    // comma, column 16 is the closing brace, where the parser expected another key.
    const Case cases[] = {
        {R"({"maxSpeed": "fast"})", "field 'maxSpeed': expected number"},
        {R"({"layer": 300})", "field 'layer': expected whole number from 0 to 255"},
        {R"({"layer": -1})", "field 'layer': expected whole number from 0 to 255"},
        {R"({"layer": 2.5})", "field 'layer': expected whole number from 0 to 255"},
        {R"({"canJump": 1})", "field 'canJump': expected true or false"},
        {R"({"name": null})", "field 'name': expected text"},
        {R"({"offset": [1, 2]})", "field 'offset': expected array of 3 numbers"},
        {R"({"offset": [1, "2", 3]})", "field 'offset': expected array of 3 numbers"},
        {R"({"rotation": [0, 0, 0, 0]})",
         "field 'rotation': expected a rotation: the quaternion has zero length"},
        {R"({"tint": "#12345"})", "field 'tint': expected colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"},
        {R"({"tint": [2, 0, 0]})",
         "field 'tint': expected colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"},
        {R"({"surface": "Slush"})", "field 'surface': expected one of \"Snow\", \"Ice\""},
        {R"({"wheel": 3})", "field 'wheel': expected object"},
        {R"({"wheel": {}})", "field 'wheel.radius': missing"},
        {R"({"spares": [{"radius": 1}, {"radius": true}]})", "field 'spares[1].radius': expected number"},
        {R"({"spares": {}})", "field 'spares': expected array"},
        {R"({"points": {"gold": "ten"}})",
         "field 'points.gold': expected whole number from -2147483648 to 2147483647"},
        {R"([1, 2])", "expected object"},
        {R"({"maxSpeed": 1,})", "parse error at line 1, column 16: "},
        {"", "parse error at line 1, column 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AssetResult<RiderConfig> config = ReadText(c.text);
        ASSERT_FALSE(config.Ok());
        // Only the start is compared, because parse errors go on with further text after the
        // position.
        EXPECT_EQ(config.Error().substr(0, file.size() + std::strlen(c.error)), file + c.error);
    }
}

// Reading continues after a failure, also inside nested structs, and each problem gets its own
// line with the file name in front.
TEST(ConfigFileTest, EveryProblemOfAFileIsReported) {
    AssetResult<RiderConfig> config = ReadText(R"({"maxSpeed": "x", "wheel": {"spokes": "y"}})");
    ASSERT_FALSE(config.Ok());
    EXPECT_EQ(
        config.Error(),
        "data/Config/rider.json: field 'maxSpeed': expected number\n"
        "data/Config/rider.json: field 'wheel.radius': missing\n"
        "data/Config/rider.json: field 'wheel.spokes': expected whole number from -2147483648 to 2147483647");
}

struct ThrowingConfig {};
// Goes past the reader's own checks to the raw JSON, where at() throws for an absent key.
void ReadConfig(ConfigReader& reader, ThrowingConfig&) {
    (void)reader.Json().at("absent").get<int>();
}

TEST(ConfigFileTest, ExceptionsInsideAReaderBecomeErrors) {
    AssetResult<ThrowingConfig> config =
        ConfigFile::Read<ThrowingConfig>(nlohmann::json::object(), "data/x.json");
    ASSERT_FALSE(config.Ok());
    // rfind with position 0 tests for a prefix; the rest is the text of the exception and is left
    // open.
    EXPECT_EQ(config.Error().rfind("data/x.json: ", 0), 0u);
}

TEST(ConfigFileTest, LoadsFromTheDataFolder) {
    testing::TempDataFolder temp;
    temp.Write("Config/rider.json", R"({"maxSpeed": 12})");
    temp.Write("Config/bad.json", R"({"maxSpeed": [12]})");
    DataFolder data = temp.Open();

    // Load takes a path relative to the data folder, while its errors put data/ in front. A
    // missing file and a bad field come back through the same result type.
    AssetResult<RiderConfig> config = ConfigFile::Load<RiderConfig>(data, "Config/rider.json");
    ASSERT_TRUE(config.Ok()) << config.Error();
    EXPECT_FLOAT_EQ(config->maxSpeed, 12.0f);
    EXPECT_EQ(ConfigFile::Load<RiderConfig>(data, "Config/bad.json").Error(),
              "data/Config/bad.json: field 'maxSpeed': expected number");
    EXPECT_EQ(ConfigFile::Load<RiderConfig>(data, "Config/none.json").Error(),
              "data/Config/none.json: file not found");
}

}  // namespace
}  // namespace engine
