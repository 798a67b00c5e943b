"""Level 2."""


def level():
    """The level's root, inactive until the level loader activates it."""
    return {
    "name": "Level2",
    "active": False,
    "children": [
        {
            "name": "Setup",
            "components": [
                {
                    "type": "PlayerSpawnerCar",
                    "HideController": "Characters/BoySuit",
                    "ControllerToShow": "Characters/Boy",
                    "Groom": "Characters/Groom",
                    "FreeLookCam": "CameraRig"
                }
            ]
        },
        {
            "name": "Mission"
        }
    ]
}
