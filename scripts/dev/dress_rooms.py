#!/usr/bin/env python3
"""Dresses the rooms that still wear the plain floor and walls they were laid
out with: each such room's block of tiles (the one headed "until the room has
its art") is replaced by the look of its area (`meta area`): the area's floor,
its walls with a face where they meet the floor, bands of road or path, and
scenery along the walls. Only tiles are written, and scenery stands on walls
or is flat, so no route changes; free-standing blocks (the room's own solid
walls) take the area's obstacle picture. A dressed room's block is the room's
own from then on: edit it in the room file; this script leaves it alone.

  dress_rooms.py [ROOM_FILE...]   (default: every file in data/rooms)
"""
import glob
import math
import os
import sys

PLAIN_HEADER = "# the floor, the walls and the doorways, until the room has its art"
HEADER = "# the look of the place ({area}): floor, walls and their faces, scenery"

# By area: the scenery along the top walls (the sprites in turn, each with
# its width and height, and the spacing), along the bottom walls (the first
# that the wall is tall enough for), the flat band across the middle and the
# strip above the bottom wall, the scatter on the floor, and the picture of
# a free-standing block.
LOOKS = {
    "town": dict(top=([("spr_decor_lamppost", 20, 40), ("spr_decor_tree_town", 40, 60)], 200),
                 bottom=[("spr_decor_fence", 40, 20, 100)],
                 band="spr_floor_town_road", edge="spr_floor_town_grass", scatter="spr_decor_tuft_town",
                 block="spr_decor_fence"),
    "house": dict(top=([("spr_decor_shelf", 20, 40), ("spr_decor_bed", 40, 30), ("spr_decor_table", 40, 20)], 110),
                  block="spr_decor_table"),
    "school": dict(top=([("spr_decor_locker", 20, 40), ("spr_decor_locker", 20, 40), ("spr_decor_desk", 40, 20)], 60),
                   block="spr_decor_desk"),
    "hospital": dict(top=([("spr_decor_hospitalbed", 40, 30)], 120), block="spr_decor_hospitalbed"),
    "shop": dict(top=([("spr_decor_shelf", 20, 40)], 60), block="spr_decor_table"),
    "flowershop": dict(top=([("spr_decor_flowers", 20, 20)], 40), block="spr_decor_table"),
    "cliffs": dict(top=([("spr_decor_boulder_cliffs", 40, 30)], 300), block="spr_decor_boulder_cliffs"),
    "field": dict(top=([("spr_decor_bush_field", 40, 30)], 260), band="spr_floor_field_path",
                  scatter="spr_decor_tuft_field", block="spr_decor_bush_field"),
    "forest": dict(top=([("spr_decor_tree_forest", 60, 80)], 140), bottom=[("spr_decor_bush_forest", 40, 30, 220)],
                   scatter="spr_decor_tuft_forest", block="spr_decor_bush_forest"),
    "maze": dict(scatter="spr_decor_tuft_forest", block="spr_decor_bush_forest"),
    "castletown": dict(top=([("spr_decor_lamppost_dark", 20, 40)], 240), block="spr_decor_pillar"),
    "castle": dict(top=([("spr_decor_pillar", 20, 60)], 200), face=("spr_decor_suits", 80, 20, 200),
                   block="spr_decor_pillar"),
    "prison": dict(block="spr_decor_pillar"),
}
# Rooms whose area names the part of town they are in, but which are indoors
# (or on sand): the look they take instead.
LOOK_OF_ROOM = {"room_diner": "shop", "room_library": "shop", "room_townhall": "house", "room_beach": "beach",
                "room_town_shelter": "cellar"}
LOOKS["beach"] = dict(block="spr_decor_table")
LOOKS["cellar"] = dict(block="spr_decor_table")

SIZES = {  # the scenery sprites used as block pictures: their frame sizes
    "spr_decor_fence": (40, 20), "spr_decor_table": (40, 20), "spr_decor_desk": (40, 20),
    "spr_decor_hospitalbed": (40, 30), "spr_decor_boulder_cliffs": (40, 30),
    "spr_decor_bush_field": (40, 30), "spr_decor_bush_forest": (40, 30), "spr_decor_pillar": (20, 60),
}
SOLIDS = ("obj_solidblock", "obj_soliddark")
DEPTH_FLOOR, DEPTH_BAND, DEPTH_SCATTER = 1000010, 1000009, 1000008
DEPTH_WALL, DEPTH_FACE, DEPTH_SCENERY = 1000000, 999995, 999990
UNIT = 20  # a solid block's size at scale 1


def tile(sprite, depth, x, y, w, h, left=0, top=0, hrepeat=1, vrepeat=1, xscale=1, yscale=1):
    line = f"tile sprite={sprite} depth={depth} left={left} top={top} w={w} h={h} x={x} y={y}"
    if xscale != 1:
        line += f" xscale={xscale:g}"
    if yscale != 1:
        line += f" yscale={yscale:g}"
    if hrepeat != 1:
        line += f" hrepeat={hrepeat}"
    if vrepeat != 1:
        line += f" vrepeat={vrepeat}"
    return line


def parse(lines):
    room = dict(size=(640, 480), meta={}, solids=[], doors=[], spots=[])
    for raw in lines:
        w = raw.split()
        if not w or w[0].startswith("#"):
            continue
        if w[0] == "size":
            room["size"] = (int(float(w[1])), int(float(w[2])))
        elif w[0] == "meta" and len(w) >= 3:
            room["meta"][w[1]] = w[2]
        elif w[0] == "inst" and len(w) >= 4:
            kv = dict(p.split("=", 1) for p in w[4:] if "=" in p)
            x, y = float(w[2]), float(w[3])
            xs, ys = float(kv.get("xscale", 1)), float(kv.get("yscale", 1))
            rect = (x, y, x + UNIT * xs, y + UNIT * ys)
            if w[1] in SOLIDS:
                room["solids"].append(rect)
            elif w[1].startswith("obj_door"):
                room["doors"].append(rect)
            else:
                room["spots"].append((x, y))
    return room


def touches(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def walls_and_blocks(room):
    """Solids joined to the room's edge are walls; the others stand free."""
    W, H = room["size"]
    solids = room["solids"]
    on_edge = [s[0] <= 0 or s[1] <= 0 or s[2] >= W or s[3] >= H for s in solids]
    changed = True
    while changed:
        changed = False
        for i, s in enumerate(solids):
            if not on_edge[i] and any(on_edge[j] and touches(s, t) for j, t in enumerate(solids) if j != i):
                on_edge[i] = changed = True
    return [s for s, e in zip(solids, on_edge) if e], [s for s, e in zip(solids, on_edge) if not e]


def inside_any(x, y, rects):
    return any(r[0] <= x < r[2] and r[1] <= y < r[3] for r in rects)


def near_any(x0, x1, y0, y1, rects, margin):
    return any(r[0] - margin < x1 and x0 < r[2] + margin and r[1] - margin < y1 and y0 < r[3] + margin for r in rects)


def faces(walls, H):
    """The strips where a wall meets the floor below it: (x0, x1, bottom, height)."""
    out = []
    for s in walls:
        x0, y0, x1, y1 = s
        if y1 >= H or (x1 - x0) < (y1 - y0) and y0 > 0:
            continue
        if inside_any((x0 + x1) / 2, y1 + 1, walls):
            continue
        out.append((x0, x1, y1, min(40, y1 - y0)))
    return out


def row_of(kinds, x0, x1, y_of, spacing, doors, phase):
    """Scenery every `spacing` px along x0..x1, the kinds (sprite, w, h) in
    turn, each with its top at y_of(h), kept clear of the doors."""
    out = []
    x = x0 + (phase % max(1, spacing // 2)) + spacing // 4
    i = phase
    while True:
        sprite, w, h = kinds[i % len(kinds)]
        if x + w > x1:
            break
        y = y_of(h)
        if not near_any(x, x + w, y, y + 80, doors, 30):
            out.append((sprite, x, y, w, h))
            i += 1
        x += spacing
    return out


def dress(lines, name):
    room = parse(lines)
    area = LOOK_OF_ROOM.get(name[:-len(".room")], room["meta"].get("area", ""))
    look = LOOKS.get(area)
    if look is None or room["meta"].get("world") not in ("light", "dark"):
        return None
    try:
        start = lines.index(PLAIN_HEADER)
    except ValueError:
        return None
    end = start + 1
    while end < len(lines) and lines[end].startswith("tile "):
        end += 1
    doors = [l for l in lines[start + 1:end] if "spr_tile_door_" in l]
    W, H = room["size"]
    walls, blocks = walls_and_blocks(room)
    phase = sum(map(ord, name))
    out = [HEADER.format(area=area)]
    covered = set()  # rows of 20 px that something opaque spans from side to side
    for x0, y0, x1, y1 in walls:
        if x0 <= 0 and x1 >= W:
            covered.update(range(int(y0) // 20, math.ceil(y1 / 20)))
    bands = []

    # The walkable span: from the lowest top wall to the highest bottom wall.
    tops = [s[3] for s in walls if s[1] <= 0 and s[2] - s[0] >= W / 2]
    bottoms = [s[1] for s in walls if s[3] >= H and s[2] - s[0] >= W / 2]
    top, bottom = (max(tops) if tops else 0), (min(bottoms) if bottoms else H)
    if "band" in look and bottom - top >= 120 and W >= H:
        y = int((top + bottom) / 2 / 20) * 20 - 20
        bands.append(tile(look["band"], DEPTH_BAND, 0, y, 20, 20, hrepeat=math.ceil(W / 20), vrepeat=2))
        covered.update((y // 20, y // 20 + 1))
    if "edge" in look and bottoms:
        bands.append(tile(look["edge"], DEPTH_BAND, 0, int(bottom) - 20, 20, 20, hrepeat=math.ceil(W / 20)))
        covered.add(int(bottom) // 20 - 1)
    # The floor only where nothing covers it, since every pixel drawn twice costs.
    row, rows = 0, math.ceil(H / 20)
    while row < rows:
        if row in covered:
            row += 1
            continue
        run = row
        while run < rows and run not in covered:
            run += 1
        out.append(tile(f"spr_floor_{area}", DEPTH_FLOOR, 0, row * 20, 20, 20, hrepeat=math.ceil(W / 20),
                        vrepeat=run - row))
        row = run
    out += bands

    for x0, y0, x1, y1 in walls:
        out.append(tile(f"spr_wall_{area}", DEPTH_WALL, int(x0), int(y0), 20, 20,
                        hrepeat=max(1, round((x1 - x0) / 20)), vrepeat=max(1, round((y1 - y0) / 20))))
    scenery = []
    for x0, x1, y1, fh in faces(walls, H):
        fh = int(fh)
        whole = int((x1 - x0) // 40)
        if whole:
            out.append(tile(f"spr_wallface_{area}", DEPTH_FACE, int(x0), int(y1) - fh, 40, fh, top=40 - fh,
                            hrepeat=whole))
        if (x1 - x0) - whole * 40 >= 20:
            out.append(tile(f"spr_wallface_{area}", DEPTH_FACE, int(x0) + whole * 40, int(y1) - fh, 20, fh,
                            top=40 - fh))
        if "top" in look:
            kinds, spacing = look["top"]
            scenery += row_of(kinds, int(x0), int(x1), lambda h: int(y1) - h, spacing, room["doors"], phase)
        if "face" in look and fh >= 40:
            sprite, w, h, spacing = look["face"]
            scenery += row_of([(sprite, w, h)], int(x0) + spacing // 2, int(x1), lambda h: int(y1) - 30, spacing,
                              room["doors"], phase)
    for x0, y0, x1, y1 in walls:
        if y1 < H or y0 <= 0 or x1 - x0 < 80:
            continue
        for sprite, w, h, spacing in look.get("bottom", []):
            if y1 - y0 >= h:
                scenery += row_of([(sprite, w, h)], int(x0), int(x1), lambda h: int(y0), spacing, room["doors"], phase)
                break
    for sprite, x, y, w, h in scenery:
        out.append(tile(sprite, DEPTH_SCENERY, x, y, w, h))

    if "scatter" in look:
        cell = 120
        for cy in range(0, H, cell):
            for cx in range(0, W, cell):
                h = (cx * 73856093 ^ cy * 19349663 ^ phase) & 0xffff
                x, y = cx + h % (cell - 10), cy + (h >> 7) % (cell - 10)
                if y + 10 > H or x + 10 > W or inside_any(x + 5, y + 5, room["solids"]):
                    continue
                if near_any(x, x + 10, y, y + 10, room["doors"] + room["solids"], 10):
                    continue
                if any(abs(x - sx) < 40 and abs(y - sy) < 60 for sx, sy in room["spots"]):
                    continue
                out.append(tile(look["scatter"], DEPTH_SCATTER, x, y, 10, 10))
    if "block" in look:
        bw, bh = SIZES[look["block"]]
        for x0, y0, x1, y1 in blocks:
            out.append(tile(look["block"], DEPTH_SCENERY, int(x0), int(y0), bw, bh,
                            xscale=(x1 - x0) / bw, yscale=(y1 - y0) / bh))
    out += doors
    return lines[:start] + out + lines[end:]


def main(argv, dress_room=None, pattern="*.room"):
    """Dresses the files named, or every file of data/rooms that `pattern`
    matches, with `dress_room(lines, file name)` (this script's own dress by
    default); a room it returns None for is left as it is."""
    dress_room = dress_room or dress
    here = os.path.join(os.path.dirname(__file__), "..", "..")
    files = argv[1:] or sorted(glob.glob(os.path.join(here, "data", "rooms", pattern)))
    dressed = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        name = os.path.basename(path)
        new = dress_room(lines, name)
        if new is None:
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(new))
        dressed += 1
    print(f"dressed {dressed} rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
