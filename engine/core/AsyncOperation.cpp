/*
 * Finishes operations whose copies share one state, so a result set through one handle shows in
 * all. The first Complete or Fail wins; later calls, and later progress, are ignored.
 */
#include "engine/core/AsyncOperation.h"

#include <algorithm>
#include <utility>

namespace engine {

AsyncOperation::AsyncOperation() : _state(std::make_shared<State>()) {}

AsyncOperation AsyncOperation::Completed() {
    AsyncOperation op;
    op.Complete();
    return op;
}

AsyncOperation AsyncOperation::MakeFailed(std::string error) {
    AsyncOperation op;
    op.Fail(std::move(error));
    return op;
}

void AsyncOperation::SetProgress(float progress) {
    if (!_state->done) {
        _state->progress = std::clamp(progress, 0.0f, 1.0f);
    }
}

void AsyncOperation::Complete() {
    if (_state->done) {
        return;
    }
    _state->progress = 1.0f;
    _state->done = true;
    _state->completed.Raise();
}

void AsyncOperation::Fail(std::string error) {
    if (_state->done) {
        return;
    }
    _state->failed = true;
    _state->error = std::move(error);
    // Set before raising, so listeners see the final result and cannot finish the operation again.
    _state->done = true;
    _state->completed.Raise();
}

}  // namespace engine
