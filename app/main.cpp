#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Splitslope: the headless game loop is not built yet.");
    return 0;
}
