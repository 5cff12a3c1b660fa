#!/usr/bin/env python3
"""Draws the dialog's glyph bitmaps and writes them as 8-bit palette BMP files.

    scripts/make_bitmaps.py [--out resources] [--preview sheet.png]

Each glyph is written twice: <name>.bmp at its own size and <name>@2x.bmp at twice the size, drawn
from the same shapes for screens with two device pixels per pixel (and scaled down from there for
ratios in between). Every bitmap has the background colour 0x00FF00FF (magenta), which is keyed out when the glyph is
drawn. Shapes are supersampled; partly covered edge pixels are blended towards white (the dialog's
background), fully uncovered pixels stay magenta. Standard library only.
"""

import argparse
import math
import os
import struct
import zlib

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
SUB = 4  # supersamples per pixel and axis


# ---------------------------------------------------------------- shapes (coordinates in pixels)

def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polyline(points, radius):
    """A stroke of the given half-width along points, with round caps and joins."""
    segs = list(zip(points, points[1:]))

    def inside(x, y):
        return any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= radius for a, b in segs)
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_outer, r_inner):
    return lambda x, y: r_inner * r_inner < (x - cx) ** 2 + (y - cy) ** 2 <= r_outer * r_outer


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def vgradient(top_colour, bottom_colour, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / float(y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top_colour, bottom_colour))
    return colour


def solid(c):
    return lambda x, y: c


def hexcolour(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# ---------------------------------------------------------------- rendering

def render(size, layers, scale=1):
    """layers: list of (inside(x, y), colour(x, y)); later layers paint over earlier ones. The
    glyph is size x size in its own coordinates and drawn with scale pixels per unit."""
    pixels = []
    n = SUB * SUB
    for py in range(size * scale):
        row = []
        for px in range(size * scale):
            acc = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = (px + (sx + 0.5) / SUB) / scale
                    y = (py + (sy + 0.5) / SUB) / scale
                    c = None
                    for inside, colour in layers:
                        if inside(x, y):
                            c = colour(x, y)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered == 0:
                row.append(MAGENTA)
            else:
                k = covered / float(n)
                row.append(tuple(int(round(acc[i] / covered * k + WHITE[i] * (1 - k))) for i in range(3)))
        pixels.append(row)
    return pixels


def quantise(pixels):
    """Palette of at most 256 entries with magenta first; colours are coarsened until they fit."""
    step = 1
    while True:
        def q(c):
            if c == MAGENTA:
                return c
            return tuple(min(255, int(round(v / float(step))) * step) for v in c)
        palette = [MAGENTA]
        index = {MAGENTA: 0}
        rows = []
        ok = True
        for row in pixels:
            out = []
            for original in row:
                c = q(original)
                if c == MAGENTA and original != MAGENTA:
                    c = (254, 0, 254)  # only the background may be the key colour
                if c not in index:
                    if len(palette) == 256:
                        ok = False
                        break
                    index[c] = len(palette)
                    palette.append(c)
                out.append(index[c])
            if not ok:
                break
            rows.append(out)
        if ok:
            return palette, rows
        step *= 2


def write_bmp(path, pixels):
    palette, rows = quantise(pixels)
    height = len(rows)
    width = len(rows[0])
    stride = (width + 3) & ~3
    image = bytearray()
    for row in reversed(rows):  # bottom-up
        image += bytes(row) + bytes(stride - width)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(image), 2835, 2835, len(palette), 0)
    table = b''.join(struct.pack('<BBBB', c[2], c[1], c[0], 0) for c in palette)
    offset = 14 + len(info) + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(image), 0, 0, offset)
    with open(path, 'wb') as f:
        f.write(header + info + table + image)


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b''.join(b'\x00' + bytes(v for c in row for v in c) for row in pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


# ---------------------------------------------------------------- the glyphs

def arrow(colour, dx=0.0, dy=0.0, backdrop=None, scale=1):
    """16 x 16 command-link arrow: a rounded stroke pointing right, optionally on a soft disc."""
    stroke = 1.35
    shaft = polyline([(3.2, 8.0), (12.3, 8.0)], stroke)
    head = polyline([(8.4, 4.1), (12.3, 8.0), (8.4, 11.9)], stroke)
    layers = []
    if backdrop:
        layers.append((circle(8.0 + dx, 8.0 + dy, 7.6), solid(backdrop)))
    layers.append((shifted(lambda x, y: shaft(x, y) or head(x, y), dx, dy), solid(colour)))
    return render(16, layers, scale)


def round_button(fill_top, fill_bottom, edge, chevron, up, press=0.0, scale=1):
    """19 x 19 round expand/collapse button with a chevron pointing down (expand) or up (collapse)."""
    c = 9.5
    if up:
        points = [(6.0, 11.2 + press), (9.5, 7.7 + press), (13.0, 11.2 + press)]
    else:
        points = [(6.0, 7.8 + press), (9.5, 11.3 + press), (13.0, 7.8 + press)]
    layers = [
        (circle(c, c, 9.0), vgradient(fill_top, fill_bottom, 1.0, 18.0)),
        (ring(c, c, 9.0, 8.0), solid(edge)),
        (polyline(points, 1.15), solid(chevron)),
    ]
    return render(19, layers, scale)


def shield(scale=1):
    """32 x 32 security shield: blue body, lighter left half, white check mark."""
    def body(x, y, inset=0.0):
        cx, top, shoulder, tip = 16.0, 2.5 + inset, 15.0, 29.5 - inset
        half = 12.0 - inset
        if y < top or y > tip:
            return False
        # the top edge dips slightly towards the middle, the corners are rounded
        if y < top + 2.0 and abs(x - cx) > half - 2.0:
            corner_x = cx + math.copysign(half - 2.0, x - cx)
            return math.hypot(x - corner_x, y - (top + 2.0)) <= 2.0
        if y <= shoulder:
            return abs(x - cx) <= half
        t = (y - shoulder) / (tip - shoulder)
        return abs(x - cx) <= half * (1.0 - t ** 1.7) ** 0.8

    dark = hexcolour('1d4f91')
    left = vgradient(hexcolour('4a90e2'), hexcolour('2d6cc0'), 3.0, 29.0)
    right = vgradient(hexcolour('3a7bd5'), hexcolour('1f58a8'), 3.0, 29.0)
    layers = [
        (body, solid(dark)),
        (lambda x, y: body(x, y, 1.2) and x < 16.0, left),
        (lambda x, y: body(x, y, 1.2) and x >= 16.0, right),
        (polyline([(10.0, 16.0), (14.2, 20.2), (22.2, 11.4)], 1.9), solid(WHITE)),
    ]
    return render(32, layers, scale)


def glyphs(scale=1):
    green = hexcolour('1f8a4c')
    green_hot = hexcolour('18a957')
    green_down = hexcolour('146b3a')
    grey = hexcolour('a7acb1')
    normal = (hexcolour('ffffff'), hexcolour('eceff3'), hexcolour('b3bac3'), hexcolour('4b5563'))
    hot = (hexcolour('f3f9ff'), hexcolour('d6e9fc'), hexcolour('5b9bd5'), hexcolour('1f5f9e'))
    down = (hexcolour('cfe3f7'), hexcolour('b5d3f2'), hexcolour('3b7dbf'), hexcolour('17497b'))
    return [
        ('TD_ARW', arrow(green, scale=scale)),
        ('TD_ARWHOT', arrow(green_hot, backdrop=hexcolour('e3f5ea'), scale=scale)),
        ('TD_ARWDOWN', arrow(green_down, dx=1.0, dy=1.0, backdrop=hexcolour('cdebd8'), scale=scale)),
        ('TD_ARWDIS', arrow(grey, scale=scale)),
        ('TD_EXP', round_button(*normal, up=False, scale=scale)),
        ('TD_EXPHOT', round_button(*hot, up=False, scale=scale)),
        ('TD_EXPDOWN', round_button(*down, up=False, press=0.8, scale=scale)),
        ('TD_COLP', round_button(*normal, up=True, scale=scale)),
        ('TD_COLPHOT', round_button(*hot, up=True, scale=scale)),
        ('TD_COLPDOWN', round_button(*down, up=True, press=0.8, scale=scale)),
        ('TD_SHIELD', shield(scale)),
    ]


def preview(items, path, scale=6, gap=4):
    """Contact sheet of all glyphs, enlarged, on a light grey background (magenta stays visible)."""
    height = max(len(p) for _, p in items) * scale + 2 * gap
    width = sum(len(p[0]) * scale + gap for _, p in items) + gap
    sheet = [[(240, 240, 240)] * width for _ in range(height)]
    x0 = gap
    for _, pixels in items:
        for y, row in enumerate(pixels):
            for x, c in enumerate(row):
                for sy in range(scale):
                    for sx in range(scale):
                        sheet[gap + y * scale + sy][x0 + x * scale + sx] = c
        x0 += len(pixels[0]) * scale + gap
    write_png(path, sheet)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(root, 'resources'))
    parser.add_argument('--preview', help='also write an enlarged contact sheet (PNG)')
    args = parser.parse_args()
    items = glyphs()
    os.makedirs(args.out, exist_ok=True)
    for name, pixels in items:
        write_bmp(os.path.join(args.out, name + '.bmp'), pixels)
    for name, pixels in glyphs(scale=2):
        write_bmp(os.path.join(args.out, name + '@2x.bmp'), pixels)
    if args.preview:
        preview(items, args.preview)


if __name__ == '__main__':
    main()
