/*
 * Keeps one list each of cameras, lights and drawables as plain pointers it does not own, so an
 * object must be removed before it is destroyed. Objects are told apart by address.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace engine {

namespace {

// A repeated Add changes nothing, so a single Remove is enough to undo it.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

// The others keep their order, and removing an absent item does nothing.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

}  // namespace

void RenderScene::Add(Camera& camera) {
    AddOnce(_cameras, camera);
}
void RenderScene::Remove(Camera& camera) {
    RemoveFrom(_cameras, camera);
}
void RenderScene::Add(DirectionalLight& light) {
    AddOnce(_lights, light);
}
void RenderScene::Remove(DirectionalLight& light) {
    RemoveFrom(_lights, light);
}
void RenderScene::Add(SceneDrawable& drawable) {
    AddOnce(_drawables, drawable);
}
void RenderScene::Remove(SceneDrawable& drawable) {
    RemoveFrom(_drawables, drawable);
}

}  // namespace engine
