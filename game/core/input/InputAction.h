#pragma once

namespace game {

// A button state with a latch: after Reset() a control that is still held is
// ignored until it has been released once, so a press carried over from the last
// screen does not act on the new one. A fresh action listens at once.
class InputAction {
  public:
    bool State() const { return _state; }
    void SetState(bool value) {
        if (_listen) {
            _state = value;
        } else if (!value && _reset) {
            _listen = true;
            _state = false;
        }
    }
    void Reset() {
        _state = false;
        _listen = false;
        _reset = true;
    }

  private:
    bool _state = false;
    bool _reset = false;
    bool _listen = true;
};

}  // namespace game
