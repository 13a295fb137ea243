/*
 * Connects the virtual handlers of a listener to the events of one rider. Awake settles which
 * rider that is, and SetController makes the subscriptions and keeps their handles in _subs.
 */
#include "game/rider/fx/RiderEventListener.h"

namespace game {

// Clearing first keeps a repeated call from doubling the handlers. The lambdas capture `this`, so
// the subscriptions must not outlive the component.
void RiderEventListener::SetController(RiderView* controller) {
    _subs.clear();
    _controller = controller;
    if (controller == nullptr) {
        return;
    }
    RiderView& rider = *controller;
    // The moves as presenters show them (a ghost's come from its recording).
    const RiderView::PresenterCues cues = rider.Cues();
    _subs.push_back(cues.OnStartJump.Subscribe([this] { Controller_OnStartJump(); }));
    _subs.push_back(cues.OnLand.Subscribe([this](bool safe) { Controller_OnLand(safe); }));
    _subs.push_back(cues.OnTrickSuccess.Subscribe(
        [this](const TrickConfig* t, const PoseConfig* p, float) { Controller_OnTrickSuccess(t, p); }));
    _subs.push_back(
        rider.OnTrickAcquired.Subscribe([this](const TrickConfig* t) { Controller_OnTrickAcquired(t); }));
    _subs.push_back(rider.OnPoseAquisitionUpdate.Subscribe(
        [this](const PoseConfig* p) { Controller_OnPoseAquisitionUpdate(p); }));
    _subs.push_back(
        rider.OnObstacleSmahsed.Subscribe([this](IHittable* h) { Controller_OnObstacleSmashed(h); }));
    _subs.push_back(cues.OnNoTrickAttempt.Subscribe([this] { Controller_OnNoTrickAttempt(); }));
}

// Subscriptions made before Awake are kept. If no rider is found, SetController gets null and
// nothing is heard.
void RiderEventListener::Awake() {
    if (_subs.empty()) {
        SetController(_controller ? _controller.Get() : GetGameObject().GetComponentInParent<RiderView>());
    }
}

}  // namespace game
