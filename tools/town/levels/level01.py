"""Level 1."""


def level():
    """The level's root, inactive until the level loader activates it."""
    return {
    "name": "Level1",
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
            "name": "Mission",
            "children": [
                {
                    "name": "Doorstep",
                    "position": [
                        0,
                        0,
                        6
                    ],
                    "components": [
                        {
                            "type": "BoxCollider",
                            "isTrigger": True,
                            "size": [
                                2.4,
                                2,
                                2.4
                            ],
                            "center": [
                                0,
                                1,
                                0
                            ]
                        },
                        {
                            "type": "Obj_pickerScript",
                            "Pick_button": "Canvas/GamePlayPanel/PickButton",
                            "Ins_text": "Canvas/InstructionPanel/InstText"
                        }
                    ]
                }
            ]
        },
        {
            "name": "GroundPaper",
            "position": [
                0,
                0.03,
                6
            ],
            "components": [
                {
                    "type": "MeshRenderer",
                    "mesh": "box",
                    "color": [
                        0.95,
                        0.95,
                        0.88,
                        1
                    ]
                }
            ],
            "scale": [
                0.34,
                0.05,
                0.26
            ]
        }
    ]
}
