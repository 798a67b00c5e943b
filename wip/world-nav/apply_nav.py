import shutil, os
here=os.path.dirname(os.path.abspath(__file__))+'/'
root=os.path.abspath(here+'../..')+'/'
def edit(path, pairs):
    s=open(root+path).read()
    for a,b in pairs:
        if a not in s: raise SystemExit("missing in %s: %s" % (path, a[:80]))
        s=s.replace(a,b,1)
    open(root+path,'w').write(s)
os.makedirs(root+'src/engine/nav', exist_ok=True)
for f in ['nav_mesh.h','nav_mesh.cpp','nav_world.h','nav_world.cpp']:
    shutil.copy(here+'src/'+f, root+'src/engine/nav/'+f)
shutil.copy(here+'src/nav_mesh_agent.h', root+'src/platform/nav/nav_mesh_agent.h')
shutil.copy(here+'src/nav_mesh_agent.cpp', root+'src/engine/nav/nav_mesh_agent.cpp')
shutil.copy(here+'src/script_world.h', root+'src/host/script_world.h')
shutil.copy(here+'src/script_world.cpp', root+'src/host/script_world.cpp')
shutil.copy(here+'src/nav_test.cpp', root+'tests/engine/nav_test.cpp')
shutil.copytree(here+'town', root+'tests/data/town', dirs_exist_ok=True)
edit('src/engine/world.h', [
('#include "engine/physics/physics_world.h"\n', '#include "engine/nav/nav_world.h"\n#include "engine/physics/physics_world.h"\n'),
('    PhysicsSettings physics{};\n', '    PhysicsSettings physics{};\n    // Where navigation meshes are cached between runs; empty: in memory only.\n    std::filesystem::path cacheDir{};\n'),
('    PhysicsWorld& physics() { return *physics_; }\n', '    PhysicsWorld& physics() { return *physics_; }\n    NavWorld& navigation() { return *navigation_; }\n'),
('    std::unique_ptr<PhysicsWorld> physics_;\n', '    std::unique_ptr<PhysicsWorld> physics_;\n    std::unique_ptr<NavWorld> navigation_;\n'),
])
edit('src/engine/world.cpp', [
('''    physics_->setViewSource(''', '''    navigation_ = std::make_unique<NavWorld>(
        *physics_, [this](const std::string& what) { report(TraceEvent::Kind::Error, what); },
        options_.cacheDir);
    physics_->setViewSource('''),
('''    sceneRoots_ = std::move(built.roots);
''', '''    sceneRoots_ = std::move(built.roots);
    navigation_->sceneChanged(name);
'''),
])
edit('src/platform/vehicle/car_controller.h', [
('''    void setCanControl(bool on) { canControl = on; }''','''    void setCanControl(bool on) { canControl = on; }
    // For scene data and scripts: 1 gives the car to the player's input, 0 takes it away.
    void SetCanControl(int on) { canControl = on != 0; }'''),
('''            .field("wheels", &CarController::wheels);''','''            .field("wheels", &CarController::wheels);
        d.op("SetCanControl", &CarController::SetCanControl);'''),
])
edit('src/host/script_commands.cpp', [
('#include "host/script_session.h"\n', '#include "host/script_session.h"\n#include "host/script_world.h"\n'),
('''        {"place", "place PATH at PATH", true, place},''','''        {"place", "place PATH at PATH", true, place},
        {"walk", "walk PATH [within DISTANCE]", true, parseWalkCommand},
        {"drive", "drive PATH [within DISTANCE]", true, parseDriveCommand},
        {"steer", "steer VALUE (-1 to 1)", true, parseSteerCommand},
        {"throttle", "throttle VALUE (-1 to 1)", true, parseThrottleCommand},
        {"brake", "brake on|off", true, parseBrakeCommand},'''),
])
edit('src/host/script_conditions.cpp', [
('#include "host/script_parser.h"\n', '#include "host/script_parser.h"\n#include "host/script_world.h"\n'),
('''        {"quit", "", quit},''','''        {"quit", "", quit},
        {"near", "PATH PATH DISTANCE", parseNearCondition},
        {"driving", "", parseDrivingCondition},
        {"frozen", "PATH", parseFrozenCondition},'''),
])
print("ok")
edit('src/host/host_folders.h', [
('''// A "data" folder holding build.json''','''// Where the game keeps what it can make again (navigation meshes): $XDG_CACHE_HOME/lifesim when
// that variable holds an absolute path, else $HOME/.cache/lifesim; empty when neither can be used
// (nothing is cached then).
std::filesystem::path defaultCacheFolder();

// A "data" folder holding build.json'''),
])
edit('src/host/host_folders.cpp', [
('''std::filesystem::path defaultDataFolder() {''','''std::filesystem::path defaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "lifesim";
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".cache" / "lifesim";
    return {};
}

std::filesystem::path defaultDataFolder() {'''),
])
edit('src/host/headless_host.cpp', [
('''    worldOptions.seed = options.seed;
''','''    worldOptions.seed = options.seed;
    worldOptions.cacheDir = defaultCacheFolder();
'''),
])
s=open(root+'src/host/headless_host.cpp').read()
if '#include "host/host_folders.h"' not in s:
    s=s.replace('#include "host/headless_host.h"\n','#include "host/headless_host.h"\n\n#include "host/host_folders.h"\n',1)
    open(root+'src/host/headless_host.cpp','w').write(s)
with open(root+'tests/CMakeLists.txt','a') as f:
    f.write('''
# The scripts under tests/scripts/town run on the test town (tests/data/town), with a cache folder
# of their own.
file(GLOB TOWN_SCRIPT_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scripts/town/*.script)
foreach(script ${TOWN_SCRIPT_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME script.town.${name}
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/cache
      $<TARGET_FILE:lifesim> --headless --data ${CMAKE_CURRENT_SOURCE_DIR}/data/town
      --save-dir ${CMAKE_CURRENT_BINARY_DIR}/saves/town-${name} --fresh-save --script ${script})
  set_tests_properties(script.town.${name} PROPERTIES TIMEOUT 120)
endforeach()
''')
os.makedirs(root+'tests/scripts/town', exist_ok=True)
open(root+'tests/scripts/town/drive_to_destination.script','w').write('''# The character walks up to car 1, the car is given to the player's input, and it drives with
# the real physics through the pole and the stop volume to the destination.
walk Car1/EnterTrigger within 1
expect near Player/Character Car1/EnterTrigger 1.5
call Car1 CarController.SetCanControl 1
expect driving
drive Destination within 3
expect near Car1 Destination 4
throttle 0
run 1
expect near Car1 Destination 5
''')
print("ok2")
edit('README.md', [
('''place OBJECT at OBJECT           move the first object to the second's world position and rotation
''','''place OBJECT at OBJECT           move the first object to the second's world position and rotation
walk OBJECT [within S]           the walking character walks a navigation-mesh path to the object
drive OBJECT [within S]          the car being driven follows a path to the object and brakes there
steer V / throttle V / brake on|off   raw driving input (-1 to 1), held until changed
'''),
])
s=open(root+'README.md').read()
anchor='expect active PATH true|false\n'
if anchor in s:
    s=s.replace(anchor, anchor+'''expect near A B DIST             the two objects are within DIST of each other
expect driving                   some car obeys the player's input (its CarController has canControl)
expect frozen PATH               the object's Rigidbody is frozen on every axis
''',1)
    open(root+'README.md','w').write(s)
edit('docs/scripting.md', [
('''| `place PATH at PATH` | moves the first object to the second one's world position and rotation |
''','''| `place PATH at PATH` | moves the first object to the second one's world position and rotation |
| `walk PATH [within S]` | the active walking character walks to the object (default within 1 unit, measured on the ground) along a path on the scene's navigation mesh, steered as a player would: the script gives `moveX`/`moveY` input relative to the view, the character controller and the physics do the rest, frame by frame. Fails when there is no character, no mesh or no path, when the character is switched off on the way, or when it comes no nearer for 5 s |
| `drive PATH [within S]` | the car being driven (an active `CarController` with `canControl`) drives to the object (default within 3 units) along a path on the navigation mesh (straight there without one), by throttle, brake and steering input, slowing down to stop there; it ends with the car stopped and the brake held (`brake off` releases it). Fails when no car is driven, when the car stops being driven, or when it comes no nearer for 5 s |
| `steer V`, `throttle V` | sets the driving input: steering -1 (left) to 1 (right), throttle -1 (reverse) to 1 (forward); it holds until changed |
| `brake on\\|off` | holds or releases the brake |
'''),
('''| `quit` | the game has asked to quit |
''','''| `quit` | the game has asked to quit |
| `near A B DIST` | both objects exist and their world positions are at most DIST apart |
| `driving` | some active `CarController` has `canControl` (obeys the player's input) |
| `frozen PATH` | the object's `Rigidbody` is frozen on every axis (`RigidbodyConstraints::FreezeAll`) |
'''),
])
edit('docs/architecture.md', [
('''## Tweens
''','''## Navigation

`World::navigation()` holds the scene's navigation mesh (`src/engine/nav/`, Recast and Detour),
made from the triangles of the static solid colliders the first time something asks after a scene
loads (an agent's update, a `walk` or `drive` command), so the level the scene's first frame
switched on is in it. One mesh serves every agent (agent radius 0.4, height 1.8, climb 0.4, slope
45 degrees). A mesh made before for the same triangles and settings is not built again: it comes
from memory, or from `navmesh-SCENE-KEY.bin` in the cache folder (`$XDG_CACHE_HOME/lifesim`, else
`~/.cache/lifesim`), the key being a hash of the geometry and the settings. A cache file that is
not whole or not a mesh is ignored and replaced; files are written to a temporary name and renamed.

`NavMeshAgent` moves its object along the path to its destination at its speed in its update
(scaled time), turning towards where it goes; it plans again when the destination moves more
than 0.1 and stops when the rest of the path is no longer than its stopping distance.

## Tweens
'''),
])
print("ok3")
shutil.copy(here+'src/world_bench.cpp', root+'bench/world_bench.cpp')
with open(root+'bench/CMakeLists.txt','a') as f:
    f.write('target_compile_definitions(lifesim_bench PRIVATE LIFESIM_TOWN_DIR="${CMAKE_SOURCE_DIR}/tests/data/town")\n')
print("ok4")
