"""The Inkscape extension run as Inkscape runs it: the system's python3 with Inkscape's inkex on
the path, the drawing's file last on the command line, --id for each selected object and the
dialog's values as options; the changed drawing is read from standard output.

Usage: test_extension.py TOOL EXTENSION_DIR [unittest arguments]. Exits 77 (skipped) when
inkex or lxml is not installed; the tests that render with Inkscape skip without the inkscape binary.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

try:
    from lxml import etree  # python3-lxml, which inkex needs as well
except ImportError:
    etree = None

INKEX_PATH = "/usr/share/inkscape/extensions"
NS = {
    "svg": "http://www.w3.org/2000/svg",
    "inkscape": "http://www.inkscape.org/namespaces/inkscape",
    "inx": "http://www.inkscape.org/namespace/inkscape/extension",
    "stormlace": "urn:stormlace:run",
}
TOOL = EXTENSION = None

STAR = (
    'd="M 100,50 L 104,62 L 117,62 L 107,70 L 111,82 L 100,75 L 89,82 L 93,70 L 83,62 '
    'L 96,62 Z"'
)


def drawing(width, height, view_box, body, extra=""):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" '
        'xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" '
        'width="%s" height="%s" viewBox="%s"%s>\n'
        '<g id="layer1" inkscape:groupmode="layer" inkscape:label="Layer 1">\n%s\n</g>\n</svg>\n'
        % (width, height, view_box, extra, body)
    )


# A star and a box in user units of four kinds of document: millimetres, a millimetre page
# drawn in pixels (a scaled document), a viewBox that starts elsewhere than 0,0, and a page
# whose viewBox is narrower than its width (centred, as SVG places it).
A4_MM = drawing(
    "210mm", "297mm", "0 0 210 297",
    '<rect id="box" x="10" y="10" width="30" height="20" fill="#0000ff"/>\n'
    '<path id="star" %s fill="#ff0000" stroke="#000000" stroke-width="0.5"/>' % STAR,
)
A4_PX_UNITS = drawing(
    "210mm", "297mm", "0 0 793.70079 1122.5197",
    '<g transform="scale(3.7795276)"><path id="star" %s fill="#ff0000"/></g>' % STAR,
)
OFFSET_VIEWBOX = drawing(
    "200mm", "150mm", "-50 -20 200 150",
    '<path id="star" %s fill="#00aa00" stroke="#000000" stroke-width="0.3"/>' % STAR,
)
CENTRED_VIEWBOX = drawing(
    "300pt", "300pt", "0 0 150 300", '<path id="star" %s fill="#ff00ff"/>' % STAR,
)
LETTER_PX = drawing("816px", "1056px", "0 0 816 1056", "")


def inx_params():
    tree = etree.parse(os.path.join(EXTENSION, "stormlace.inx"))
    return {p.get("name"): p for p in tree.iter("{%s}param" % NS["inx"])}


def option_value(param_name, text):
    """The value the dialog's list gives the entry with that text."""
    for option in inx_params()[param_name].iter("{%s}option" % NS["inx"]):
        if option.text.strip() == text:
            return option.get("value")
    raise AssertionError("%s has no entry %r" % (param_name, text))


def run_extension(document, *options):
    """Runs the script on `document` (text) as Inkscape does; answers (status, stdout, stderr)."""
    folder = tempfile.mkdtemp(prefix="stormlace-ext-")
    try:
        path = os.path.join(folder, "drawing.svg")
        with open(path, "w", encoding="utf-8") as stream:
            stream.write(document)
        env = dict(os.environ, PYTHONPATH=INKEX_PATH)
        run = subprocess.run(
            ["/usr/bin/python3", os.path.join(EXTENSION, "stormlace_inkscape.py"), *options, path],
            capture_output=True, env=env, check=False,
        )
        return run.returncode, run.stdout.decode("utf-8"), run.stderr.decode("utf-8")
    finally:
        shutil.rmtree(folder)


def new_layers(svg_text):
    root = etree.fromstring(svg_text.encode("utf-8"))
    return [
        g for g in root.iter("{%s}g" % NS["svg"])
        if g.get("{%s}groupmode" % NS["inkscape"]) == "layer"
        and (g.get("{%s}label" % NS["inkscape"]) or "").startswith("Stormlace")
    ]


def path_nodes(d):
    """The end points of a path's segments (our writer's absolute M/L/C commands)."""
    nodes = []
    for command, numbers in re.findall(r"([MLCZ])([^MLCZ]*)", d):
        values = [float(v) for v in numbers.split()]
        if command in "ML":
            nodes.append(("line", values[0], values[1]))
        elif command == "C":
            nodes.append(("curve", values[4], values[5]))
    return nodes


def shapes_of(layer):
    """The closed paths of a layer (the shapes; the lines are open)."""
    return [p.get("d") for p in layer.iter("{%s}path" % NS["svg"]) if p.get("d").endswith("Z")]


def inkscape_png(svg_path, png_path, width, height):
    subprocess.run(
        ["inkscape", svg_path, "--export-type=png", "--export-filename=" + png_path,
         "--export-area-page", "--export-width=%d" % width, "--export-height=%d" % height,
         "--export-background=#ffffff", "--export-background-opacity=1"],
        capture_output=True, check=True, timeout=120,
    )


def rmse(a_png, b_png):
    """Root mean square difference of two pictures, 0 (same) to 1, by ImageMagick."""
    run = subprocess.run(["compare", "-metric", "RMSE", a_png, b_png, "null:"],
                         capture_output=True, text=True, check=False)
    match = re.search(r"\(([0-9.e-]+)\)", run.stderr)
    if match is None:
        raise AssertionError("compare said: " + run.stderr)
    return float(match.group(1))


class ExtensionRuns(unittest.TestCase):
    def test_selected_star_is_copied_to_the_line_ends(self):
        status, out, err = run_extension(
            A4_MM, "--id=star", "--tab=page3",
            "--shapeKind=" + option_value("shapeKind", "Selected"),
            "--random_seed=false", "--seed=7")
        self.assertEqual(status, 0, err)
        layers = new_layers(out)
        self.assertEqual(len(layers), 1)
        self.assertEqual(layers[0].get("{%s}label" % NS["inkscape"]), "Stormlace own settings, seed 7")
        shapes = shapes_of(layers[0])
        self.assertGreater(len(shapes), 10)
        # Each copy is the star: ten corners, no curves (a circle would have four curves).
        for d in shapes:
            nodes = path_nodes(d)
            self.assertEqual(len(nodes), 10, d)
            self.assertTrue(all(kind == "line" for kind, _, _ in nodes), d)
        # The drawing's own objects stay as they were, once.
        root = etree.fromstring(out.encode("utf-8"))
        self.assertEqual(len(root.findall(".//svg:path[@id='star']", NS)), 1)
        self.assertEqual(len(root.findall(".//svg:rect[@id='box']", NS)), 1)

    def test_no_selection_on_a_letter_page_in_pixels_draws_circles(self):
        status, out, err = run_extension(LETTER_PX, "--random_seed=false", "--seed=3")
        self.assertEqual(status, 0, err)
        layers = new_layers(out)
        self.assertEqual(len(layers), 1)
        shapes = shapes_of(layers[0])
        self.assertGreater(len(shapes), 10)
        for d in shapes:
            nodes = path_nodes(d)
            self.assertEqual([kind for kind, _, _ in nodes], ["line", "curve", "curve", "curve", "curve"], d)
            xs = [x for _, x, _ in nodes]
            ys = [y for _, _, y in nodes]
            self.assertAlmostEqual(max(xs) - min(xs), max(ys) - min(ys), delta=0.01 * (max(xs) - min(xs)))

    def test_a_failing_run_shows_the_tools_line_and_writes_no_drawing(self):
        cases = [
            (LETTER_PX, ["--lineSets=5000"], "stormlace: --set lineSets=5000 is outside the field's range 1 .. 700"),
            (A4_MM, ["--id=nothere"], "stormlace: the drawing: no drawn path, shape or group has the id 'nothere'"),
            (A4_MM, ["--mode=again", "--id=star"], "Stormlace: select a layer Stormlace drew (or an object in it) to draw its run again"),
        ]
        for document, options, line in cases:
            with self.subTest(options=options):
                status, out, err = run_extension(document, *options)
                self.assertNotEqual(status, 0)
                self.assertEqual(out, "", "a failed run must hand Inkscape no drawing")
                self.assertEqual(err.strip().splitlines()[-1], line)

    def test_the_layer_keeps_its_run_to_draw_again_or_change(self):
        status, first, err = run_extension(LETTER_PX, "--random_seed=false", "--seed=11")
        self.assertEqual(status, 0, err)
        layer_id = new_layers(first)[0].get("id")
        status, again, err = run_extension(first, "--mode=again", "--id=" + layer_id)
        self.assertEqual(status, 0, err)
        original, repeated = new_layers(again)
        self.assertEqual(repeated.get("{%s}label" % NS["inkscape"]), "Stormlace own settings, seed 11")
        paths = lambda layer: [p.get("d") for p in layer.iter("{%s}path" % NS["svg"])]
        self.assertEqual(paths(original), paths(repeated))
        self.assertEqual(original.get("transform"), repeated.get("transform"))

        # A layer chosen in the Layers dialog is the current one, with nothing selected.
        current = first.replace(
            "</svg>", '<sodipodi:namedview xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/'
            'sodipodi-0.dtd" id="view" inkscape:current-layer="%s"/></svg>' % layer_id)
        status, again_current, err = run_extension(current, "--mode=again")
        self.assertEqual(status, 0, err)
        self.assertEqual(paths(new_layers(again_current)[1]), paths(original))

        status, varied, err = run_extension(
            first, "--mode=vary", "--id=" + layer_id, "--preset=" + option_value("preset", "Wavy"),
            "--random_seed=false", "--seed=11")
        self.assertEqual(status, 0, err)
        changed = new_layers(varied)[1]
        self.assertEqual(changed.get("{%s}label" % NS["inkscape"]), "Stormlace Wavy, seed 11")
        self.assertNotEqual(paths(changed), paths(original))

    def test_the_description_holds_every_dialog_field_with_its_range_and_list(self):
        params = inx_params()
        listed = subprocess.run([TOOL, "fields"], capture_output=True, text=True, check=True).stdout
        checked = 0
        for line in listed.split("\npush buttons:")[0].splitlines():
            if line.startswith(" "):  # a field's note: its default, unit and meaning
                continue
            name = line.split()[0]
            if name in ("preview", "presetIndex", "dialogPage"):
                continue
            if name == "viewZoom":  # it zooms the tool's own view, never the art: left out
                self.assertNotIn(name, params)
                continue
            self.assertIn(name, params, "the .inx lacks the field " + name)
            param = params[name]
            ranged = re.search(r"(real|integer) (-?[0-9.]+) \.\. (-?[0-9.]+)$", line)
            if ranged:
                self.assertEqual(param.get("type"), "float" if ranged.group(1) == "real" else "int")
                self.assertEqual(float(param.get("min")), float(ranged.group(2)), name)
                self.assertEqual(float(param.get("max")), float(ranged.group(3)), name)
            elif "list:" in line:
                entries = re.findall(r"(\d+) '([^']*)'", line)
                options = {o.get("value"): o.text for o in param.iter("{%s}option" % NS["inx"])}
                self.assertEqual(options, {i: t.strip() for i, t in entries}, name)
            elif "check box" in line:
                self.assertEqual(param.get("type"), "bool", name)
            checked += 1
        self.assertGreater(checked, 40)
        made = subprocess.run([TOOL, "inkscape-inx"], capture_output=True, text=True, check=True).stdout
        with open(os.path.join(EXTENSION, "stormlace.inx"), encoding="utf-8") as stream:
            self.assertEqual(made, stream.read(), "the built .inx is not the tool's")


def run_with_tool(script, document, *options):
    """Runs the extension with `script` (shell) as its tool; answers (status, stdout, stderr)."""
    global EXTENSION
    folder = tempfile.mkdtemp(prefix="stormlace-fake-")
    saved = EXTENSION
    try:
        for name in ("stormlace.inx", "stormlace_inkscape.py"):
            shutil.copy(os.path.join(saved, name), folder)
        tool = os.path.join(folder, "fake-tool")
        with open(tool, "w", encoding="utf-8") as stream:
            stream.write("#!/bin/sh\n" + script + "\n")
        os.chmod(tool, 0o755)
        with open(os.path.join(folder, "stormlace_inkscape.tool"), "w", encoding="utf-8") as stream:
            stream.write(tool + "\n")
        EXTENSION = folder
        return run_extension(document, *options)
    finally:
        EXTENSION = saved
        shutil.rmtree(folder)


class ExtensionFitsInkscape(unittest.TestCase):
    def test_a_crashing_silent_or_hung_tool_gives_one_clear_line(self):
        cases = [
            ("kill -SEGV $$", [], "Stormlace: the stormlace tool crashed (SIGSEGV); nothing was "
             "changed. Please report it with the drawing and the settings"),
            ("exit 0", [], "Stormlace: the stormlace tool ended without drawing anything (it "
             "wrote no art); nothing was changed"),
            ("exec sleep 30", ["--timeout=1"], "Stormlace: the stormlace tool did not finish "
             "within 1 seconds and was stopped; nothing was changed (raise the time limit on "
             "the first page for heavy settings)"),
        ]
        for script, options, line in cases:
            with self.subTest(script):
                status, out, err = run_with_tool(script, LETTER_PX, *options)
                self.assertNotEqual(status, 0)
                self.assertEqual(out, "")
                self.assertEqual(err.strip().splitlines(), [line])
        self.assertEqual(inx_params()["timeout"].text, "60")

    def test_the_current_style_and_swatches_come_from_the_drawing(self):
        # A tool that shows what it was given: its palette and its arguments.
        script = ('prev=; pal=; for a; do [ "$prev" = --swatches ] && pal=$(tr "\\n" "|" < "$a"); '
                  'prev=$a; done; echo "ARGS $* PALETTE $pal" >&2; exit 1')
        swatches = (
            '<defs><linearGradient id="sw1" inkscape:swatch="solid" inkscape:label="Sea">'
            '<stop offset="0" style="stop-color:#008080"/></linearGradient>'
            '<linearGradient id="sw2" inkscape:swatch="solid"><stop stop-color="#ff8000"/>'
            '</linearGradient><linearGradient id="plain"><stop stop-color="#123456"/>'
            '<stop offset="1" stop-color="#654321"/></linearGradient></defs>')
        document = A4_MM.replace('<g id="layer1"', swatches + '<g id="layer1"')
        status, out, err = run_with_tool(script, document, "--id=star")
        self.assertNotEqual(status, 0)
        args = err.strip().splitlines()[-1]
        palette = args.split(" PALETTE ")[1].split("|")
        self.assertEqual(palette[2:], ["0 128 128 Sea", "255 128 0 sw2", ""])  # not "plain"
        # The selected star's style: red fill, black stroke 0.5 mm wide (1.41732 points).
        self.assertIn("--fill #ff0000 --stroke #000000 --stroke-width 1.41732", args)
        self.assertIn("--color-model rgb", args)
        # Nothing selected: the current layer's style, here SVG's initial black fill.
        status, out, err = run_with_tool(script, document)
        self.assertIn("--fill #000000 --stroke none", err.strip().splitlines()[-1])
        # A drawing with a CMYK profile paints in CMYK.
        cmyk = document.replace("<defs>", '<defs><color-profile name="ISO Coated FOGRA39" '
                                'xlink:href="coated.icc" xmlns:xlink="http://www.w3.org/1999/xlink"/>')
        status, out, err = run_with_tool(script, cmyk)
        self.assertIn("--color-model cmyk", err.strip().splitlines()[-1])

    def test_warnings_stay_out_of_inkscapes_message_box_and_are_kept_once(self):
        document = A4_MM.replace("</g>\n</svg>", '<text id="t1">x</text>\n<text>y</text>\n'
                                 '<rect width="5" height="5" style="stroke:context-stroke"/>'
                                 "\n</g>\n</svg>")
        status, out, err = run_extension(document, "--id=t1", "--random_seed=false", "--seed=2")
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "", "anything on the error stream raises Inkscape's box")
        layer = new_layers(out)[0]
        desc = layer.findall("svg:desc", NS)
        self.assertEqual(len(desc), 1)
        self.assertIn("<text> is not supported; 2 elements left out", desc[0].text)
        self.assertIn("'t1' is not a drawn path, shape or group", desc[0].text)
        self.assertIn("context-stroke", desc[0].text)
        status, out, err = run_extension(document, "--show_warnings=true", "--random_seed=false")
        self.assertEqual(status, 0, err)
        self.assertIn("<text> is not supported", err)
        # Only the shape kind " Selected" needs a usable selection.
        status, out, err = run_extension(
            document, "--id=t1", "--shapeKind=" + option_value("shapeKind", "Selected"))
        self.assertNotEqual(status, 0)
        self.assertEqual(out, "")
        self.assertIn("the selection holds none", err.strip().splitlines()[-1])

    def test_the_layer_goes_above_the_current_one_in_user_units(self):
        document = A4_MM.replace("</svg>", '<g id="top" inkscape:groupmode="layer"/>'
                                 '<sodipodi:namedview xmlns:sodipodi="http://sodipodi.sourceforge.'
                                 'net/DTD/sodipodi-0.dtd" inkscape:current-layer="layer1"/></svg>')
        status, out, err = run_extension(document, "--random_seed=false", "--seed=4")
        self.assertEqual(status, 0, err)
        root = etree.fromstring(out.encode("utf-8"))
        layers = [g.get("id") for g in root.findall("svg:g", NS)]
        layer = new_layers(out)[0]
        self.assertEqual(layers, ["layer1", layer.get("id"), "top"])
        self.assertIsNone(layer.get("transform"))
        # The art lies on the page in millimetres, y down, as the drawing's own objects.
        for d in [p.get("d") for p in layer.iter("{%s}path" % NS["svg"])][:20]:
            for _, x, y in path_nodes(d):
                self.assertTrue(-300 < x < 510 and -300 < y < 600, d)

    def test_presets_of_your_own_are_saved_and_chosen(self):
        # A configuration folder and an extension folder of its own: saving a preset writes the
        # presets file and the description beside the script.
        global EXTENSION
        config = tempfile.mkdtemp(prefix="stormlace-config-")
        folder = tempfile.mkdtemp(prefix="stormlace-ext-copy-")
        saved_extension, saved_config = EXTENSION, os.environ.get("XDG_CONFIG_HOME")
        try:
            for name in os.listdir(EXTENSION):
                shutil.copy(os.path.join(EXTENSION, name), folder)
            EXTENSION = folder
            os.environ["XDG_CONFIG_HOME"] = config
            self.check_presets_of_your_own()
            with open(os.path.join(folder, "stormlace.inx"), encoding="utf-8") as stream:
                self.assertIn('<option value="own:Mine">Mine (your own)</option>', stream.read())
        finally:
            EXTENSION = saved_extension
            if saved_config is None:
                os.environ.pop("XDG_CONFIG_HOME", None)
            else:
                os.environ["XDG_CONFIG_HOME"] = saved_config
            shutil.rmtree(config)
            shutil.rmtree(folder)

    def check_presets_of_your_own(self):
        status, out, err = run_extension(LETTER_PX, "--save_preset=Mine", "--lineSets=7",
                                         "--random_seed=false", "--seed=6")
        self.assertEqual(status, 0, err)
        status, again, err = run_extension(LETTER_PX, "--preset=own:Mine", "--random_seed=false",
                                           "--seed=6")
        self.assertEqual(status, 0, err)
        self.assertEqual(new_layers(again)[0].get("{%s}label" % NS["inkscape"]),
                         "Stormlace Mine, seed 6")
        paths = lambda text: [p.get("d") for p in new_layers(text)[0].iter("{%s}path" % NS["svg"])]
        self.assertEqual(paths(out), paths(again))
        listed = subprocess.run([TOOL, "inkscape-inx", "--own-presets"], capture_output=True,
                                text=True, check=True, env=os.environ).stdout
        self.assertIn('<option value="own:Mine">Mine (your own)</option>', listed)
        params = inx_params()
        self.assertEqual(params["save_preset"].get("gui-text"), "Save these settings as preset\u2026")
        for name in ("lineSets", "linkStep", "shapeKind"):
            self.assertTrue(params[name].get("gui-description"), name)
        self.assertIn("from 1 to 700", params["lineSets"].get("gui-description"))
        # The enabling rules are the dialog's, as trying it tells.
        self.assertIn("used only when linkStep is off", params["stepY"].get("gui-description"))
        self.assertIn("used only when lineColorMode is", params["lineSwatchIndex"].get("gui-description"))
        self.assertNotIn("used only", params["lineSets"].get("gui-description"))
        # Each tooltip says the field's unit and, in a line, what it means, as `stormlace
        # fields` does.
        for name, unit, meaning in (("lineSets", "(count)", "line sets drawn in a run"),
                                    ("stepY", "(points)", "y step from a line's start"),
                                    ("lineAngle", "(degrees)", "rotation of each line set"),
                                    ("distanceFactorX", "(percent)", "multiplied by this")):
            self.assertIn(unit, params[name].get("gui-description"), name)
            self.assertIn(meaning, params[name].get("gui-description"), name)
        self.assertNotIn("(entry)", params["shapeKind"].get("gui-description"))
        fields = subprocess.run([TOOL, "fields"], capture_output=True, text=True, check=True,
                                env=os.environ).stdout.splitlines()
        noted = 0
        for line, below in zip(fields, fields[1:]):
            note = re.match(r"^ +default .*?(?: \(([a-z ]+)\))?: (.+)$", below)
            name = line.split()[0] if line[:1].strip() else None
            if not note or name not in params:
                continue
            noted += 1
            described = params[name].get("gui-description")
            self.assertIn(note.group(2), described, name)
            if note.group(1) and note.group(1) != "entry":
                self.assertIn("(%s)" % note.group(1), described, name)
        self.assertGreater(noted, 40)


@unittest.skipIf(shutil.which("inkscape") is None, "inkscape is not installed")
class InkscapeRendersTheResult(unittest.TestCase):
    """Inkscape opens what the extension wrote and draws the art where our own PNG export of
    the same run draws it, in documents of every kind of units."""

    def test_inkscape_and_our_export_agree(self):
        # The current style is the selected star's: its fill, stroke and stroke width in points.
        cases = [
            ("A4 in mm", A4_MM, "--select=star", ["--id=star"],
             ["--fill", "#ff0000", "--stroke", "#000000", "--stroke-width", "1.41732"]),
            ("A4 in px user units", A4_PX_UNITS, "--select=star", ["--id=star"],
             ["--fill", "#ff0000", "--stroke", "none", "--stroke-width", "0.75"]),
            ("viewBox not at 0,0", OFFSET_VIEWBOX, "--select=star", ["--id=star"],
             ["--fill", "#00aa00", "--stroke", "#000000", "--stroke-width", "0.850394"]),
            ("viewBox narrower than the page", CENTRED_VIEWBOX, "--select=star", ["--id=star"],
             ["--fill", "#ff00ff", "--stroke", "none", "--stroke-width", "1.5"]),
        ]
        selected = option_value("shapeKind", "Selected")
        for name, document, select, ids, style in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                status, out, err = run_extension(
                    document, *ids, "--shapeKind=" + selected, "--random_seed=false", "--seed=5")
                self.assertEqual(status, 0, err)
                result = os.path.join(folder, "result.svg")
                with open(result, "w", encoding="utf-8") as stream:
                    stream.write(out)
                source = os.path.join(folder, "drawing.svg")
                with open(source, "w", encoding="utf-8") as stream:
                    stream.write(document)
                ours = os.path.join(folder, "ours.png")
                subprocess.run(
                    [TOOL, "generate", "--input", source, select, "--set", "shapeKind=" + selected,
                     *style, "--seed", "5", "-o", ours], capture_output=True, check=True)
                size = subprocess.run(["identify", "-format", "%w %h", ours],
                                      capture_output=True, text=True, check=True).stdout.split()
                theirs = os.path.join(folder, "inkscape.png")
                inkscape_png(result, theirs, int(size[0]), int(size[1]))
                plain = os.path.join(folder, "plain.png")
                inkscape_png(source, plain, int(size[0]), int(size[1]))
                # Edges are smoothed differently; the art itself must coincide, and it must
                # differ clearly from the drawing without it.
                self.assertLess(rmse(ours, theirs), 0.02)
                self.assertGreater(rmse(plain, theirs), 5 * rmse(ours, theirs))


def main():
    global TOOL, EXTENSION
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    TOOL, EXTENSION = sys.argv[1], sys.argv[2]
    if etree is None:
        print("skipped: python3-lxml is not installed")
        sys.exit(77)
    if not os.path.isfile(os.path.join(INKEX_PATH, "inkex", "__init__.py")):
        print("skipped: Inkscape's inkex is not installed in " + INKEX_PATH)
        sys.exit(77)
    if any("InkscapeRenders" in arg for arg in sys.argv[3:]) and shutil.which("inkscape") is None:
        print("skipped: inkscape is not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])


if __name__ == "__main__":
    main()
