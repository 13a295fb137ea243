/*
 * Checks which JSON texts count as a control message and what is left of one that passes. Each bad
 * text goes through Check with a limit of 1024 and must give no message, plus a reason that
 * contains the expected words. A second test compares the message that survives with its exact
 * expected form.
 */
#include "controller/client/DeviceMessageCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace controller {
namespace {

struct BadMessage {
    const char* what;
    std::string text;
    // Matched as a substring, so the sentence around it may change as long as the failing field or
    // category stays named.
    const char* reason;
};

TEST(DeviceMessageCheck, RefusesEveryMalformedMessage) {
    // The last two rows exceed the 1024 passed below: 2000 characters of padding, and 600 + 600 =
    // 1200 brackets. Without its padding the oversize row would be a valid control.
    const BadMessage cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", R"({"element":"button_left","data":{"pressed":tr)", "not JSON"},
        {"array", R"([{"element":"button_left"}])", "not a JSON object"},
        {"text", R"("button_left")", "not a JSON object"},
        {"no element", R"({"data":{"pressed":true}})", "element"},
        {"element number", R"({"element":7,"data":{"pressed":true}})", "element"},
        {"no data", R"({"element":"button_left"})", "data"},
        {"data text", R"({"element":"button_left","data":"pressed"})", "data"},
        {"no pressed", R"({"element":"button_left","data":{}})", "pressed"},
        {"pressed text", R"({"element":"button_left","data":{"pressed":"true"}})", "pressed"},
        {"pressed number", R"({"element":"button_left","data":{"pressed":1}})", "pressed"},
        {"unknown control", R"({"element":"button_selfdestruct","data":{"pressed":true}})",
         "unknown control"},
        {"control with case", R"({"element":"Button_Left","data":{"pressed":true}})", "unknown control"},
        {"oversize",
         R"({"element":"button_left","data":{"pressed":true},"pad":")" + std::string(2000, 'x') + "\"}",
         "over the limit"},
        {"deep nesting", std::string(600, '[') + std::string(600, ']'), "over the limit"},
    };
    for (const BadMessage& bad : cases) {
        const DeviceMessageCheck::Result result = DeviceMessageCheck::Check(bad.text, 1024);
        EXPECT_FALSE(result.message) << bad.what;
        EXPECT_NE(result.reason.find(bad.reason), std::string::npos) << bad.what << ": " << result.reason;
    }
}

TEST(DeviceMessageCheck, PassesOnlyTheTwoFieldsTheGameReads) {
    const auto result = DeviceMessageCheck::Check(
        R"({"element":"button_jump","data":{"pressed":false,"extra":[1,2]},"junk":{"a":1}})", 1024);
    ASSERT_TRUE(result.message);
    // Compares the whole object, so a leftover "junk" or "extra" fails. The false value also shows
    // that a release counts as a present field.
    EXPECT_EQ(*result.message, (nlohmann::json{{"element", "button_jump"}, {"data", {{"pressed", false}}}}));
}

}  // namespace
}  // namespace controller
