#!/usr/bin/env python3
"""Dresses the card castle's rooms and its prison's from the first dressing
pass: each storey its own floor, card-back panels on the walls' faces, card
pillars, banners and suit reliefs along the back wall, a runner and the dais
in the throne room, the roof open to the sky behind battlements, and the
prison's dark stone with bars, chains and torches. Only tile lines change;
rooms whose objects draw the whole picture (the elevator cabs, the fountain)
are not among them. A room already dressed so is left alone.

  dress_castle.py            (rewrites the area's room files in data/rooms)
"""
import os

ROOMS = os.path.join(os.path.dirname(__file__), "..", "..", "data", "rooms")

# The floor of each room: (sprite, frame width, frame height).
F = {k: ("spr_floor_cc_" + k, s, s) for k, s in
     [("1f", 40), ("2f", 20), ("3f", 40), ("4f", 20), ("5f", 20), ("6f", 80), ("throne", 40), ("roof", 40)]}
FLOOR = {
    "room_cc_entrance": F["1f"], "room_cc_1f": F["1f"],
    "room_cc_2f": F["2f"], "room_cc_durer1": F["2f"], "room_cc_durer2": F["2f"], "room_cc_razara": F["2f"],
    "room_cc_3f": F["3f"], "room_cc_4f": F["4f"], "room_cc_zirer": F["4f"],
    "room_cc_vadudu": F["5f"], "room_cc_5f": F["5f"], "room_cc_6f": F["6f"], "room_cc_dadodi": F["6f"],
    "room_cc_throneroom": F["throne"],
    "room_cc_preroof": F["roof"], "room_cc_kingbattle": F["roof"], "room_cc_prefountain": F["roof"],
}
ROOF = {"room_cc_preroof", "room_cc_kingbattle", "room_cc_prefountain"}
PRISON = {"room_cc_prison2", "room_cc_prison_cells", "room_cc_prison_previrer", "room_cc_prison_to_elevator",
          "room_cc_prisondadodi", "room_cc_virer"}
# The Virer's room: its backdrop object draws over the top of the room, so
# only its floor and walls change and nothing hangs on its walls. (The trap
# rooms get nothing in their halls either: only walls are dressed there.)
PLAIN = {"room_cc_virer"}
# Steps up to a way out at the top: (x, y, w, h).
STAIRS = {"room_cc_prefountain": (560, 0, 160, 120)}
# Runners: (x, y, w, h, down) in the rooms that have one.
RUNNERS = {
    "room_cc_entrance": [(600, 240, 80, 640, True)],
    "room_cc_throneroom": [(40, 600, 1200, 80, False), (260, 280, 80, 320, True)],
    "room_cc_1f": [(1240, 400, 320, 80, False)],
    "room_cc_preroof": [(40, 320, 1200, 80, False)],
}
DAIS = {"room_cc_throneroom": (220, 120)}
# The prison's worn ways from door to door: (x, y, w, h).
PATHS = {
    "room_cc_prison2": [(40, 320, 1520, 80)],
    "room_cc_prison_to_elevator": [(40, 320, 880, 80)],
    "room_cc_prison_previrer": [(40, 320, 1200, 80)],
    "room_cc_prisondadodi": [(40, 320, 1520, 80)],
    "room_cc_prison_cells": [(400, 560, 840, 80)],
}
# Drains and straw on the prison's floors: (x, y, sprite, w, h).
GRATE, STRAW = "spr_decor_cc_grate", "spr_decor_cc_straw"
PRISON_FLOOR = {
    "room_cc_prison2": [(380, 520, GRATE, 40, 40), (1180, 520, GRATE, 40, 40)],
    "room_cc_prison_to_elevator": [(460, 520, GRATE, 40, 40)],
    "room_cc_prison_previrer": [(300, 520, GRATE, 40, 40), (300, 180, GRATE, 40, 40)],
    "room_cc_prisondadodi": [(300, 520, GRATE, 40, 40), (1100, 200, GRATE, 40, 40)],
    "room_cc_prison_cells": [(480, 300, STRAW, 40, 20), (980, 160, STRAW, 40, 20), (80, 420, STRAW, 40, 20),
                             (300, 160, STRAW, 40, 20), (760, 600, GRATE, 40, 40)],
}
# Rugs with a suit on the rooms off the stairs, so that each room differs from
# its storey: (x, y, suit) with the suits spade, heart, diamond, club.
SPADE, HEART, DIAMOND, CLUB = range(4)
RUGS = {
    "room_cc_razara": [(340, 300, HEART), (840, 300, HEART)],
    "room_cc_zirer": [(340, 380, SPADE), (840, 380, SPADE)],
    "room_cc_vadudu": [(80, 360, DIAMOND), (580, 360, CLUB), (1000, 360, HEART)],
    "room_cc_dadodi": [(580, 360, CLUB)],
}
# Objects hung on the back wall that scenery keeps clear of: their frame size.
WALL_OBJECTS = {"obj_castle_torch": (40, 80), "obj_bluhpainting": (80, 80)}
# Places on the walls that the rooms' scenes use, kept clear as well.
KEEP_CLEAR = {"room_cc_prisondadodi": [(740, 40, 120, 80)]}

TILE = "tile sprite={s} depth={d} left={l} top=0 w={w} h={h} x={x} y={y}"


def tile(sprite, depth, x, y, w, h, left=0, hrep=1, vrep=1):
    line = TILE.format(s=sprite, d=depth, l=left, w=w, h=h, x=x, y=y)
    if hrep > 1:
        line += f" hrepeat={hrep}"
    if vrep > 1:
        line += f" vrepeat={vrep}"
    return line


def cover(sprite, depth, x, y, w, h, sw, sh):
    """Tiles of an sw x sh frame over a w x h rectangle, the last column and
    row cut to fit."""
    out = []
    cols, rw = divmod(w, sw)
    rows, rh = divmod(h, sh)
    for (px, pw, n) in [(x, sw, cols), (x + cols * sw, rw, 1)]:
        if pw == 0 or n == 0:
            continue
        for (py, ph, m) in [(y, sh, rows), (y + rows * sh, rh, 1)]:
            if ph == 0 or m == 0:
                continue
            out.append(tile(sprite, depth, px, py, pw, ph, hrep=n, vrep=m))
    return out


def subtract(rect, hole):
    x, y, w, h = rect
    hx, hy, hw, hh = hole
    if hx >= x + w or hx + hw <= x or hy >= y + h or hy + hh <= y:
        return [rect]
    out = []
    if hy > y:
        out.append((x, y, w, hy - y))
    if hy + hh < y + h:
        out.append((x, hy + hh, w, y + h - hy - hh))
    top, bottom = max(y, hy), min(y + h, hy + hh)
    if hx > x:
        out.append((x, top, hx - x, bottom - top))
    if hx + hw < x + w:
        out.append((hx + hw, top, x + w - hx - hw, bottom - top))
    return out


def fields(line):
    return dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def dress(name, text):
    lines = text.split("\n")
    insts = [l.split() for l in lines if l.startswith("inst ")]
    blocked = list(KEEP_CLEAR.get(name, []))
    for i in insts:
        if i[1] in WALL_OBJECTS:
            w, h = WALL_OBJECTS[i[1]]
            blocked.append((int(i[2]), int(i[3]), w, h))
    width, height = [int(v) for v in next(l for l in lines if l.startswith("size ")).split()[1:]]
    start = next(i for i, l in enumerate(lines) if l.startswith("tile "))
    end = start
    while end < len(lines) and lines[end].startswith("tile "):
        end += 1
    old = lines[start:end]
    new = []
    pillar = banner = 0
    for line in old:
        f = fields(line)
        s = f["sprite"]
        x, y = int(f["x"]), int(f["y"])
        w, h = int(f["w"]), int(f["h"])
        hr, vr = int(f.get("hrepeat", 1)), int(f.get("vrepeat", 1))
        if s == "spr_floor_prison" and name in PATHS:
            # The worn way between the doors in broad slabs, the flagstones
            # round it.
            rects = [(x, y, w * hr, h * vr)]
            for hole in PATHS[name]:
                rects = [r for rect in rects for r in subtract(rect, hole)]
            for r in rects:
                new += cover(s, 1000010, *r, 20, 20)
            for r in PATHS[name]:
                new += cover("spr_floor_cc_prisonpath", 1000010, *r, 40, 40)
            for (gx, gy, spr, gw, gh) in PRISON_FLOOR.get(name, []):
                new.append(tile(spr, 1000008, gx, gy, gw, gh))
        elif s == "spr_floor_castle":
            spr, sw, sh = FLOOR[name]
            rects = [(x, y, w * hr, h * vr)]
            holes = [r[:4] for r in RUNNERS.get(name, [])] + ([STAIRS[name]] if name in STAIRS else [])
            for hole in holes:
                rects = [r for rect in rects for r in subtract(rect, hole)]
            if name in STAIRS:
                new += cover("spr_floor_cc_stairs", 1000010, *STAIRS[name], 40, 20)
            for r in rects:
                new += cover(spr, 1000010, *r, sw, sh)
            for (rx, ry, rw, rh, down) in RUNNERS.get(name, []):
                if down:
                    new += cover("spr_floor_cc_runner_down", 1000009, rx, ry, rw, rh, 80, 20)
                else:
                    new += cover("spr_floor_cc_runner", 1000009, rx, ry, rw, rh, 20, 80)
            for (gx, gy, suit) in RUGS.get(name, []):
                new.append(tile("spr_decor_cc_rug", 1000008, gx, gy, 120, 80, left=120 * suit))
            if name in DAIS:
                new.append(tile("spr_decor_cc_dais", 1000008, *DAIS[name], 180, 160))
        elif s == "spr_wall_castle" and name in ROOF:
            if y == 0:
                new += cover("spr_wall_cc_sky", 1000000, x, 0, hr * w, vr * h - 40, 40, 40)
            elif y + vr * h == height and x == 0 and hr * w == width:
                new += cover("spr_wallface_cc_battlement", 999995, 0, y, width, 40, 40, 40)
                new += cover("spr_wall_cc_sky", 1000000, 0, y + 40, width, vr * h - 40, 40, 40)
            else:
                new.append(line.replace("spr_wall_castle", "spr_wall_cc_roof"))
        elif s == "spr_wallface_castle":
            if name in ROOF:
                new.append(line.replace("spr_wallface_castle", "spr_wallface_cc_battlement"))
            else:
                new += cover("spr_wallface_cc_cardback", 999995, x, y, w * hr, 40, 160, 40)
        elif s == "spr_wallface_prison" and name not in PLAIN:
            bars = name == "room_cc_prison2" and y == 80 or name == "room_cc_prison_cells" and y >= 360
            new.append(line.replace("spr_wallface_prison", "spr_wallface_cc_cellbars" if bars else s))
            if y == 80 and x == 0 and not bars:
                # Torches along the back wall, chains hanging between them.
                for tx in range(160, w * hr - 100, 320):
                    for (spr, sx) in [("spr_decor_cc_torch", tx), ("spr_decor_cc_chains", tx + 160)]:
                        if sx < w * hr - 60 and not any(overlaps((sx, 80, 20, 40), b) for b in blocked):
                            new.append(tile(spr, 999990, sx, 80, 20, 40))
            elif bars and y == 80:
                for tx in range(200, w * hr - 100, 400):
                    new.append(tile("spr_decor_cc_torch", 999990, tx, 80, 20, 40))
        elif s == "spr_decor_pillar" and name in PRISON:
            # The free-standing stretch of a cell's front: bars like the rest.
            new += cover("spr_wallface_cc_cellbars", 999995, x, y, int(20 * float(f.get("xscale", 1))), 40, 40, 40)
        elif s == "spr_decor_pillar" and "xscale" in f:
            # A free-standing block (a trap room's pen): a stretch of wall like
            # the others, so that it looks as solid as it is.
            bw = round(20 * float(f["xscale"]))
            bh = round(60 * float(f.get("yscale", 1)))
            new += cover("spr_wall_castle", 1000000, x, y, bw, bh, 20, 20)
        elif s == "spr_decor_pillar" and name not in PRISON:
            if name in ROOF:
                continue
            new.append(tile("spr_decor_cc_pillar", 999990, x, y, 20, 60, left=20 * (pillar % 4)))
            pillar += 1
        elif s == "spr_decor_suits":
            spots = [("spr_decor_cc_banner", x + 8, y - 10, 20, 40), ("spr_decor_cc_relief", x + 48, y, 20, 20)]
            if name in ROOF:
                spots = [("spr_decor_cc_banner", x + 28, y - 10, 20, 40)]
            for (spr, sx, sy, sw, sh) in spots:
                if any(overlaps((sx, sy, sw, sh), b) for b in blocked):
                    continue
                new.append(tile(spr, 999990, sx, sy, sw, sh, left=sw * (banner % 4)))
                banner += 1
        else:
            new.append(line)
    lines[start:end] = new
    return "\n".join(lines)


def main():
    for name in sorted(set(FLOOR) | PRISON):
        path = os.path.join(ROOMS, name + ".room")
        text = open(path).read()
        if "_cc_" in text.split("\ninst ", 1)[0].replace("room_cc_", ""):
            continue  # dressed already: its tiles are its own
        open(path, "w").write(dress(name, text))


if __name__ == "__main__":
    main()
