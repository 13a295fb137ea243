/*
 * Checks that an animation controller fits what the rider writes to it. Load reads the data and
 * passes it through Check, which compares it with the table of written parameters and the expected
 * layer count, so a mismatch shows up at loading and not during play.
 */
#include "game/rider/animation/RiderAnimation.h"

#include <array>

namespace game {

namespace {

using Kind = engine::ParameterKind;

// "a flag", "an integer", ...
std::string WithArticle(Kind kind) {
    return (kind == Kind::Integer ? "an " : "a ") + std::string(engine::ParameterKindName(kind));
}

// The controller file has to use these names as spelled here, Ballance included. The array size
// must follow the table: too small does not compile, and too large leaves blank rows that Check
// would look for as well.
constexpr std::array<RiderAnimation::Parameter, 16> c_written = {{
    {"IsGrounded", Kind::Flag},
    {"IsRailing", Kind::Flag},
    {"Fail", Kind::Flag},
    {"MovementDisabled", Kind::Flag},
    {"ForcedIdle", Kind::Flag},
    {"Seated", Kind::Flag},
    {"Action", Kind::Flag},
    {"AirPose", Kind::Integer},
    {"TrickStyle", Kind::Integer},
    {"FailId", Kind::Integer},
    {"GestureId", Kind::Integer},
    {"Turn", Kind::Number},
    {"Ballance", Kind::Number},
    {"VerticalSpeed", Kind::Number},
    {"HorizontalSpeed", Kind::Number},
    {"GroundHeight", Kind::Number},
}};

}  // namespace

std::span<const RiderAnimation::Parameter> RiderAnimation::WrittenParameters() {
    return c_written;
}

// Stops at the first problem found. Parameters the controller declares beyond the table are
// accepted.
std::string RiderAnimation::Check(const engine::AnimationControllerData& controller,
                                  std::string_view fileName) {
    const std::string file(fileName);
    for (const Parameter& wanted : c_written) {
        const int index = controller.FindParameter(wanted.name);
        // Has to come before the cast below, which would turn a negative index into a huge one.
        if (index < 0) {
            return file + ": field 'parameters': the rider writes \"" + std::string(wanted.name) + "\" (" +
                   WithArticle(wanted.kind) + "), which is not declared";
        }
        const engine::AnimationParameter& declared = controller.parameters[static_cast<size_t>(index)];
        if (declared.kind != wanted.kind) {
            return file + ": field 'parameters[" + std::to_string(index) + "].kind': the rider writes \"" +
                   std::string(wanted.name) + "\" as " + WithArticle(wanted.kind) + ", not " +
                   WithArticle(declared.kind);
        }
    }
    // Only the number of layers is compared, so layers in the wrong order still pass.
    if (controller.layers.size() != static_cast<size_t>(c_layerCount)) {
        return file + ": field 'layers': the rider needs " + std::to_string(c_layerCount) +
               " layers (regular, its boost, goofy, its boost), not " +
               std::to_string(controller.layers.size());
    }
    return {};
}

engine::AssetResult<std::shared_ptr<const engine::AnimationControllerData>> RiderAnimation::Load(
    const engine::DataFolder& data, std::string_view path) {
    auto loaded = engine::AnimationControllerData::Load(data, path);
    // A reading error is handed back unchanged, and there is no data to check in that case.
    if (!loaded) {
        return loaded;
    }
    if (std::string problem = Check(**loaded, engine::DataFolder::DisplayName(path)); !problem.empty()) {
        return engine::AssetError{std::move(problem)};
    }
    return loaded;
}

}  // namespace game
