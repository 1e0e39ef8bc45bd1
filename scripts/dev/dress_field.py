#!/usr/bin/env python3
"""Dresses the dark world's field rooms: rewrites the block of tiles headed
"the look of the place (field)" of each field room from its walls, doors and
what stands in it. The meadow is the floor; worn paths run between the doors;
the walls are hedged banks with a leafy face where they meet the meadow,
bushes and tall grass along them; flower beds, stones and tufts lie on the
grass, trodden earth round the signposts. The checker rooms lay a board where
their pieces play (or along their road), the maze's hedges are its own, the
stalls have a canopy and crates, and the forest's edge shows its first trees.
Only tiles are written and only flat things lie on the floor; nothing lies on
the puzzles' tiles or near what stands in the room.

  dress_field.py [ROOM_FILE...]   (default: every field room in data/rooms)

Run it again after changing a room's walls or its look here; hand edits of a
field room's tile block are lost when it runs.
"""
import sys

from dress_rooms import inside_any, main, tile
from dress_rooms import parse as parse_room

HEADER = "# the look of the place (field): floor, walls and their faces, scenery"
DEPTH_FLOOR, DEPTH_BAND, DEPTH_SCATTER = 1000010, 1000009, 1000008
DEPTH_WALL, DEPTH_FACE, DEPTH_SCENERY = 1000000, 999995, 999990
UNIT = 20
MEADOW, PATH, BOARD = "spr_floor_field", "spr_floor_field_path", "spr_floor_field_board"
FRINGE, TALLGRASS = "spr_decor_fringe_field", "spr_decor_tallgrass_field"
FLOWERS, STONES, TUFT = "spr_decor_flowerbed_field", "spr_decor_stones_field", "spr_decor_tuft_field"
BUSH, BOULDER, TRODDEN = "spr_decor_bush_field", "spr_decor_boulder_field", "spr_decor_trodden_field"

# Each room's own look. `meadow`: the shade of its grass, each stretch of the
# field its own, from the violet by the great door to the plum of the checker
# fields; `flowers`, `stones`: beds and stones per 100 000 square px of
# meadow; `bushes`: their spacing along the banks; `rocks`: boulders among
# them; `lined`: flowers planted along the ways up; `board`: where the
# checker pieces' board lies (x0, y0, x1, y1); `boardway`: the way across is
# a board; `way`: the height the way across runs at, where the doors' middle
# will not do; `ways`: the ways themselves, where they wind; `keep`: places
# nothing is strewn on (the puzzles); `trees`: the forest's first trees;
# `stall`: a stall's front (x0, y, x1).
ROOMS = {
    "room_field_start": dict(rocks=True, flowers=3, stones=5, bushes=220),
    "room_field1": dict(flowers=4, stones=2, bushes=300),
    "room_field2": dict(lined=True, flowers=2, stones=3, bushes=180),
    "room_field2A": dict(lined=True, flowers=12, stones=1, bushes=160),
    "room_field_puzzle1": dict(meadow="blue", flowers=2, stones=2, bushes=260,
                               keep=[(360, 260, 700, 480), (880, 300, 1340, 480)]),
    "room_field_topchef": dict(lined=True, meadow="blue", flowers=6, stones=1, bushes=200, stall=(380, 120, 580)),
    "room_field_puzzle2": dict(rocks=True, meadow="blue", flowers=2, stones=2, bushes=220, keep=[(360, 260, 760, 520)]),
    # The maze's way winds round its hedges: south past the first, east, north
    # past the short one and east to the gap in the north wall.
    "room_field_maze": dict(meadow="blue", flowers=1, stones=1, bushes=0, maze=True,
                            ways=[(0, 400, 560, 440), (520, 400, 560, 960), (520, 920, 1040, 960),
                                  (1000, 360, 1040, 960), (1000, 360, 1780, 400), (1740, 120, 1780, 400)]),
    # The way up from the south door bends to the north doorway, whose door
    # the scene places.
    "room_field_getzared": dict(rocks=True, meadow="blue", flowers=5, stones=3, bushes=260,
                                ways=[(640, 520, 680, 960), (440, 520, 680, 560), (440, 100, 480, 560)]),
    "room_field3": dict(meadow="dusk", flowers=14, stones=1, bushes=400),
    "room_field_shop1": dict(meadow="dusk", flowers=5, stones=1, bushes=260, stall=(800, 80, 920)),
    "room_field_puzzletutorial": dict(meadow="dusk", flowers=3, stones=2, bushes=240, keep=[(80, 100, 460, 300)]),
    "room_field4": dict(meadow="dusk", flowers=3, stones=4, bushes=240),
    "room_field_boxpuzzle": dict(rocks=True, meadow="dusk", flowers=1, stones=6, bushes=260,
                                 keep=[(440, 320, 900, 620)]),
    "room_field_secret1": dict(rocks=True, meadow="dusk", flowers=0, stones=9, bushes=0,
                               keep=[(940, 120, 1200, 280), (1260, 220, 1360, 340)],
                               ways=[(0, 400, 1240, 440), (1200, 260, 1240, 440), (1200, 260, 1560, 300)]),
    "room_field_checkers1": dict(meadow="plum", flowers=1, stones=2, bushes=280, board=(500, 240, 1460, 360), way=320),
    "room_field_checkers4": dict(meadow="plum", flowers=1, stones=2, bushes=280, board=(500, 240, 1460, 360), way=320),
    "room_field_checkers5": dict(meadow="plum", flowers=2, stones=2, bushes=340, boardway=True),
    "room_field_checkers6": dict(meadow="plum", flowers=1, stones=2, bushes=280, board=(500, 240, 1460, 320), way=300),
    "room_field_checkers3": dict(meadow="plum", flowers=3, stones=1, bushes=200, boardway=True),
    "room_field_checkers7": dict(meadow="plum", flowers=4, stones=1, bushes=240, boardway=True),
    "room_field_checkersboss": dict(meadow="plum", flowers=1, stones=2, bushes=300, board=(340, 240, 1260, 720)),
    "room_field_forest": dict(meadow="dusk", flowers=2, stones=3, bushes=140, trees=True),
}


def parse(lines):
    """The room as dress_rooms reads it, with its signposts, and the shortcut
    door counted among the doors (a way leads to it too)."""
    room = parse_room(lines)
    room["signs"] = []
    for raw in lines:
        w = raw.split()
        if len(w) >= 4 and w[0] == "inst" and w[1] in ("obj_npc_sign", "obj_shortcut_door"):
            x, y = int(float(w[2])), int(float(w[3]))
            if w[1] == "obj_npc_sign":
                room["signs"].append((x, y))
            else:
                room["doors"].append((x, y, x + UNIT, y + UNIT))
    # Whole pixels, as the tiles are written.
    for key in ("solids", "doors"):
        room[key] = [tuple(int(v) for v in r) for r in room[key]]
    return room


def near(x0, y0, x1, y1, rects, margin):
    """Whether the box (x0, y0)-(x1, y1) comes within `margin` of a rect."""
    return any(r[0] - margin < x1 and x0 < r[2] + margin and r[1] - margin < y1 and y0 < r[3] + margin for r in rects)


def rand(*v):
    h = 2166136261
    for n in v:
        h = ((h ^ (int(n) & 0xffffffff)) * 16777619) & 0xffffffff
    return h


def paths(room, way=None):
    """The worn ways: a trunk between the side doors, and from each door in a
    top or bottom wall a way to it; rectangles (x0, y0, x1, y1) 40 px wide."""
    W, H = room["size"]
    sides = [d for d in room["doors"] if d[0] <= 0 or d[2] >= W]
    ends = [d for d in room["doors"] if d not in sides and (d[1] < H / 2 and d[3] <= 140 or d[3] >= H - 40)]
    out = []
    if sides:
        ymid = sum((d[1] + d[3]) / 2 for d in sides) / len(sides)
    else:
        ymid = H / 2
    # On the meadow's 40-px grid, so that the meadow need not be drawn under it.
    trunk_y = round((ymid - 20) / 40) * 40 if way is None else way
    xs = [(d[0] + d[2]) / 2 for d in ends]
    if sides:
        x0 = 0 if any(d[0] <= 0 for d in sides) else min(xs + [W / 2]) - 20
        x1 = W if any(d[2] >= W for d in sides) else max(xs + [W / 2]) + 20
        out.append((x0, trunk_y, x1, trunk_y + 40))
    elif len(xs) >= 2 and max(xs) - min(xs) >= 40:
        out.append((min(xs) - 20, trunk_y, max(xs) + 20, trunk_y + 40))
    trunk = bool(out)
    for d in ends:
        cx = round(((d[0] + d[2]) / 2 - 20) / 40) * 40
        if d[1] < H / 2:
            out.append((cx, min(d[3], 120), cx + 40, trunk_y))
        else:
            out.append((cx, trunk_y + (40 if trunk else 0), cx + 40, H))
    return [(int(a), int(b), int(c), int(d)) for a, b, c, d in out if c > a and d > b]


def cells_of(W, H, size):
    return [(x, y) for y in range(0, H, size) for x in range(0, W, size)]


def runs(cells, size):
    """Cells (x, y) of one size joined into rectangles: runs along each row,
    joined downwards where the next row has the same run."""
    rows = {}
    for x, y in sorted(cells, key=lambda c: (c[1], c[0])):
        row = rows.setdefault(y, [])
        if row and row[-1][1] == x:
            row[-1][1] = x + size
        else:
            row.append([x, x + size])
    rects, open_ = [], {}
    for y in sorted(rows):
        now = {}
        for x0, x1 in rows[y]:
            key = (x0, x1)
            if key in open_ and open_[key][3] == y:
                r = open_.pop(key)
                now[key] = (r[0], r[1], r[2], y + size)
            else:
                now[key] = (x0, y, x1, y + size)
        rects += open_.values()
        open_ = now
    return rects + list(open_.values())


def faces(walls, H):
    """Where a wall meets the meadow below it: (x0, x1, bottom, height)."""
    out = []
    for x0, y0, x1, y1 in walls:
        if y1 >= H or x1 - x0 < 40 or inside_any((x0 + x1) / 2, y1 + 1, walls):
            continue
        out.append((int(x0), int(x1), int(y1), int(min(40, y1 - y0))))
    return out


def dress(lines, name):
    look = ROOMS.get(name)
    if look is None:
        return None
    try:
        start = lines.index(HEADER)
    except ValueError:
        return None
    end = start + 1
    while end < len(lines) and lines[end].startswith("tile "):
        end += 1
    room = parse(lines)
    W, H = room["size"]
    solids, doors, spots = room["solids"], room["doors"], room["spots"]
    doorways = [l for l in lines[start + 1:end] if "spr_tile_door_" in l]
    seed = sum(map(ord, name))
    out = [HEADER]

    ways = look.get("ways") or paths(room, look.get("way"))
    boards = [look["board"]] if "board" in look else []
    if look.get("boardway"):
        # Two squares deep, so that the road reads as a board and not a dashed line.
        boards += [(w[0], w[1] - 20, w[2], w[3] + 20) for w in ways if w[2] - w[0] > w[3] - w[1]]
        ways = [w for w in ways if not (w[2] - w[0] > w[3] - w[1])]
    # Boards lie on the 40-px grid of the checker pieces (x 20 past a multiple).
    boards = [(x0 + (20 - x0 % 40) % 40, y0, x1 - (x1 - 20) % 40, y1) for x0, y0, x1, y1 in boards]

    # The meadow, in 40-px cells wherever the walls, ways and boards leave some of it showing.
    def covered(x, y, size):
        pts = [(x + dx + 1, y + dy + 1) for dx in (0, size - 2) for dy in (0, size - 2)]
        pts += [(x + size // 2, y + size // 2)]
        return all(inside_any(px, py, solids + ways + boards) for px, py in pts)

    grass = MEADOW + ("_" + look["meadow"] if "meadow" in look else "")
    meadow = [(x, y) for x, y in cells_of(W, H, 40) if not covered(x, y, 40)]
    for x0, y0, x1, y1 in runs(meadow, 40):
        out.append(tile(grass, DEPTH_FLOOR, x0, y0, 40, 40, hrepeat=(x1 - x0) // 40, vrepeat=(y1 - y0) // 40))
    for x0, y0, x1, y1 in boards:
        cols, rows = (x1 - x0) // 40, (y1 - y0) // 40
        if cols >= 2 and rows >= 2:
            out.append(tile(BOARD, DEPTH_BAND, x0, y0, 80, 80, hrepeat=cols // 2, vrepeat=rows // 2))
        if cols % 2:
            out.append(tile(BOARD, DEPTH_BAND, x1 - 40, y0, 40, 80, vrepeat=rows // 2) if rows >= 2 else None)
        if rows % 2:
            out.append(tile(BOARD, DEPTH_BAND, x0, y1 - 40, 80, 40, hrepeat=cols // 2))
            if cols % 2:
                out.append(tile(BOARD, DEPTH_BAND, x1 - 40, y1 - 40, 40, 40))
    out = [l for l in out if l]
    path_cells = set()
    for x0, y0, x1, y1 in ways:
        for y in range(y0 - y0 % 20, y1, 20):
            for x in range(x0 - x0 % 20, x1, 20):
                if not inside_any(x + 10, y + 10, solids) and not inside_any(x + 10, y + 10, boards):
                    path_cells.add((x, y))
    for x0, y0, x1, y1 in runs(path_cells, 20):
        out.append(tile(PATH, DEPTH_BAND, x0, y0, 20, 20, hrepeat=(x1 - x0) // 20, vrepeat=(y1 - y0) // 20))

    # The banks: outer walls hedged, the maze's own hedges darker and trimmed.
    def inner(s):
        return not (s[0] <= 0 or s[1] <= 0 or s[2] >= W or s[3] >= H)

    for s in solids:
        sprite = "spr_wall_field_maze" if look.get("maze") and inner(s) else "spr_wall_field"
        x0, y0, w, h = int(s[0]), int(s[1]), int(s[2] - s[0]), int(s[3] - s[1])
        cols, rows = w // 40, h // 40
        # In 40-px squares, a 20-px strip of the same leaves where one is left over.
        if cols and rows:
            out.append(tile(sprite, DEPTH_WALL, x0, y0, 40, 40, hrepeat=cols, vrepeat=rows))
        if w % 40 and rows:
            out.append(tile(sprite, DEPTH_WALL, x0 + cols * 40, y0, 20, 40, vrepeat=rows))
        if h % 40 and cols:
            out.append(tile(sprite, DEPTH_WALL, x0, y0 + rows * 40, 40, 20, hrepeat=cols))
        if w % 40 and h % 40:
            out.append(tile(sprite, DEPTH_WALL, x0 + cols * 40, y0 + rows * 40, 20, 20))
    scenery, flat = [], []
    feet = [(a, b, a + 20, b + 40) for a, b in spots]
    for x0, x1, y1, fh in faces(solids, H):
        wall = next(s for s in solids if s[0] == x0 and s[2] == x1 and s[3] == y1)
        face = "spr_wallface_field_maze" if look.get("maze") and inner(wall) else "spr_wallface_field"
        whole = (x1 - x0) // 40
        out.append(tile(face, DEPTH_FACE, x0, y1 - fh, 40, fh, top=40 - fh, hrepeat=whole))
        if (x1 - x0) % 40 >= 20:
            out.append(tile(face, DEPTH_FACE, x0 + whole * 40, y1 - fh, 20, fh, top=40 - fh))
        # Tall grass against the bank's foot, in clumps with gaps between,
        # clear of the doors and of whoever stands there.
        x = x0 + rand(seed, x0, 1) % 60
        while x + 40 <= x1:
            if not near(x, y1, x + 40, y1 + 20, doors + feet, 20):
                scenery.append(tile(TALLGRASS, DEPTH_SCENERY, x, y1 - 12, 40, 20))
            x += 60 + rand(seed, x, 2) % 120
        # Bushes sitting on the bank.
        spacing = look["bushes"]
        if spacing and fh >= 40 and wall[3] - wall[1] >= 80:
            x = x0 + 40 + rand(seed, x0, 3) % spacing
            while x + 40 <= x1 - 20:
                if not near(x, y1 - 80, x + 40, y1 + 40, doors, 20):
                    rock = look.get("rocks") and rand(seed, x, 9) % 3 == 0
                    scenery.append(tile(BOULDER if rock else BUSH, DEPTH_SCENERY, x, y1 - fh - 18, 40, 30))
                x += spacing + rand(seed, x, 4) % 60
    # Grass along the rim of the banks whose top edge the meadow meets (the
    # bottom wall, the checker halls' blocks), bushes or boulders on the deep ones.
    for x0, y0, x1, y1 in solids:
        if y0 <= 0 or x1 - x0 < 80 or inside_any((x0 + x1) / 2, y0 - 1, solids):
            continue
        x = x0 + rand(seed, x0, 5) % 80
        while x + 40 <= x1:
            if not near(x, y0 - 20, x + 40, y0 + 10, doors, 20):
                scenery.append(tile(TALLGRASS, DEPTH_SCENERY, x, y0 - 10, 40, 20))
                if y1 - y0 >= 60 and x + 90 <= x1 and rand(seed, x, 10) % 2 == 0:
                    rock = look.get("rocks") or y1 < H
                    scenery.append(tile(BOULDER if rock and rand(seed, x, 11) % 2 else BUSH, DEPTH_SCENERY,
                                        x + 50, y0 + 16, 40, 30))
            x += 80 + rand(seed, x, 6) % 140

    # The ways' edges fray: short grass over them here and there.
    for x0, y0, x1, y1 in ways:
        if x1 - x0 <= y1 - y0:
            continue
        for edge, salt in ((y0 - 4, 7), (y1 - 4, 8)):
            x = x0 + rand(seed, edge, salt) % 80
            while x + 20 <= x1:
                n = 1 + rand(seed, x, salt) % 3
                if not near(x, edge, x + 20 * n, edge + 8, solids + doors, 0):
                    flat.append(tile(FRINGE, DEPTH_SCATTER, x, edge, 20, 8, hrepeat=n))
                x += 20 * n + 40 + rand(seed, x, salt + 10) % 140

    # Flowers planted along the ways up to the candy trees and the stalls.
    if look.get("lined"):
        for x0, y0, x1, y1 in ways:
            if y1 - y0 <= x1 - x0:
                continue
            for y in range(y0 + 30, y1 - 40, 50):
                for x in (x0 - 24, x1 + 4):
                    if not near(x, y, x + 20, y + 20, solids + doors, 4):
                        flat.append(tile(FLOWERS, DEPTH_SCATTER, x, y, 20, 20, left=20 * (rand(seed, x, y) % 4)))

    # Trodden earth round the signposts, a stone or two beside.
    for sx, sy in room["signs"]:
        # (A sign stands twice its frame's size in the dark world: the earth
        # spreads round its foot, in front of it.)
        flat.append(tile(TRODDEN, DEPTH_SCATTER, sx - 20, sy + 18, 80, 36))
        flat.append(tile(STONES, DEPTH_SCATTER, sx + 58, sy + 26, 20, 20, left=20 * (rand(seed, sx) % 4)))

    # Flower beds, stones and tufts strewn over the meadow, clear of the
    # ways, the doors, the puzzles and what stands in the room.
    keep = solids + doors + ways + boards + look.get("keep", [])
    if look.get("lined"):
        keep += [(x0 - 30, y0, x1 + 30, y1) for x0, y0, x1, y1 in ways]
    people = [(x - 30, y - 20, x + 50, y + 60) for x, y in spots]
    people += [(x - 30, y, x + 90, y + 70) for x, y in room["signs"]]
    area = W * H / 100000
    taken = []

    def strew(sprite, count, w, h, variants, salt):
        placed, tries = 0, 0
        while placed < count and tries < count * 30:
            tries += 1
            r = rand(seed, salt, tries)
            x, y = r % max(1, W - w), (r >> 12) % max(1, H - h)
            x, y = x - x % 2, y - y % 2
            if near(x, y, x + w, y + h, keep, 12) or near(x, y, x + w, y + h, people + taken, 0):
                continue
            left = w * ((r >> 24) % variants) if variants > 1 else 0
            flat.append(tile(sprite, DEPTH_SCATTER, x, y, w, h, left=left))
            taken.append((x - 20, y - 20, x + w + 20, y + h + 20))
            placed += 1

    strew(FLOWERS, round(look["flowers"] * area / 2), 20, 20, 4, 11)
    strew(FLOWERS, round(look["flowers"] * area / 5), 40, 20, 2, 12)
    strew(STONES, round(look["stones"] * area / 2), 20, 20, 4, 13)
    strew(TUFT, round(4 * area), 10, 10, 1, 14)

    if look.get("trees"):
        # The forest begins past the east door: its first trees over the banks.
        for x0, y0, x1, y1 in solids:
            if y0 <= 0 and x1 - x0 > 200:
                for i, x in enumerate(range(int(W * 0.55), int(x1) - 60, 110)):
                    scenery.append(tile("spr_decor_tree_forest", DEPTH_SCENERY, x, y1 - 100 + (i % 2) * 16, 60, 80))
            elif x0 >= W - 40:
                for y in range(int(y0) + 10, int(y1) - 80, 120):
                    if not near(x0 - 40, y, x1, y + 80, doors, 10):
                        scenery.append(tile("spr_decor_tree_forest", DEPTH_SCENERY, x0 - 20, y, 60, 80))
    if "stall" in look:
        x0, y, x1 = look["stall"]
        canopy = (x1 - x0 + 40) // 40
        scenery.append(tile("spr_decor_awning_field", DEPTH_SCENERY, x0 - 20, y - 70, 40, 30, hrepeat=canopy))
        for cx, cy in ((x0 - 44, y - 22), (x0 - 64, y - 22), (x1 + 24, y - 22), (x0 - 54, y - 40)):
            scenery.append(tile("spr_decor_crate_field", DEPTH_SCENERY, cx, cy, 20, 20))

    out += scenery + flat + doorways
    return lines[:start] + out + lines[end:]


if __name__ == "__main__":
    sys.exit(main(sys.argv, lambda lines, name: dress(lines, name[:-len(".room")]), "room_field*.room"))
