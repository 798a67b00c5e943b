// The destination markers of the game's own levels stand where their triggers fire: each marker's
// disc lies inside its trigger's volume, the one its step sends there (the walking character, the
// walker who is handed the car, or the car being driven) standing on the disc's middle or at its
// rim is reported by that volume, and the volume carries a mission that reacts to that one.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/scene_catalog.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/app/scene_names.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/way_marker.h"
#include "game/progress/progress_keys.h"
#include "host/game_types.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace lifesim::test {
namespace {

// Notes the tag of every collider that enters the volume it is put on.
class EntryLog : public Component {
    LIFESIM_COMPONENT(EntryLog)
public:
    std::vector<std::string> tags;
    static void describe(Describe<EntryLog>&) {}

protected:
    void onTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag()); }
};

// The tags each mission's volume reacts to.
const std::map<std::string, std::set<std::string>> kReactsTo = {
    {"Obj_pickerScript", {"HPlayer"}},
    {"Triger_breakfast", {"HPlayer"}},
    {"TrigerToUSecarScript", {"HPlayer"}},
    {"BuyToShowInVillaScripts", {"HPlayer"}},
    {"ScriptTochangeControls", {"Jani"}},
    {"ColourChnageScript", {"player"}},
    {"CarStopScript", {"player"}},
    {"PurchasingTrigersAndAnimations", {"HPlayer", "player"}},
};

BoxCollider* triggerBox(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && box->isTrigger) return box;
    return nullptr;
}

// The volume a marker stands in: the nearest one above it, or for a marker that follows an
// object (the car's door), the one beside what it follows (the car's get-in volume).
BoxCollider* volumeOf(const WayMarker& marker) {
    if (marker.follow) {
        if (GameObject* car = marker.follow->parent())
            for (const auto& child : car->children())
                if (BoxCollider* box = triggerBox(*child)) return box;
        return nullptr;
    }
    for (GameObject* o = marker.gameObject().parent(); o; o = o->parent())
        if (BoxCollider* box = triggerBox(*o)) return box;
    return nullptr;
}

void collect(GameObject& object, std::vector<WayMarker*>& found) {
    if (auto* m = object.getComponent<WayMarker>()) found.push_back(m);
    for (const auto& child : object.children()) collect(*child, found);
}

// Where the point lies in the box, each axis as a fraction of its half-size (inside: at most 1).
Vec3 inBox(const BoxCollider& box, Vec3 point) {
    const Transform& t = box.gameObject().transform();
    Vec3 local = t.rotation().inverse() * (point - t.position()) - box.center;
    Vec3 scale = t.lossyScale();
    return {std::abs(local.x) / (box.size.x * scale.x / 2),
            std::abs(local.y) / (box.size.y * scale.y / 2),
            std::abs(local.z) / (box.size.z * scale.z / 2)};
}

struct WayMarkersData : ::testing::Test {
    std::optional<SceneCatalog> catalog;
    TypeRegistry types;
    MemoryKeyValueStore store;

    void SetUp() override {
        DontDestroyOnLoad::created = false;
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        ASSERT_TRUE(opened) << opened.error();
        catalog = std::move(*opened);
        registerEngineComponents(types);
        registerGameComponents(types);
    }
    void TearDown() override { DontDestroyOnLoad::created = false; }

    std::unique_ptr<World> level(int n) {
        store.setInt(progress_keys::Level, n);
        store.setInt(progress_keys::LevelUnlock, n);
        auto world = std::make_unique<World>(*catalog, types, store);
        EXPECT_EQ(loadAssetFile(catalog->dataDir(), world->assets()), std::vector<std::string>{});
        Status loaded = world->loadSceneNow(std::string(scenes::GamePlay));
        EXPECT_TRUE(loaded) << loaded.error();
        for (int i = 0; i < 6; ++i) world->step();
        return world;
    }
};

TEST_F(WayMarkersData, EveryMarkerStandsWhereItsTriggerFiresForWhatItsStepSendsThere) {
    int markers = 0;
    for (int n = 1; n <= 10; ++n) {
        auto world = level(n);
        GameObject* root = world->findObject("Level" + std::to_string(n));
        ASSERT_TRUE(root);
        std::vector<WayMarker*> found;
        collect(*root, found);
        EXPECT_FALSE(found.empty()) << "level " << n << " shows no way";
        GameManager* manager = GameManager::_instance;
        ASSERT_TRUE(manager);
        GameObject* walker = manager->PlayerObj.get();
        GameObject* car = world->findObject("Cars/Car0");
        ASSERT_TRUE(walker && car);

        for (WayMarker* marker : found) {
            const std::string path = marker->gameObject().path();
            SCOPED_TRACE(path);
            ++markers;
            // The step is reached: what leads to it has switched its volume on.
            for (GameObject* o = &marker->gameObject(); o != root; o = o->parent())
                o->setActive(true);
            world->step();
            BoxCollider* volume = volumeOf(*marker);
            ASSERT_TRUE(volume) << "stands in no trigger volume";

            const std::string tag = marker->reachedBy.empty() ? "HPlayer" : marker->reachedBy;
            bool reacts = false;
            for (const auto& c : volume->gameObject().components())
                if (auto it = kReactsTo.find(std::string(c->typeInfo().name));
                    it != kReactsTo.end() && it->second.count(tag))
                    reacts = true;
            EXPECT_TRUE(reacts) << volume->gameObject().path() << " has no mission for " << tag;
            if (marker->reachedBy.empty()) {
                bool byCarToo = false;
                for (const auto& c : volume->gameObject().components())
                    if (auto it = kReactsTo.find(std::string(c->typeInfo().name));
                        it != kReactsTo.end() && it->second.count("player"))
                        byCarToo = true;
                EXPECT_TRUE(byCarToo) << "shown either way, but the car does nothing there";
            }

            GameObject* disc = marker->gameObject().transform().find("Disc")
                                   ? &marker->gameObject().transform().find("Disc")->gameObject()
                                   : nullptr;
            ASSERT_TRUE(disc) << "has no disc";
            const Vec3 centre = disc->transform().position();
            const float radius = disc->transform().lossyScale().x / 2;

            // Only the volume's report counts here: its missions are kept out of it.
            std::vector<Component*> missions;
            for (const auto& c : volume->gameObject().components())
                if (c.get() != volume && c->enabled()) missions.push_back(c.get());
            for (Component* c : missions) c->setEnabled(false);
            auto& log = volume->gameObject().addComponent<EntryLog>();

            GameObject* body = tag == "player" ? car : walker;
            if (tag == "player") {
                manager->CarNumInt = 0;
                manager->ActionFunction();
            }
            ASSERT_TRUE(body->activeInHierarchy()) << body->path();
            const Vec3 away{0, 0, -150};
            for (int point = 0; point <= 8; ++point) {
                float a = float(point) * 0.785398f;
                Vec3 at = point == 0
                              ? centre
                              : centre + Vec3{std::cos(a), 0, std::sin(a)} * (radius - 0.02f);
                SCOPED_TRACE("at " + std::to_string(at.x) + ", " + std::to_string(at.z));
                Vec3 inside = inBox(*volume, at);
                EXPECT_LE(std::max(inside.x, inside.z), 1.f)
                    << "the disc reaches out of the volume";
                EXPECT_LE(inside.y, 1.f) << "the disc is above or below the volume";

                log.tags.clear();
                body->transform().setPosition({at.x, centre.y, at.z});
                for (int i = 0; i < 3; ++i) world->step();
                EXPECT_EQ(std::count(log.tags.begin(), log.tags.end(), tag), 1)
                    << body->path() << " standing there is not reported";
                body->transform().setPosition(away);
                for (int i = 0; i < 3; ++i) world->step();
            }
            for (Component* c : missions) c->setEnabled(true);
            log.setEnabled(false);
            if (tag == "player") manager->RemoveFromCarFunction();
        }
        world->shutdown();
    }
    EXPECT_GE(markers, 14);
}

// The arrow over a car shows only over the car the level's step needs, on foot: over the family
// car where the player has to walk to it and get in (levels 3 and 10), over neither car anywhere
// else, and over neither once he drives it.
TEST_F(WayMarkersData, OnlyTheCarAStepNeedsShowsItsArrow) {
    auto arrows = [](World& world) {
        std::string on;
        for (const char* car : {"Car0", "Car1"}) {
            GameObject* pointer = world.findObject(std::string("Cars/") + car + "/Marker/Pointer");
            EXPECT_TRUE(pointer) << car << " has no arrow";
            if (pointer && pointer->activeInHierarchy())
                on += on.empty() ? car : std::string(" ") + car;
        }
        return on;
    };
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto world = level(n);
        if (GameObject* close = world->findObject("Canvas/BriefingPanel/CloseButton"))
            (void)close->getComponent<Button>()->press();
        for (int i = 0; i < 30; ++i) world->step();
        EXPECT_EQ(arrows(*world), n == 3 || n == 10 ? "Car0" : "");
        if (n == 3) {
            GameManager::_instance->CarNumInt = 0;
            GameManager::_instance->ActionFunction();
            world->step();
            EXPECT_EQ(arrows(*world), "") << "at the wheel";
        }
        world->shutdown();
    }
}

} // namespace
} // namespace lifesim::test
