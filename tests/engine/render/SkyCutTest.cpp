#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlSkyPass.h"

namespace engine {
namespace {

float Area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

glm::vec3 Ray(const glm::mat4& inverse, glm::vec2 p) {
    const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
    return glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
}

// The sky is drawn in two parts: with the mountains up to the tallest peak, without them above. The two
// parts cover the screen once, and no ray of the upper part is low enough to meet a peak.
TEST(SkyCutTest, TheRangesPartAndTheOpenSkyCoverTheScreenAndNoPeakIsCutOff) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    const float peaks = 0.15f;  // the tallest range's height, as a direction's height
    for (const float pitch : {-20.0f, -8.0f, 0.0f, 10.0f}) {
        const glm::vec3 forward(0.0f, std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch)));
        const glm::mat4 view = glm::lookAt(glm::vec3(3, 10, 4), glm::vec3(3, 10, 4) + forward, {0, 1, 0});
        const glm::mat4 inverse = glm::inverse(projection * view);
        float longest = 0.0f;
        for (const glm::vec2& corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            longest = std::max(longest, glm::length(Ray(inverse, corner)));
        }
        const auto below = GlSkyPass::Cut(inverse, peaks * longest, false);
        const auto above = GlSkyPass::Cut(inverse, peaks * longest, true);
        EXPECT_NEAR(Area(below) + Area(above), 4.0f, 1e-3f) << "pitch " << pitch;
        glm::vec2 centre(0.0f);
        for (const glm::vec2& p : above) {
            const glm::vec3 ray = Ray(inverse, p);
            EXPECT_GE(ray.y / glm::length(ray), peaks - 1e-4f) << "pitch " << pitch;
            centre += p / static_cast<float>(above.size());
        }
        if (!above.empty()) {
            const glm::vec3 ray = Ray(inverse, centre);
            EXPECT_GE(ray.y / glm::length(ray), peaks) << "pitch " << pitch;
        }
    }
}

}  // namespace
}  // namespace engine
