// Prepares a state folder for a browser test: the account of TOKEN (a phone's
// page presents it) exists and has played the tutorial, so its start press on
// the title leads to the mode menu. Written through the controller service over
// the same storage the game opens, as the game itself would have written it.
//
// Usage: seed_played_tutorial STATE_DIR TOKEN NICKNAME
#include <iostream>

#include "controller/simulated/SimulatedService.h"
#include "controller/storage/StateStorage.h"
#include "game/services/PersistentData.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: seed_played_tutorial STATE_DIR TOKEN NICKNAME\n";
        return 2;
    }
    controller::SimulatedService service(controller::StateStorage::Open(argv[1]), {});
    const std::optional<int> device = service.ConnectAccount(argv[3], argv[2]);
    if (!device) {
        return 2;
    }
    service.DispatchPendingEvents();
    bool stored = false;
    const engine::Subscription sub =
        service.OnPersistentDataStored.Subscribe([&stored](const std::string&) { stored = true; });
    service.StorePersistentData(game::PersistentData::c_completedTutorialKey, "True",
                                service.GetUuid(*device));
    service.DispatchPendingEvents();
    if (!stored) {
        std::cerr << "seed_played_tutorial: the state folder refused the write\n";
        return 1;
    }
    return 0;
}
