/*
 * Polls the transport, then runs the queued controller events; a call made from inside a handler
 * is refused with a warning and returns 0.
 */
#include "controller/client/AirConClient.h"

#include "engine/core/Log.h"

namespace controller {

size_t AirConClient::DispatchPendingEvents() {
    if (_dispatching) {
        engine::Log::Warning("Controller events dispatched from inside an event handler; ignored");
        return 0;
    }
    _dispatching = true;
    // Clears the flag even if a handler throws; otherwise later dispatches would be refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_dispatching};
    PollTransport();
    return _pending.RunPending();
}

}  // namespace controller
