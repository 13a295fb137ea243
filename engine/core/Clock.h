#pragma once

#include <cstdint>

namespace engine {

// The game clock. The main loop advances it once per frame with the frame's real
// duration; game logic reads time only from here (never the wall clock), so a run
// with a given seed repeats exactly.
//
// Scaled ("game") time follows TimeScale (pause = 0); unscaled ("real") time is the
// sum of the frame durations the loop was given. Fixed steps of FixedDeltaTime()
// game seconds are taken from an accumulator: as many per frame as the scaled time
// needs, at most MaxFixedStepsPerFrame(), from a frame delta capped at
// MaxDeltaTime() so a long hitch cannot start a spiral of slow frames.
class Clock {
  public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr float kDefaultMaxDeltaTime = 0.25f;
    static constexpr int kDefaultMaxFixedSteps = 8;

    // Scaled frame time; during a fixed step this answers the fixed step instead.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Total game time; during a fixed step, the time of that step.
    double Time() const { return _inFixedStep ? _fixedTime : _time; }
    // Total game time at the start of the current (or last) fixed step.
    double FixedTime() const { return _fixedTime; }
    double RealTime() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    // Negative scales are treated as 0.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float dt);
    float MaxDeltaTime() const { return _maxDeltaTime; }
    void SetMaxDeltaTime(float dt) { _maxDeltaTime = dt > 0.0f ? dt : kDefaultMaxDeltaTime; }
    int MaxFixedStepsPerFrame() const { return _maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps > 0 ? steps : 1; }
    // Frames begun so far (the first frame is number 1 while it runs).
    uint64_t FrameCount() const { return _frameCount; }
    uint64_t FixedStepCount() const { return _fixedStepCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Main loop only. Starts a frame of `frameDt` real seconds (negative is 0) and
    // answers the number of fixed steps it takes.
    int BeginFrame(float frameDt);
    // Main loop only: brackets one fixed step.
    void BeginFixedStep();
    void EndFixedStep();

  private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _fixedTime = 0.0;
    double _realTime = 0.0;
    double _accumulator = 0.0;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    float _maxDeltaTime = kDefaultMaxDeltaTime;
    int _maxFixedSteps = kDefaultMaxFixedSteps;
    uint64_t _frameCount = 0;
    uint64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
