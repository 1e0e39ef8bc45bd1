#!/usr/bin/env python3
"""Dresses the dark forest's rooms and its maze: each room's block of tiles
headed "the look of the place (forest|maze)" is written again from the room's
walls, doors and the things that stand in it.

- the floor of moss and leaves, and where a room is a clearing (a save point,
  the rest room, the glades) a lighter, grassy floor;
- the canopy over every wall; a row of trees (trunks, roots, the canopy
  closing over them, undergrowth at their feet) where a wall meets the floor
  below it, standing a little way into the floor so that the room's middle
  sees it; a file of trees beside the floor along the side walls; the crowns
  of the trees below the floor rising over its lower edge; in the maze,
  clipped hedges with their sides;
- the worn paths from each way in to the room's middle (or the room's own
  list of paths), flat under everything;
- logs, stumps and bushes at the foot of the trees, ferns, mushrooms and
  tufts on the floor away from the paths, the doors and where things stand.

Only tiles are written, and what stands up stands on walls or at their very
foot, so no route changes. The doorway tiles of the block are kept. The same room always gets
the same tiles; a room's own choices are in ROOMS below.

  dress_forest.py [ROOM_NAME...]   (default: every room of the forest and maze)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dress_rooms  # noqa: E402  (its room reading and tile lines)

HEADERS = ("# the look of the place (forest): floor, walls and their faces, scenery",
           "# the look of the place (maze): floor, walls and their faces, scenery")
from dress_rooms import DEPTH_BAND, DEPTH_FACE, DEPTH_FLOOR, DEPTH_SCATTER, DEPTH_SCENERY, DEPTH_WALL, UNIT  # noqa
# The tree row (a long stretch of it): its trunks stand ROW_SINK into the
# floor below the wall, so that they show from the room's middle, and their
# roots reach ROW_FOOT further.
ROW_W, ROW_H, ROW_FOOT, ROW_SINK = 480, 144, 12, 24
EDGE_W, EDGE_H = 40, 56  # the crowns above a wall below the floor: half of them over the floor
COLUMN_W, COLUMN_H, COLUMN_OUT = 64, 96, 24  # a file of trees beside the floor: how far it reaches over it
PATH = 64  # a path's breadth

# Each room's own look: a clearing (glade: the lighter floor), paths of its
# own (polylines of (x, y) points along the path's middle) instead of the
# doors' ones, patches of the lighter floor, and how much lies on its floor
# (ferns, mushrooms, flowers, long grass: so many to a screenful).
ROOMS = {
    "room_forest_area0": dict(logs=2, ferns=3, longgrass=4),
    "room_forest_area1": dict(logs=3, stumps=2, ferns=3, mushrooms=1,
                              paths=[[(0, 400), (700, 400), (700, 300), (1700, 300), (1700, 400), (2400, 400)]]),
    "room_forest_area2": dict(ferns=5, mushrooms=3, longgrass=2),
    "room_forest_area2A": dict(mushrooms=6, ferns=3, paths=[[(0, 400), (640, 400), (640, 720)]]),
    "room_forest_area3": dict(ferns=3, mushrooms=2, longgrass=2),
    "room_forest_area3A": dict(ferns=5, longgrass=3, logs=1),
    "room_forest_area4": dict(ferns=5, mushrooms=4, logs=2, longgrass=2),
    "room_forest_area5": dict(mushrooms=8, logs=1, stumps=3),
    "room_forest_savepoint1": dict(glade=True, flowers=8),
    "room_forest_savepoint2": dict(glade=True, flowers=4, longgrass=2),
    "room_forest_savepoint3": dict(glade=True, flowers=8, ferns=2),
    "room_forest_savepoint_relax": dict(glade=True, flowers=10, mushrooms=3),
    "room_forest_puzzle1": dict(ferns=3, longgrass=2),
    "room_forest_beforetrefoil": dict(ferns=3, longgrass=3),
    "room_forest_dancers1": dict(ferns=6, mushrooms=6, longgrass=3),
    "room_forest_secret1": dict(glade=True, mushrooms=10, flowers=4),
    "room_forest_moonstrider": dict(glade=True, flowers=6, ferns=4),
    "room_man": dict(mushrooms=12),
    "room_forest_zuvivomaker": dict(glade=True, flowers=4),
    "room_forest_afterzuvivo1": dict(ferns=6, logs=2),
    "room_forest_afterzuvivo2": dict(mushrooms=6, stumps=2,
                                     paths=[[(0, 400), (400, 400), (400, 300), (1200, 300), (1200, 400), (1600, 400)]]),
    # The candy tree's nook: a patch of the lighter floor below it, flowers,
    # and a path up to it.
    "room_forest_afterzuvivo3": dict(flowers=10, ferns=2, patches=[(360, 120, 600, 280)],
                                     paths=[[(0, 400), (1600, 400)], [(460, 400), (460, 200)]]),
    "room_forest_afterzuvivo4": dict(ferns=8, logs=1, longgrass=3,
                                     paths=[[(0, 400), (500, 400), (500, 520), (1100, 520), (1100, 400), (1600, 400)]]),
    "room_forest_fightzared": dict(stumps=3, logs=2, longgrass=2),
    "room_forest_castleview": dict(ferns=3, logs=1, longgrass=3),
    "room_forest_chase1": dict(ferns=5, logs=2, longgrass=3),
    "room_forest_chase2": dict(ferns=8, mushrooms=5, longgrass=6),
    "room_forest_castlefront": dict(ferns=2, longgrass=2),
    "room_forest_maze1": dict(maze=True, longgrass=2),
    "room_forest_maze2": dict(maze=True, mushrooms=2),
    "room_forest_maze_deadend": dict(maze=True, mushrooms=3),
    "room_forest_maze_deadend2": dict(maze=True, ferns=3),
    "room_forest_maze_zared": dict(maze=True, flowers=3),
}


def parse(lines):
    room = dress_rooms.parse(lines)
    # What stands at the room's corner is a controller, not a thing in sight.
    room["spots"] = [p for p in room["spots"] if p != (0, 0)]
    return room


def tile(sprite, depth, x, y, w, h, **more):
    return dress_rooms.tile(sprite, depth, int(x), int(y), w, h, **more)


def cover(sprite, depth, x0, y0, x1, y1, size):
    """Tiles of a `size` square texture over the rectangle, a part of one
    where the rectangle ends between two."""
    out = []
    w, h = int(x1 - x0), int(y1 - y0)
    across, down = w // size, h // size
    rw, rh = w - across * size, h - down * size
    if across and down:
        out.append(tile(sprite, depth, x0, y0, size, size, hrepeat=across, vrepeat=down))
    if rw and down:
        out.append(tile(sprite, depth, x0 + across * size, y0, rw, size, vrepeat=down))
    if rh and across:
        out.append(tile(sprite, depth, x0, y0 + down * size, size, rh, hrepeat=across))
    if rw and rh:
        out.append(tile(sprite, depth, x0 + across * size, y0 + down * size, rw, rh))
    return out


def solid_at(x, y, solids, W, H):
    if x < 0 or y < 0 or x >= W or y >= H:
        return True
    return any(r[0] <= x < r[2] and r[1] <= y < r[3] for r in solids)


def runs(cells):
    """Runs of consecutive cells: (first, last + 1)."""
    out, start, prev = [], None, None
    for c in sorted(cells):
        if start is None:
            start = prev = c
        elif c == prev + 1:
            prev = c
        else:
            out.append((start, prev + 1))
            start = prev = c
    if start is not None:
        out.append((start, prev + 1))
    return out


def edges(room):
    """Where walls meet the floor: below them (bottom edges), above them
    (top edges), and at their sides, as runs of 20-px cells."""
    W, H = room["size"]
    solids = room["solids"]
    bottom, top, left, right = [], [], [], []
    for s in solids:
        x0, y0, x1, y1 = map(int, s)
        xs = range(x0 // UNIT, x1 // UNIT)
        ys = range(y0 // UNIT, y1 // UNIT)
        below = [c for c in xs if not solid_at(c * UNIT + 10, y1 + 10, solids, W, H)]
        above = [c for c in xs if not solid_at(c * UNIT + 10, y0 - 10, solids, W, H)]
        onright = [c for c in ys if not solid_at(x1 + 10, c * UNIT + 10, solids, W, H)]
        onleft = [c for c in ys if not solid_at(x0 - 10, c * UNIT + 10, solids, W, H)]
        bottom += [(a * UNIT, b * UNIT, y1, y1 - y0) for a, b in runs(below)]
        top += [(a * UNIT, b * UNIT, y0) for a, b in runs(above)]
        right += [(a * UNIT, b * UNIT, x1) for a, b in runs(onright)]
        left += [(a * UNIT, b * UNIT, x0) for a, b in runs(onleft)]
    return bottom, top, left, right


def door_paths(room):
    """From each way in to the room's middle: along, then across."""
    W, H = room["size"]
    doors = room["doors"]
    sides = [d for d in doors if d[0] <= 20 or d[2] >= W - 20]
    hub_y = sum((d[1] + d[3]) / 2 for d in sides) / len(sides) if sides else H / 2
    hub_x = W / 2
    paths = []
    for d in doors:
        cx, cy = (d[0] + d[2]) / 2, (d[1] + d[3]) / 2
        if d in sides:
            edge = 0 if d[0] <= 20 else W
            paths.append([(edge, cy), (hub_x, cy), (hub_x, hub_y)])
        else:
            edge = 0 if cy < H / 2 else H
            paths.append([(cx, edge), (cx, hub_y), (hub_x, hub_y)])
    return paths


def path_tiles(paths, W, H):
    out, rects = [], []
    for line in paths:
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            if ay == by and ax != bx:
                x0, x1 = max(0, min(ax, bx) - PATH / 2), min(W, max(ax, bx) + PATH / 2)
                y = max(0, ay - PATH / 2)
                n = math.ceil((x1 - x0) / 40)
                out.append(tile("spr_decor_path_forest", DEPTH_BAND, x0, y, 40, PATH, hrepeat=n))
                rects.append((x0, y, x0 + 40 * n, y + PATH))
            elif ax == bx and ay != by:
                y0, y1 = max(0, min(ay, by) - PATH / 2), min(H, max(ay, by) + PATH / 2)
                x = max(0, ax - PATH / 2)
                n = math.ceil((y1 - y0) / 40)
                out.append(tile("spr_decor_pathdown_forest", DEPTH_BAND, x, y0, PATH, 40, vrepeat=n))
                rects.append((x, y0, x + PATH, y0 + 40 * n))
    return out, rects


def row_height(wall_height):
    """How much of the tree row stands over a wall this tall: all of it, or
    its lower part (trunks, roots, the canopy's lowest clumps)."""
    return int(min(ROW_H, wall_height + ROW_SINK + ROW_FOOT))


def near(x0, y0, x1, y1, rects, margin):
    return any(r[0] - margin < x1 and x0 < r[2] + margin and r[1] - margin < y1 and y0 < r[3] + margin for r in rects)


def rng(name):
    state = [sum((i + 1) * ord(c) for i, c in enumerate(name)) & 0x7fffffff or 1]

    def next_int(n):
        state[0] = (state[0] * 1103515245 + 12345) & 0x7fffffff
        return (state[0] >> 8) % max(1, n)
    return next_int


def dress(lines, name):
    room = parse(lines)
    own = ROOMS[name]
    start = next((i for i, l in enumerate(lines) if l in HEADERS), None)
    if start is None:
        return None
    end = start + 1
    while end < len(lines) and lines[end].startswith("tile "):
        end += 1
    doorways = [l for l in lines[start + 1:end] if "spr_tile_door_" in l]
    W, H = room["size"]
    solids = room["solids"]
    maze = own.get("maze", False)
    area = "maze" if maze else "forest"
    rand = rng(name)
    out = [HEADERS[1] if maze else HEADERS[0]]

    # The floor, left out of the rows that walls cover from side to side.
    covered = set()
    for x0, y0, x1, y1 in solids:
        if x0 <= 0 and x1 >= W:
            covered.update(range(int(y0) // UNIT, math.ceil(y1 / UNIT)))
    # The tree rows' roots reach below a wall, so the floor shows under them.
    bottom, top, left, right = edges(room)
    for x0, x1, y1, _ in bottom:
        for r in range(int(y1) // UNIT, int(y1 + ROW_SINK + ROW_FOOT) // UNIT + 1):
            covered.discard(r)
    floor = "spr_floor_forest_glade" if own.get("glade") else f"spr_floor_{area}"
    for first, stop in runs(set(range(math.ceil(H / UNIT))) - covered):
        out += cover(floor, DEPTH_FLOOR, 0, first * UNIT, math.ceil(W / 80) * 80, stop * UNIT, 80)

    # Paths, flat on the floor.
    paths = own.get("paths") or ([] if maze else door_paths(room))
    ptiles, prects = path_tiles(paths, W, H)
    for x0, y0, x1, y1 in own.get("patches", []):
        out += cover("spr_floor_forest_glade", DEPTH_BAND, x0, y0, x1, y1, 80)
    out += ptiles

    # The walls: the canopy (or the hedge) over each, but not where a row of
    # trees will cover it anyway, since every pixel drawn twice costs.
    for x0, y0, x1, y1 in solids:
        cut = [] if maze else [(a, b, row_height(y1 - y0) - ROW_SINK - ROW_FOOT) for a, b, by, _ in bottom
                               if by == y1 and x0 <= a and b <= x1]
        x = x0
        for a, b, c in sorted(cut) + [(x1, x1, 0)]:
            if a > x:
                out += cover(f"spr_wall_{area}", DEPTH_WALL, x, y0, a, y1, 40)
            if b > a and y1 - c > y0:
                out += cover(f"spr_wall_{area}", DEPTH_WALL, a, y0, b, y1 - c, 40)
            x = max(x, b)

    # The trees' edges beside and below the floor, then the rows of trunks.
    faces = []
    if maze:
        for x0, x1, y1, wh in bottom:
            fh = int(min(40, wh))
            n, rest = divmod(int(x1 - x0), 40)
            if n:
                faces.append(tile("spr_wallface_maze", DEPTH_FACE, x0, y1 - fh, 40, fh, top=40 - fh, hrepeat=n))
            if rest:
                faces.append(tile("spr_wallface_maze", DEPTH_FACE, x0 + n * 40, y1 - fh, rest, fh, top=40 - fh))
    else:
        for x0, x1, y0 in top:
            n = math.ceil((x1 - x0) / EDGE_W)
            faces.append(tile("spr_decor_canopyup_forest", DEPTH_FACE, x0, y0 - EDGE_H // 2, EDGE_W, EDGE_H,
                              hrepeat=n))
        # Files of trees: on the right of a wall with the floor on its right,
        # on the left of one with the floor on its left.
        for y0, y1, x in [(a, b, x1 - (COLUMN_W - COLUMN_OUT)) for a, b, x1 in right] + \
                [(a, b, x0 - COLUMN_OUT) for a, b, x0 in left]:
            n, rest = divmod(int(y1 - y0), COLUMN_H)
            if n:
                faces.append(tile("spr_decor_treecolumn_forest", DEPTH_FACE, x, y0, COLUMN_W, COLUMN_H, vrepeat=n))
            if rest:
                faces.append(tile("spr_decor_treecolumn_forest", DEPTH_FACE, x, y0 + n * COLUMN_H, COLUMN_W, rest))
        for x0, x1, y1, wh in bottom:
            fh = row_height(wh)
            # Parts of the long stretch in turn, from a place of the room's own.
            x, part = int(x0), rand(ROW_W // 40) * 40
            while x < x1:
                w = int(min(ROW_W - part, x1 - x))
                faces.append(tile("spr_wallface_forest", DEPTH_FACE, x, y1 + ROW_SINK + ROW_FOOT - fh, w, fh, left=part,
                                  top=ROW_H - fh))
                x += w
                part = 0
    # Undergrowth at the feet of the tall rows, where the room's middle sees it.
    for x0, x1, y1, wh in ([] if maze else bottom):
        if wh < 60:
            continue
        n, rest = divmod(int(x1 - x0), 240)
        if n:
            faces.append(tile("spr_decor_undergrowth_forest", DEPTH_FACE, x0, y1 + ROW_SINK - 8, 240, 40, hrepeat=n))
        if rest:
            faces.append(tile("spr_decor_undergrowth_forest", DEPTH_FACE, x0 + n * 240, y1 + ROW_SINK - 8, rest, 40))
    out += faces

    # At the foot of the trees: logs, stumps and bushes, off the doors.
    blocked = room["doors"] + prects
    feet, stood = [], []
    long_rows = [b for b in bottom if b[1] - b[0] >= 200 and b[3] >= 60]
    for kind, count, w, h in (("log", own.get("logs", 0), 80, 26), ("stump", own.get("stumps", 0), 26, 22)):
        laid = 0
        for _ in range(count * 4):
            if laid >= count or not long_rows:
                break
            x0, x1, y1, _ = long_rows[rand(len(long_rows))]
            x, y = x0 + rand(max(1, int(x1 - x0 - w))), y1 + ROW_SINK - h + 6
            if near(x, y, x + w, y + h, blocked, 30) or any(abs(x - fx) < 120 and abs(y - fy) < 40 for fx, fy in stood):
                continue
            feet.append(tile(f"spr_decor_{kind}_forest", DEPTH_SCENERY, x, y, w, h))
            stood.append((x, y))
            laid += 1
    for x0, x1, y0 in top:
        if x1 - x0 < 160:
            continue
        for x in range(int(x0) + 60 + rand(80), int(x1) - 60, 260 + rand(120)):
            if not near(x, y0 - 24, x + 40, y0 + 6, blocked, 20):
                feet.append(tile("spr_decor_bush_forest", DEPTH_SCENERY, x, y0 - 22, 40, 30))
    # Roots reaching out over the floor from the row's trunks.
    for x0, x1, y1, wh in bottom:
        if wh < 60 or maze:
            continue
        for x in range(int(x0) + 30 + rand(120), int(x1) - 80, 200 + rand(160)):
            if not near(x, y1 + ROW_SINK, x + 72, y1 + ROW_SINK + 26, room["doors"] + prects, 10):
                out.append(tile("spr_decor_roots_forest", DEPTH_SCATTER, x, y1 + ROW_SINK - 2, 72, 28))
    # Bushes in front of the tall rows, where a room's middle still sees them,
    # kept off the paths and away from where things stand.
    for x0, x1, y1, wh in ([] if maze else bottom):
        if wh < 100 or x1 - x0 < 200:
            continue
        y = y1 + ROW_SINK + 8
        for x in range(int(x0) + 40 + rand(100), int(x1) - 80, 220 + rand(120)):
            if near(x, y, x + 40, y + 30, room["doors"] + prects, 16):
                continue
            if any(abs(x + 20 - sx) < 60 and abs(y - sy) < 80 for sx, sy in room["spots"]):
                continue
            feet.append(tile("spr_decor_bush_forest", DEPTH_SCENERY, x, y, 40, 30))
    # A few crowns standing up out of the canopy of the trees below the floor.
    for x0, x1, y0 in top:
        depth = min((s[3] for s in solids if s[1] <= y0 < s[3] and s[0] <= x0 < s[2]), default=y0) - y0
        if x1 - x0 < 400 or depth < 80 or maze:
            continue
        for x in range(int(x0) + 120 + rand(200), int(x1) - 120, 520 + rand(200)):
            feet.append(tile("spr_decor_tree_forest", DEPTH_SCENERY, x, y0 + 4, 60, 80))
    out += feet

    # On the floor: ferns, mushrooms, flowers and tufts, away from the paths,
    # the doors, the walls and where things stand.
    spots = room["spots"]
    # Where the trees stand over the floor, below and beside the walls.
    wooded = solids + [(x0, y1, x1, y1 + ROW_SINK + 32) for x0, x1, y1, _ in bottom] + \
        [(x1, y0, x1 + COLUMN_OUT, y1) for y0, y1, x1 in right] + [(x0 - COLUMN_OUT, y0, x0, y1) for y0, y1, x0 in left]
    # The counts are per screenful of floor; the sizes are as drawn.
    screens = W * H / (640 * 480)
    kinds = [(kind, round(own.get(kind, 0) * screens), w, h, frames)
             for kind, w, h, frames in (("ferns", 28, 20, 1), ("mushrooms", 24, 16, 2), ("flowers", 20, 16, 1),
                                        ("longgrass", 26, 16, 1))]
    scatter = []
    placed = []
    for kind, count, w, h, frames in kinds:
        tries = 0
        while sum(1 for p in placed if p[2] == kind) < count and tries < count * 40:
            tries += 1
            x, y = rand(W - w), rand(H - h)
            if near(x, y, x + w, y + h, wooded, 8) or near(x, y, x + w, y + h, room["doors"], 30):
                continue
            if near(x, y, x + w, y + h, prects, 0):
                continue
            if any(abs(x - sx) < 50 and abs(y - sy) < 70 for sx, sy in spots):
                continue
            if any(abs(x - px) < 50 and abs(y - py) < 30 for px, py, _ in placed):
                continue
            placed.append((x, y, kind))
            sprite = "spr_decor_fern_forest" if kind == "ferns" else f"spr_decor_{kind}_forest"
            # Drawn at the dark world's pixel size, twice the sprite's.
            scatter.append(tile(sprite, DEPTH_SCATTER, x, y, w // 2, h // 2, left=w // 2 * rand(frames), xscale=2,
                                yscale=2))
    tufts = max(4, W * H // 24000)
    for _ in range(tufts * 3):
        if tufts <= 0:
            break
        x, y = rand(W - 10), rand(H - 10)
        if near(x, y, x + 10, y + 10, wooded + room["doors"], 10) or near(x, y, x + 10, y + 10, prects, 0):
            continue
        if any(abs(x - sx) < 40 and abs(y - sy) < 60 for sx, sy in spots):
            continue
        scatter.append(tile("spr_decor_tuft_forest", DEPTH_SCATTER, x, y, 10, 10))
        tufts -= 1
    out += scatter
    out += doorways
    return lines[:start] + out + lines[end:]


def main(argv):
    here = os.path.join(os.path.dirname(__file__), "..", "..")
    names = argv[1:] or sorted(ROOMS)
    for name in names:
        path = os.path.join(here, "data", "rooms", name + ".room")
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        new = dress(lines, name)
        if new is None:
            print(f"{name}: no look block", file=sys.stderr)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(new))
    print(f"dressed {len(names)} rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
