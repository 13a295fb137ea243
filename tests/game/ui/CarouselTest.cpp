/*
 * Checks the sliding card strips on the track and cup pages, and the hint and record lines a track
 * card shows. The track tests share a fixture that makes a page with a strip object in a bare
 * runtime, loads the card template from the data folder and opens a MapCarousel on three tracks.
 * The tests then report selection changes, tick frames by hand and read which card is centred and
 * where the strip stands. Cards are addressed by keys that run past both ends of the item list, so
 * a slide can head for a copy and end on the card whose key is the item's index. The cup test
 * wires up a CupCarousel by itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScreensRig.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiText.h"
#include "game/content/CampaignConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/services/PlayerUnlocks.h"
#include "game/ui/screens/CampaignArt.h"
#include "game/ui/screens/CarouselKeys.h"
#include "game/ui/screens/CupCarousel.h"
#include "game/ui/screens/MapArt.h"
#include "game/ui/screens/MapCarousel.h"

namespace game {
namespace {

using testing::ScreensRig;

class FakeUnlocks final : public PlayerUnlocks {
  public:
    // Keyed as the card asks for them: the record of the track "map_a" is looked up as
    // "rec_map_a".
    std::map<std::string, float> records;
    bool HasUnlockKey(const std::string&) const override { return false; }
    // A key without an entry gives -1, which no real time can be, so a track nobody has finished
    // leaves the record line empty.
    float GetMapTimeRecord(const std::string& key) const override {
        auto it = records.find(key);
        return it != records.end() ? it->second : -1.0f;
    }
};

// The id is both the name and the translation id, so the texts expected below contain the bare id.
// Track("map_b", "map_a", 125.0f) is a track that opens with a time under 125 seconds on map_a;
// the defaults name no opening track.
std::shared_ptr<MapDataConfig> Track(const std::string& id, const std::string& opener = {}, float time = 0) {
    auto map = std::make_shared<MapDataConfig>();
    map->mapName = id;
    map->mapTranslationId = id;
    map->unlockData = {opener, time};
    return map;
}

// The member order matters: page and strip are references into the runtime's active scene, so the
// runtime has to be built first. The items hold the shared pointers whose addresses the tests pass
// to the carousel and compare.
struct CarouselFixture {
    engine::Runtime runtime;
    engine::GameObject& page = runtime.Scenes().ActiveScene().CreateObject("Maps");
    engine::GameObject& strip = page.CreateChild("Strip");
    MapCarousel* carousel = page.AddComponent<MapCarousel>();
    MapCarousel::Items items = {Track("a"), Track("b"), Track("c")};

    CarouselFixture() {
        std::string error;
        EXPECT_TRUE(PrepareUiRuntime(ScreensRig::Data(), error)) << error;
        carousel->mapArtPrefab = *engine::Template::Load(ScreensRig::Data(), "UI/MapCard.json");
        carousel->mapArtsParent = &strip.GetTransform();
        // A quarter of a second is 15 frames of 1/60, so a slide is still under way after 8 frames
        // and over after 18.
        carousel->mapScrollReachTime = 0.25f;
        // The template, the parent and this setup are in place before Open, which makes the cards.
        // The empty audience means the cards need no unlock data.
        carousel->cardSetup = [](MapArt& art, const MapDataConfig& data) { art.Setup(data, {}); };
        carousel->Open(items, 0);
    }
    // Compares addresses, not names, so a card counts as showing an item when it holds the very
    // same config. The key must belong to an existing card, as the result of Card is used
    // unchecked.
    int ItemOf(int key) const {
        const MapDataConfig* data = carousel->Card(key)->Data();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == data) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
    }
};

// Three items get two copies on each side, 3 + 2 * 2 = 7 cards with the keys -2 to 4. Keys wrap
// round the item list: -1 shows item 2 and 3 shows item 0.
TEST(Carousel, ThreeTracksMakeSevenCardsThatRepeatTheEnds) {
    CarouselFixture f;
    EXPECT_EQ(f.carousel->CardCount(), 7);
    std::vector<int> shown;
    for (int key = -2; key <= 4; ++key) {
        shown.push_back(f.ItemOf(key));
        EXPECT_EQ(CarouselKeys::ItemForKey(key, 3), shown.back());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_TRUE(f.carousel->Card(0)->IsFocused());
    // The strip moves, not the cards: it takes the negated position of the centred card, which
    // brings that card to the strip parent's origin.
    EXPECT_EQ(f.strip.GetTransform().LocalPosition(), -f.carousel->Card(0)->GetTransform().LocalPosition());
}

TEST(Carousel, StepsSlideToTheNearestCopyAndSettleOnThePrimaryCard) {
    CarouselFixture f;
    // The strip position that would centre key -1, taken before the slide starts so that the
    // halfway check has a bound to compare with.
    const engine::Vec3 keyMinusOne = -f.carousel->Card(-1)->GetTransform().LocalPosition();
    // Left from track 0: slide to key -1 (showing track 2), then settle on key 2.
    f.carousel->OnSelectionChanged(f.items[2].get(), 2, -1);
    EXPECT_TRUE(f.carousel->ScrollBusy());
    f.Frames(8);
    EXPECT_TRUE(f.carousel->ScrollBusy());
    EXPECT_GT(f.strip.GetTransform().LocalPosition().x, 0.0f);  // moving right, towards key -1
    EXPECT_LT(f.strip.GetTransform().LocalPosition().x, keyMinusOne.x);
    f.Frames(10);
    // 18 frames are 0.3 seconds, past the reach time. The strip has by now jumped from key -1 to
    // key 2; both cards show track 2, so the player sees no change.
    EXPECT_FALSE(f.carousel->ScrollBusy());
    EXPECT_EQ(f.carousel->CentredKey(), 2);
    EXPECT_TRUE(f.carousel->Card(2)->IsFocused());
    EXPECT_FALSE(f.carousel->Card(-1)->IsFocused());
    EXPECT_EQ(f.strip.GetTransform().LocalPosition(), -f.carousel->Card(2)->GetTransform().LocalPosition());

    // Right from the last track: slide to key 3 (a copy of track 0), settle on key 0.
    f.carousel->OnSelectionChanged(f.items[0].get(), 0, 1);
    f.Frames(20);
    EXPECT_EQ(f.carousel->CentredKey(), 0);
    // Without a direction the strip jumps at once.
    f.carousel->OnSelectionChanged(f.items[1].get(), 1, 0);
    EXPECT_FALSE(f.carousel->ScrollBusy());
    EXPECT_EQ(f.carousel->CentredKey(), 1);

    f.carousel->Close();
    // The children are counted after one tick, so Close is not required to have emptied the strip
    // the moment it returns.
    f.Frames(1);
    EXPECT_EQ(f.carousel->CardCount(), 0);
    EXPECT_EQ(f.strip.GetTransform().ChildCount(), 0u);
    f.carousel->OnSelectionChanged(f.items[2].get(), 2, 1);  // closed: ignored
    EXPECT_FALSE(f.carousel->ScrollBusy());
}

TEST(MapArt, LockedTracksHintWhatOpensThemAndSlowRecordsShowRed) {
    CarouselFixture f;
    SelectableMapsConfig maps;
    maps.maps = {Track("map_a"), Track("map_b", "map_a", 125.0f)};
    FakeUnlocks slow;
    slow.records = {{"rec_map_a", 130.0f}};
    // The map list is part of the audience because the colour of map_a's record depends on another
    // track: map_b's unlock data names the time to beat.
    MapArt::Audience audience{{&slow}, &maps};

    MapArt& art = *f.carousel->Card(0);
    art.Setup(*maps.maps[1], audience);  // nobody beat 2:05 on map_a
    EXPECT_EQ(art.HintLine(), "Finish \n<color=yellow>map_a</color>\n under 2:05.00");
    EXPECT_TRUE(art.RecordLine().empty());

    // The same card is set up again with another track, so the lines of the previous setup must be
    // replaced, not added to.
    art.Setup(*maps.maps[0], audience);  // 2:10 is too slow to open map_b
    EXPECT_EQ(art.RecordLine(), "<color=red>Record: 2:10.00</color>");
    FakeUnlocks fast;
    fast.records = {{"rec_map_a", 121.5f}};
    // The slow player stays in the list. The better time counts: 121.5 seconds is under 125, so
    // the line turns green although 130 is still there.
    audience.players.push_back(&fast);
    art.Setup(*maps.maps[0], audience);
    EXPECT_EQ(art.RecordLine(), "<color=green>Record: 2:01.50</color>");
    EXPECT_TRUE(art.HintLine().empty());
}

TEST(CupCarousel, CupCardsShowTheCupInItsColourAndTheCentredCupsStages) {
    engine::Runtime runtime;
    std::string error;
    ASSERT_TRUE(PrepareUiRuntime(ScreensRig::Data(), error)) << error;
    engine::GameObject& page = runtime.Scenes().ActiveScene().CreateObject("Cups");
    engine::GameObject& strip = page.CreateChild("Strip");
    auto* stages = page.CreateChild("Stages").AddComponent<engine::UiText>();
    auto* carousel = page.AddComponent<CupCarousel>();
    carousel->mapArtPrefab = *engine::Template::Load(ScreensRig::Data(), "UI/MapCard.json");
    carousel->mapArtsParent = &strip.GetTransform();
    carousel->stagesText = stages;
    SelectableMapsConfig tracks;
    tracks.maps = {Track("Pine"), Track("Gully")};
    // Owns the configs for the whole test, while the carousel is handed the raw pointers in cups.
    std::vector<std::shared_ptr<CampaignConfig>> owned;
    std::vector<const CampaignConfig*> cups;
    for (const char* name : {"Powder", "Night", "Storm"}) {
        auto cup = std::make_shared<CampaignConfig>();
        cup->campaignName = name;
        cup->campaignColor = engine::Color{1.0f, 0.5f, 0.0f, 1.0f};
        // The size is read before the cup is added, so the three cups get 3, 4 and 5 stages and
        // each stages text can be told apart.
        cup->stages = 3 + static_cast<int>(cups.size());
        cup->maps = tracks.maps;
        owned.push_back(cup);
        cups.push_back(cup.get());
    }
    carousel->Open(cups, 1);
    EXPECT_EQ(carousel->CardCount(), 7);
    // Card returns the base type; the cast proves that the cup carousel made cup cards from the
    // shared template.
    auto* centred = dynamic_cast<CampaignArt*>(carousel->Card(1));
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->CampaignData(), cups[1]);
    EXPECT_TRUE(centred->IsFocused());
    EXPECT_TRUE(centred->RecordLine().empty());
    EXPECT_TRUE(centred->HintLine().empty());
    EXPECT_EQ(stages->Text(), "4 stages: Pine \u00B7 Gully");
    auto* name = centred->GetGameObject().GetComponentInChildren<engine::UiText>();
    ASSERT_NE(name, nullptr);
    // The colour is written as hex bytes: 1.0 becomes FF, 0.5 becomes 80 (127.5 rounded up to 128)
    // and 0 becomes 00.
    EXPECT_EQ(name->Text(), "<color=#FF8000>Night</color>");
    carousel->OnSelectionChanged(cups[2], 2, 1);
    EXPECT_TRUE(carousel->ScrollBusy());
    // The stages text already belongs to the new cup while the strip is still sliding towards it.
    EXPECT_EQ(stages->Text(), "5 stages: Pine \u00B7 Gully");
}

}  // namespace
}  // namespace game
