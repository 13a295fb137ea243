#include "engine/ui/CanvasRegistry.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

struct Entry {
    Canvas* canvas = nullptr;
    size_t rootHint = 0;  // where its root object was among the scene's roots last time
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

size_t RootIndex(const Scene& scene, const GameObject& root, size_t& hint) {
    if (hint < scene.RootCount() && &scene.GetRoot(hint) == &root) {
        return hint;
    }
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (&scene.GetRoot(i) == &root) {
            hint = i;
            return i;
        }
    }
    return scene.RootCount();
}

// Where a canvas stands in its scene's depth-first order.
struct Place {
    Canvas* canvas = nullptr;
    std::vector<uint32_t> path;  // root index, then the sibling index of each object down to the canvas's
    uint32_t component = 0;      // the canvas's index among its object's components
};

Place PlaceOf(Entry& entry, const Scene& scene) {
    Place place;
    place.canvas = entry.canvas;
    const GameObject& object = entry.canvas->GetGameObject();
    const Transform* t = &object.GetTransform();
    for (; t->Parent() != nullptr; t = t->Parent()) {
        place.path.push_back(static_cast<uint32_t>(t->SiblingIndex()));
    }
    place.path.push_back(static_cast<uint32_t>(RootIndex(scene, t->GetGameObject(), entry.rootHint)));
    std::reverse(place.path.begin(), place.path.end());
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (&object.GetComponentAt(i) == entry.canvas) {
            place.component = static_cast<uint32_t>(i);
        }
    }
    return place;
}

bool Before(const Place& a, const Place& b) {
    if (a.path != b.path) {
        // An ancestor's path is a prefix of its descendants' and sorts first.
        return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    }
    return a.component < b.component;
}

}  // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    std::vector<Entry>& entries = Entries();
    if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.canvas == &canvas; })) {
        entries.push_back(Entry{&canvas});
    }
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [&](const Entry& e) { return e.canvas == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::InScene(const Scene& scene) {
    std::vector<Place> places;
    for (Entry& entry : Entries()) {
        if (&entry.canvas->GetScene() == &scene && entry.canvas->IsActiveAndEnabled()) {
            places.push_back(PlaceOf(entry, scene));
        }
    }
    std::sort(places.begin(), places.end(), Before);
    std::vector<Canvas*> canvases;
    canvases.reserve(places.size());
    for (const Place& place : places) {
        canvases.push_back(place.canvas);
    }
    return canvases;
}

}  // namespace engine
