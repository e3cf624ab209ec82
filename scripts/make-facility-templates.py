#!/usr/bin/env python3
"""Writes the facility templates under data/Prefab: the pier (Port/Port) with its currency group and
one dock per world kind (Item), the observation tower of lock worlds and its storey (Tower), the
fishing area of Normal worlds with its arms, boat and shadow fish, the aquatic show of Glacier worlds
with its spots and audiences (Show, Fishing), and the lock lanes of lock worlds with their track
pieces (Dam/Ladder) and the lanes' points (Lock/Lanes). The world templates' "Port", "Tower",
"Fishing", "Show" and "Dam" children nest them. Run it again after changing the layout here."""
import json
import math
import os

from prefab_nodes import box, cyl, node, plane, sph, write

D = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Prefab")
KINDS = ['Normal', 'Glacier', 'Fantasy', 'Science', 'Maple', 'Magma']
WOOD = {'Normal': '#8D6E63', 'Glacier': '#B0BEC5', 'Fantasy': '#AB47BC', 'Science': '#78909C', 'Maple': '#BF360C', 'Magma': '#4E342E'}
ROOF = {'Normal': '#C62828', 'Glacier': '#ECEFF1', 'Fantasy': '#F06292', 'Science': '#29B6F6', 'Maple': '#FF7043', 'Magma': '#FF6F00'}

# The lock world's camera keeps its 38 degree look down from LOCK_CAMERA_DISTANCE away, so that at its
# narrow resting field of view it sees a lane with its neighbour, the boats coming in and the panels
# at about the size of other worlds'. A lane's camera point looks a little right of its axis, between
# the boat and the track, and a little before its middle, down the boats' way in.
LOCK_CAMERA_DISTANCE = 60
LOCK_CAMERA_UP = round(LOCK_CAMERA_DISTANCE * math.sin(math.radians(38)), 1)
LOCK_CAMERA_BACK = round(LOCK_CAMERA_DISTANCE * math.cos(math.radians(38)), 1)
LANE_VIEW_X, LANE_VIEW_Z = 1.0, -2.5


def lock_camera_point(x, y, z):
    return [round(x, 2), round(y + LOCK_CAMERA_UP, 2), round(z - LOCK_CAMERA_BACK, 2)]


# The port's panel, whose collect button the camera checks for being on screen.
def panel_anchor(pos):
    return node("UI", pos, template="ui/Prefab/PortUI")

# The unlock panel of a fishing or show spot.
def spot_unlock_ui():
    return node("UnlockUI", template="ui/Prefab/SpotUnlockUI")

# ---- Pier ----
port = node("Port", children=[
    node("Not built", [0, 0.6, 1.5], [box([1.2, 0.8, 0.1], "#9E9E9E")], children=[
        node("Post", [0, -0.4, 0], [box([0.1, 0.8, 0.1], "#616161")])]),
    node("UnlockBG", active=False, children=[
        node("Deck", [0, 0.1, 2.25], [box([1.4, 0.2, 7.2], WOOD['Normal'])]),
        node("Walk", [-1.2, 0.1, 0], [box([1.2, 0.2, 1.4], WOOD['Normal'])]),
    ]),
    node("PortRoot", [1.3, 0, 0]),
    node("CurrencyPoint", [-1.5, 0.25, 0]),
    node("CameraUnlockPoint", [0, 11.2, -12.5]),
    node("CameraCollectPoint", [-1.5, 11.2, -13.5]),
    node("BoatNav"),
    node("DigRoot", children=[node("Dig0", [-6, 0, 1]), node("Dig1", [-4, 0, 4]), node("Dig2", [-8, 0, 5])]),
    panel_anchor([-1.5, 1.6, 0]),
])
write(f'{D}/Port/Port.json', port)

def currency_group(name, diamonds):
    return node(name, children=[
        node("Dollar"),
        node("Diamond", [0, 0, 0.6], children=[
            node(f"Diamond{i}", [i % 5 * 0.3, 0.15 + i // 5 * 0.3, 0], [sph(0.12, "#4FC3F7")], active=False)
            for i in range(diamonds)]),
    ])
write(f'{D}/Item/CurrencyGroup.json', currency_group("CurrencyGroup", 10))
write(f'{D}/Item/CurrencyGroupWL.json', currency_group("CurrencyGroupWL", 10))

for kind in KINDS:
    dock = node(f"House wood_{kind}", children=[
        node("House", [0.7, 0.5, 0], [box([0.9, 0.8, 0.9], WOOD[kind])], children=[
            node("Roof", [0, 0.5, 0], [box([1.0, 0.2, 1.0], ROOF[kind])])]),
        node("MoorPoint", [2.2, 0, 0]),
        node("Fishing boat", [2.2, 0, 0], template="Prefab/Port/Fishing boat"),
        node("Cargo", [1.2, 0.25, 0.6]),
        node("OtherBox"),
        node("RecycleBox"),
    ])
    write(f'{D}/Item/House wood_{kind}.json', dock)

# ---- Tower of lock worlds ----
def seats():
    return node("PointRoot", children=[node(f"Seat{i}", [(-0.45 if i < 2 else 0.45), 0.1, (-0.45 if i % 2 == 0 else 0.45)]) for i in range(4)])
def storey_points():
    return [node("OutPoint", [1.2, 0, 0]), node("MidPoint", [0.8, 0, 0]), seats()]
tower = node("Tower", children=[
    node("Not built", [0, 0.6, 0], [box([1.2, 0.8, 0.1], "#9E9E9E")]),
    node("UnlockBG", active=False, children=[
        node("Base", [0, 0.75, 0], [cyl(1.2, 1.5, "#90A4AE")]),
        node("Observation", children=[
            node("MidRoot"),
            node("LTop", [0, 2.9, 0], [cyl(1.3, 0.3, "#455A64")], children=storey_points()),
        ]),
    ]),
    node("CameraUnlockPoint", lock_camera_point(-0.5, 1.5, 0)),
    node("CameraCollectPoint", lock_camera_point(-0.5, 1.5, 0)),
    panel_anchor([-1.8, 1.6, 0]),
])
write(f'{D}/Tower/Tower.json', tower)
write(f'{D}/Tower/LMid.json', node("LMid", comps=[cyl(1.1, 1.3, "#B0BEC5")], children=storey_points()))

# ---- Fishing area of Normal worlds ----
fishing = node("Fishing", children=[
    node("Deck", [0, 0.15, 0], [box([7, 0.3, 2], WOOD['Normal'])]),
    node("Spot", children=[
        node("PointRoot", children=[node(f"Point{i}", [-2.4 + 2.4 * i, 0.3, 0]) for i in range(3)]),
        node("SpotRoot"),
        node("FishRoot"),
        node("FishMoveRoot", [0, 0.3, -1.5], children=[node("Channel0"), node("Channel1", [0, 0, -0.3], rot=[0, 180, 0])]),
        node("UIPointRoot", children=[node(f"UIPoint{i}", [-2.4 + 2.4 * i, 2.2, 0]) for i in range(3)]),
        node("IntoPoolPoint", [0, 0.3, -2]),
    ]),
    node("Boat", children=[
        node("CreatePoint", [0, 0, 2.6]),
        node("OutPoint", [9, 0, 4]),
        node("BackRoot", [-9, 0, 4], children=[node("Back0"), node("Back1", [5, 0, -1]), node("Back2", [9, 0, -1.4])]),
        node("CreateBoxPoint", [0, 0.3, 0.8]),
        node("FinishBoxPoint", [0, 0.3, 1.6]),
        node("BoxRoot"),
    ]),
    spot_unlock_ui(),
])
write(f'{D}/Fishing/Fishing.json', fishing)

def arm(kind, i, color):
    return node(f"Fishing_spot_{kind}_{i}", children=[
        node("Base", [0, 0.2, 0], [cyl(0.4, 0.4, "#546E7A")]),
        node("Robotic_arm", [0, 0.8, 0], [
            box([0.2, 0.9, 0.2], color),
            {"type": "Animator", "defaultState": "Catch",
             "states": [{"name": "Catch", "length": 4 + i * 0.5, "loop": True, "events": [{"time": 3, "name": "CreateFish"}]}]},
            {"type": "AnimEventMgr"},
        ], children=[
            node("Boom", [0, 0.45, 0.5], [box([0.15, 0.15, 1.0], color)]),
            node("FishPoint", [0, 0.4, 1.0]),
            node("OutPoint", [0, -0.5, -0.8]),
        ]),
    ])
for i in range(1, 4):
    write(f'{D}/Fishing/Fishing_spot_Normal_{i}.json', arm("Normal", i, "#FFA000"))
write(f'{D}/Fishing/Fishing_boat_Normal.json', node("Fishing_boat_Normal", comps=[
    box([1.2, 0.4, 2.6], "#ECEFF1"), {"type": "FishingBoatProxy", "maxBox": 24, "moveSpeed": 3}], children=[
    node("Cabin", [0, 0.45, -0.6], [box([0.8, 0.5, 0.8], "#1565C0")]),
    node("BoxRoot", [0, 0.25, 0.5])]))
write(f'{D}/Fishing/Fish Shadow.json', node("Fish Shadow", comps=[plane([0.9, 0.35], "#1B2631")]))

# ---- Aquatic show of Glacier worlds ----
show = node("Show", children=[
    node("PointRoot", children=[node(f"Point{i}", [-4 + 4 * i, 0, 0]) for i in range(3)]),
    node("ShowRoot"),
    node("UIPointRoot", children=[node(f"UIPoint{i}", [-4 + 4 * i, 2.5, 0]) for i in range(3)]),
    spot_unlock_ui(),
])
write(f'{D}/Show/Show.json', show)

def audience(j):
    return node(f"Audience{j}", [-1.2 + 0.8 * j, 0.35, -1.6], [
        cyl(0.18, 0.7, ["#E57373", "#64B5F6", "#81C784", "#FFD54F"][j]),
        {"type": "Animator",
         "parameters": [{"name": "Happy", "type": "Trigger"}, {"name": "Move", "type": "Bool"}],
         "defaultState": "Audience_idle_1",
         "states": [{"name": "Audience_idle_1", "length": 2, "loop": True}, {"name": "Happy", "length": 1}],
         "transitions": [{"to": "Happy", "conditions": [{"parameter": "Happy", "mode": "If"}]},
                         {"from": "Happy", "to": "Audience_idle_1", "hasExitTime": True}]},
    ])
for i in range(1, 4):
    write(f'{D}/Fishing/Fishing_spot_Glacier_{i}.json', node(f"Fishing_spot_Glacier_{i}", children=[
        node("Pool", [0, 0.3, 0], [box([3, 0.6, 2], "#81D4FA")]),
        node("Beluga", [0, 0.8, 0], [sph(0.4 + 0.05 * i, "#FAFAFA")]),
        node("GainPoint", [0, 1.5, 0]),
        node("PeopleRoot", active=False, children=[audience(j) for j in range(4)]),
    ]))

# ---- Lock lanes of lock worlds ----
# Lane i lies at the lock boats' launch x, 1.25 + 3.3 x i; its own points are local to it, the boat
# coming in along -z and leaving along +z.
LANES = 5
LANE_X0, LANE_DX, LANE_Z = 1.25, 3.3, 4
TRAILER_X, TRAILER_Y = 1.55, 0.3
TRAILER_Z = [-6.8, -2.2, 2.4]
# Track pieces lie end to end under the trailer's spline; each lane kind has its own colour.
TRACK_PIECES = 5
TRACK_LENGTH = (TRAILER_Z[-1] - TRAILER_Z[0]) / TRACK_PIECES
TRACK_COLOR = ['#6D4C41', '#546E7A', '#5D4037', '#37474F', '#4E342E']


def track(kind):
    return node(f"TrackL{kind}", children=[
        node("Pier", [0, -0.75, 0], [box([0.7, 1.3, TRACK_LENGTH], "#9E9E9E")]),
        node("Sleepers", [0, -0.07, 0], [box([0.6, 0.06, TRACK_LENGTH - 0.04], TRACK_COLOR[kind - 1])]),
        node("RailL", [-0.15, -0.02, 0], [box([0.05, 0.05, TRACK_LENGTH], "#CFD8DC")]),
        node("RailR", [0.15, -0.02, 0], [box([0.05, 0.05, TRACK_LENGTH], "#CFD8DC")]),
    ])


def lane(i):
    stage_box = box([2.0, 0.3, 1.0], "#BCAAA4")
    barrier = box([0.1, 0.3, 0.6], "#EF5350")
    return node(f"Dam_Ladder{i}", children=[
        node("LinePoint", [0, 0, -7]),
        node("EnterPoint", [0, 0, -4.2]),
        node("OutPoint", [0, 0, 6.5]),
        node("ViewPoint", [LANE_VIEW_X, 1, LANE_VIEW_Z]),
        node("Model", children=[
            node("Walls", [0, -1.9, 0], [box([2.3, 0.2, 6.4], "#8D8D8D")]),
            node("land", [0, 0.25, 0], [box([2.1, 0.1, 6], "#A1887F")]),
        ]),
        node("BuildRoot", children=[
            node(f"Stage{k}", [0, round(0.2 + 0.3 * k, 2), round(-2.4 + 1.2 * k, 2)], [stage_box]) for k in range(5)]),
        node("Scaffold_L1", [0.9, 1, 0], [box([0.15, 2, 5], "#FFB74D")]),
        node("ResourceRoot", [0.9, 0.55, -1]),
        node("Unlock", children=[
            node("UpgradeL2", [0, 1, 0], [{"type": "ParticleSystem"}]),
            node("TrailerPointRoot", children=[node("Trailer0", [TRAILER_X, TRAILER_Y, TRAILER_Z[0]])]),
            node("Trailer"),
            node("TrailerLineRoot", children=[node("Line0", comps=[
                {"type": "SplinePath", "pathType": "Linear", "points": [[TRAILER_X, TRAILER_Y, z] for z in TRAILER_Z]}])]),
            node("TrackPointRoot", children=[
                node(f"Track{k}", [TRAILER_X, TRAILER_Y, round(TRAILER_Z[0] + (k + 0.5) * TRACK_LENGTH, 3)])
                for k in range(TRACK_PIECES)]),
            node("TrackRoot"),
            node("DoorPointRoot", [0, 0, 0], children=[node(f"Door{k}", [0, 0, -3 + 3 * k]) for k in range(3)]),
            node("DoorRoot"),
            node("StepPointRoot", [0, 0, 0], children=[node(f"Step{k}", [0, 0, -1.5 + 3 * k]) for k in range(2)]),
            node("StepRoot"),
            node("Barrier", children=[node(f"Barrier{k}", [-1.05, 0.4, -2.5 + k], [barrier]) for k in range(6)]),
        ]),
        node("UI", [0, 3.5, -0.6], template="ui/Prefab/DamUI"),
    ])


for i in range(LANES):
    write(f'{D}/Dam/Ladder/Dam_Ladder{i}.json', lane(i))
for kind in range(1, LANES + 1):
    write(f'{D}/Dam/Ladder/TrackL{kind}.json', track(kind))
write(f'{D}/Lock/Lanes.json', node("Lanes", children=[
    node("PointRoot", children=[node(f"Point{i}", [round(LANE_X0 + LANE_DX * i, 2), 0, LANE_Z]) for i in range(LANES)]),
    node("DamRoot"),
    node("CameraPointRoot", children=[
        node(f"CameraPoint{i}", lock_camera_point(LANE_X0 + LANE_VIEW_X + LANE_DX * i, 1, LANE_Z + LANE_VIEW_Z))
        for i in range(LANES)]),
]))
