#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::SetFixedDeltaTime(float dt) {
    _fixedDeltaTime = dt > 0.0f ? dt : kDefaultFixedDeltaTime;
}

int Clock::BeginFrame(float frameDt) {
    if (!(frameDt > 0.0f)) {  // also catches NaN
        frameDt = 0.0f;
    }
    ++_frameCount;
    _unscaledDeltaTime = frameDt;
    _realTime += frameDt;
    _deltaTime = std::min(frameDt, _maxDeltaTime) * _timeScale;
    _time += _deltaTime;

    _accumulator += _deltaTime;
    // A small tolerance so 0.02 s frames take exactly one step despite rounding.
    const double step = _fixedDeltaTime;
    const double epsilon = 1e-7;
    int steps = static_cast<int>(std::floor((_accumulator + epsilon) / step));
    if (steps > _maxFixedSteps) {
        steps = _maxFixedSteps;
        _accumulator = 0.0;  // drop the backlog rather than fall further behind
    } else {
        _accumulator = std::max(0.0, _accumulator - steps * step);
    }
    return steps;
}

void Clock::BeginFixedStep() {
    _inFixedStep = true;
    ++_fixedStepCount;
}

void Clock::EndFixedStep() {
    _inFixedStep = false;
    _fixedTime += _fixedDeltaTime;
}

}  // namespace engine
