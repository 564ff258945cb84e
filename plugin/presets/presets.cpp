#include "presets/presets.h"

#include <array>
#include <span>

#include "colour/color_mode.h"
#include "dialog/dialog_pages.h"
#include "dialog/record_access.h"
#include "filter/filter_params.h"
#include "generator/mode_lists.h"
#include "presets/write_all_items.h"
#include "shell/host_suites.h"

namespace stormlace {

namespace {

constexpr int32_t kPresetsItem = 83;

constexpr double kRandomColors = static_cast<int32_t>(ColorMode::RandomColors);
constexpr double kAlternateFlip = 8;       // " Alternateflip"
constexpr double kRandomizedDistance = 1;  // " Randomized distance"
constexpr double kFramed = 8;              // " Framed "
constexpr double kPatternCentre = 1;       // " Pattern - center of document"
constexpr double kSquares = 1;             // " Squares"
constexpr double kMixedShapes = kShapeRandomPick; // " Random circle-square-polygon-star"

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

// One preset: the changes it makes over the defaults, after those of the preset it extends.
// Indexed by the preset's number, the position of its entry in the presets popup.
struct Preset {
    int32_t extends; // number of the preset whose changes come first, or -1
    std::span<const FieldValue> changes;
};

const std::array<Preset, kPresetCount> kPresets{{
    {-1, {}},                        //  0 " Reset"
    {-1, kLines},                    //  1 " Lines"
    {-1, kHatch},                    //  2 " Hatch"
    {-1, kColorTile},                //  3 " Color Tile"
    {-1, kSquaresChanges},           //  4 " Squares"
    {-1, kThin},                     //  5 " Thin"
    {-1, kUpDown},                   //  6 " Up-down"
    {-1, kFrame},                    //  7 " Frame"
    {-1, kWavyFrame},                //  8 " WavyFrame"
    {-1, kWavy},                     //  9 " Wavy"
    {9, kAbstractFill},              // 10 " Abstract fill"
    {10, kAbstractShapeFill},        // 11 " Abstract shape fill"
    {-1, kBits},                     // 12 " Bits"
    {12, kConfetti},                 // 13 " Confetti"
    {-1, kCenter},                   // 14 " Center"
    {-1, kColorfulCenter},           // 15 " Colorful center"
    {15, kRandomDistanceCenter},     // 16 " Random distance center"
}};

// The changes of a preset: those of the preset it extends first, then its own.
void applyChanges(FilterParams& record, int32_t id) {
    if (id < 0 || id >= kPresetCount) return;
    const Preset& preset = kPresets[static_cast<size_t>(id)];
    if (preset.extends >= 0 && preset.extends < id) applyChanges(record, preset.extends);
    applyValues(record, preset.changes);
}

}  // namespace

void applyPreset(FilterParams& record, int32_t id) {
    record.presetIndex = id;
    applyValues(record, settingDefaults());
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
