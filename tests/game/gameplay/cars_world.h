// A gameplay scene with three drivable cars for the walking, driving and mission tests. Car n
// stands at (10n, 0, 0), without gravity, with its enter trigger (car number n), its marker and
// its exit point at (10n + 3, 0, 2) facing +X. The walking character Walker/Boy ("HPlayer")
// stands at (0, 0, -30), a stranger ("Untagged") and the hand-over object Jani ("Jani") 30 to
// either side of it. Missions place their volumes high above (y 200), 20 apart, so that nothing
// overlaps in the physics world: every trigger event of the tests is delivered by hand. The get-in
// and leave-car buttons are bound as a level binds them: besides the manager's operation they
// switch the walking HUD and the character's root. Missions add their own objects to the scene.
//
// Trigger events are delivered by hand (support/trigger_events.h).
#pragma once

#include "gameplay_world.h"
#include "platform/camera.h"
#include "platform/minimap.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/vehicle/car_controller.h"
#include "support/trigger_events.h"

#include <string>

namespace lifesim::test {

inline std::string carJson(int n) {
    const std::string id = std::to_string(n);
    const std::string x = std::to_string(10 * n);
    return R"({"name": "Car)" + id + R"(", "tag": "player", "position": [)" + x + R"(, 0, 0],
     "components": [{"type": "Rigidbody", "mass": 1200, "useGravity": false},
                    {"type": "CarController"},
                    {"type": "BoxCollider", "size": [2, 1.5, 4]},
                    {"type": "MeshRenderer", "mesh": "roundedBox"}],
     "children": [
       {"name": "Trigger", "components": [{"type": "BoxCollider", "isTrigger": true,
                                            "size": [5, 2, 7]},
          {"type": "TrigerToUSecarScript", "a": )" +
           id + R"(, "CameraRcc": "CarCam", "RccCanVAS": "Canvas/Car",
           "MiniMapCamera": "MiniMap", "ParticlObj": "Car)" +
           id + R"(/Marker"}]},
       {"name": "Marker"},
       {"name": "Exit", "position": [3, 0, 2], "rotation": [0, 90, 0]}]})";
}

// `extraObjects`: more top-level objects, each followed by a comma.
inline std::string carsScene(const std::string& extraObjects = "") {
    return R"({"objects": [)" + extraObjects + R"(
  {"name": "GameManager", "components": [{"type": "GameManager",
     "pnLevelComplete": "Canvas/LevelComplete", "pnGamePlay": "Canvas/GamePlay",
     "nextButton": "Canvas/LevelComplete/Next", "levelManager": "LevelManager",
     "InstText": "Canvas/Instruction/Text", "BlMiniMapObj": "MiniMap", "PlayerObj": "Walker/Boy",
     "RccCars": ["Car0/Trigger", "Car1/Trigger", "Car2/Trigger"],
     "RccCarsForReal": ["Car0", "Car1", "Car2"],
     "RccTranforsChild": ["Car0/Exit", "Car1/Exit", "Car2/Exit"],
     "ActionButtonGameObj": "Canvas/GetIn", "HumanCAm": "HumanCam", "RccCam": "CarCam",
     "HumCanvas": "Canvas/Walk", "RccCanvas": "Canvas/Car", "_RccCanvas": "Canvas/Car/Controls"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "Levels": ["L1", "L2", "L3"]}]},
  {"name": "L1", "active": false}, {"name": "L2", "active": false}, {"name": "L3", "active": false},
  {"name": "MiniMap", "components": [{"type": "Minimap"}]},
  {"name": "Walker", "position": [0, 0, -30], "components": [{"type": "ObjectSwitch"}],
   "children": [
    {"name": "Boy", "tag": "HPlayer",
     "components": [{"type": "CapsuleCollider"}, {"type": "CharacterController"}]}]},
  {"name": "Stranger", "position": [-30, 0, -30], "components": [{"type": "SphereCollider"}]},
  {"name": "Jani", "tag": "Jani", "position": [30, 0, -30],
   "components": [{"type": "SphereCollider"}]},
  )" + carJson(0) +
           ",\n" + carJson(1) + ",\n" + carJson(2) + R"(,
  {"name": "HumanCam", "components": [{"type": "Camera"}, {"type": "ObjectSwitch"}]},
  {"name": "CarCam", "active": false, "components": [{"type": "Camera", "depth": 1},
                                                     {"type": "CarCamera"}]},
  {"name": "Canvas", "children": [
    {"name": "Walk", "components": [{"type": "ObjectSwitch"}]},
    {"name": "GetIn", "active": false, "components": [{"type": "ObjectSwitch"},
       {"type": "Button", "onClick": [
         {"target": "GameManager", "component": "GameManager",
          "operation": "ActionButtonToStrtCar"},
         {"target": "Canvas/Walk", "component": "ObjectSwitch", "operation": "SetActive",
          "argument": 0},
         {"target": "Canvas/GetIn", "component": "ObjectSwitch", "operation": "SetActive",
          "argument": 0}]}]},
    {"name": "Car", "active": false, "children": [
      {"name": "Controls", "components": [{"type": "CanvasGroup"}]},
      {"name": "Leave", "components": [{"type": "Button", "onClick": [
         {"target": "GameManager", "component": "GameManager",
          "operation": "RemoveFromCarFunction"},
         {"target": "Walker", "component": "ObjectSwitch", "operation": "SetActive",
          "argument": 1}]}]}]},
    {"name": "GamePlay"},
    {"name": "LevelComplete", "active": false, "children": [{"name": "Next"}]},
    {"name": "Instruction", "active": false,
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
    {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Fader2"}]}
  ]}
]})";
}

struct CarsWorld : GameplayWorld {
    explicit CarsWorld(const std::string& extraObjects = "", std::map<std::string, int> prefs = {})
        : GameplayWorld(carsScene(extraObjects), std::move(prefs)) {
        frames(1); // the first frames of the manager and the loader
    }

    GameManager& manager() { return component<GameManager>("GameManager"); }
    Rigidbody& body(int car) { return component<Rigidbody>("Car" + std::to_string(car)); }
    bool frozen(int car) { return body(car).constraints() == RigidbodyConstraints::FreezeAll; }
    CarController& controller(int car) {
        return component<CarController>("Car" + std::to_string(car));
    }

    void enter(const std::string& volume, const std::string& other) {
        enterVolume(object(volume), object(other));
    }
    void exit(const std::string& volume, const std::string& other) {
        leaveVolume(object(volume), object(other));
    }
    bool press(const std::string& button) { return component<Button>(button).press(); }

    // Walks into car n's trigger and presses the get-in button.
    void getInto(int car) {
        enter("Car" + std::to_string(car) + "/Trigger", "Walker/Boy");
        EXPECT_TRUE(press("Canvas/GetIn"));
    }
};

} // namespace lifesim::test
