"""The town as the menus see it: the prefab town_view, the town of town.py with every placed model
written out in place and nothing kept but what is drawn (and the people's clips). It blocks
nothing, triggers nothing and costs the physics nothing; the menus' drifting cameras look at it.
"""
import copy

import prefabs
import town

# What a picture of the town needs: the meshes, the signs' words and the people about.
KEPT = {"MeshRenderer", "SignText", "Animator", "AnimationClip", "Stroll"}


def expanded(o):
    """The object with its prefab (if any) written out: the prefab's tree, the instance's name and
    place, its overrides applied, its components and children added."""
    if "prefab" not in o:
        return o
    tree = copy.deepcopy(prefabs.PREFABS[o["prefab"]]())
    tree["name"] = o["name"]
    for key in ("position", "rotation", "scale", "active"):
        if key in o:
            tree[key] = o[key]
    for path, components in (o.get("overrides") or {}).items():
        target = tree
        if path != ".":
            for name in path.split("/"):
                target = next(c for c in target.get("children", []) if c["name"] == name)
        for kind, fields in components.items():
            component = next(c for c in target.get("components", []) if c["type"] == kind)
            component.update(fields)
    tree["components"] = tree.get("components", []) + o.get("components", [])
    tree["children"] = tree.get("children", []) + o.get("children", [])
    return tree


def picture(o):
    """The drawn part of an object tree."""
    o = expanded(o)
    out = {k: v for k, v in o.items() if k not in ("components", "children", "prefab", "overrides")}
    components = [c for c in o.get("components", []) if c["type"] in KEPT]
    children = [picture(c) for c in o.get("children", [])]
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def town_view():
    return {"object": picture(town.town()) | {"name": "TownView"}}
