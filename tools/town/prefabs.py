"""The shared models placed by the gameplay scene, written to data/prefabs/NAME.json.

Each entry is one object tree in the scene format; a scene places it with {"prefab": NAME} and
repaints it through overrides (models.outfit, models.recolour).
"""
from models import *
import clips

SHIRT_CASUAL = [0.95, 0.45, 0.30, 1]
JEANS = [0.25, 0.35, 0.60, 1]
SUIT = [0.20, 0.22, 0.30, 1]
SUIT_TROUSERS = [0.16, 0.17, 0.22, 1]


def animated(model):
    """A person with its animation controller: standing, walking and running by its speed. A
    placement gives the controller its parameters (clips.animator) and adds its own clips."""
    model["components"] = (model.get("components") or []) + [
        {"type": "Animator", "parameters": []}] + clips.gait()
    return model


def young_man():
    """The player: a young man in a casual shirt and jeans (the suit is an override)."""
    return animated(person("YoungMan", shirt=SHIRT_CASUAL, trousers=JEANS,
                           hair=[0.3, 0.18, 0.1, 1]))


def boy():
    """A boy of about ten, in a striped shirt and shorts."""
    s = 1.25 / 1.8
    return animated(person("Boy", shirt=[0.35, 0.7, 0.95, 1], trousers=[0.9, 0.75, 0.35, 1],
                           hair=[0.55, 0.35, 0.15, 1], height=1.25, extra={"Spine": [
                               part("Stripe", "box", WHITE, (0, 0.25 * s, 0.145 * s),
                                    (0.5 * s, 0.06, 0.02))]}))


def wife():
    return animated(woman("Wife", dress=[0.85, 0.22, 0.42, 1], hair=[0.35, 0.2, 0.1, 1]))


def shop_keeper():
    """A shop keeper in an apron."""
    return animated(person("ShopKeeper", shirt=[0.95, 0.95, 0.9, 1], trousers=[0.3, 0.3, 0.32, 1],
                           hair=[0.15, 0.12, 0.1, 1], extra={
                               "Spine": [part("Apron", "box", [0.25, 0.55, 0.45, 1],
                                              (0, 0.05, 0.15), (0.44, 0.75, 0.03))],
                               "Neck": [part("Moustache", "box", [0.15, 0.12, 0.1, 1],
                                             (0, 0.11, 0.145), (0.12, 0.03, 0.02))]}))


def onlooker():
    """A passer-by; scenes repaint the clothes."""
    return animated(person("Onlooker", shirt=[0.55, 0.75, 0.45, 1], trousers=[0.3, 0.28, 0.25, 1],
                           hair=[0.2, 0.2, 0.2, 1], height=1.75))


def onlooker_woman():
    return animated(woman("OnlookerWoman", dress=[0.35, 0.55, 0.85, 1], hair=[0.75, 0.6, 0.3, 1]))


def house_model():
    return house("House", (0, 0, 0))


def shop_front():
    return shop("Shop", (0, 0, 0), 0, [0.95, 0.45, 0.65, 1])


PREFABS = {
    "young_man": young_man,
    "boy": boy,
    "wife": wife,
    "shop_keeper": shop_keeper,
    "onlooker": onlooker,
    "onlooker_woman": onlooker_woman,
    "car": lambda: car_model("Car", [0.85, 0.12, 0.12, 1], drivable=True),
    "parked_car": lambda: car_model("ParkedCar", [0.2, 0.45, 0.8, 1]),
    "tree": lambda: tree("Tree", (0, 0, 0), 5.5, True),
    "pine": lambda: tree("Pine", (0, 0, 0), 6.5, False),
    "lamp_post": lambda: lamp_post("LampPost", (0, 0, 0)),
    "house": house_model,
    "shop_front": shop_front,
}


def prefabs():
    import backdrop  # the menus' picture of the town, made of these prefabs
    made = {name: {"object": make()} for name, make in PREFABS.items()}
    made["town_view"] = backdrop.town_view()
    return made
