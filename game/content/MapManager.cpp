/*
 * Keeps one global pointer to the latest manager to awake; a destroyed manager clears it only
 * while still holding it.
 */
#include "game/content/MapManager.h"

namespace game {

namespace {
MapManager* g_instance = nullptr;
}

MapManager* MapManager::Instance() {
    return g_instance;
}

void MapManager::Awake() {
    g_instance = this;
    _collection = GetComponent<TransformsCollection>();
}

void MapManager::OnDestroy() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

}  // namespace game
