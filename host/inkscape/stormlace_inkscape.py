#!/usr/bin/env python3
"""Stormlace inside Inkscape: Extensions > Render > Stormlace.

Inkscape runs this script with the drawing's file, the selection (--id) and the dialog's
values. It hands the drawing and the selection to `stormlace generate`, which runs the
Stormlace plug-in on them, and inserts the art the run drew as a new layer, placed in the
drawing's own user units. The layer keeps the run's record, so that choosing that layer and
drawing "the selected Stormlace layer's run again" (or "changed") starts from it.

The fields of the dialog pages and their defaults are read from stormlace.inx beside this
script, which the tool made from the plug-in's dialog (`stormlace inkscape-inx`).
"""

import copy
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

import inkex
from inkex import Transform
from lxml import etree

etree.register_namespace("stormlace", "urn:stormlace:run")
etree.register_namespace("inkscape", "http://www.inkscape.org/namespaces/inkscape")
HERE = os.path.dirname(os.path.abspath(__file__))
INX_NS = "http://www.inkscape.org/namespace/inkscape/extension"
RUN_NS = "urn:stormlace:run"
TOOL_PATH_FILE = "stormlace_inkscape.tool"
# What the first page adds; every other parameter is a field of the plug-in's record.
OWN_PARAMS = ("tab", "mode", "preset", "save_preset", "random_seed", "seed", "color_model",
              "timeout", "show_warnings")
OWN_PRESET = "own:"  # the value of the user's own presets in the preset list
SWATCH_KEYS = ("{http://www.inkscape.org/namespaces/inkscape}swatch",
               "{http://www.openswatchbook.org/uri/2009/osb}paint")


class Param:
    """One parameter of the .inx: its name, type, default and, for lists, the options."""

    def __init__(self, element):
        self.name = element.get("name")
        self.kind = element.get("type")
        self.options = [
            (option.get("value"), (option.text or "").strip())
            for option in element.iter("{%s}option" % INX_NS)
        ]
        if self.kind == "optiongroup":
            self.default = self.options[0][0] if self.options else ""
        elif self.kind == "notebook":
            pages = element.findall("{%s}page" % INX_NS)
            self.default = pages[0].get("name") if pages else ""
        else:
            self.default = (element.text or "").strip()

    def differs(self, value):
        """Whether the dialog's value is other than the default (so the run gets it)."""
        if self.kind == "float":
            return abs(float(value) - float(self.default)) > 1e-9 * max(1.0, abs(float(self.default)))
        if self.kind == "bool":
            return str(value).strip().lower() != self.default.lower()
        return str(value).strip() != self.default

    def option_text(self, value):
        return next((text for option, text in self.options if option == value), value)


def read_params(path=os.path.join(HERE, "stormlace.inx")):
    """The parameters of the description, in its order."""
    try:
        tree = etree.parse(path)
    except (OSError, etree.XMLSyntaxError) as error:
        raise inkex.AbortExtension(
            "Stormlace: cannot read %s (%s); run `stormlace inkscape-install` again" % (path, error)
        )
    return [Param(element) for element in tree.iter("{%s}param" % INX_NS)]


def find_tool():
    """The stormlace tool: the one the installation named, else one beside this script or in
    the installed layout's bin folder, else the one on PATH."""
    named = os.path.join(HERE, TOOL_PATH_FILE)
    if os.path.isfile(named):
        with open(named, encoding="utf-8") as stream:
            path = stream.read().strip()
        if path and os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    for candidate in (
        os.path.join(HERE, "stormlace"),
        os.path.join(HERE, "..", "..", "..", "bin", "stormlace"),
    ):
        if os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return os.path.normpath(candidate)
    found = shutil.which("stormlace")
    if found:
        return found
    raise inkex.AbortExtension(
        "Stormlace: the stormlace tool was not found (install it, or run `stormlace "
        "inkscape-install` with the tool you want)"
    )


def record_element(layer, name):
    return layer.find("{%s}metadata/{%s}%s" % (inkex.NSS["svg"], RUN_NS, name))


def record_svg(layer):
    """An SVG holding only the run record the layer keeps, written the way the tool writes its
    record (whatever prefix the drawing now gives the record's namespace)."""
    run = record_element(layer, "run")
    attributes = "".join(
        ' %s="%s"' % (etree.QName(key).localname, escape(value, {'"': "&quot;"}))
        for key, value in run.attrib.items()
    )
    parts = ['<stormlace:run%s/>' % attributes]
    for name in ("settings", "input"):
        element = record_element(layer, name)
        if element is not None:
            parts.append("<stormlace:%s>%s</stormlace:%s>" % (name, escape(element.text or ""), name))
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:stormlace="%s">\n<metadata>\n%s\n'
        "</metadata>\n</svg>\n" % (RUN_NS, "\n".join(parts))
    )


def last_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    return lines[-1] if lines else ""


class StormlaceRender(inkex.EffectExtension):
    def __init__(self):
        self.params = read_params()
        super().__init__()

    def add_arguments(self, pars):
        for param in self.params:
            pars.add_argument("--" + param.name, default=param.default)
        if not any(param.name == "timeout" for param in self.params):
            pars.add_argument("--timeout", default="60")
        # Not a field of the dialog: for whoever wants the tool's warnings as Inkscape's messages.
        pars.add_argument("--show_warnings", default="false")

    # ---- the drawing's units ------------------------------------------------------------
    def user_from_points(self):
        """The transform from the tool's page (points, y down from the page's top left) to the
        drawing's user units: the inverse of what the tool's SVG reader does with the root's
        width, height, viewBox and preserveAspectRatio."""
        svg = self.svg
        view = svg.get_viewbox()
        width = svg.to_dimensionless(svg.get("width")) if svg.get("width") else 0
        height = svg.to_dimensionless(svg.get("height")) if svg.get("height") else 0
        if view[2] <= 0 or view[3] <= 0:
            return Transform(scale=(4.0 / 3.0))  # no viewBox: user units are CSS pixels
        width = width or view[2]
        height = height or view[3]
        sx, sy = width / view[2], height / view[3]
        tx = ty = 0.0
        aspect = (svg.get("preserveAspectRatio") or "xMidYMid meet").split()
        align = aspect[0] if aspect else "xMidYMid"
        if align != "none":
            scale = max(sx, sy) if len(aspect) > 1 and aspect[1] == "slice" else min(sx, sy)
            share = {"Min": 0.0, "Mid": 0.5, "Max": 1.0}
            tx = (width - view[2] * scale) * share.get(align[1:4], 0.5)
            ty = (height - view[3] * scale) * share.get(align[5:8], 0.5)
            sx = sy = scale
        return (
            Transform(translate=(view[0], view[1]))
            @ Transform(scale=(1.0 / sx, 1.0 / sy))
            @ Transform(translate=(-tx, -ty))
            @ Transform(scale=(4.0 / 3.0))
        )

    def current_layer(self):
        """The layer Inkscape's view has as current (its named view says), else the drawing's
        top layer, else the drawing itself. Unlike inkex's, it adds no named view."""
        for view in self.svg.findall("sodipodi:namedview", inkex.NSS):
            named = view.get("{%s}current-layer" % inkex.NSS["inkscape"])
            found = self.svg.getElementById(named) if named else None
            if found is not None:
                return found
        layers = self.svg.findall("svg:g[@inkscape:groupmode='layer']", inkex.NSS)
        return layers[-1] if layers else self.svg

    # ---- the command --------------------------------------------------------------------
    def fields(self):
        return [p for p in self.params if p.name not in OWN_PARAMS and p.kind != "notebook"]

    def change_arguments(self):
        """Preset, seed, colour model and every field changed from its default, in the
        dialog's order after the preset (which sets them all)."""
        args = []
        if self.options.preset.startswith(OWN_PRESET):
            args += ["--preset", self.options.preset[len(OWN_PRESET):]]
        elif self.options.preset != "none":
            args += ["--preset", self.options.preset]
        for param in self.fields():
            value = getattr(self.options, param.name)
            if param.differs(value):
                args += ["--set", "%s=%s" % (param.name, str(value).strip())]
        if str(self.options.random_seed).lower() == "true":
            seed = random.SystemRandom().randrange(0, 2**31)
        else:
            seed = int(self.options.seed)
        return args + ["--seed", str(seed), "--color-model", self.color_model()]

    # ---- the drawing's style and swatches -------------------------------------------------
    def color_model(self):
        """The colour model of the field, or the drawing's: CMYK when the drawing paints with
        ICC colours of a CMYK profile, else RGB (Inkscape's own)."""
        chosen = getattr(self.options, "color_model", "drawing")
        if chosen != "drawing":
            return chosen
        for profile in self.svg.iter("{%s}color-profile" % inkex.NSS["svg"]):
            text = " ".join(str(v) for v in profile.attrib.values()).lower()
            if "cmyk" in text or "fogra" in text or "swop" in text:
                return "cmyk"
        return "rgb"

    def swatches(self):
        """The drawing's swatches: Inkscape's swatch gradients (its document palette), in the
        drawing's order, as (name, #rrggbb)."""
        found = []
        for gradient in self.svg.iter("{%s}linearGradient" % inkex.NSS["svg"]):
            if not any(gradient.get(key) for key in SWATCH_KEYS):
                continue
            stops = gradient.findall("{%s}stop" % inkex.NSS["svg"])
            if not stops:
                continue
            style = stops[0].specified_style() if hasattr(stops[0], "specified_style") else stops[0].style
            try:
                colour = inkex.Color(style.get("stop-color") or stops[0].get("stop-color") or "#000000")
            except (inkex.colors.ColorError, ValueError, TypeError):
                continue
            name = gradient.get("{%s}label" % inkex.NSS["inkscape"]) or gradient.get("id") or "Swatch"
            found.append((name, "#%02x%02x%02x" % tuple(colour.to_rgb()[:3])))
        return found

    def current_style(self):
        """--fill, --stroke and --stroke-width from the selected object's style, else from the
        current layer's (what a new object there inherits): Inkscape's current style as far as
        the drawing holds it."""
        chosen = [e for e in self.svg.selection.values() if isinstance(e, inkex.ShapeElement)]
        element = chosen[0] if chosen else self.current_layer()
        style = element.specified_style() if hasattr(element, "specified_style") else element.style
        args = []
        for name, option in (("fill", "--fill"), ("stroke", "--stroke")):
            value = (style.get(name) or ("#000000" if name == "fill" else "none")).strip()
            colour = self.paint_colour(value)
            if colour is not None:
                args += [option, colour]
        width = style.get("stroke-width")
        if width:
            try:
                user = self.svg.to_dimensionless(width)
                m = list(element.composed_transform().to_hexad())
                scale = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
                points = user * scale / self.user_units_per_point()
                if 0 <= points <= 1e6:
                    args += ["--stroke-width", "%.6g" % points]
            except (ValueError, TypeError, ZeroDivisionError):
                pass
        return args

    def paint_colour(self, value):
        """A paint as the tool's option takes it: none, #rrggbb, a swatch gradient's colour."""
        if value.lower() == "none":
            return "none"
        if value.startswith("url("):
            target = self.svg.getElementById(value[4:].split(")")[0].strip().lstrip("#"))
            names = dict(self.swatches())
            if target is not None:
                label = target.get("{%s}label" % inkex.NSS["inkscape"]) or target.get("id")
                return names.get(label)
            return None
        try:
            return "#%02x%02x%02x" % tuple(inkex.Color(value).to_rgb()[:3])
        except (inkex.colors.ColorError, ValueError, TypeError):
            return None

    def user_units_per_point(self):
        hexad = list(self.user_from_points().to_hexad())
        return math.sqrt(abs(hexad[0] * hexad[3] - hexad[1] * hexad[2]))

    def write_swatches(self, folder):
        swatches = self.swatches()
        if not swatches:
            return []
        path = os.path.join(folder, "swatches.gpl")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write("GIMP Palette\nName: the drawing's swatches\n")
            for name, colour in swatches:
                red, green, blue = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
                stream.write("%d %d %d %s\n" % (red, green, blue, " ".join(name.split()) or "Swatch"))
        return ["--swatches", path]

    def selected_record_layer(self):
        """The Stormlace layer the selection is in; without a selection, the current layer
        (choosing a layer in Inkscape's Layers dialog makes it current, not selected)."""
        chosen = list(self.svg.selection.values()) or [self.current_layer()]
        for element in chosen:
            for node in [element] + list(element.ancestors()):
                if record_element(node, "run") is not None:
                    return node
        raise inkex.AbortExtension(
            "Stormlace: select a layer Stormlace drew (or an object in it) to draw its run again"
        )

    def effect(self):
        tool = find_tool()
        mode = self.options.mode
        with tempfile.TemporaryDirectory(prefix="stormlace-") as folder:
            art = os.path.join(folder, "art.svg")
            command = [tool, "generate", "--new-art-only", "-o", art]
            old = None
            if mode == "new":
                drawing = os.path.join(folder, "drawing.svg")
                self.document.write(drawing)
                command += ["--input", drawing]
                self.check_selection()
                for element_id in self.options.ids:
                    command += ["--select", element_id]
                command += self.current_style() + self.write_swatches(folder)
                command += self.change_arguments()
            else:
                old = self.selected_record_layer()
                record = os.path.join(folder, "run.svg")
                with open(record, "w", encoding="utf-8") as stream:
                    stream.write(record_svg(old))
                command += ["--from", record]
                if mode == "vary":
                    command += self.change_arguments()
            saved = self.options.save_preset.strip() if mode != "again" else ""
            if saved:
                command += ["--save-preset", saved]
            shown = self.run_tool(command, folder)
            warnings = [line for line in shown.splitlines() if line.strip()]
            if not os.path.isfile(art) or os.path.getsize(art) == 0:
                raise inkex.AbortExtension(
                    "Stormlace: the stormlace tool ended without drawing anything (it wrote no "
                    "art); nothing was changed")
            self.insert(art, self.preset_name(old), warnings)
            if saved:
                self.refresh_description(tool)
            # Inkscape shows anything written to the error stream in a box that holds up the
            # art; the warnings are kept in the layer's description instead, and shown only
            # when asked for.
            if str(self.options.show_warnings).lower() == "true":
                for line in warnings:
                    inkex.utils.debug(line)

    def check_selection(self):
        """Only the shape kind " Selected" needs a usable selection; text, images and clones
        are left out of it by the tool (with a warning)."""
        kind = getattr(self.options, "shapeKind", None)
        if kind is None or self.param("shapeKind").option_text(kind).strip() != "Selected":
            return
        drawn = ("path", "rect", "circle", "ellipse", "line", "polyline", "polygon")
        for element in self.svg.selection.values():
            tags = [etree.QName(e).localname for e in element.iter() if isinstance(e.tag, str)]
            if any(tag in drawn for tag in tags):
                return
        if self.options.ids:
            raise inkex.AbortExtension(
                "Stormlace: the shape kind \"Selected\" copies a selected path, shape or group; "
                "the selection holds none (text, images and clones are not copied)")

    def run_tool(self, command, folder):
        """Runs the tool; its messages (the drawing and the record named as the user knows
        them), or one clear line and no change when it fails, crashes or hangs."""
        limit = max(1, int(float(getattr(self.options, "timeout", 60) or 60)))
        try:
            run = subprocess.run(command, capture_output=True, text=True, check=False,
                                 timeout=limit)
        except subprocess.TimeoutExpired:
            raise inkex.AbortExtension(
                "Stormlace: the stormlace tool did not finish within %d seconds and was stopped; "
                "nothing was changed (raise the time limit on the first page for heavy "
                "settings)" % limit)
        except OSError as error:
            raise inkex.AbortExtension("Stormlace: the stormlace tool could not be started (%s)" % error)
        shown = run.stderr.replace(os.path.join(folder, "drawing.svg"), "the drawing")
        shown = shown.replace(os.path.join(folder, "run.svg"), "the layer's record")
        if run.returncode < 0:
            try:
                import signal
                name = signal.Signals(-run.returncode).name
            except (ValueError, AttributeError):
                name = "signal %d" % -run.returncode
            raise inkex.AbortExtension(
                "Stormlace: the stormlace tool crashed (%s); nothing was changed. Please report "
                "it with the drawing and the settings" % name)
        if run.returncode != 0:
            raise inkex.AbortExtension(
                last_line(shown) or "Stormlace: the stormlace tool failed (status %d) without "
                "saying why; nothing was changed" % run.returncode)
        return "\n".join(line[len("stormlace: warning: "):] if line.startswith("stormlace: warning: ")
                         else line for line in shown.splitlines())

    def refresh_description(self, tool):
        """After a preset is saved, the description beside this script lists it (Inkscape reads
        the description when it starts)."""
        target = os.path.join(HERE, "stormlace.inx")
        if not os.access(HERE, os.W_OK):
            return
        try:
            subprocess.run([tool, "inkscape-inx", "--own-presets", "-o", target],
                           capture_output=True, check=False, timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            pass

    def preset_name(self, old):
        if self.options.preset.startswith(OWN_PRESET) and self.options.mode != "again":
            return self.options.preset[len(OWN_PRESET):]
        if self.options.preset != "none" and self.options.mode != "again":
            return self.param("preset").option_text(self.options.preset)
        if old is not None and old.get("{%s}preset" % RUN_NS):
            return old.get("{%s}preset" % RUN_NS)
        return "own settings"

    def param(self, name):
        return next(p for p in self.params if p.name == name)

    def insert(self, path, preset, warnings=()):
        try:
            drawn = inkex.load_svg(path).getroot()
        except (OSError, etree.XMLSyntaxError):
            raise inkex.AbortExtension(
                "Stormlace: the stormlace tool wrote art that cannot be read; nothing was changed")
        art_layer = drawn.find("svg:g[@inkscape:groupmode='layer']", inkex.NSS)
        if art_layer is None:
            raise inkex.AbortExtension("Stormlace: the tool's SVG holds no layer")
        run = drawn.find("svg:metadata/{%s}run" % RUN_NS, inkex.NSS)
        seed = run.get("seed", run.get("run-seed")) if run is not None else "?"
        layer = inkex.Layer.new("Stormlace %s, seed %s" % (preset, seed))
        layer.set("id", self.svg.get_unique_id("stormlace"))
        layer.set("{%s}preset" % RUN_NS, preset)
        if warnings:
            # Said once per run: what the tool left out of the drawing as it read it.
            desc = etree.SubElement(layer, "{%s}desc" % inkex.NSS["svg"])
            desc.text = "Left out or changed as Stormlace read the drawing:\n" + "\n".join(warnings)
        metadata = drawn.find("svg:metadata", inkex.NSS)
        if metadata is not None:
            layer.append(copy.deepcopy(metadata))
        # The art goes into the drawing's user units, the layer keeping no transform of its own
        # (Inkscape's layers have none; a flipped one would turn everything put in it later).
        placed = self.user_from_points() @ Transform(art_layer.get("transform"))
        hexad = list(placed.to_hexad())
        scale = math.sqrt(abs(hexad[0] * hexad[3] - hexad[1] * hexad[2]))
        for child in list(art_layer):
            place(child, placed, scale)
            layer.append(child)
        current = self.current_layer()
        if current is not self.svg and current.getparent() is not None:
            current.addnext(layer)  # above the current layer, as Inkscape adds a layer
        else:
            self.svg.append(layer)


def place(element, transform, scale):
    """Writes `element` (the tool's path or group) through `transform`: path data moved,
    stroke widths and dashes scaled."""
    if not isinstance(element.tag, str):
        return
    own = element.get("transform")
    if own:
        local = transform @ Transform(own)
        del element.attrib["transform"]
    else:
        local = transform
    if element.get("d"):
        # Written in full: Path's own text keeps few digits, a visible shift on a big page.
        element.set("d", str(inkex.Path(element.get("d")).transform(local)))
    for name in ("stroke-width", "stroke-dashoffset"):
        if element.get(name):
            try:
                element.set(name, "%.9g" % (float(element.get(name)) * scale))
            except ValueError:
                pass
    dashes = element.get("stroke-dasharray")
    if dashes and dashes.strip() != "none":
        try:
            element.set("stroke-dasharray", " ".join(
                "%.9g" % (float(v) * scale) for v in dashes.replace(",", " ").split()))
        except ValueError:
            pass
    for child in list(element):
        place(child, local, scale)


if __name__ == "__main__":
    StormlaceRender().run()
