#include "presets/presets.h"

#include <array>

#include "dialog/dialog_pages.h"
#include "presets/write_all_items.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

constexpr int32_t kPresetsItem = 83;

const std::array<FieldValue, 47> kBase{{
    SL_INT_VALUE(randomShapeAngle, 0),
    SL_INT_VALUE(linkStroke, 0),
    SL_INT_VALUE(linkShapeSize, 0),
    SL_INT_VALUE(linkWidth, 0),
    SL_INT_VALUE(linesFillVisible, 0),
    SL_INT_VALUE(startAtRandom, 1),
    SL_INT_VALUE(linkStep, 0),
    SL_INT_VALUE(randomOpacity, 0),
    SL_INT_VALUE(randomLineAngle, 0),
    SL_INT_VALUE(deleteContinuousLine, 0),
    SL_INT_VALUE(preview, 1),
    SL_REAL_VALUE(strokeMin, 2),
    SL_REAL_VALUE(strokeMax, 12),
    SL_REAL_VALUE(widthMin, 2),
    SL_REAL_VALUE(widthMax, 12),
    SL_REAL_VALUE(stepX, 70),
    SL_REAL_VALUE(stepY, 70),
    SL_REAL_VALUE(distanceFactorX, 100),
    SL_REAL_VALUE(distanceFactorY, 100),
    SL_REAL_VALUE(lineAngle, 0),
    SL_REAL_VALUE(rotateCenterX, 0),
    SL_REAL_VALUE(rotateCenterY, 0),
    SL_REAL_VALUE(shapeJitterX, 0),
    SL_REAL_VALUE(shapeJitterY, 0),
    SL_REAL_VALUE(shapeScale, 100),
    SL_REAL_VALUE(shapeAngle, 0),
    SL_REAL_VALUE(shapeSizeMin, 10),
    SL_REAL_VALUE(shapeSizeMax, 40),
    SL_REAL_VALUE(curvatureX, 0),
    SL_REAL_VALUE(curvatureY, 0),
    SL_REAL_VALUE(radiusFactor, 100),
    SL_INT_VALUE(layoutMode, 0),
    SL_INT_VALUE(shapeKind, 0),
    SL_INT_VALUE(lineColorMode, 0),
    SL_INT_VALUE(lineSwatchIndex, 2),
    SL_INT_VALUE(lineColorSpan, 0),
    SL_INT_VALUE(lineSets, 30),
    SL_INT_VALUE(stepMode, 0),
    SL_INT_VALUE(rotateMode, 0),
    SL_INT_VALUE(patternMode, 0),
    SL_INT_VALUE(shapeStrokeColorMode, 0),
    SL_INT_VALUE(shapeStrokeSwatchIndex, 2),
    SL_INT_VALUE(shapeStrokeColorSpan, 0),
    SL_INT_VALUE(shapeFillColorMode, 0),
    SL_INT_VALUE(shapeFillSwatchIndex, 2),
    SL_INT_VALUE(shapeFillColorSpan, 0),
    SL_INT_VALUE(previewArtPresent, 0),
}};

constexpr double kRandomColors = 3;        // ColorMode::RandomColors
constexpr double kAlternateFlip = 8;       // " Alternateflip"
constexpr double kRandomizedDistance = 1;  // " Randomized distance"
constexpr double kFramed = 8;              // " Framed "
constexpr double kPatternCentre = 1;       // " Pattern - center of document"
constexpr double kSquares = 1;             // " Squares"
constexpr double kMixedShapes = 26;        // " Random circle-square-polygon-star"

const std::array<FieldValue, 3> kLines{{
    SL_INT_VALUE(lineSets, 200), SL_REAL_VALUE(shapeSizeMin, 0), SL_REAL_VALUE(shapeSizeMax, 0),
}};
const std::array<FieldValue, 4> kHatch{{
    SL_INT_VALUE(lineSets, 200), SL_REAL_VALUE(shapeSizeMin, 0), SL_REAL_VALUE(shapeSizeMax, 0),
    SL_INT_VALUE(stepMode, kAlternateFlip),
}};
const std::array<FieldValue, 3> kColorTile{{
    SL_INT_VALUE(lineSets, 70), SL_INT_VALUE(shapeFillColorMode, kRandomColors),
    SL_INT_VALUE(patternMode, kPatternCentre),
}};
const std::array<FieldValue, 2> kSquaresChanges{{
    SL_INT_VALUE(lineSets, 46), SL_INT_VALUE(shapeKind, kSquares),
}};
const std::array<FieldValue, 4> kThin{{
    SL_REAL_VALUE(widthMin, 2), SL_REAL_VALUE(widthMax, 2), SL_REAL_VALUE(strokeMin, 2),
    SL_REAL_VALUE(strokeMax, 2),
}};
const std::array<FieldValue, 3> kUpDown{{
    SL_INT_VALUE(lineSets, 60), SL_REAL_VALUE(stepX, 0), SL_REAL_VALUE(stepY, 100),
}};
const std::array<FieldValue, 2> kFrame{{
    SL_INT_VALUE(layoutMode, kFramed), SL_INT_VALUE(lineSets, 100),
}};
const std::array<FieldValue, 4> kWavyFrame{{
    SL_INT_VALUE(layoutMode, kFramed), SL_INT_VALUE(lineSets, 100),
    SL_REAL_VALUE(curvatureX, -120), SL_REAL_VALUE(curvatureY, 120),
}};
const std::array<FieldValue, 7> kWavy{{
    SL_INT_VALUE(lineSets, 70), SL_REAL_VALUE(stepX, 200), SL_REAL_VALUE(stepY, 200),
    SL_REAL_VALUE(lineAngle, 360), SL_INT_VALUE(randomLineAngle, 1),
    SL_REAL_VALUE(curvatureX, -120), SL_REAL_VALUE(curvatureY, 120),
}};
const std::array<FieldValue, 1> kAbstractFill{{
    SL_INT_VALUE(shapeFillColorMode, kRandomColors),
}};
const std::array<FieldValue, 1> kAbstractShapeFill{{
    SL_INT_VALUE(shapeKind, kMixedShapes),
}};
const std::array<FieldValue, 7> kBits{{
    SL_REAL_VALUE(shapeSizeMin, 0), SL_REAL_VALUE(shapeSizeMax, 0), SL_REAL_VALUE(stepX, 12),
    SL_REAL_VALUE(stepY, 12), SL_INT_VALUE(stepMode, kRandomizedDistance),
    SL_REAL_VALUE(widthMax, 40), SL_INT_VALUE(lineSets, 400),
}};
const std::array<FieldValue, 1> kConfetti{{
    SL_INT_VALUE(lineColorMode, kRandomColors),
}};
const std::array<FieldValue, 5> kCenter{{
    SL_REAL_VALUE(lineAngle, 360), SL_REAL_VALUE(stepX, 200), SL_REAL_VALUE(stepY, 200),
    SL_INT_VALUE(startAtRandom, 0), SL_INT_VALUE(randomLineAngle, 1),
}};
const std::array<FieldValue, 7> kColorfulCenter{{
    SL_REAL_VALUE(lineAngle, 360), SL_REAL_VALUE(stepX, 300), SL_REAL_VALUE(stepY, 300),
    SL_INT_VALUE(startAtRandom, 0), SL_INT_VALUE(randomLineAngle, 1),
    SL_INT_VALUE(shapeFillColorMode, kRandomColors), SL_INT_VALUE(lineSets, 70),
}};
const std::array<FieldValue, 2> kRandomDistanceCenter{{
    SL_REAL_VALUE(shapeSizeMax, 70), SL_INT_VALUE(stepMode, kRandomizedDistance),
}};

const std::array<Preset, kPresetCount> kPresets{{
    {" Reset", -1, {}},
    {" Lines", -1, kLines},
    {" Hatch", -1, kHatch},
    {" Color Tile", -1, kColorTile},
    {" Squares", -1, kSquaresChanges},
    {" Thin", -1, kThin},
    {" Up-down", -1, kUpDown},
    {" Frame", -1, kFrame},
    {" WavyFrame", -1, kWavyFrame},
    {" Wavy", -1, kWavy},
    {" Abstract fill", 9, kAbstractFill},
    {" Abstract shape fill", 10, kAbstractShapeFill},
    {" Bits", -1, kBits},
    {" Confetti", 12, kConfetti},
    {" Center", -1, kCenter},
    {" Colorful center", -1, kColorfulCenter},
    {" Random distance center", 15, kRandomDistanceCenter},
}};

// The changes of a preset: those of the preset it extends first, then its own.
void applyChanges(FilterParams& record, int32_t id) {
    if (id < 0 || id >= kPresetCount) return;
    const Preset& preset = kPresets[static_cast<size_t>(id)];
    if (preset.extends >= 0 && preset.extends < id) applyChanges(record, preset.extends);
    applyValues(record, preset.changes);
}

}  // namespace

std::span<const FieldValue> presetBase() { return kBase; }

std::span<const Preset> presets() { return kPresets; }

void applyPreset(FilterParams& record, int32_t id) {
    record.presetIndex = id;
    applyValues(record, kBase);
    applyChanges(record, id);
}

void SLAPI presetsPopupProc(SLItemRef item, SLNotifierRef notifier) {
    const ItemContext context = itemContext(item);
    if (context.record == nullptr) return;
    FilterParams& record = *context.record;

    gAdmItem->DefaultNotify(item, notifier);

    SLListRef list = gAdmItem->GetList(dialogItem(context.dialog, kPresetsItem));
    SLEntryRef active = list != nullptr ? gAdmList->GetActiveEntry(list) : nullptr;
    const int32_t id = active != nullptr ? gAdmEntry->GetID(active) : record.presetIndex;

    applyPreset(record, id);
    writeAllItems(context.dialog, record);
    refreshDialogPage(context.dialog, record);
}

}  // namespace stormlace
