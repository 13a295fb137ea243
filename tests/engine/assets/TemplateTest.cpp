/*
 * Checks that JSON templates load into object trees, and that bad ones are refused with the path
 * of the field. The fixture registers Spinner's fields in a ComponentRegistry; Load writes the
 * text to a temporary data folder and reads it against that registry, and Instantiate then builds
 * a new tree in a scene or under a parent. Field values are in place before Awake runs. The last
 * test covers TemplateCache, which keeps a loaded template but not a failure.
 */
#include "engine/assets/Template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TemplateCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

enum class Mode { Slow, Fast };

// Has a member for each kind of field the registry can bind here, including three forms of
// reference: a Ref, a raw pointer and a vector of Refs. speedAtAwake is not registered and serves
// only as a probe.
class Spinner : public Component {
  public:
    // Copies the speed seen at this moment, which shows whether the fields were filled in first.
    // The initial -1 means Awake has not run.
    void Awake() override { speedAtAwake = speed; }
    // Registered in place of the member, so the loaded value is normalised: [0, 0, 2] becomes (0,
    // 0, 1).
    void SetAxis(const Vec3& a) { axis = glm::normalize(a); }

    float speed = 1.0f;
    int turns = 0;
    bool reverse = false;
    std::string label;
    Vec3 axis{0, 1, 0};
    Quat tilt = kIdentityRotation;
    Color tint = Color::White();
    Curve ramp;
    Mode mode = Mode::Slow;
    std::vector<float> steps;
    Ref<GameObject> wheel;
    Transform* root = nullptr;
    std::vector<Ref<Transform>> spokes;
    float speedAtAwake = -1.0f;
};

class TemplateTest : public ::testing::Test {
  protected:
    TemplateTest() {
        // Binds JSON names to members, to a setter or to a function. "rpm" has no member of its
        // own: its function writes speed, so 2 gives 12. Child and Children take object paths
        // instead of values. A key that is not bound here is an error in the file.
        registry.Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("turns", &Spinner::turns)
            .Field("reverse", &Spinner::reverse)
            .Field("label", &Spinner::label)
            .Field("axis", &Spinner::SetAxis)
            .Field("tilt", &Spinner::tilt)
            .Field("tint", &Spinner::tint)
            .Field("ramp", &Spinner::ramp)
            .Enum("mode", &Spinner::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
            .Field("steps", &Spinner::steps)
            .Field<float>("rpm", [](Spinner& s, float rpm) { s.speed = rpm * 6.0f; })
            .Child("wheel", &Spinner::wheel)
            .Child("root", &Spinner::root)
            .Children("spokes", &Spinner::spokes);
        Layers::SetName(9, "Track");
    }
    // Layer names are shared state outside the fixture, so "Track" must be removed before the next
    // test.
    ~TemplateTest() override { Layers::ResetNames(); }

    // Each call overwrites the same file, so a test can load many texts in turn and all their
    // errors name Templates/cart.json.
    AssetResult<Template> Load(std::string_view text) {
        folder.Write("Templates/cart.json", text);
        return Template::Load(folder.Open(), "Templates/cart.json", {registry});
    }

    ComponentRegistry registry;
    testing::TempDataFolder folder;
    Runtime runtime;
    Scene& Active() { return runtime.Scenes().ActiveScene(); }
};

// Layers are given by name on the root and by number on Body. In reference paths "/" is the root
// of the template and "." the object that holds the component. The "comment" key is accepted
// although it sets nothing checked here. Wheel starts inactive so that its Awake is held back.
constexpr const char* kCart = R"({
  "name": "Cart", "tag": "Prop", "layer": "Track", "position": [1, 2, 3], "rotation": [0, 90, 0],
  "scale": [2, 2, 2], "comment": "a cart with one wheel",
  "components": [{"type": "Spinner", "speed": 2.5, "turns": 3, "reverse": true, "label": "cart",
                  "axis": [0, 0, 2], "tilt": [90, 0, 0], "tint": "#ff000080",
                  "ramp": [[0, 0], [1, 10]], "mode": "Fast", "steps": [1, 2],
                  "wheel": "Body/Wheel", "root": "/", "spokes": ["Body", "Body/Wheel"]}],
  "children": [
    {"name": "Body", "layer": 3, "children": [
      {"name": "Wheel", "active": false, "position": [0, -1, 0],
       "components": [{"type": "Spinner", "rpm": 2, "root": "/", "wheel": "."}]}]}]
})";

TEST_F(TemplateTest, InstantiatesTheTreeWithItsFieldsBeforeAwake) {
    auto cart = Load(kCart);
    ASSERT_TRUE(cart) << cart.Error();

    GameObject& a = cart->Instantiate(Active());
    // A second instance shows that references stay within their own tree.
    GameObject& b = cart->Instantiate(Active());
    EXPECT_EQ(a.Name(), "Cart");
    EXPECT_EQ(a.Tag(), "Prop");
    // "Track" was given number 9 by the fixture.
    EXPECT_EQ(a.Layer(), 9);
    EXPECT_TRUE(a.ActiveInHierarchy());
    EXPECT_EQ(a.GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_NEAR(a.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(2));

    GameObject* body = a.Find("Body");
    GameObject* wheel = a.Find("Body/Wheel");
    ASSERT_TRUE(body && wheel);
    EXPECT_EQ(body->Layer(), 3);
    // Wheel names no layer and gets 0; Body's layer 3 is not passed down to it.
    EXPECT_EQ(wheel->Layer(), 0);
    EXPECT_FALSE(wheel->ActiveSelf());

    auto* spinner = a.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_FLOAT_EQ(spinner->speedAtAwake, 2.5f);
    EXPECT_EQ(spinner->turns, 3);
    EXPECT_TRUE(spinner->reverse);
    EXPECT_EQ(spinner->label, "cart");
    EXPECT_EQ(spinner->axis, Vec3(0, 0, 1));
    EXPECT_NEAR(glm::angle(spinner->tilt), glm::radians(90.0f), 1e-4f);
    EXPECT_FLOAT_EQ(spinner->tint.r, 1.0f);
    // The last two digits of #ff000080 are alpha: 0x80 = 128.
    EXPECT_NEAR(spinner->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(spinner->ramp.Evaluate(0.5f), 5.0f, 1e-4f);
    EXPECT_EQ(spinner->mode, Mode::Fast);
    EXPECT_EQ(spinner->steps, (std::vector<float>{1, 2}));
    // References name objects of the same instance.
    EXPECT_EQ(spinner->wheel.Get(), wheel);
    EXPECT_EQ(spinner->root, &a.GetTransform());
    ASSERT_EQ(spinner->spokes.size(), 2u);
    EXPECT_EQ(spinner->spokes[1].Get(), &wheel->GetTransform());
    // A reference resolved once for the whole template would point into the first instance here.
    EXPECT_EQ(b.GetComponent<Spinner>()->wheel.Get(), b.Find("Body/Wheel"));

    auto* wheelSpinner = wheel->GetComponent<Spinner>();
    ASSERT_NE(wheelSpinner, nullptr);
    // Set through "rpm": 2 * 6 = 12.
    EXPECT_FLOAT_EQ(wheelSpinner->speed, 12.0f);
    EXPECT_EQ(wheelSpinner->wheel.Get(), wheel);
    EXPECT_EQ(wheelSpinner->root, &a.GetTransform());
    EXPECT_FLOAT_EQ(wheelSpinner->speedAtAwake, -1.0f);  // inactive: not awake yet
}

TEST_F(TemplateTest, PlacesInstancesUnderAParentAndAtAWorldPose) {
    auto cart = Load(kCart);
    ASSERT_TRUE(cart) << cart.Error();
    GameObject& holder = Active().CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});

    // Without a pose the template's own position counts as local to the parent: 10 + 1 = 11 on x.
    GameObject& local = cart->Instantiate(holder.GetTransform());
    EXPECT_EQ(local.Parent(), &holder);
    EXPECT_EQ(local.GetTransform().Position(), Vec3(11, 2, 3));

    // The given pose is in world space and replaces the template's position and rotation. With the
    // holder at x = 10 the world x is still 0, and the template's scale is kept.
    GameObject& placed = cart->Instantiate(holder.GetTransform(), {0, 5, 0}, kIdentityRotation);
    EXPECT_EQ(placed.Parent(), &holder);
    EXPECT_EQ(placed.GetTransform().Position(), Vec3(0, 5, 0));
    EXPECT_EQ(placed.GetTransform().LocalScale(), Vec3(2));

    GameObject& root = cart->Instantiate(Active(), {0, 0, 7}, kIdentityRotation);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.GetTransform().Position(), Vec3(0, 0, 7));
}

TEST_F(TemplateTest, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Unknown keys are errors on objects and on components, so a slip such as "sped" cannot pass
    // silently. Layer 32 is the first number past the valid range. References are checked at load
    // against the template's own tree, before anything is instantiated. The first text is cut off,
    // and only the file name in its message is checked.
    const Case cases[] = {
        {R"({"name": "Cart",)", "data/Templates/cart.json: "},
        {R"({"tag": "Prop"})", "data/Templates/cart.json: field 'name': missing"},
        {R"({"name": "Cart", "active": 1})", "field 'active': expected true or false"},
        {R"({"name": "Cart", "components": [{"type": "Spinner", "speed": "fast"}]})",
         "field 'components[0].speed': expected number"},
        {R"({"name": "Cart", "children": [{"name": "A", "components": [{"type": "Spinner"}, {"type": "Nope"}]}]})",
         "field 'children[0].components[1].type': unknown component type \"Nope\""},
        {R"({"name": "Cart", "components": [{"type": "Spinner", "sped": 1}]})",
         "field 'components[0].sped': unknown field of Spinner"},
        {R"({"name": "Cart", "components": [{"speed": 1}]})", "field 'components[0].type': missing"},
        {R"({"name": "Cart", "layer": "Moon"})", "field 'layer': unknown layer \"Moon\""},
        {R"({"name": "Cart", "layer": 32})", "field 'layer': expected whole number from 0 to 31"},
        {R"({"name": "Cart", "colour": "red"})", "field 'colour': unknown field"},
        {R"({"name": "Cart", "components": [{"type": "Spinner", "mode": "Medium"}]})",
         "field 'components[0].mode': expected one of \"Slow\", \"Fast\""},
        {R"({"name": "Cart", "components": [{"type": "Spinner", "wheel": "Body/Wheel"}]})",
         "field 'components[0].wheel': no object \"Body/Wheel\" in the template"},
        {R"({"name": "Cart", "children": [{"name": "Body"}], "components": [{"type": "Spinner", "spokes": ["Body", "Rim"]}]})",
         "field 'components[0].spokes[1]': no object \"Rim\" in the template"},
        {R"({"name": "Cart", "components": [{"type": "Spinner", "ramp": [[1, 0], [0, 1]]}]})",
         "field 'components[0].ramp[1]': key times must not decrease"},
        {R"([1, 2])", "expected object"},
    };
    for (const Case& c : cases) {
        auto loaded = Load(c.text);
        ASSERT_FALSE(loaded) << c.text;
        // A substring is enough, as most cases leave out the file name in front.
        EXPECT_THAT(loaded.Error(), HasSubstr(c.message)) << c.text;
    }
    auto missing = Template::Load(folder.Open(), "Templates/none.json", {registry});
    EXPECT_THAT(missing.Error(), HasSubstr("Templates/none.json"));
}

TEST_F(TemplateTest, CacheReadsEachFileOnceAndRetriesFailures) {
    folder.Write("Templates/cart.json", R"({"name": "Cart", "layer": "Moon"})");
    DataFolder data = folder.Open();
    TemplateCache cache(data, {registry});
    // The unknown layer makes this load fail, and the failure must not be stored, or the corrected
    // file below would never be read.
    EXPECT_FALSE(cache.Get("Templates/cart.json"));
    EXPECT_FALSE(cache.Contains("Templates/cart.json"));

    folder.Write("Templates/cart.json", R"({"name": "Cart"})");
    auto first = cache.Get("Templates/cart.json");
    ASSERT_TRUE(first) << first.Error();
    // Changes the file after a successful load; the cache must go on answering with the first
    // content.
    folder.Write("Templates/cart.json", R"({"name": "Changed"})");
    auto second = cache.Get("Templates/cart.json");
    // Equal addresses show that both results share one loaded template and not two equal copies.
    EXPECT_EQ(&first->Root(), &second->Root());
    EXPECT_EQ(second->Root().name, "Cart");
}

}  // namespace
}  // namespace engine
