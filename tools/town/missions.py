"""Small builders the level modules share: the level root, its spawner, trigger volumes, markers
and HUD pieces, in the scene format of docs/architecture.md."""
from models import obj, part, box_collider

INSTRUCTION = "Canvas/InstructionPanel/InstText"
GAME_MANAGER = "GameManager"


def level_root(number, children):
    return obj("Level%d" % number, active=False, children=children)


def spawner(show="Characters/Boy", hide="Characters/BoySuit", car=None, car_at=None,
            groom=False):
    """The level's PlayerSpawnerCar: who walks, which one is hidden, the car placed at car_at."""
    c = {"type": "PlayerSpawnerCar", "HideController": hide, "ControllerToShow": show,
         "Groom": "Characters/Groom", "FreeLookCam": "CameraRig"}
    if car:
        c.update({"Car": car, "TransformObj": car_at, "IsCar": True})
    if groom:
        c["If_Hide"] = True
    return c


def minimap_follows(character):
    """A ThingsToHide that points the minimap at the level's walking character: the gameplay
    manager aims it at its PlayerObj (the casual boy) before the level's spawner has named the
    character this level walks with."""
    return {"type": "ThingsToHide", "IsThingsToActive": True, "ShipObj": character,
            "mapObj": "MiniMapCamera"}


def volume(name, position, size, components, children=None, active=True, yaw=0):
    """A trigger volume standing on the ground at position, with the components on it."""
    w, h, d = size
    return obj(name, position, (0, yaw, 0), active=active,
               components=[box_collider((w, h, d), (0, h / 2, 0), trigger=True)] + components,
               children=children)


def marker(colour=(1.0, 0.85, 0.1, 1), height=2.2):
    """A floating ring-and-arrow that shows where a mission volume is (turns with a Rotator)."""
    return obj("Marker", components=[{"type": "Rotator", "speed": 1,
                                      "curve": {"keys": [[0, 2]]}}], children=[
        part("Ring", "cylinder", list(colour), (0, 0.14, 0), (2.0, 0.04, 2.0)),
        part("Arrow", "box", list(colour), (0, height, 0), (0.4, 0.4, 0.4), (45, 0, 45)),
    ])


def ground_marker(colour=(1.0, 0.85, 0.1, 1), size=2.0):
    return obj("Marker", children=[
        part("Ring", "cylinder", list(colour), (0, 0.14, 0), (size, 0.04, size))])


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def label(text, size=42, colour=(1, 1, 1, 1), bold=True, width=None, height=None):
    comps = [{"type": "Text", "text": text, "fontSize": size, "color": list(colour),
              "bold": bold}]
    if width:
        comps.append({"type": "UIRect", "width": width, "height": height or size * 2})
    return comps


def button(name, text, position, size, on_click, colour=(0.3, 0.74, 0.36, 1), anchor=None,
           active=True, interactable=True, key=None, font=42):
    w, h = size
    rect = {"type": "UIRect", "width": w, "height": h}
    if anchor:
        rect.update({"anchor": anchor, "pivot": anchor})
    b = {"type": "Button", "onClick": on_click}
    if not interactable:
        b["interactable"] = False
    comps = [{"type": "Image", "color": list(colour)}, b, rect]
    if key:
        comps.append({"type": "KeyShortcut", "key": key})
    return obj(name, position, active=active, components=comps,
               children=[obj("Label", components=label(text, font))])


def panel(name, size, colour=(0.06, 0.07, 0.12, 0.82), position=(0, 0, 0), active=False,
          children=None, components=None, anchor=None):
    w, h = size
    rect = {"type": "UIRect", "width": w, "height": h, "cornerRadius": 30}
    if anchor:
        rect.update({"anchor": anchor, "pivot": anchor})
    return obj(name, position, active=active,
               components=[{"type": "Image", "color": list(colour)}, rect] + (components or []),
               children=children)
