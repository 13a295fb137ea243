/*
 * Runs a play head over timeline data. Play binds the targets and applies the pose at 0; each
 * Advance then moves the head, applies the pose, raises the markers crossed and finishes at the
 * end. Handlers may call back into the timeline, so state is updated before events are raised.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/assets/TemplatePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

void Timeline::SetData(std::shared_ptr<const TimelineData> data) {
    // Stopping this way raises no OnEnded, and the new data waits for a call to Play.
    Stop();
    _data = std::move(data);
    _time = 0.0;
}

void Timeline::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

// Each track gets an entry even when its target is not found, because Apply pairs targets and
// tracks by index.
void Timeline::Bind() {
    _transformTargets.clear();
    _activationTargets.clear();
    auto find = [this](const std::string& path) -> GameObject* {
        GameObject* found = FindTemplateObject(GetGameObject(), GetGameObject(), path);
        if (!found) {
            Log::Warning("timeline on '" + GetGameObject().Name() + "': no object '" + path +
                         "'; its track is skipped");
        }
        return found;
    };
    for (const TimelineTransformTrack& track : _data->transforms) {
        _transformTargets.emplace_back(find(track.target));
    }
    for (const TimelineActivationTrack& track : _data->activations) {
        _activationTargets.emplace_back(find(track.target));
    }
}

void Timeline::Play() {
    if (!_data) {
        Log::Warning("timeline has no data to play");
        return;
    }
    if (!_data->transforms.empty() || !_data->activations.empty()) {
        Bind();
    }
    _time = 0.0;
    _playing = true;
    // Makes the first Advance include markers at time 0.
    _fresh = true;
    Apply(0.0f);
}

void Timeline::Stop() {
    _playing = false;
}

bool Timeline::SkipToEnd() {
    if (!_playing) {
        return false;
    }
    _time = _data->duration;
    // The end pose is in place before OnEnded handlers run.
    Apply(_data->duration);
    Finish();
    return true;
}

void Timeline::Advance(float dt) {
    // Written as a negation so that NaN is refused along with negative steps. A step of 0 passes
    // and can still raise markers at 0.
    if (!_playing || !(dt >= 0.0f)) {
        return;
    }
    const double from = _time;
    // Clamped to the end: at 7.9 of 8 seconds, a step of 0.5 stops at 8.
    const double to = std::min(_time + static_cast<double>(dt), static_cast<double>(_data->duration));
    const bool includeStart = _fresh;
    // Cleared before the markers are raised, so a handler that calls Play sets it again for the
    // new run.
    _fresh = false;
    _time = to;
    Apply(static_cast<float>(to));
    // Hold on to the data: a marker handler may swap or stop the timeline.
    std::shared_ptr<const TimelineData> data = _data;
    data->markers.ForEachCrossed(from, to, data->duration, false, includeStart,
                                 [this](std::string_view name) { OnMarker.Raise(name); });
    // After a handler has stopped, swapped or restarted the timeline, this run must not raise
    // OnEnded.
    if (_playing && _data == data && _time >= data->duration) {
        Finish();
    }
}

void Timeline::Finish() {
    // Cleared first, so an OnEnded handler can call Play and the new run goes on.
    _playing = false;
    OnEnded.Raise();
}

void Timeline::Apply(float time) {
    // The second bound is needed because Play skips Bind for data without tracks, which can leave
    // longer target lists from earlier data.
    for (size_t i = 0; i < _transformTargets.size() && i < _data->transforms.size(); ++i) {
        GameObject* target = _transformTargets[i].Get();
        if (!target) {
            continue;
        }
        const TimelineTransformTrack& track = _data->transforms[i];
        Transform& transform = target->GetTransform();
        // An empty track would sample as the rest value and move the object to its local origin,
        // so it is left out.
        if (!track.position.Empty()) {
            transform.SetLocalPosition(track.position.Sample(time).Vector());
        }
        if (!track.rotation.Empty()) {
            transform.SetLocalRotation(track.rotation.Sample(time).Rotation());
        }
    }
    for (size_t i = 0; i < _activationTargets.size() && i < _data->activations.size(); ++i) {
        GameObject* target = _activationTargets[i].Get();
        if (!target) {
            continue;
        }
        // At the very end a range that closes there still holds its last state.
        const TimelineActivationTrack& track = _data->activations[i];
        bool active = track.ActiveAt(time);
        // With a duration of 8, the range [6, 8] counts as active at 8, while [4, 6] does not.
        if (time >= _data->duration) {
            active = std::any_of(track.ranges.begin(), track.ranges.end(), [&](const auto& range) {
                return range.first <= time && range.second >= time;
            });
        }
        if (target->ActiveSelf() != active) {
            target->SetActive(active);
        }
    }
}

}  // namespace engine
