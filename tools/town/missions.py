"""Small builders the level modules share: the level root, its spawner, trigger volumes, markers
and HUD pieces, in the scene format of docs/architecture.md."""
from items import sprite_name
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


# The markers' colours: a place to walk to, a place to drive to, the car to get into.
WALK_TO = (1.0, 0.82, 0.1, 1)
DRIVE_TO = (0.25, 0.62, 1.0, 1)
CAR = (1.0, 0.5, 0.15, 1)


def shown(key):
    """A text the game shows, named by its key in data/lang/*.json; "" for one that code sets."""
    return {"key": key} if key else ""


def way_marker(label, shape, colour, reached_by="HPlayer", disc=1.0, position=(0, 0, 0),
               follow=None, also_shows=None):
    """The destination of a mission step, standing where its trigger fires: a column of light
    seen from afar, the disc on the ground (radius `disc`, which has to lie inside the trigger's
    volume), and the marker of the minimap and the view with its shape ("Circle" to walk to,
    "Square" to drive to, "Diamond" for the car to get into) and label. WayMarker shows it while
    the step is the player's to do: on foot ("HPlayer", "Jani") or at the wheel ("player") as the
    trigger wants, or either way (""); with follow, it goes where that object goes; also_shows
    shows and hides with it (the arrow over the car it marks)."""
    r, g, b = colour[:3]
    marker = {"type": "WayMarker", "reachedBy": reached_by}
    if follow:
        marker["follow"] = follow
    if also_shows:
        marker["alsoShows"] = also_shows
    return obj("Marker", position, components=[marker], children=[
        obj("Beacon", components=[{"type": "MapMarker", "label": shown(label), "shape": shape,
                                   "color": [r, g, b, 1], "height": 3.2}], children=[
            # see-through, so the column casts no shadow; a light core reads against the sky
            part("Core", "cylinder", [min(1, r + 0.35), min(1, g + 0.35), min(1, b + 0.35), 0.49],
                 (0, 20.14, 0), (0.22, 40, 0.22)),
            part("Column", "cylinder", [r, g, b, 0.49], (0, 20.14, 0), (0.9, 40, 0.9)),
            part("Glow", "cylinder", [r, g, b, 0.16], (0, 14.14, 0), (1.8, 28, 1.8)),
        ]),
        part("Disc", "cylinder", [r, g, b, 1], (0, 0.14, 0), (2 * disc, 0.04, 2 * disc)),
    ])


def car_marker(car="Cars/Car0", reached_by="HPlayer"):
    """The car to get into, marked by its driver's door (inside the car's get-in volume) and by
    the arrow over it, on foot only: at the wheel it has done its work. A car no step needs shows
    no arrow."""
    return way_marker("marker.car", "Diamond", CAR, reached_by, 0.45, follow=car + "/Exit",
                      also_shows=car + "/Marker/Pointer")


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def label(text, size=42, colour=(1, 1, 1, 1), bold=True, width=None, height=None):
    comps = [{"type": "Text", "text": shown(text), "fontSize": size, "color": list(colour),
              "bold": bold}]
    if width:
        comps.append({"type": "UIRect", "width": width, "height": height or size * 2})
    return comps


def item_picture(item, side, position=(0, 0, 0), anchor=None):
    """The picture of a thing (tools/town/items.py's name), `side` units square."""
    rect = {"type": "UIRect", "width": side, "height": side}
    if anchor:
        rect.update({"anchor": anchor, "pivot": anchor})
    return obj("Picture", position, components=[
        {"type": "Image", "sprite": sprite_name(item), "color": [1, 1, 1, 1]}, rect])


def button(name, text, position, size, on_click, colour=(0.3, 0.74, 0.36, 1), anchor=None,
           active=True, interactable=True, key=None, font=42, picture=None):
    """A button with its label; with a picture (a thing's name in tools/town/items.py), the
    picture fills the top of the button and the label stands under it, or on a wide button the
    picture stands at its left and the label beside it."""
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
    if not picture:
        return obj(name, position, active=active, components=comps,
                   children=[obj("Label", components=label(text, font))])
    if w >= 2.5 * h:
        side = h - 16
        caption = obj("Label", (-10, 0, 0), components=label(text, font) + [
            {"type": "UIRect", "width": w - side - 40, "height": h, "anchor": "Right",
             "pivot": "Right"}])
        # on a pale tile of its own, so that it stands out from the button's colour
        tile = obj("Tile", (10, 0, 0), components=[
            {"type": "Image", "color": [1, 1, 1, 0.45]},
            {"type": "UIRect", "width": side, "height": side, "anchor": "Left", "pivot": "Left",
             "cornerRadius": 22}], children=[item_picture(picture, side - 8)])
        return obj(name, position, active=active, components=comps, children=[tile, caption])
    line = font * 1.6
    side = min(w - 20, h - line - 14)
    caption = obj("Label", (0, 6, 0), components=label(text, font) + [
        {"type": "UIRect", "width": w, "height": line, "anchor": "Bottom", "pivot": "Bottom"}])
    return obj(name, position, active=active, components=comps, children=[
        item_picture(picture, side, (0, -8, 0), "Top"), caption])


def screen_burst(name, position, active=True, **fields):
    """A particle emitter on the screen, at a point of its parent's rectangle (canvas units)."""
    fx = {"type": "ParticleEmitter", "space": "Screen"}
    fx.update(fields)
    return obj(name, position, active=active,
               components=[fx, {"type": "UIRect", "width": 1, "height": 1}])


def panel(name, size, colour=(0.06, 0.07, 0.12, 0.82), position=(0, 0, 0), active=False,
          children=None, components=None, anchor=None):
    w, h = size
    rect = {"type": "UIRect", "width": w, "height": h, "cornerRadius": 30}
    if anchor:
        rect.update({"anchor": anchor, "pivot": anchor})
    return obj(name, position, active=active,
               components=[{"type": "Image", "color": list(colour)}, rect] + (components or []),
               children=children)
