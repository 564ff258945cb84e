#!/usr/bin/env python3
"""Draws the studio's pictures for the Stormlace dialog's page and drag-adjust buttons, and the
app icon, in the plug-in icon's style: teal and blue lace strokes with dark grey marks on a
clear ground. Each picture is written as SVG and rendered to PNG with rsvg-convert (librsvg2-bin).

    scripts/draw-studio-icons.py     # rewrites host/studio/resources/{dialog,app}/*
"""
import math
import pathlib
import subprocess

TEAL, BLUE, DARK = "#00aa96", "#145ac8", "#3c3c3c"
ROOT = pathlib.Path(__file__).resolve().parent.parent / "host" / "studio" / "resources"


def line(x1, y1, x2, y2, colour, width=2.0):
    return (f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def path(d, colour, width=2.0, fill="none"):
    return (f'<path d="{d}" stroke="{colour}" stroke-width="{width}" fill="{fill}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def circle(cx, cy, r, colour, width=2.0, fill="none"):
    return (f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" stroke="{colour}" '
            f'stroke-width="{width}" fill="{fill}"/>')


def diamond(cx, cy, r, colour=DARK):
    return (f'<path d="M{cx - r:.2f},{cy:.2f} L{cx:.2f},{cy - r:.2f} L{cx + r:.2f},{cy:.2f} '
            f'L{cx:.2f},{cy + r:.2f} Z" fill="{colour}"/>')


def wave(x0, x1, y, amplitude, periods):
    steps = 48
    pts = []
    for i in range(steps + 1):
        t = i / steps
        pts.append((x0 + (x1 - x0) * t, y + amplitude * math.sin(t * periods * 2 * math.pi)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts)


def star(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"


def arrow(x1, y1, x2, y2, colour=DARK):
    """A double-headed arrow: the pointer's direction that drives a drag row."""
    a = math.atan2(y2 - y1, x2 - x1)
    out = [line(x1, y1, x2, y2, colour, 1.6)]
    for (x, y, d) in ((x2, y2, a), (x1, y1, a + math.pi)):
        for s in (-1, 1):
            out.append(line(x, y, x - 3.2 * math.cos(d + s * 0.6), y - 3.2 * math.sin(d + s * 0.6),
                            colour, 1.6))
    return "".join(out)


# ---- page buttons (50 x 30 buttons; drawn at 92 x 52) ---------------------------------------
def page_lines():
    return "".join(path(wave(8, 84, y, 5, 2), c, 3) for y, c in ((14, TEAL), (26, BLUE), (38, TEAL)))


def page_apply():
    shades = [TEAL, "#33bba9", BLUE, "#4a7fd6", DARK]
    out = [path(wave(8, 84, 16, 4, 1.5), BLUE, 3)]
    out += [f'<rect x="{10 + i * 15}" y="28" width="12" height="12" rx="2" fill="{c}"/>'
            for i, c in enumerate(shades)]
    return "".join(out)


def page_shapes():
    return (circle(20, 26, 11, TEAL, 3) +
            f'<rect x="37" y="15" width="20" height="20" stroke="{BLUE}" stroke-width="3" '
            f'fill="none" rx="1"/>' + path(star(74, 26, 13, 5.5), TEAL, 2.6))


def page_settings():
    out = []
    for i, (y, knob) in enumerate(((14, 60), (26, 30), (38, 48))):
        out.append(line(12, y, 80, y, DARK, 2))
        out.append(circle(knob, y, 4.5, TEAL if i % 2 == 0 else BLUE, 2.4, "#ffffff"))
    return "".join(out)


# ---- drag-adjust rows (20 x 20 buttons; drawn at 32 x 32) ------------------------------------
def drag_line_sets():
    return "".join(line(6, y, 26, y, c, 2.4) for y, c in ((9, TEAL), (16, BLUE), (23, TEAL)))


def drag_step():
    return "".join(diamond(x, 12, 3.4, c) for x, c in ((7, TEAL), (16, BLUE), (25, TEAL))) + \
        arrow(6, 24, 26, 24)


def drag_width():
    return line(6, 8, 26, 8, TEAL, 1.5) + line(6, 15, 26, 15, BLUE, 3) + line(6, 23.5, 26, 23.5, TEAL, 5)


def drag_line_angle():
    return (line(6, 26, 26, 6, BLUE, 2.6) + line(6, 26, 27, 26, DARK, 1.6) +
            path("M16,26 A10,10 0 0,0 13.1,18.9", TEAL, 2))


def drag_distance():
    return circle(8, 16, 3.5, TEAL, 2.2, TEAL) + circle(24, 16, 3.5, BLUE, 2.2, BLUE) + \
        arrow(12.5, 16, 19.5, 16)


def drag_shape_size():
    return circle(9, 20, 4, TEAL, 2.2) + circle(20, 14, 9, BLUE, 2.4)


def drag_stroke():
    return circle(16, 16, 9, TEAL, 5) + circle(16, 16, 9, BLUE, 1.4)


def drag_radius():
    return circle(16, 16, 11, BLUE, 2.2) + line(16, 16, 26, 12, TEAL, 2.2) + diamond(16, 16, 2.5)


def drag_shape_angle():
    return (f'<rect x="9" y="9" width="14" height="14" stroke="{BLUE}" stroke-width="2.4" fill="none" '
            f'transform="rotate(25 16 16)"/>' + path("M27,16 A11,11 0 0,0 22,6.7", TEAL, 2))


def drag_centre():
    return (circle(16, 16, 9, TEAL, 2) + line(16, 3, 16, 29, DARK, 1.6) + line(3, 16, 29, 16, DARK, 1.6) +
            diamond(16, 16, 3, BLUE))


# ---- the popups' arrow (7 x 4; drawn at 14 x 8) ------------------------------------------------
def popup_arrow():
    return f'<path d="M1,1 L7,7 L13,1 Z" fill="{DARK}"/>'


# ---- the app icon (64 x 64) ------------------------------------------------------------------
def app_icon():
    body = f'<rect x="2" y="2" width="60" height="60" rx="10" fill="#ffffff" stroke="{DARK}" stroke-width="2"/>'
    body += path(wave(10, 54, 24, 8, 1.5), TEAL, 4.5) + path(wave(10, 54, 40, -8, 1.5), BLUE, 4.5)
    return body + diamond(8, 32, 5) + diamond(56, 32, 5)


PICTURES = {
    "dialog": ((92, 52), {"page-lines": page_lines, "page-apply": page_apply,
                          "page-shapes": page_shapes, "page-settings": page_settings}),
    "dialog-drag": ((32, 32), {"drag-line-sets": drag_line_sets, "drag-step": drag_step,
                               "drag-width": drag_width, "drag-line-angle": drag_line_angle,
                               "drag-distance": drag_distance, "drag-shape-size": drag_shape_size,
                               "drag-stroke": drag_stroke, "drag-radius": drag_radius,
                               "drag-shape-angle": drag_shape_angle, "drag-centre": drag_centre}),
    "dialog-arrow": ((14, 8), {"popup-arrow": popup_arrow}),
    "app": ((64, 64), {"stormlace-studio": app_icon}),
}


def main():
    for group, ((w, h), drawings) in PICTURES.items():
        folder = ROOT / ("dialog" if group.startswith("dialog") else group)
        folder.mkdir(parents=True, exist_ok=True)
        for name, draw in drawings.items():
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                   f'viewBox="0 0 {w} {h}">{draw()}</svg>\n')
            (folder / f"{name}.svg").write_text(svg)
            subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o",
                            str(folder / f"{name}.png"), str(folder / f"{name}.svg")], check=True)
    # A larger app icon for desktops that want one.
    subprocess.run(["rsvg-convert", "-w", "256", "-h", "256", "-o",
                    str(ROOT / "app" / "stormlace-studio-256.png"),
                    str(ROOT / "app" / "stormlace-studio.svg")], check=True)


if __name__ == "__main__":
    main()
