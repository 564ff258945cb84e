/*
 * Converts colours between the gray, process and RGB models and names the model of a colour or a
 * paint style. A conversion goes through one common form: the source colour becomes sRGB light,
 * from which the target's components are computed, so no pair of models has its own formula. Kinds
 * outside the three models have no place in this scheme and pass through as they are. Nothing here
 * keeps state.
 */
#include "core/colour_model.h"

#include <algorithm>
#include <cctype>

#include "core/srgb.h"

namespace sl::host {

namespace {

// An empty result marks a kind without a model: toModel() then returns the colour untouched and
// describeColourModel() counts it as absent.
std::optional<ColourModel> modelOf(const SLColour& colour) {
    switch (colour.kind) {
        case SL_COLOUR_GRAY: return ColourModel::Gray;
        case SL_COLOUR_PROCESS: return ColourModel::Cmyk;
        case SL_COLOUR_RGB: return ColourModel::Rgb;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<ColourModel> parseColourModel(std::string_view text) {
    std::string word(text);
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which a plain char above 127 may have.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "gray" || word == "grey") return ColourModel::Gray;
    if (word == "cmyk") return ColourModel::Cmyk;
    if (word == "rgb") return ColourModel::Rgb;
    return std::nullopt;
}

const char* colourModelName(ColourModel model) {
    switch (model) {
        case ColourModel::Gray: return "gray";
        case ColourModel::Cmyk: return "cmyk";
        case ColourModel::Rgb: return "rgb";
    }
    return "rgb";
}

SLColour toModel(const SLColour& colour, ColourModel model) {
    const std::optional<ColourModel> from = modelOf(colour);
    // A colour already in the target model skips the trip through sRGB, so its components come
    // back exactly, without rounding.
    if (!from || *from == model) return colour;
    const Srgb rgb = toSrgb(colour);
    SLColour out{};
    switch (model) {
        case ColourModel::Rgb:
            out.kind = SL_COLOUR_RGB;
            out.values[0] = rgb.r;
            out.values[1] = rgb.g;
            out.values[2] = rgb.b;
            break;
        case ColourModel::Gray:
            // Gray counts ink while RGB counts light, hence the subtraction from 1: pure red (1,
            // 0, 0) gives 1 - 0.299 = 0.701.
            out.kind = SL_COLOUR_GRAY;
            // Ink amount from the light's luminance (Rec. 601 weights).
            out.values[0] = 1.0f - (0.299f * rgb.r + 0.587f * rgb.g + 0.114f * rgb.b);
            break;
        case ColourModel::Cmyk: {
            out.kind = SL_COLOUR_PROCESS;
            // The brightest channel sets the black ink, and the other inks are shares of the light
            // left: rgb (0.5, 0.25, 0) has light 0.5, so K = 0.5, C = 0, M = 0.25 / 0.5 = 0.5 and
            // Y = 1.
            const float light = std::max({rgb.r, rgb.g, rgb.b});
            const float k = 1.0f - light;
            out.values[3] = k;
            // Black has no light to divide by; C, M and Y then keep the zeros of `out{}` and K
            // alone is 1.
            if (light > 0.0f) {
                out.values[0] = (light - rgb.r) / light;
                out.values[1] = (light - rgb.g) / light;
                out.values[2] = (light - rgb.b) / light;
            }
            break;
        }
    }
    return out;
}

SLPathStyle styleInModel(const SLPathStyle& style, ColourModel model) {
    SLPathStyle out = style;
    out.fill.colour = toModel(style.fill.colour, model);
    out.stroke.colour = toModel(style.stroke.colour, model);
    return out;
}

std::string describeColourModel(const SLPathStyle& style) {
    // An unpainted side is ignored whatever colour it still holds.
    const auto fill = style.fillPaint != 0 ? modelOf(style.fill.colour) : std::nullopt;
    const auto stroke = style.strokePaint != 0 ? modelOf(style.stroke.colour) : std::nullopt;
    if (!fill && !stroke) return "none";
    // The short-circuit matters: both sides are dereferenced for the comparison only once both are
    // known to be present.
    if (!fill || !stroke || *fill == *stroke) return colourModelName(fill ? *fill : *stroke);
    return std::string("fill ") + colourModelName(*fill) + "/stroke " + colourModelName(*stroke);
}

}  // namespace sl::host
