/*
 * Builds a name plate in the world and keeps it turned to one chosen object. Create assembles the
 * canvas, the name and the bar and leaves them hidden; Show fills in text and colour and makes
 * them visible. TurnTowards sets the target, and Face does the turning, called from both of these
 * and again in every LateUpdate so that the plate follows a moving target.
 */
#include "game/race/PodiumPlate.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {

// Canvas units and their size: about 2.9 m by 0.9 m, readable from the closing camera.
constexpr glm::vec2 c_size{360.0f, 110.0f};
constexpr float c_metresPerUnit = 0.008f;
// In canvas units: 46 at 0.008 m each is about 0.37 m in the world.
constexpr float c_fontSize = 46.0f;
constexpr float c_outline = 3.0f;

// With a size delta of zero the rectangle is exactly the anchors' share of its parent. The bar's
// anchors, 0.2 to 0.8 across and 0 to 0.09 up, give 216 by 9.9 units on the 360 by 110 canvas.
engine::RectTransform& Area(engine::GameObject& object, glm::vec2 min, glm::vec2 max) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0.0f, 0.0f});
    return *rect;
}

}  // namespace

PodiumPlate& PodiumPlate::Create(engine::GameObject& parent, float height) {
    engine::GameObject& object = parent.CreateChild("NamePlate");
    object.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetWorldSize(c_size);
    canvas->SetMetresPerUnit(c_metresPerUnit);
    // The pivot is the middle of the lower edge, so the height given to Create is where the plate
    // begins, not its centre.
    canvas->SetWorldPivot({0.5f, 0.0f});
    // Face sets the rotation, so the canvas must not turn itself as well.
    canvas->SetFacesCamera(false);
    canvas->SetWorldTextResolution(2.0f);
    auto* plate = object.AddComponent<PodiumPlate>();

    engine::GameObject& name = object.CreateChild("PodiumName");
    Area(name, {0.0f, 0.16f}, {1.0f, 1.0f});
    auto* text = name.AddComponent<engine::UiText>();
    text->SetFontSize(c_fontSize);
    text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text->SetOverflow(engine::TextOverflow::Ellipsis);
    text->SetOutline(engine::Color::Black(), c_outline);
    plate->text = text;

    engine::GameObject& barObject = object.CreateChild("Bar");
    Area(barObject, {0.2f, 0.0f}, {0.8f, 0.09f});
    plate->bar = barObject.AddComponent<engine::UiImage>();

    object.SetActive(false);
    return *plate;
}

void PodiumPlate::Show(const std::string& shownText, const engine::Color& color) {
    if (engine::UiText* name = text.Get()) {
        name->SetText(shownText);
        name->SetColor(color);
    }
    if (engine::UiImage* line = bar.Get()) {
        line->SetColor(color);
    }
    GetGameObject().SetActive(true);
    // Turned at once, so the plate does not appear with an old heading before the next LateUpdate.
    Face();
}

void PodiumPlate::Hide() {
    GetGameObject().SetActive(false);
}

bool PodiumPlate::Shown() const {
    return GetGameObject().ActiveSelf();
}

const std::string& PodiumPlate::ShownText() const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return text ? text->Text() : none;
}

void PodiumPlate::TurnTowards(engine::Transform* target) {
    _target = target;
    Face();
}

void PodiumPlate::LateUpdate(float /*dt*/) {
    Face();
}

void PodiumPlate::Face() {
    const engine::Transform* target = _target.Get();
    if (target == nullptr) {
        return;
    }
    // A world canvas reads right for a camera looking along its forward: it points away from the viewer,
    // kept level so the plate stands upright.
    engine::Vec3 away = GetTransform().Position() - target->Position();
    away.y = 0.0f;
    // Directly above or below the target no level direction is left, and normalizing a zero vector
    // would give no valid numbers; the plate keeps its heading.
    if (glm::length(away) < 1e-3f) {
        return;
    }
    GetTransform().SetRotation(engine::MathOps::Look(glm::normalize(away)));
}

}  // namespace game
