/*
 * Hooks into the runtime's poll and render steps. Polling turns a closed window into a quit
 * request; rendering requests the screenshot when it is due, draws the scenes and gathers costs
 * while a race runs. The caller asks for the screenshot's outcome and the report after the last
 * frame, since both read what the frames left behind.
 */
#include "app/RenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppHost.h"
#include "app/AppWindow.h"
#include "app/FirstRaceClock.h"
#include "engine/assets/RunReport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SceneFrame.h"
#include "engine/ui/UiOverlays.h"

namespace app {

namespace {

// The value below which the given share of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) {
        return 0.0;
    }
    // The samples came in by value, so sorting leaves the caller's list in the order of the
    // frames.
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: for five samples and a share of 0.5, ceil(2.5) is 3, the element at
    // index 2. The clamp keeps a share of 0 at the first sample.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

double Rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

RenderLoop::RenderLoop(AppHost& host, AppWindow& window) : _host(host), _window(window) {
    const engine::CommandLine& options = host.Options();
    _screenshotPath = options.screenshot;
    // Without --screenshot-at the picture is of the first frame; with it, of the
    // frame that many seconds into the first race.
    _screenshotWanted = !_screenshotPath.empty();
    _screenshotAt = options.screenshotAt;
    engine::Runtime& runtime = host.Runtime();
    // Both handlers capture this, so the loop has to stay at its address while they are
    // subscribed.
    _onPoll = runtime.OnPollEvents.Subscribe([this] {
        if (!_window.PollEvents()) {
            _host.RequestQuit();
        }
    });
    _onRender = runtime.OnRender.Subscribe([this] { RenderFrame(); });
}

RenderLoop::~RenderLoop() = default;

void RenderLoop::RenderFrame() {
    engine::Renderer& renderer = _window.GetRenderer();
    engine::Runtime& runtime = _host.Runtime();
    ++_frames;
    const std::optional<double> intoRace = _race ? _race->SecondsIntoFirstRace() : std::nullopt;
    // Without a race clock, or before the first race, a timed picture is not due. The small
    // tolerance lets a time that rounding left just short of the mark count as reached, instead of
    // waiting another frame.
    const bool due = !_screenshotAt || (intoRace && *intoRace + 1e-6 >= *_screenshotAt);
    if (_screenshotWanted && !_screenshotRequested && due) {
        // Requested ahead of this frame's Render call. The flag is set in a headless run as well,
        // so ScreenshotPending turns false there too and does not hold the run open.
        renderer.RequestScreenshot(_screenshotPath);
        _screenshotRequested = true;
    }
    // A headless run has no pixels to draw: building its frames for the null device would only
    // cost time (most of a headless run's), and drawing never changes the game.
    const bool draws = _window.GetKind() != AppWindow::Kind::Headless;
    if (draws) {
        engine::RenderFrame frame = engine::SceneFrame::Build(runtime.Scenes());
        engine::UiOverlays::AddScenes(runtime.Scenes(), frame, renderer.Size());
        renderer.Render(frame);
    }

    // Only frames drawn while racing count: the menus and loading are not the race's cost.
    if (!_race || !_race->Racing()) {
        // Forgetting the time keeps a stay in the menus from being measured as one very long frame
        // when racing resumes.
        _lastFrame.reset();
        return;
    }
    ++_racingFrames;
    if (draws) {
        const engine::RenderStats& stats = renderer.LastStats();
        _drawCalls += stats.drawCalls;
        _triangles += static_cast<std::int64_t>(stats.triangles);
    }
    const auto now = std::chrono::steady_clock::now();
    // The first frame of a racing stretch has no predecessor, so a stretch of 100 frames gives 99
    // times.
    if (_lastFrame) {
        _frameMs.push_back(std::chrono::duration<double, std::milli>(now - *_lastFrame).count());
    }
    _lastFrame = now;
}

bool RenderLoop::ScreenshotDone(std::string& error) const {
    if (_screenshotPath.empty()) {
        return true;
    }
    if (_window.GetKind() == AppWindow::Kind::Headless) {
        error = "--screenshot: a headless run draws no pixels (use --offscreen)";
        return false;
    }
    if (!_screenshotRequested) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", _screenshotAt.value_or(0.0));
        error = std::string("--screenshot: the run ended before ") + seconds +
                " s into the first race; no picture taken";
        return false;
    }
    // No result from the renderer counts as a failure, just like a reported one.
    if (!_window.GetRenderer().LastScreenshotWritten().value_or(false)) {
        error = "--screenshot: " + _screenshotPath + " could not be written";
        return false;
    }
    return true;
}

void RenderLoop::WriteReport(engine::RunReport& report) const {
    // At least 1, so a run that never raced divides by one and reports zeros.
    const double frames = std::max<double>(static_cast<double>(_racingFrames), 1.0);
    // The frame rate below comes from the unrounded median: 20 ms gives 50 fps. Without samples
    // the median is 0 and the rate is reported as 0.
    const double medianMs = Percentile(_frameMs, 0.5);
    nlohmann::json render = {
        {"backend", std::string(_window.GetRenderer().Device().Name())},
        {"frames", _racingFrames},
        {"frames_drawn", _frames},
        {"fps_median", medianMs > 0.0 ? Rounded(1000.0 / medianMs) : 0.0},
        {"frame_ms_p95", Rounded(Percentile(_frameMs, 0.95))},
        {"draw_calls_per_frame", Rounded(static_cast<double>(_drawCalls) / frames)},
        {"triangles_per_frame", Rounded(static_cast<double>(_triangles) / frames)},
    };
    report.Set("render", std::move(render));
}

}  // namespace app
