"""Level 10: the dinner."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import *  # noqa: E402,F401
from models import obj  # noqa: E402
from town import SPOTS  # noqa: E402


def level():
    """The level's root, inactive until the level loader activates it."""
    return obj("Level10", active=False, children=[
        setup(10),
        spawn((12, 0, -2), 0),
        obj("Mission"),
    ])
