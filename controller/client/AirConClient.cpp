#include "controller/client/AirConClient.h"

namespace controller {

void AirConClient::DispatchPendingEvents() {
    _pending.RunPending();
}

}  // namespace controller
