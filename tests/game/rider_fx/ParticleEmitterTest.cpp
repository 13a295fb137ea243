/*
 * Drives the particle emitter with fixed steps of 1/60 s and checks particle counts, play state
 * and the mesh it builds. Most tests share one short, non-looping effect whose numbers make the
 * counts easy to work out. The final test swaps in a single still particle and renders it
 * offscreen from two directions, reading pixels back from the image. Simulation moves forward
 * through explicit Simulate calls, not through the runtime's tick.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

ParticleSettings Sparkles() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = false;
    // 60 a second at 1/60 s a step is one new particle per step, on top of the 5 from the burst.
    s.rateOverTime = 60.0f;
    s.burstCount = 5;
    s.startLifetime = 0.5f;
    s.startSpeed = 2.0f;
    s.startSize = 0.4f;
    // The curve scales startSize over a particle's life, from 0.4 at birth down to 0 at the end.
    s.sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return s;
}

struct EmitterFixture {
    Runtime runtime;
    GameObject& root = runtime.Scenes().ActiveScene().CreateObject("Fx");
    ParticleEmitter* emitter = root.AddComponent<ParticleEmitter>(Sparkles());

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a product just under a whole number does
        // not lose one: 0.3 s gives 18 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            emitter->Simulate(1.0f / 60.0f);
        }
    }
};

TEST(ParticleEmitterTest, EmitsForItsDurationThenLetsParticlesFinish) {
    EmitterFixture f;
    f.Run(0.5f);
    EXPECT_EQ(f.emitter->ParticleCount(), 0);  // nothing before Play
    f.emitter->Play();
    f.emitter->Simulate(1.0f / 60.0f);
    EXPECT_EQ(f.emitter->ParticleCount(), 5 + 1);  // the burst and one frame's worth
    // With the step above this makes 61 steps, just over the one-second duration, so emission has
    // ended while the youngest particles still live.
    f.Run(1.0f);
    EXPECT_FALSE(f.emitter->IsPlaying());  // a one-second cycle that does not loop
    EXPECT_TRUE(f.emitter->IsAlive());
    // Another 30 steps cover the 0.5 s lifetime of the last particles born.
    f.Run(0.5f);
    EXPECT_FALSE(f.emitter->IsAlive());
    EXPECT_EQ(f.emitter->GetMesh().VertexCount(), 0u);
}

TEST(ParticleEmitterTest, StopKeepsLiveParticlesAndLoopsRunOn) {
    EmitterFixture f;
    f.emitter->Settings().loop = true;
    f.emitter->Play();
    f.Run(3.0f);
    EXPECT_TRUE(f.emitter->IsPlaying());
    const int alive = f.emitter->ParticleCount();
    // The margin of 6 allows for a burst of 5 being alive or not at the moment the count is taken.
    EXPECT_NEAR(alive, 30, 6);  // 60 a second living half a second, plus bursts
    f.emitter->Stop();
    f.emitter->Simulate(1.0f / 60.0f);
    EXPECT_GT(f.emitter->ParticleCount(), 0);
    // With emission stopped, one step can only age or remove particles, so the count must not
    // rise.
    EXPECT_LE(f.emitter->ParticleCount(), alive);
    f.Run(0.5f);
    EXPECT_EQ(f.emitter->ParticleCount(), 0);
}

TEST(ParticleEmitterTest, SameSeedSameParticles) {
    EmitterFixture a, b;
    for (EmitterFixture* f : {&a, &b}) {
        // The seed is set before Play, so the burst already draws from the same random sequence in
        // both emitters.
        f->emitter->SetRandomSeed(7);
        f->emitter->Play();
        f->Run(0.3f);
    }
    // A size mismatch ends the test here, before the full position lists are compared.
    ASSERT_EQ(a.emitter->GetMesh().Positions().size(), b.emitter->GetMesh().Positions().size());
    EXPECT_EQ(a.emitter->GetMesh().Positions(), b.emitter->GetMesh().Positions());
}

TEST(ParticleEmitterTest, PlayAndStopReachChildrenAndColourQuads) {
    EmitterFixture f;
    GameObject& child = f.runtime.Scenes().ActiveScene().CreateObject("Child");
    child.GetTransform().SetParent(&f.root.GetTransform());
    auto* inner = child.AddComponent<ParticleEmitter>(Sparkles());
    f.emitter->SetStartColor(Color::Red());
    f.emitter->Play();
    // Play was called on the parent alone; the child is reached through the transform hierarchy.
    EXPECT_TRUE(inner->IsPlaying());
    f.emitter->Simulate(1.0f / 60.0f);
    // Held by reference and read again after the next Simulate, so the later check sees the
    // rebuilt mesh.
    const Mesh& mesh = f.emitter->GetMesh();
    // Six particles, 5 from the burst and 1 from the rate, with four corners and two triangles
    // each.
    ASSERT_EQ(mesh.VertexCount(), 4u * 6u);
    EXPECT_EQ(mesh.TriangleCount(), 2u * 6u);
    EXPECT_FLOAT_EQ(mesh.Colors()[0].r, 1.0f);
    EXPECT_FLOAT_EQ(mesh.Colors()[0].g, 0.0f);
    // The z of a vertex normal carries the particle's size here, not a direction.
    EXPECT_NEAR(mesh.Normals()[0].z, 0.4f, 1e-5f);  // born this step
    f.emitter->Simulate(1.0f / 60.0f);
    // One step is 1/60 s of a 0.5 s life, about 0.033, so the size falls from 0.4 to about 0.387.
    EXPECT_NEAR(mesh.Normals()[0].z, 0.4f * (1.0f - 1.0f / 60.0f / 0.5f), 1e-4f);  // shrinks over its life
    f.emitter->Stop();
    EXPECT_FALSE(inner->IsPlaying());

    RenderFrame frame;
    f.emitter->AddDrawItems(frame);
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].material->Kind(), ShaderKind::Particles);
}

// One big red particle at the origin seen from the front and from the side: a
// camera-facing quad covers the middle of the picture both times.
TEST(ParticleEmitterTest, DrawnAsQuadsFacingEachCamera) {
    std::string error;
    auto device = RenderDevices::CreateOffscreen({64, 64}, &error);
    if (!device) {
        GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
    }
    Renderer renderer(std::move(device));
    EmitterFixture f;
    ParticleSettings& s = f.emitter->Settings();
    // Replaces all of the shared settings, including the shrinking size curve, before setting the
    // few values needed here.
    s = ParticleSettings{};
    s.startColor = Color::Red();
    s.rateOverTime = 0.0f;
    // With a rate of zero the burst is the only source, giving exactly one particle; zero speed
    // keeps it at the origin.
    s.burstCount = 1;
    s.startSpeed = 0.0f;
    s.startSize = 2.0f;
    s.startLifetime = 10.0f;
    // Fading would let the blue background show through the red.
    s.fadeOut = false;
    f.emitter->Play();
    f.emitter->Simulate(1.0f / 60.0f);
    for (const glm::vec3& eye : {glm::vec3(0, 0, 5), glm::vec3(5, 0, 0)}) {
        SCOPED_TRACE(eye.x);
        RenderFrame frame;
        // Fog would mix its own colour into the pixels tested below.
        frame.fog.enabled = false;
        CameraView camera;
        camera.view = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
        camera.background = {0, 0, 1, 1};
        camera.farClip = 100.0f;
        frame.cameras = {camera};
        f.emitter->AddDrawItems(frame);
        renderer.Render(frame);
        const auto image = renderer.Capture();
        ASSERT_TRUE(image.has_value());
        // The image is 64 by 64, so (32, 32) lies at the centre where the camera looks. Red there
        // shows the quad, and blue in the corner shows that it does not fill the picture.
        const glm::u8vec4 middle = image->At(32, 32);
        EXPECT_GT(middle.r, 200);
        EXPECT_LT(middle.b, 60);
        const glm::u8vec4 corner = image->At(0, 0);
        EXPECT_GT(corner.b, 200);
    }
}

}  // namespace
}  // namespace engine
