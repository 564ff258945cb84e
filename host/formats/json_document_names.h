// What the JSON document writer and reader share: the names the format gives art types, colour
// kinds, caps and joins, and how many values a colour of each kind has.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sl_sdk.h"

namespace sl::host::json_names {

struct NamedValue {
    int32_t value;
    const char* name;
};

inline constexpr NamedValue kArtTypes[] = {
    {SL_ART_PATH, "path"},     {SL_ART_GROUP, "group"},   {SL_ART_COMPOUND_PATH, "compound"},
    {SL_ART_PLACED, "placed"}, {SL_ART_RASTER, "raster"}, {SL_ART_MESH, "mesh"},
    {SL_ART_SYMBOL, "symbol"}, {SL_ART_TEXT, "text"},
};
inline constexpr NamedValue kColourKinds[] = {
    {SL_COLOUR_GRAY, "gray"}, {SL_COLOUR_PROCESS, "process"}, {SL_COLOUR_RGB, "rgb"},
    {SL_COLOUR_SPOT, "spot"}, {SL_COLOUR_PATTERN, "pattern"}, {SL_COLOUR_GRADIENT, "gradient"},
    {SL_COLOUR_NONE, "none"},
};
inline constexpr NamedValue kCaps[] = {
    {SL_CAP_BUTT, "butt"}, {SL_CAP_ROUND, "round"}, {SL_CAP_SQUARE, "square"}};
inline constexpr NamedValue kJoins[] = {
    {SL_JOIN_MITER, "miter"}, {SL_JOIN_ROUND, "round"}, {SL_JOIN_BEVEL, "bevel"}};

template <size_t N>
const char* nameOf(const NamedValue (&table)[N], int32_t value) {
    for (const NamedValue& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return nullptr;
}

inline size_t componentCount(int32_t kind) {
    switch (kind) {
        case SL_COLOUR_GRAY: return 1;
        case SL_COLOUR_RGB: return 3;
        case SL_COLOUR_PROCESS:
        case SL_COLOUR_SPOT: return 4;
        default: return 0;
    }
}

}  // namespace sl::host::json_names
