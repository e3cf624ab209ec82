#!/usr/bin/env python3
"""Writes the shore templates under data/Prefab: the five areas of every world kind (folder Shore),
their tree, boulder and sand models and the wood and rock pieces workers carry (folder Tree) and the
digger's splash (folder Particle). The world
templates' "Shore" child places the areas. Run it again after changing the layout here."""
import json
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Prefab")
KINDS = ["Normal", "Ladder", "Glacier", "Fantasy", "Science", "Maple", "Magma"]
# The pieces each floor's construction asks for, in floor order (refdata/floor.txt).
NEEDS = [{"Wood"}, {"Wood", "Sand"}, {"Wood", "Sand", "Stone"}, {"Wood", "Sand", "Stone"},
         {"Wood", "Sand", "Stone"}]
# The colour of the logs cut in each world kind.
LOGS = {"Normal": "#8D6E63", "Ladder": "#795548", "Glacier": "#BCAAA4", "Fantasy": "#CE93D8",
        "Science": "#80CBC4", "Maple": "#D84315", "Magma": "#4E342E"}
LEAVES = {"Normal": "#2E7D32", "Ladder": "#33691E", "Glacier": "#E0F2F1", "Fantasy": "#AB47BC",
          "Science": "#00897B", "Maple": "#E65100", "Magma": "#5D4037"}
# Trees that stay cut until the floor is built come first; the rest regrow.
LASTING_TREES = 3
REGROWING_TREES = 3


def node(name, position=None, components=None, children=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["transform"] = {"position": position}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def points(prefix, count, spacing, z=0.0):
    return [node(f"{prefix}{k}", [round(k * spacing - (count - 1) * spacing / 2, 3), 0, z]) for k in range(count)]


def area(index, kind):
    children = [node("Ground", [0, 0.01, 0], [{"type": "PlaneShape", "size": [4.4, 4.4], "color": "#A1887F"}])]
    needs = NEEDS[index]
    if "Wood" in needs:
        trees = []
        for k in range(LASTING_TREES + REGROWING_TREES):
            regrows = k >= LASTING_TREES
            trees.append(node(f"Tree{k}", [-1.5 + (k % 3) * 1.0, 0, -1.5 + (k // 3) * 1.0],
                              [{"type": "ResourceTree", "resourceType": "Wood", "canDestroy": True,
                                "canRelife": regrows, "relifeDuration": 5}]))
        children.append(node("Tree", None, None, trees))
    if "Stone" in needs:
        rocks = [node("Boulder", [1.4, 0, -1.6 + k * 0.8],
                      [{"type": "ResourceStone", "resourceType": "Stone", "canDestroy": True, "canRelife": True,
                        "relifeDuration": 5}])
                 for k in range(3)]
        children.append(node("Stone", None, None, rocks))
    if "Sand" in needs:
        digger = node("Sand digger", [0.2, 0, 1.4],
                      [{"type": "SandMachineProxy", "createDuration": 0.3, "maxCount": 30},
                       {"type": "Animator", "defaultState": "Dig",
                        "states": [{"name": "Dig", "length": 2, "loop": True,
                                    "events": [{"time": 1.2, "name": "SandWaterFX"}]}]},
                       {"type": "AnimEventMgr"},
                       {"type": "BoxShape", "size": [0.8, 0.6, 0.6], "color": "#FBC02D"}],
                      [node("Belt", [0.6, 0.2, 0], [{"type": "BoxShape", "size": [1.0, 0.1, 0.3], "color": "#424242"}]),
                       node("CreatePoint", [0.2, 0.3, 0]),
                       node("FinishPoint", [1.1, 0.3, 0.2]),
                       node("SandRoot", [1.2, 0.05, 0.6]),
                       node("TakePoint", [1.4, 0, 1.2], None, points("Take", 5, 0.4)),
                       node("CarTakePoint", [1.9, 0, 0.2]),
                       node("FXPoint", [-0.4, 0.1, 0])])
        children.append(digger)
    children += [node("SubmitPoint", [0, 0, 2.1]),
                 node("WaitRoot", [-1.6, 0, 2.0], None, points("Wait", 5, 0.5)),
                 node("CarPoint", [2.4, 0, 2.0])]
    return node(f"Shore_{index}_{kind}", None, None, children)


def tree(kind):
    # "Cut" shakes the tree once for each swing of a worker's axe.
    shake = {"type": "Animator",
             "parameters": [{"name": "CarWork", "type": "Bool"}, {"name": "Cut", "type": "Trigger"}],
             "defaultState": "Stand",
             "states": [{"name": "Stand", "length": 1, "loop": True}, {"name": "Shake", "length": 0.3}],
             "transitions": [{"to": "Shake", "conditions": [{"parameter": "Cut", "mode": "If"}]},
                             {"from": "Shake", "to": "Stand", "hasExitTime": True}]}
    return node(f"Tree_{kind}", None, [shake],
                [node("Trunk", [0, 0.35, 0], [{"type": "CylinderShape", "radius": 0.1, "height": 0.7, "color": "#795548"}]),
                 node("Crown", [0, 0.9, 0], [{"type": "SphereShape", "radius": 0.35, "color": LEAVES[kind]}])])


def dumps(value, indent=0):
    """JSON in the layout of the hand-written templates: a value that fits on its line stays on it."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(folder, template):
    os.makedirs(os.path.join(DATA, folder), exist_ok=True)
    with open(os.path.join(DATA, folder, template["name"] + ".json"), "w") as out:
        out.write(dumps(template) + "\n")


def main():
    for kind in KINDS:
        for index in range(5):
            write("Shore", area(index, kind))
        write("Tree", tree(kind))
        write("Tree", node(f"Wood_{kind}", None, [{"type": "ItemFlyProxy"},
                                                  {"type": "BoxShape", "size": [0.3, 0.08, 0.08], "color": LOGS[kind]}]))
    write("Tree", node("Boulder", None, None, [node("Body", [0, 0.25, 0], [{"type": "SphereShape", "radius": 0.3, "color": "#9E9E9E"}])]))
    write("Tree", node("Rock", None, [{"type": "ItemFlyProxy"},
                                      {"type": "SphereShape", "radius": 0.07, "color": "#9E9E9E"}]))
    write("Tree", node("Sand", None, [{"type": "ItemFlyProxy"},
                                      {"type": "SandProxy", "moveSpeed": 5},
                                      {"type": "BoxShape", "size": [0.24, 0.1, 0.13], "color": "#F0D58C"}]))
    for name, color in (("WaterdropsB", "#4FC3F7"), ("WaterdropsB_Magma", "#FF7043")):
        write("Particle", node(name, None, [{"type": "ParticleSystem", "duration": 0.6, "stopAction": "Callback",
                                             "startColor": color},
                                            {"type": "AutoRecycleFX", "fixedAngle": True}]))

if __name__ == "__main__":
    main()
