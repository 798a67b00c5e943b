"""Pieces the later levels share: the level's set-up, its spawn point, trigger volumes and the HUD
widgets of its own (panels, labels, buttons), in the scene format of docs/architecture.md.

A level module imports it with `from kit import *` after putting its own folder on the path.
"""
from models import box_collider, obj, part, person, WHITE, DARK

# The HUD's colours, as the shared panels use them.
GREEN = [0.3, 0.74, 0.36, 1]
BLUE = [0.24, 0.55, 0.92, 1]
PINK = [0.93, 0.42, 0.62, 1]
GOLD = [0.93, 0.72, 0.25, 1]
CARD = [0.08, 0.07, 0.1, 0.78]
INSTRUCTION = "Canvas/InstructionPanel/InstText"
GET_IN = "Canvas/GamePlayPanel/GetInButton"


def setup(level, controller="Characters/Boy", hidden="Characters/BoySuit", **extra):
    """The level's PlayerSpawnerCar: who walks, which character is hidden, where the camera looks."""
    spawner = {"type": "PlayerSpawnerCar", "HideController": hidden,
               "ControllerToShow": controller, "Groom": "Characters/Groom",
               "FreeLookCam": "CameraRig"}
    spawner.update(extra)
    return obj("Setup", components=[spawner])


def spawn(position, yaw=0):
    """Where the level loader puts the walking character (the loader's playerSpawns entry)."""
    return obj("Spawn", position, (0, yaw, 0))


def volume(name, position, size, components, children=None, yaw=0, active=True):
    """A trigger volume standing on the ground at `position`."""
    w, h, d = size
    return obj(name, position, (0, yaw, 0), active=active,
               components=[box_collider(size, (0, h / 2, 0), trigger=True)] + components,
               children=children)


def marker(name="Marker", color=GOLD):
    """A glowing ring on the ground where a mission volume waits; hidden once it has fired."""
    return obj(name, children=[
        part("Ring", "cylinder", color, (0, 0.03, 0), (2.2, 0.04, 2.2)),
        part("Inner", "cylinder", WHITE, (0, 0.035, 0), (1.5, 0.04, 1.5)),
        part("Arrow", "cylinder", color, (0, 2.6, 0), (0.5, 0.5, 0.5), (180, 0, 0)),
    ])


def camera(name, position, rotation, depth=10, active=False):
    """A fixed view (cut scene, shop, bought item); drawn while it is active."""
    return obj(name, position, rotation, active=active,
               components=[{"type": "Camera", "depth": depth}])


def rect(width, height, anchor="Center", pivot=None, radius=None):
    r = {"type": "UIRect", "width": width, "height": height, "anchor": anchor,
         "pivot": pivot or anchor}
    if radius is not None:
        r["cornerRadius"] = radius
    return r


def text(value, size=40, color=(1, 1, 1, 1), bold=False, alignment=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": list(color)}
    if bold:
        t["bold"] = True
    if alignment:
        t["alignment"] = alignment
    return t


def label(name, value, position, width, height, size=40, anchor="Center", bold=False,
          background=None, active=True, alignment=None):
    comps = []
    if background:
        comps.append({"type": "Image", "color": list(background)})
    comps += [text(value, size, bold=bold, alignment=alignment),
              rect(width, height, anchor, radius=24 if background else None)]
    return obj(name, position, active=active, components=comps)


def button(name, caption, position, calls, color=GREEN, width=420, height=110, anchor="Center",
           key=None, active=True):
    """A HUD button; `calls` are (target, component, operation[, integer]) run in order."""
    on_click = []
    for call in calls:
        c = {"target": call[0], "component": call[1], "operation": call[2]}
        if len(call) > 3:
            c["argument"] = call[3]
        on_click.append(c)
    comps = [{"type": "Image", "color": list(color)}, {"type": "Button", "onClick": on_click},
             rect(width, height, anchor)]
    if key:
        comps.append({"type": "KeyShortcut", "key": key})
    return obj(name, position, active=active, components=comps,
               children=[obj("Label", components=[text(caption, 42, bold=True)])])


def panel(name, position, width, height, children, color=CARD, anchor="Center", active=True):
    return obj(name, position, active=active,
               components=[{"type": "Image", "color": list(color)},
                           rect(width, height, anchor, radius=30)],
               children=children)


def box(name, position=(0, 0, 0), children=None, active=True):
    """A UI container without a look of its own: its children lay out on the screen."""
    return obj(name, position, active=active, children=children)
