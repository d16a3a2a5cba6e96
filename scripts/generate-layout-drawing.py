#!/usr/bin/env python3
"""Writes resources/InterfaceLayout.svg: both arrangements of the editor's controls plus their backgrounds."""
import sys

SERIF = "http://www.serif.com/"

# (group id, group serif:id or None, [(type, name, x, y, w, h)]) in document order.
LANDSCAPE = [
    ("equaliser", None, [
        ("textBox", "equaliser q", "1448", "280.983", "140", "40"),
        ("knob", "equaliser q", "1448", "92.983", "140", "183"),
        ("textBox", "equaliser frequency", "1326.53", "484", "140", "40"),
        ("knob", "equaliser frequency", "1326.53", "299.019", "140", "183"),
        ("textBox", "equaliser tilt", "1024.48", "480.013", "140", "40"),
        ("knob", "equaliser tilt", "954.495", "128", "288.011", "348.013"),
    ]),
    ("high-pass", "high pass", [
        ("toggle2", "high pass bypass", "679", "202", "104", "64"),
        ("knob", "high pass frequency", "669", "285", "124", "174"),
        ("textBox", "high pass frequency", "661", "464", "140", "40"),
    ]),
    ("low-pass", "low pass", [
        ("toggle2", "low pass bypass", "1699", "202", "104", "64"),
        ("knob", "low pass frequency", "1689", "285", "124", "174"),
        ("textBox", "low pass frequency", "1681", "464", "140", "40"),
    ]),
    ("master", None, [
        ("knob", "output", "1866", "229", "124", "174"),
        ("textBox", "output", "1858", "408", "140", "40"),
        ("toggle1", "master bypass", "2060", "110", "70", "75"),
    ]),
]

PORTRAIT = [
    ("equaliser1", "equaliser", [
        ("knob", "equaliser q", "340", "984", "140", "183"),
        ("knob", "equaliser frequency", "130.015", "869", "140", "183"),
        ("knob", "equaliser tilt", "162.015", "469", "288.011", "348.013"),
        ("textBox", "equaliser q", "340", "1172", "140", "40"),
        ("textBox", "equaliser frequency", "130.015", "1057", "140", "40"),
        ("textBox", "equaliser tilt", "232", "821.013", "140", "40"),
    ]),
    ("low-pass1", "low pass", [
        ("knob", "low pass frequency", "177", "211", "124", "174"),
        ("textBox", "low pass frequency", "169", "390", "140", "40"),
        ("toggle2", "low pass bypass", "338", "254", "104", "64"),
    ]),
    ("high-pass1", "high pass", [
        ("knob", "high pass frequency", "177", "1226", "124", "174"),
        ("toggle2", "high pass bypass", "338", "1274", "104", "64"),
        ("textBox", "high pass frequency", "169", "1405", "140", "40"),
    ]),
    ("master1", "master", [
        ("knob", "output", "243", "1408", "124", "174"),
        ("textBox", "output", "235", "1586", "140", "40"),
        ("toggle1", "master bypass", "430", "110", "70", "75"),
    ]),
]

BOUNDS = {"LANDSCAPE": (600, 80, 1560, 450), "PORTRAIT": (80, 80, 450, 1560)}
WORDMARK_BOX = {"LANDSCAPE": (1731, 112, 290, 76), "PORTRAIT": (115, 130, 277, 74)}

GRID_LINES = 68
COLOUR_FROM, COLOUR_TO = (0x57, 0x80, 0xC1), (0x54, 0x24, 0xA1)
WIDTH_FROM, WIDTH_TO = 2.0, 18.68


def num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def colour(t):
    return "#" + "".join(f"{round(a + (b - a) * t):02x}" for a, b in zip(COLOUR_FROM, COLOUR_TO))


def clip(p0, p1, box):
    """Liang-Barsky: the part of the segment p0-p1 inside box (x0, y0, x1, y1), or None."""
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x0 - box[0]), (dx, box[2] - x0), (-dy, y0 - box[1]), (dy, box[3] - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        r = q / p
        if p < 0:
            t0 = max(t0, r)
        else:
            t1 = min(t1, r)
    if t0 >= t1:
        return None
    return (x0 + t0 * dx, y0 + t0 * dy), (x0 + t1 * dx, y0 + t1 * dy)


def clamp(p, box):
    return (min(max(p[0], box[0]), box[2]), min(max(p[1], box[1]), box[3]))


def cubic(a, b, bow, box):
    """A gently bent cubic from a to b whose control points (and so the whole curve) stay inside box."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = (dx * dx + dy * dy) ** 0.5 or 1.0
    nx, ny = -dy / length * bow, dx / length * bow
    c1 = clamp((a[0] + dx / 3 + nx, a[1] + dy / 3 + ny), box)
    c2 = clamp((a[0] + 2 * dx / 3 + nx, a[1] + 2 * dy / 3 + ny), box)
    pts = [clamp(a, box), c1, c2, clamp(b, box)]
    return "M{},{}C{},{},{},{},{},{}".format(*[num(v) for p in pts for v in p])


def grid(orientation):
    """A floor receding to a horizon at the top edge: horizontals thin far away, thick near, then a fan."""
    x, y, w, h = BOUNDS[orientation]
    half = GRID_LINES // 2
    # every path keeps its whole stroke inside the bounds, so the background's extent is the bounds rectangle
    def inset_box(width):
        m = width / 2 + 1
        return (x + m, y + m, x + w - m, y + h - m)

    # horizontals: thin at the horizon, thickest in front; the fan: thin in the middle, a little wider outside
    row_widths = [WIDTH_FROM + (WIDTH_TO - WIDTH_FROM) * (i / (half - 1)) ** 2.2 for i in range(half)]
    fan_widths = [WIDTH_FROM + 4.0 * abs(j - (half - 1) / 2) / ((half - 1) / 2) for j in range(half)]
    ratio = 1.07 if orientation == "LANDSCAPE" else 1.12
    gaps = [ratio ** k for k in range(half)]
    scale = (h - 24) / sum(gaps)
    rows, pos = [], y + 4
    for g in gaps:
        pos += g * scale
        rows.append(pos)
    out = []
    for i, row in enumerate(rows):
        width = row_widths[i]
        bow = (i / half) * (8 if orientation == "LANDSCAPE" else 5)
        out.append((cubic((x, row), (x + w, row), bow, inset_box(width)), colour(i / (GRID_LINES - 1)), width))
    cx, horizon = x + w / 2, y + 4
    start = rows[5]
    spread = (w * 2.2) / (half - 1)
    for j in range(half):
        width = fan_widths[j]
        box = inset_box(width)
        offset = (j - (half - 1) / 2) * spread
        foot = (cx + offset, y + h)
        t = (start - horizon) / (foot[1] - horizon)
        seg = clip((cx + offset * t, start), foot, box)
        bow = -6 if offset < 0 else 6
        out.append((cubic(seg[0], seg[1], bow, box), colour((half + j) / (GRID_LINES - 1)), width))
    return out


# Wordmark shapes in a 290 x 76 design box: letters V, A, R, O above a row of dashes and diamonds.
WORD_RECTS = [
    (95, 40, 24, 9),      # A crossbar
    (152, 0, 14, 58),     # R stem
    (0, 68, 56, 6), (78, 68, 56, 6), (156, 68, 56, 6), (234, 68, 56, 6),
]
WORD_PATHS = [
    [(0, 0), (14, 0), (31, 44), (48, 0), (62, 0), (38, 58), (24, 58)],                # V
    [(76, 58), (100, 0), (114, 0), (138, 58), (124, 58), (107, 14), (90, 58)],         # A
    [(166, 0), (190, 0), (204, 6), (210, 18), (204, 30), (190, 36), (166, 36), (166, 25), (188, 25),
     (195, 22), (197, 18), (195, 14), (188, 11), (166, 11)],                              # R bowl
    [(183, 36), (197, 36), (214, 58), (199, 58)],                                          # R leg
    None,                                                                                    # O, drawn below
]
DIAMONDS = [(67, 71), (145, 71), (223, 71), (28, 71), (262, 71)]


def wordmark(orientation):
    bx, by, bw, bh = WORDMARK_BOX[orientation]
    sx, sy = bw / 290, bh / 76
    tx = lambda px: num(bx + px * sx)
    ty = lambda py: num(by + py * sy)
    shapes = []
    for (rx, ry, rw, rh) in WORD_RECTS:
        shapes.append(f'<rect x="{tx(rx)}" y="{ty(ry)}" width="{num(rw * sx)}" height="{num(rh * sy)}" style="fill:#ff7cbc;"/>')
    for poly in WORD_PATHS:
        if poly is None:
            # ring: outer contour clockwise, inner anticlockwise, so either fill rule leaves the hole
            outer = [(240, 0), (278, 0), (290, 12), (290, 46), (278, 58), (240, 58), (228, 46), (228, 12)]
            inner = [(244, 12), (241, 15), (241, 43), (244, 46), (274, 46), (277, 43), (277, 15), (274, 12)]
            d = "M" + "L".join(f"{tx(px)},{ty(py)}" for px, py in outer) + "Z"
            d += "M" + "L".join(f"{tx(px)},{ty(py)}" for px, py in inner) + "Z"
        else:
            d = "M" + "L".join(f"{tx(px)},{ty(py)}" for px, py in poly) + "Z"
        shapes.append(f'<path d="{d}" style="fill:#ff7cbc;"/>')
    for (cx, cy) in DIAMONDS:
        pts = [(cx, cy - 4), (cx + 4, cy), (cx, cy + 4), (cx - 4, cy)]
        d = "M" + "L".join(f"{tx(px)},{ty(py)}" for px, py in pts) + "Z"
        shapes.append(f'<path d="{d}" style="fill:#ff7cbc;"/>')
    return shapes


def write(out):
    lines = [
        '<?xml version="1.0" encoding="UTF-8" standalone="no"?>',
        '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">',
        '<svg width="2240px" height="1720px" version="1.1" xmlns="http://www.w3.org/2000/svg"'
        ' xmlns:xlink="http://www.w3.org/1999/xlink" xml:space="preserve" xmlns:serif="' + SERIF + '"'
        ' style="fill-rule:evenodd;clip-rule:evenodd;stroke-linecap:round;stroke-linejoin:round;stroke-miterlimit:1.5;">',
        '    <rect id="InterfaceLayout" x="0" y="0" width="2240" height="1720" style="fill:none;"/>',
    ]
    for orientation, groups, suffix in (("LANDSCAPE", LANDSCAPE, ""), ("PORTRAIT", PORTRAIT, "1")):
        lines.append(f'    <g id="LAYOUT:-{orientation}" serif:id="LAYOUT: {orientation}">')
        for gid, gname, rects in groups:
            attr = f' serif:id="{gname}"' if gname else ""
            lines.append(f'        <g id="{gid}"{attr}>')
            for kind, name, x, y, w, h in rects:
                label = f"{kind}: {name}"
                rid = label.replace(" ", "-") + suffix
                stroke = "#ff0" if kind == "textBox" else "#f0f"
                lines.append(f'            <rect id="{rid}" serif:id="{label}" x="{x}" y="{y}" width="{w}" height="{h}"'
                             f' style="fill:none;stroke:{stroke};stroke-width:1px;"/>')
            lines.append('        </g>')
        bx, by, bw, bh = BOUNDS[orientation]
        lines.append(f'        <g id="background:-{orientation}" serif:id="background: {orientation}">')
        lines.append(f'            <rect id="bounds:-{orientation}" serif:id="bounds: {orientation}" x="{bx}" y="{by}"'
                     f' width="{bw}" height="{bh}" style="fill:none;"/>')
        lines.append(f'            <g id="grid-trimmed{suffix}" serif:id="grid trimmed">')
        for d, c, sw in grid(orientation):
            lines.append(f'                <path d="{d}" style="fill:none;stroke:{c};stroke-width:{num(sw)}px;"/>')
        lines.append(f'                <rect x="{bx}" y="{by}" width="{bw}" height="{bh}" style="fill:none;"/>')
        lines.append('            </g>')
        lines.append(f'            <g id="wordmark{suffix}" serif:id="wordmark">')
        for shape in wordmark(orientation):
            lines.append('                ' + shape)
        lines.append('            </g>')
        lines.append('        </g>')
        lines.append('    </g>')
    lines.append('</svg>')
    out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    with open(sys.argv[1], "w", newline="\n") as f:
        write(f)
