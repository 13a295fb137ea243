/*
 * Gives a component access to its object, scene, runtime and clock, and manages its enabled flag
 * and routines. The lookups go through the owning object without a null check, so they work only
 * once the component is attached, not in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

Scene& Component::GetScene() const {
    return _gameObject->GetScene();
}

Runtime& Component::GetRuntime() const {
    return _gameObject->GetScene().GetRuntime();
}

Clock& Component::GetClock() const {
    return GetRuntime().GetClock();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Refresh receives only the component, so the new flag has to be stored first.
    ComponentLifecycle::Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (_destroyed || !_gameObject->ActiveInHierarchy()) {
        Log::Warning("Routine not started: object '" + Name() + "' is inactive.");
        return {};
    }
    _hasRoutines = true;
    return GetRuntime().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetRuntime().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    // StopRoutine leaves this flag set, since other routines may remain; it only spares components
    // that never started one.
    if (_hasRoutines) {
        GetRuntime().Routines().StopAll(this);
        _hasRoutines = false;
    }
}

}  // namespace engine
