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
OWN_PARAMS = ("tab", "mode", "preset", "random_seed", "seed", "color_model")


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

    # ---- the command --------------------------------------------------------------------
    def fields(self):
        return [p for p in self.params if p.name not in OWN_PARAMS and p.kind != "notebook"]

    def change_arguments(self):
        """Preset, seed, colour model and every field changed from its default, in the
        dialog's order after the preset (which sets them all)."""
        args = []
        if self.options.preset != "none":
            args += ["--preset", self.options.preset]
        for param in self.fields():
            value = getattr(self.options, param.name)
            if param.differs(value):
                args += ["--set", "%s=%s" % (param.name, str(value).strip())]
        if str(self.options.random_seed).lower() == "true":
            seed = random.SystemRandom().randrange(0, 2**31)
        else:
            seed = int(self.options.seed)
        return args + ["--seed", str(seed), "--color-model", self.options.color_model]

    def selected_record_layer(self):
        """The Stormlace layer the selection is in; without a selection, the current layer
        (choosing a layer in Inkscape's Layers dialog makes it current, not selected)."""
        chosen = list(self.svg.selection.values()) or [self.svg.get_current_layer()]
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
                for element_id in self.options.ids:
                    command += ["--select", element_id]
                command += self.change_arguments()
            else:
                old = self.selected_record_layer()
                record = os.path.join(folder, "run.svg")
                with open(record, "w", encoding="utf-8") as stream:
                    stream.write(record_svg(old))
                command += ["--from", record]
                if mode == "vary":
                    command += self.change_arguments()
            run = subprocess.run(command, capture_output=True, text=True, check=False)
            # The tool names its files; the user knows them as the drawing and the layer.
            shown = run.stderr.replace(os.path.join(folder, "drawing.svg"), "the drawing")
            shown = shown.replace(os.path.join(folder, "run.svg"), "the layer's record")
            if run.returncode != 0:
                line = last_line(shown) or "stormlace exited with status %d" % run.returncode
                raise inkex.AbortExtension(line)
            for line in shown.splitlines():  # warnings (objects the tool left out)
                if line.strip():
                    inkex.errormsg(line)
            self.insert(art, self.preset_name(old))

    def preset_name(self, old):
        if self.options.preset != "none" and self.options.mode != "again":
            return self.param("preset").option_text(self.options.preset)
        if old is not None and old.get("{%s}preset" % RUN_NS):
            return old.get("{%s}preset" % RUN_NS)
        return "own settings"

    def param(self, name):
        return next(p for p in self.params if p.name == name)

    def insert(self, path, preset):
        drawn = inkex.load_svg(path).getroot()
        art_layer = drawn.find("svg:g[@inkscape:groupmode='layer']", inkex.NSS)
        if art_layer is None:
            raise inkex.AbortExtension("Stormlace: the tool's SVG holds no layer")
        run = drawn.find("svg:metadata/{%s}run" % RUN_NS, inkex.NSS)
        seed = run.get("seed", run.get("run-seed")) if run is not None else "?"
        layer = inkex.Layer.new("Stormlace %s, seed %s" % (preset, seed))
        layer.set("id", self.svg.get_unique_id("stormlace"))
        layer.set("{%s}preset" % RUN_NS, preset)
        # Written in full: Transform's own text keeps six digits, a visible shift on a big page.
        placed = self.user_from_points() @ Transform(art_layer.get("transform"))
        layer.set("transform", "matrix(%s)" % " ".join("%.12g" % v for v in placed.to_hexad()))
        metadata = drawn.find("svg:metadata", inkex.NSS)
        if metadata is not None:
            layer.append(copy.deepcopy(metadata))
        for child in list(art_layer):
            layer.append(child)
        self.svg.append(layer)


if __name__ == "__main__":
    StormlaceRender().run()
