/*
 * Answers what a named setting means, and in which unit its number is, from a table fixed at
 * compile time. fieldNote walks the table from the top and hands out the address of the matching
 * entry's note, or null. The table lives as long as the program and is never written, so callers
 * may keep the pointer, free nothing, and ask from several threads at once.
 */
#include "core/field_notes.h"

#include <utility>

namespace sl::host {

namespace {

// Holds views, not strings, so the table can be constexpr and needs no allocation. The views must
// refer to text that outlives the table, which string literals do.
struct NamedNote {
    // The lookup key, compared whole and with case: "stepX" is found, "StepX" is not.
    std::string_view name;
    FieldNote note;
};

// The order of entries does not matter to the lookup unless a name appears twice; then the first
// one wins and the second is never reached. Nothing here checks the table against the settings
// themselves, so a setting added or renamed elsewhere without a matching change here simply gets
// null. An empty unit marks a setting whose number has none, such as the on/off switches at the
// top.
constexpr NamedNote kNotes[] = {
    {"randomShapeAngle", {"", "each shape turns by shapeAngle times a fresh random number"}},
    {"linkStroke", {"", "the shapes' stroke width range collapses to strokeMin"}},
    {"linkShapeSize", {"", "the shape size range collapses to shapeSizeMin"}},
    {"linkWidth", {"", "the line width range collapses to widthMin"}},
    {"linesFillVisible", {"", "lines keep the current style's fill (off: no fill)"}},
    {"startAtRandom", {"", "each line set starts where layoutMode puts it (off: the view centre)"}},
    {"linkStep", {"", "the y step is the x step"}},
    {"randomOpacity", {"", "each line and shape gets a random opacity"}},
    {"randomLineAngle", {"", "each line set turns by lineAngle times a fresh random number"}},
    {"deleteContinuousLine", {"", "the lines are removed after styling: only the shapes remain"}},
    {"preview", {"", "draw a live preview while the dialog is open"}},
    {"viewZoom", {"percent", "zoom of the document view while the dialog is open"}},
    {"strokeMin", {"points", "shapes' stroke width, smallest"}},
    {"strokeMax", {"points", "shapes' stroke width, largest"}},
    {"widthMin", {"points", "lines' stroke width, smallest"}},
    {"widthMax", {"points", "lines' stroke width, largest"}},
    {"stepX", {"points", "x step from a line's start to its end"}},
    {"stepY", {"points", "y step from a line's start to its end"}},
    {"distanceFactorX", {"percent", "the x step is multiplied by this after every line set"}},
    {"distanceFactorY", {"percent", "the y step is multiplied by this after every line set"}},
    {"lineAngle", {"degrees", "rotation of each line set about the rotateMode centre"}},
    {"rotateCenterX", {"points", "x of the user rotation and pattern centre"}},
    {"rotateCenterY", {"points", "y of the user rotation and pattern centre"}},
    {"shapeJitterX", {"points", "each shape moves by up to this in x, either way"}},
    {"shapeJitterY", {"points", "each shape moves by up to this in y, either way"}},
    {"shapeScale", {"percent", "each shape is scaled about its own centre"}},
    {"shapeAngle", {"degrees", "each shape is turned about its own centre"}},
    {"shapeSizeMin", {"points", "shape size, smallest"}},
    {"shapeSizeMax", {"points", "shape size, largest"}},
    {"curvatureX", {"points", "x offset of the curve handles at both ends of a line"}},
    {"curvatureY", {"points", "y offset of the curve handles at both ends of a line"}},
    {"radiusFactor", {"percent", "scales the size of a set's end shape"}},
    {"layoutMode", {"entry", "where the line sets start"}},
    {"shapeKind", {"entry", "the shape drawn at the ends of the lines"}},
    {"lineColorMode", {"entry", "how the lines' stroke colour develops from set to set"}},
    {"lineSwatchIndex", {"swatch position", "the swatch of the lines' swatch colour modes"}},
    {"lineColorSpan", {"count", "line sets a line colour ramp takes (0: all of them)"}},
    {"lineSets", {"count", "line sets drawn in a run"}},
    {"dialogPage", {"page", "the page the dialog opens on"}},
    {"stepMode", {"entry", "how the step changes from line to line"}},
    {"presetIndex", {"entry", "the preset last chosen, shown by the presets menu"}},
    {"rotateMode", {"entry", "the centre each line set turns about"}},
    {"patternMode", {"entry", "mirror copies of the art about a centre, or none"}},
    {"shapeStrokeColorMode", {"entry", "how the shapes' stroke colour develops"}},
    {"shapeStrokeSwatchIndex", {"swatch position", "the swatch of the shapes' stroke modes"}},
    {"shapeStrokeColorSpan", {"count", "line sets a shape stroke colour ramp takes (0: all)"}},
    {"shapeFillColorMode", {"entry", "how the shapes' fill colour develops"}},
    {"shapeFillSwatchIndex", {"swatch position", "the swatch of the shapes' fill modes"}},
    {"shapeFillColorSpan", {"count", "line sets a shape fill colour ramp takes (0: all)"}},
};

}  // namespace

// An empty name gets null like an unknown one, since no entry has an empty name.
const FieldNote* fieldNote(std::string_view name) {
    // The loop variable has to be a reference: the returned address must point into kNotes, and a
    // copy would be gone when the function returns.
    for (const NamedNote& named : kNotes)
        if (named.name == name) return &named.note;
    // Null is an ordinary answer, so callers must test for it before reading the unit or the
    // meaning.
    return nullptr;
}

}  // namespace sl::host
