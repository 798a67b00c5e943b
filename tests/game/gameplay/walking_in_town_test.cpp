// The walking character and its camera on the game's own gameplay scene, driven with the walking
// axes as the window writes them from held keys: he turns to face the way a key sends him within
// a fraction of a second, and walks that way at his pace; the bed, the kitchen table and the
// wardrobe stop him; and wherever he walks in the levels the walking camera sees his head, with
// no wall reaching into its near plane.
#include "engine/asset_file.h"
#include "engine/memory_key_value_store.h"
#include "engine/physics/physics_world.h"
#include "engine/scene_catalog.h"
#include "engine/view_camera.h"
#include "engine/world.h"
#include "game/app/dont_destroy_on_load.h"
#include "game/progress/progress_keys.h"
#include "host/game_types.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/free_look_camera.h"
#include "platform/mesh_renderer.h"
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lifesim::test {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979323846f;

struct Keys {
    float x, y; // moveX, moveY as the window writes them for W A S D
    const char* name;
};
constexpr Keys W{0, 1, "W"}, A{-1, 0, "A"}, S{0, -1, "S"}, D{1, 0, "D"};

Vec3 flat(Vec3 v) {
    v.y = 0;
    float l = v.length();
    return l > 1e-6f ? v * (1 / l) : Vec3{};
}

// The gameplay scene at one level, its briefing closed, the player's input in hand.
class Town {
public:
    explicit Town(int level) {
        DontDestroyOnLoad::created = false;
        Result<SceneCatalog> opened = SceneCatalog::open(LIFESIM_GAME_DATA_DIR);
        if (!opened) throw std::runtime_error(opened.error());
        catalog_ = std::make_unique<SceneCatalog>(std::move(*opened));
        registerEngineComponents(types_);
        registerGameComponents(types_);
        store_.setInt(progress_keys::Level, level);
        store_.setInt(progress_keys::LevelUnlock, level);
        world_ = std::make_unique<World>(*catalog_, types_, store_);
        EXPECT_EQ(loadAssetFile(catalog_->dataDir(), world_->assets()), std::vector<std::string>{});
        Status loaded = world_->loadSceneNow("GamePlay");
        EXPECT_TRUE(loaded) << loaded.error();
        run(0.1);
        if (GameObject* close = world_->findObject("Canvas/BriefingPanel/CloseButton"))
            (void)close->getComponent<Button>()->press();
        run(0.5);
    }
    ~Town() {
        world_->shutdown();
        DontDestroyOnLoad::created = false;
    }

    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world_->step();
    }
    CharacterController& walker() {
        CharacterController* c = world_->findObjectOfType<CharacterController>();
        if (!c) throw std::runtime_error("no walking character is active");
        return *c;
    }
    Vec3 at() { return walker().transform().position(); }
    // Where the view the player sees looks, and its right, on the ground.
    Vec3 viewForward() {
        Camera* view = viewCamera(*world_);
        return view ? flat(view->transform().forward()) : Vec3{0, 0, 1};
    }
    Vec3 viewRight() {
        Vec3 f = viewForward();
        return {f.z, 0, -f.x};
    }
    void hold(Keys k) {
        world_->inputActions().moveX = k.x;
        world_->inputActions().moveY = k.y;
    }
    void release() { hold({0, 0, ""}); }
    // Walks towards `goal` for `seconds`, steering as a stick would from the view.
    void walkTowards(Vec3 goal, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            Vec3 way = flat(goal - at());
            world_->inputActions().moveX = Vec3::dot(way, viewRight());
            world_->inputActions().moveY = Vec3::dot(way, viewForward());
            world_->step();
        }
        release();
    }
    void place(Vec3 where, float yaw) {
        Transform& t = walker().transform();
        t.setPosition(where);
        t.setRotation(Quat::euler({0, yaw, 0}));
    }
    World& world() { return *world_; }
    GameObject& object(const std::string& path) {
        GameObject* o = world_->findObject(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

private:
    std::unique_ptr<SceneCatalog> catalog_;
    TypeRegistry types_;
    MemoryKeyValueStore store_;
    std::unique_ptr<World> world_;
};

// A key held after another one sent him the opposite way: within 0.3 s he faces where the new
// key sends him, walks that way, and his face (the eyes) is on that side, not towards where he
// came from.
TEST(WalkingInTown, HeFacesTheWayAKeySendsHimWithinAFractionOfASecond) {
    struct Case {
        Keys first, then;
    };
    const Case cases[] = {{S, W}, {W, S}, {A, D}, {D, A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first.name) + " then " + c.then.name);
        Town town(3);
        town.hold(c.first);
        town.run(1);
        town.hold(c.then);
        town.run(0.3);
        Vec3 wanted = flat(town.viewRight() * c.then.x + town.viewForward() * c.then.y);
        Transform& body = town.walker().transform();
        EXPECT_GT(Vec3::dot(flat(body.forward()), wanted), std::cos(10 / kDegrees));
        Vec3 before = town.at();
        town.run(0.1);
        EXPECT_GT(Vec3::dot(town.at() - before, wanted), 0.08f * town.walker().walkSpeed * 0.9f);
        Vec3 eyes = town.object(body.gameObject().path() + "/Model/Body/Hips/Spine/Neck/EyeL")
                        .transform()
                        .position();
        EXPECT_GT(Vec3::dot(flat(eyes - body.position()), wanted), 0.05f);
    }
}

// He crosses the town at a run, and says how fast he goes for the clips that keep his pace.
TEST(WalkingInTown, HeRunsAtHisPaceAndSaysHowFast) {
    Town town(3);
    town.hold(W);
    town.run(1);
    CharacterController& walker = town.walker();
    EXPECT_GE(walker.walkSpeed, 4.0f);
    EXPECT_NEAR(walker.speed(), walker.walkSpeed, 0.05f);
    Vec3 before = town.at();
    town.run(1);
    EXPECT_NEAR(Vec3::distance(town.at(), before), walker.walkSpeed, 0.1f);
    town.release();
    town.run(0.1);
    EXPECT_EQ(walker.speed(), 0);
}

// Walked straight at the furniture of the villa, a tree or a lamp post, he stops at its edge and
// stays on the floor: no climbing onto the bed, no walking into the kitchen table, the wardrobe,
// a trunk or a post.
TEST(WalkingInTown, TheBedTheKitchenTableAndTheWardrobeStopHim) {
    struct Case {
        const char* what;
        Vec3 from, centre, half; // where he starts; the piece's footprint (half sizes in x, z)
        bool round = false;      // a post or a trunk: half.x is its radius
    };
    const Case cases[] = {
        {"the bed from its foot", {-8, 0.1f, 23}, {-8, 0, 27}, {1.2f, 0, 2}},
        {"the bed from its side", {-4.5f, 0.1f, 26.5f}, {-8, 0, 27}, {1.2f, 0, 2}},
        {"the kitchen table from the road", {-6.5f, 0.1f, 11}, {-6.5f, 0, 13.5f}, {1.3f, 0, 0.8f}},
        {"the kitchen table from the rooms", {-6, 0.1f, 16}, {-6.5f, 0, 13.5f}, {1.3f, 0, 0.8f}},
        {"the wardrobe", {6, 0.1f, 25}, {6, 0, 29.2f}, {1.6f, 0, 0.5f}},
        {"a tree's trunk", {-8, 0, -17}, {-8, 0, -14}, {0.17f, 0, 0}, true},
        {"a pine's trunk", {18, 0, -9}, {16, 0, -12}, {0.17f, 0, 0}, true},
        {"a lamp post", {30, 0, -9}, {30, 0, -6.2f}, {0.07f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Town town(2);
        town.place(c.from, 0);
        town.run(0.2);
        town.walkTowards(c.centre, 3);
        Vec3 at = town.at();
        const float radius = town.walker().radius;
        bool inside =
            c.round ? std::hypot(at.x - c.centre.x, at.z - c.centre.z) < c.half.x + radius - 0.05f
                    : std::fabs(at.x - c.centre.x) < c.half.x + radius - 0.05f &&
                          std::fabs(at.z - c.centre.z) < c.half.z + radius - 0.05f;
        EXPECT_FALSE(inside) << "he stands at " << at.x << ", " << at.z;
        EXPECT_LT(at.y, 0.3f) << "he climbed onto it";
    }
}

// The solid piece drawn (a wall, a roof, a tree's crown, his own body) that the point lies
// inside, or null; see-through pieces and the way markers do not count. Every primitive fills
// the unit cube of its object; the round ones are taken as the ellipsoid inside it.
const GameObject* drawnAround(const GameObject& object, Vec3 point) {
    if (!object.activeInHierarchy() || object.name() == "Marker") return nullptr;
    const MeshRenderer* mesh = object.getComponent<MeshRenderer>();
    if (mesh && mesh->color.a >= 1) {
        const Transform& t = object.transform();
        Vec3 scale = t.lossyScale();
        Vec3 local = t.rotation().inverse() * (point - t.position());
        if (std::fabs(scale.x) > 1e-6f && std::fabs(scale.y) > 1e-6f &&
            std::fabs(scale.z) > 1e-6f) {
            local = {local.x / scale.x, local.y / scale.y, local.z / scale.z};
            bool round = mesh->mesh == "sphere" || mesh->mesh == "capsule";
            bool inside = round ? local.length() < 0.5f
                                : std::fabs(local.x) < 0.5f && std::fabs(local.y) < 0.5f &&
                                      std::fabs(local.z) < 0.5f;
            if (inside) return &object;
        }
    }
    for (const auto& child : object.children())
        if (const GameObject* found = drawnAround(*child, point)) return found;
    return nullptr;
}

// What is wrong with the walking camera's view of him now, or nothing: his head hidden by a
// collider, a collider in the ball round the camera that holds its near plane, or the camera so
// near his head that his shirt fills the screen (`roomy`: how near it may come).
std::string cameraFault(Town& town, float roomy) {
    Vec3 camera = town.object("CameraRig/Camera").transform().position();
    Vec3 head = town.at() + Vec3{0, 1.5f, 0};
    PhysicsWorld& physics = town.world().physics();
    RayHit hit;
    Collider* wall = nullptr;
    auto name = [](Collider* c) { return c ? c->gameObject().path() : std::string("?"); };
    std::string where = "camera at " + std::to_string(camera.x) + ", " + std::to_string(camera.y) +
                        ", " + std::to_string(camera.z);
    if (physics.raycast(camera, head, hit))
        return where + " does not see his head past " + name(hit.collider);
    if (physics.overlapsBall(camera, 0.15f, RayTargets::Solids, &wall))
        return where + " has " + name(wall) + " in its near plane";
    if (Vec3::distance(camera, head) < roomy) return where + " is up against his head";
    for (const auto& root : town.world().sceneRoots())
        if (const GameObject* piece = drawnAround(*root, camera))
            return where + " is inside " + piece->path();
    return {};
}

// Wherever he walks, the walking camera sees his head along a clear line, and no collider comes
// into a ball round the camera that holds its near plane.
TEST(WalkingInTown, TheWalkingCameraSeesHimFromClearAirWhereverHeWalks) {
    struct Case {
        int level;
        std::vector<Vec3> spots; // besides the level's start
    };
    const Case cases[] = {
        {1, {{-6, 0.1f, 23.5f}, {-10, 0.1f, 21}, {-3, 0.1f, 28}, {0, 0.1f, 12}, {0, 0, 8.6f}}},
        {3, {{21, 0, 19}, {26, 0, 16}, {24, 0, 11}, {31, 0, 25}}},
        {5, {{6, 0.1f, 13}, {10, 0.1f, 15}, {3, 0.1f, 22}, {-10, 0.1f, 12}}},
        {8, {{45, 0, 15}, {57, 0, 15}, {51, 0, 4}, {60, 0, 18}}},
    };
    const Keys keys[] = {W, D, S, A};
    for (const Case& c : cases) {
        Town town(c.level);
        std::vector<Vec3> spots = c.spots;
        spots.insert(spots.begin(), town.at());
        for (size_t i = 0; i < spots.size(); ++i) {
            for (int turn = 0; turn < 4; ++turn) {
                town.place(spots[i], 90.0f * float(turn));
                town.run(0.3);
                for (Keys k : keys) {
                    town.hold(k);
                    for (int frame = 0; frame < 30; ++frame) {
                        town.run(1.0 / 60);
                        if (std::string fault = cameraFault(town, 0); !fault.empty()) {
                            ADD_FAILURE() << "level " << c.level << ", spot " << i << ", facing "
                                          << 90 * turn << ", key " << k.name << ": " << fault;
                            break;
                        }
                    }
                }
                town.release();
            }
        }
    }
}

// Walked backwards into a wall (towards the camera, which stays where it is), the camera does
// not end up in his face or inside his shirt, on the way there nor once he stands against it: it
// rises to look down at him, or swings round to where there is room.
TEST(WalkingInTown, BackedIntoAWallTheCameraFindsRoomToSeeHim) {
    struct Case {
        const char* what;
        int level;
        Vec3 from;
        float yaw;
    };
    const Case cases[] = {
        {"the bedroom's back wall", 2, {-5, 0.1f, 25}, 180},
        {"the dressing room's wall", 4, {8, 0.1f, 22}, 270},
        {"the villa's side wall", 3, {14, 0, 20}, 90},
        {"the bedroom's back wall from where the day starts", 1, {-6, 0.1f, 23.5f}, 180},
        {"the kitchen's counter", 2, {-8.5f, 0.1f, 15.5f}, 90},
        {"the ring shop's counter", 8, {57, 0, 17}, 180},
        {"the restaurant's back wall", 10, {-62, 0, 21}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Town town(c.level);
        town.place(c.from, c.yaw);
        town.run(0.5);
        town.hold(S);
        std::string fault;
        for (int frame = 0; frame < 240 && fault.empty(); ++frame) {
            town.run(1.0 / 60);
            fault = cameraFault(town, 1.4f);
        }
        EXPECT_EQ(fault, "") << "while he backs into it";
        town.release();
        town.run(1);
        EXPECT_EQ(cameraFault(town, 1.4f), "");
    }
}

} // namespace
} // namespace lifesim::test
