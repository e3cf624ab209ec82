#!/usr/bin/env python3
"""Draws the interface atlas data/Atlas/UI: one flat 64x64 PNG icon per sprite, named after it.

Run from anywhere: python3 scripts/draw_atlas.py. Only the standard library is used; the icons are
built from circles, polygons and rings, sampled 4x4 per pixel for smooth edges.
"""

import math
import os
import struct
import zlib

SIZE = 64
SAMPLES = 4

GOLD = (255, 200, 40, 255)
GOLD_DARK = (200, 140, 20, 255)
CYAN = (90, 210, 250, 255)
CYAN_DARK = (30, 140, 210, 255)
ORANGE = (255, 140, 50, 255)
WHITE = (255, 255, 255, 255)
RED = (230, 70, 70, 255)
BLUE = (70, 120, 230, 255)
GREY = (170, 170, 170, 255)
GREEN = (80, 180, 90, 255)
GREEN_DARK = (40, 120, 60, 255)
PURPLE = (170, 90, 220, 255)
DARK = (50, 50, 60, 255)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def polygon(points):
    """Inside test of a simple polygon by the even-odd rule."""

    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def sector(cx, cy, r, start, end):
    """Part of a disc between two angles in degrees, clockwise from the top."""

    def inside(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return False
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return start <= angle < end

    return inside


def dashed_ring(cx, cy, r_out, r_in, dashes):
    band = ring(cx, cy, r_out, r_in)

    def inside(x, y):
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return band(x, y) and int(angle / (360 / dashes / 2)) % 2 == 0

    return inside


def render(layers):
    """Pixels (RGBA rows from the top) of shapes painted in order, each as (inside test, colour)."""
    rows = []
    step = 1 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    colour = (0, 0, 0, 0)
                    for inside, fill in layers:
                        if inside(x, y):
                            colour = fill
                    alpha = colour[3] / 255
                    for i in range(3):
                        acc[i] += colour[i] * alpha
                    acc[3] += alpha
            coverage = acc[3]
            if coverage == 0:
                row += bytes(4)
            else:
                row += bytes(round(acc[i] / coverage) for i in range(3))
                row.append(round(255 * coverage / (SAMPLES * SAMPLES)))
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def medal(ribbon, face, pips):
    """A round medal on a two-tailed ribbon with `pips` white dots across its face."""
    layers = [
        (polygon([(18, 2), (30, 2), (36, 30), (24, 30)]), ribbon),
        (polygon([(34, 2), (46, 2), (40, 30), (28, 30)]), ribbon),
        (circle(32, 40, 20), GOLD_DARK),
        (circle(32, 40, 16), face),
    ]
    for i in range(pips):
        x = 32 + (i - (pips - 1) / 2) * 7
        layers.append((circle(x, 40, 2.6), WHITE))
    return layers


def spin_wheel():
    layers = [(circle(32, 32, 29), GOLD_DARK)]
    colours = [RED, WHITE, BLUE, WHITE, GOLD, WHITE, CYAN, WHITE]
    for i, colour in enumerate(colours):
        layers.append((sector(32, 32, 25, i * 45, (i + 1) * 45), colour))
    layers.append((circle(32, 32, 5), GOLD_DARK))
    return layers


def ticket():
    body = rect(4, 16, 60, 48)
    notches = [circle(4, 32, 6), circle(60, 32, 6)]
    return [
        (lambda x, y: body(x, y) and not any(n(x, y) for n in notches), ORANGE),
        (rect(40, 20, 42, 44), WHITE),
        (polygon([(16, 24), (30, 32), (16, 40)]), WHITE),
    ]


def ad_screen():
    """A screen with a play mark: watch an ad."""
    return [
        (rect(6, 12, 58, 52), BLUE),
        (rect(10, 16, 54, 48), WHITE),
        (polygon([(26, 22), (42, 32), (26, 42)]), BLUE),
    ]


def bills():
    """A stack of two green banknotes with a coin on top."""
    return [
        (polygon([(6, 30), (50, 18), (58, 40), (14, 52)]), GREEN_DARK),
        (polygon([(8, 24), (52, 12), (58, 32), (14, 44)]), GREEN),
        (circle(33, 28, 7), GREEN_DARK),
        (circle(46, 46, 12), GOLD_DARK),
        (circle(46, 46, 9), GOLD),
    ]


def double_arrows():
    """Two upward arrows side by side: income counted twice."""
    layers = []
    for x in (20, 44):
        layers.append((polygon([(x - 12, 30), (x, 10), (x + 12, 30)]), ORANGE))
        layers.append((rect(x - 5, 30, x + 5, 54), ORANGE))
    return layers


def auto_collect():
    """A coin inside a circling arrow."""
    gap = sector(32, 32, 30, 20, 70)
    band = ring(32, 32, 28, 21)
    return [
        (lambda x, y: band(x, y) and not gap(x, y), CYAN_DARK),
        (polygon([(40, 2), (56, 14), (38, 22)]), CYAN_DARK),
        (circle(32, 32, 13), GOLD_DARK),
        (circle(32, 32, 10), GOLD),
    ]


def utility_vehicle(body):
    """A small work truck seen from the side."""
    return [
        (rect(4, 22, 40, 46), body),
        (polygon([(40, 28), (52, 28), (60, 38), (60, 46), (40, 46)]), body),
        (polygon([(44, 31), (51, 31), (56, 38), (44, 38)]), WHITE),
        (circle(16, 48, 7), DARK),
        (circle(48, 48, 7), DARK),
        (circle(16, 48, 3), GREY),
        (circle(48, 48, 3), GREY),
    ]


def worker(helmet):
    """A build worker's head and shoulders under a hard hat of the worker's own colour."""
    return [
        (polygon([(12, 62), (16, 46), (48, 46), (52, 62)]), ORANGE),
        (circle(32, 32, 13), (240, 200, 160, 255)),
        (sector(32, 26, 16, 270, 360), helmet),
        (sector(32, 26, 16, 0, 90), helmet),
        (rect(12, 24, 52, 28), helmet),
    ]


def pier(water, deck):
    """A pier on posts over the water of a world, a small boat moored beside it."""
    return [
        (rect(0, 40, 64, 64), water),
        (rect(4, 28, 40, 34), deck),
        (rect(8, 34, 12, 50), deck),
        (rect(32, 34, 36, 50), deck),
        (polygon([(40, 40), (62, 40), (56, 50), (44, 50)]), WHITE),
        (rect(50, 22, 52, 40), WHITE),
        (polygon([(52, 22), (62, 34), (52, 34)]), RED),
    ]


def boat(water):
    """A fishing boat on the water of a world: the port upgrade that adds boats."""
    return [
        (rect(0, 44, 64, 64), water),
        (polygon([(6, 34), (58, 34), (50, 48), (14, 48)]), WHITE),
        (rect(28, 12, 31, 34), (150, 100, 60, 255)),
        (polygon([(31, 12), (50, 30), (31, 30)]), RED),
    ]


def ship(hull, decks):
    """A lock boat seen from the side: its hull colour and its number of decks tell the kinds apart."""
    layers = [
        (rect(0, 50, 64, 64), (40, 160, 150, 255)),
        (polygon([(2, 36), (62, 36), (54, 52), (10, 52)]), hull),
    ]
    for deck in range(decks):
        top = 28 - deck * 8
        layers.append((rect(16 + deck * 4, top, 48 - deck * 4, top + 8), WHITE if deck % 2 == 0 else GREY))
    return layers


def tugboat(rank):
    """The tow boat at a look rank: a stouter hull, a taller wheelhouse and more gold trim per rank."""
    hull = [RED, ORANGE, BLUE, PURPLE, GOLD_DARK][rank - 1]
    layers = [
        (rect(0, 50, 64, 64), (40, 160, 150, 255)),
        (polygon([(4, 38), (60, 38), (54, 52), (8, 52)]), hull),
        (rect(18, 30 - 3 * rank, 40, 38), WHITE),
        (rect(42, 22 - 2 * rank, 48, 38), DARK),
    ]
    for pip in range(rank):
        layers.append((circle(12 + pip * 10, 45, 3), GOLD))
    return layers


def tower():
    """Storeys of the observation tower: the lock world's count of floors."""
    return [
        (rect(18, 44, 46, 60), GREY),
        (rect(20, 28, 44, 42), GREY),
        (rect(22, 14, 42, 26), GREY),
        (polygon([(18, 14), (32, 4), (46, 14)]), RED),
    ]


def boat_income():
    """A coin rising over a boat: the port upgrade that raises each delivery's gold."""
    return [
        (polygon([(6, 42), (58, 42), (50, 56), (14, 56)]), WHITE),
        (circle(32, 22, 16), GOLD_DARK),
        (circle(32, 22, 12), GOLD),
        (rect(30, 14, 34, 30), GOLD_DARK),
    ]


def speed_marks(colour):
    """Three swept lines: faster."""
    return [(polygon([(8 + 6 * i, 14 + 16 * i), (44 + 6 * i, 14 + 16 * i), (40 + 6 * i, 22 + 16 * i), (4 + 6 * i, 22 + 16 * i)]), colour)
            for i in range(3)]


SPRITES = {
    # Currencies and the icons that fly to their counters.
    "money1": [(circle(32, 32, 28), GOLD_DARK), (circle(32, 32, 22), GOLD), (rect(29, 18, 35, 46), GOLD_DARK)],
    "diamond_1": [
        (polygon([(12, 22), (22, 10), (42, 10), (52, 22), (32, 56)]), CYAN_DARK),
        (polygon([(18, 22), (25, 14), (39, 14), (46, 22), (32, 48)]), CYAN),
    ],
    "Icon_RemoveAD 1": ticket(),
    "spinIcon": spin_wheel(),
    "Medal": medal(RED, GOLD, 0),
    # The prestige medal of a floor: an empty place, then one medal per prestige level.
    "circle-dashed": [(dashed_ring(32, 32, 28, 23, 12), GREY)],
    # The floating bonus: Free Cash, double gain and auto collect.
    "money2": bills(),
    "Fly_1": double_arrows(),
    "Fly_2": auto_collect(),
    # The utility vehicle's row of the bonus countdowns, by world look.
    "Utility Vehicle_count_Normal": utility_vehicle(BLUE),
    "Utility Vehicle_count_Fantasy": utility_vehicle(PURPLE),
    "Utility Vehicle_Normal": utility_vehicle(BLUE),
    "Utility Vehicle_Fantasy": utility_vehicle(PURPLE),
}
for level in range(1, 6):
    SPRITES["ranking%d" % level] = medal(BLUE, GOLD, level)
# The top bar's port button shows the pier of the world's kind.
PIER_WATER = {
    "Normal": BLUE,
    "Ladder": (40, 160, 150, 255),
    "Glacier": CYAN,
    "Fantasy": PURPLE,
    "Science": (90, 110, 150, 255),
    "Maple": (60, 130, 200, 255),
    "Magma": (200, 70, 40, 255),
}
for kind, water in PIER_WATER.items():
    SPRITES["pier_" + kind] = pier(water, (150, 100, 60, 255))
# The rows of the port upgrade window: boats of the world's look (storeys in the lock world) and
# the delivery income.
for kind, water in PIER_WATER.items():
    SPRITES["boat_count_" + kind] = tower() if kind == "Ladder" else boat(water)
SPRITES["boat_income"] = boat_income()
# The lock-boat kinds of the catalogue, and the tow boat's five looks (sprite n + 1 shows rank n).
for number, (hull, decks) in enumerate(
    [(BLUE, 1), (CYAN, 2), (ORANGE, 1), (WHITE, 2), (PURPLE, 3), (RED, 3)], start=1
):
    SPRITES["ship_%d" % number] = ship(hull, decks)
for number in range(1, 6):
    SPRITES["Tugboat%d" % number] = tugboat(number)
# The rewarded-ad mark on ad buttons, and the skip-ad ticket they show instead while one is held.
SPRITES["ADs"] = ad_screen()
SPRITES["Icon_RemoveAD00"] = ticket()
# The five build workers of a world, one hat colour each.
for number, helmet in enumerate([GOLD, RED, BLUE, CYAN, WHITE], start=1):
    SPRITES["Worker%d" % number] = worker(helmet)
# The CEO portraits, one suit colour each; the special CEOs wear a coloured collar.
CEO_SUITS = {
    "CEO_01": BLUE, "CEO_02": RED, "CEO_03": CYAN, "CEO_04": PURPLE, "CEO_05": ORANGE,
    "CEO_06": GOLD, "CEO_07": (60, 130, 90, 255), "CEO_08": (150, 100, 60, 255), "CEO_09": GREY,
    "CEO_VIP": GOLD_DARK, "CEO_R01": (200, 70, 40, 255), "CEO_R02": (90, 110, 150, 255),
    "CEO_P01": (120, 80, 40, 255), "CEO_PK01": (130, 60, 170, 255),
}
for icon, suit in CEO_SUITS.items():
    SPRITES[icon] = [
        (polygon([(10, 62), (16, 44), (48, 44), (54, 62)]), suit),
        (polygon([(28, 44), (36, 44), (32, 58)]), WHITE),
        (circle(32, 28, 13), (240, 200, 160, 255)),
        (rect(19, 14, 45, 19), DARK),
    ]
# The factory upgrade rows: the product's value, and each world kind's truck and forklift.
SPRITES["factory_income"] = [(circle(32, 32, 28), GOLD_DARK), (rect(18, 18, 46, 46), GOLD), (rect(24, 12, 40, 18), DARK)]
FACTORY_LOOKS = {
    "Normal": BLUE, "Glacier": CYAN, "Fantasy": PURPLE, "Science": (90, 110, 150, 255),
    "Maple": (60, 130, 90, 255), "Magma": (200, 70, 40, 255),
}
for kind, body in FACTORY_LOOKS.items():
    SPRITES["truck_" + kind] = utility_vehicle(body)
    SPRITES["forklift_" + kind] = [
        (rect(8, 8, 12, 50), DARK),
        (rect(4, 46, 26, 50), DARK),
        (rect(14, 24, 50, 46), body),
        (rect(26, 12, 44, 24), WHITE),
        (circle(22, 50, 6), DARK),
        (circle(44, 50, 6), DARK),
    ]

# The tow-boat upgrade rows: the number of tow boats, their speed and their profit, with the small
# black badges of the first two.
SPRITES["tug_count"] = tugboat(1)
SPRITES["tug_speed"] = tugboat(3) + speed_marks(WHITE)[:2]
SPRITES["tug_profit"] = tugboat(5) + [(circle(46, 18, 12), GOLD_DARK), (circle(46, 18, 9), GOLD)]
SPRITES["tug_small_count"] = [(polygon([(8, 30), (56, 30), (46, 48), (18, 48)]), WHITE), (rect(26, 14, 40, 30), WHITE)]
SPRITES["tug_small_speed"] = speed_marks(WHITE)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Atlas", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, layers in SPRITES.items():
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(png(render(layers)))


if __name__ == "__main__":
    main()
