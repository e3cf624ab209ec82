#!/usr/bin/env python3
"""Writes the factory vehicle templates under data/Prefab: a truck and a forklift per world kind
with a factory (Truck/Truck_<kind>, Truck/Forklift_<kind>; a horse cart and a bread carrier in
Fantasy worlds), the coins that leave a truck's cash as it is collected (Particle/Gold coin car),
and the countdown labels over the trucks' loading spots (Truck/WaitUI of Factory/Car). Run it again
after changing the layout here."""
import json
import os

from prefab_nodes import box, cyl, node, sph, write

D = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Prefab")
KINDS = ['Normal', 'Glacier', 'Fantasy', 'Science', 'Maple', 'Magma']
PAINT = {'Normal': '#E53935', 'Glacier': '#4FC3F7', 'Fantasy': '#8D6E63', 'Science': '#7E57C2', 'Maple': '#FF7043', 'Magma': '#424242'}
UI_LAYER = 8
VEHICLE_LAYER = 9


def animator(params, states, transitions=None):
    a = {"type": "Animator", "parameters": params, "defaultState": states[0]["name"], "states": states}
    if transitions: a["transitions"] = transitions
    return a


# A world-space label: a canvas a hundredth of a unit per pixel holding one text.
def label(name, pos, text_name, text, color, active=None, size=(120, 40), font=24):
    return node(name, pos, [{"type": "RectTransform", "sizeDelta": list(size)}, {"type": "Canvas", "renderMode": "WorldSpace"}],
                scale=[0.01, 0.01, 0.01], active=active, layer=UI_LAYER, children=[
                    node("BG", layer=UI_LAYER, comps=[{"type": "RectTransform", "sizeDelta": list(size)},
                                                      {"type": "Image", "color": "#00000080", "raycastTarget": False}]),
                    node(text_name, layer=UI_LAYER, comps=[{"type": "RectTransform", "sizeDelta": [size[0] - 8, size[1] - 4]},
                                                           {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter",
                                                            "color": color, "raycastTarget": False}])])


# Three cash stacks side by side on the bed, five layers each.
def dollar():
    stacks = []
    for s in range(3):
        layers = [node(f"Layer{l}", [0, 0.05 * l, 0], [box([0.22, 0.04, 0.36], "#2E7D32")]) for l in range(5)]
        stacks.append(node(f"Cash{s}", [0, 0.4, 0.35 - 0.4 * s], children=layers))
    return node("Dollar", active=False, children=stacks)


def truck(kind):
    cart = kind == 'Fantasy'
    parts = []
    if cart:
        parts += [
            node("Horse", [0, 0.35, 1.0], [box([0.25, 0.4, 0.6], "#6D4C41"),
                                           animator([{"name": "Speed_f", "type": "Float"}],
                                                    [{"name": "Stand", "length": 1, "loop": True}, {"name": "Run", "length": 0.6, "loop": True}],
                                                    [{"to": "Run", "conditions": [{"parameter": "Speed_f", "mode": "Greater", "threshold": 0.1}]},
                                                     {"from": "Run", "to": "Stand", "conditions": [{"parameter": "Speed_f", "mode": "Less", "threshold": 0.1}]}])]),
            node("carriage", [0, 0.25, 0], [box([0.6, 0.2, 1.2], PAINT[kind]),
                                            animator([], [{"name": "Roll", "length": 1, "loop": True}])]),
            node("Wheels", [0, 0.12, 0], [cyl(0.12, 0.64, "#3E2723")]),
        ]
    else:
        parts += [
            node("Body", [0, 0.25, -0.1], [box([0.6, 0.2, 1.2], "#9E9E9E")]),
            node("Cab", [0, 0.45, 0.6], [box([0.6, 0.5, 0.35], PAINT[kind])]),
            node("WheelsFront", [0, 0.12, 0.45], [cyl(0.12, 0.64, "#212121")]),
            node("WheelsBack", [0, 0.12, -0.45], [cyl(0.12, 0.64, "#212121")]),
        ]
    parts += [
        node("Battery", [-0.135, 0.38, 0.35] if not cart else [-0.08, 0.38, 0.4]),
        node("SubmitPoint", [0.8, 0, 0]),
        dollar(),
        # The tap area: a plain collider, since a trigger volume would be tested against every
        # collider each frame while the truck waits to be collected.
        node("Trigger", [0, 0.4, 0], [{"type": "BoxCollider", "size": [0.9, 0.8, 1.6], "isTrigger": False}, {"type": "TriggerProxy"}],
             active=False),
        node("MoneyPoint", [0, 1.2, 0]),
        label("Truck money", [0, 1.4, 0], "TextEfficiency", "0", "#FFEB3B", active=False),
        node("ClickTip", [0, 1.9, 0], [sph(0.12, "#FFEB3B")], active=False),
    ]
    return node(f"Truck_{kind}", comps=[{"type": "TruckProxy", "moveSpeed": 1, "collectDuration": 0.1},
                                        {"type": "RobotAutoRotateProxy"}],
                children=parts, layer=VEHICLE_LAYER)


def forklift(kind):
    man = kind == 'Fantasy'
    move = animator([{"name": "Move", "type": "Bool"}],
                    [{"name": "Idle", "length": 1, "loop": True}, {"name": "Drive", "length": 0.5, "loop": True}],
                    [{"to": "Drive", "conditions": [{"parameter": "Move", "mode": "If"}]},
                     {"from": "Drive", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}])
    if man:
        parts = [node("Man", children=[
            node("Legs", [0, 0.2, 0], [box([0.16, 0.4, 0.12], "#5D4037")]),
            node("Chest", [0, 0.55, 0], [box([0.24, 0.3, 0.16], "#FFF3E0")]),
            node("Head", [0, 0.8, 0], [sph(0.1, "#FFCC80")]),
            node("Bread", [0, 0.55, 0.2]),
        ])]
    else:
        parts = [
            node("Body", [0, 0.2, 0], [box([0.35, 0.25, 0.5], PAINT[kind])]),
            node("Mast", [0, 0.45, 0.25], [box([0.3, 0.6, 0.04], "#424242")]),
            node("Forks", [0, 0.06, 0.4], [box([0.25, 0.03, 0.25], "#616161")]),
            node("Battery", [0, 0.12, 0.38]),
        ]
    return node(f"Forklift_{kind}", comps=[{"type": "ForkliftProxy", "finishDis": 0.2, "takeDuration": 0.1},
                                           {"type": "NavMeshAgent", "area": "Land", "speed": 1.5}, move],
                children=parts, layer=VEHICLE_LAYER)


for kind in KINDS:
    write(f'{D}/Truck/Truck_{kind}.json', truck(kind))
    write(f'{D}/Truck/Forklift_{kind}.json', forklift(kind))

write(f'{D}/Particle/Gold coin car.json',
      node("Gold coin car", comps=[{"type": "ParticleSystem", "duration": 0.6, "stopAction": "Callback", "startColor": "#FFD700"},
                                   {"type": "AutoRecycleFX", "fixedAngle": False}]))

# The countdown labels stand over the loading spots of Truck/WaitRoot.
car_path = f'{D}/Factory/Car.json'
with open(car_path) as f:
    car = json.load(f)
truck_area = next(c for c in car["children"] if c["name"] == "Truck")
wait_root = next(c for c in truck_area["children"] if c["name"] == "WaitRoot")
root_pos = wait_root.get("transform", {}).get("position", [0, 0, 0])
truck_area["children"] = [c for c in truck_area["children"] if c["name"] != "WaitUI"]
# A whole number is written as one, as in the template.
def whole(v): return int(v) if float(v).is_integer() else v
def over(w, axis): return whole(root_pos[axis] + w["transform"]["position"][axis])
truck_area["children"].append(node("WaitUI", children=[
    label(f"WaitUI{i}", [over(w, 0), 1.6, over(w, 2)], "txtTime", "02:00", "#FFFFFF", active=False)
    for i, w in enumerate(wait_root["children"])]))
write(car_path, car)
