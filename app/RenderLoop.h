#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/render/RenderStats.h"

namespace engine {
class RunReport;
}

namespace app {

class AppHost;
class AppWindow;
class FirstRaceClock;

// Draws the live scenes once per frame, on the runtime's render step: the
// cameras and drawables the scenes registered, then their UI canvases. Takes
// the --screenshot picture --screenshot-at seconds into the first race
// (counted from the game's first entry into GAME) and keeps the per-frame costs
// of the frames drawn while racing (in GAME) for the report's "render" section. Drawing reads the scenes and
// never changes them, so runs with and without pixels play the same; a headless run builds no frames at
// all (its report counts frames, with no draw calls or triangles).
class RenderLoop {
  public:
    RenderLoop(AppHost& host, AppWindow& window);
    ~RenderLoop();
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    // Where the first race's seconds come from (set once the game has booted).
    void CountScreenshotFrom(const FirstRaceClock* race) { _race = race; }
    // A --screenshot-at picture that is still to be taken (the run goes on for it).
    bool ScreenshotPending() const { return _screenshotWanted && _screenshotAt && !_screenshotRequested; }
    // After the last frame: a screenshot that was asked for but not written
    // (the run ended too early, the file could not be written) is an error.
    bool ScreenshotDone(std::string& error) const;
    // Adds "render" to the report: fps_median, frame_ms_p95 (wall time between
    // two frames drawn in GAME, simulation included), draw_calls_per_frame,
    // triangles_per_frame and frames over the frames drawn in GAME;
    // frames_drawn of the whole run; backend.
    void WriteReport(engine::RunReport& report) const;

  private:
    void RenderFrame();

    AppHost& _host;
    AppWindow& _window;
    engine::Subscription _onPoll;
    engine::Subscription _onRender;
    std::string _screenshotPath;
    bool _screenshotWanted = false;
    std::optional<double> _screenshotAt;
    const FirstRaceClock* _race = nullptr;
    bool _screenshotRequested = false;
    std::int64_t _frames = 0;
    std::int64_t _racingFrames = 0;
    // When the last frame drawn in GAME ended (none after a frame outside it).
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    std::vector<double> _frameMs;
    std::int64_t _drawCalls = 0;
    std::int64_t _triangles = 0;
};

}  // namespace app
