// The parameter record's fields as compile-time data, expanded from the record's own field
// list (STORMLACE_PARAM_FIELDS in stormlace_params.h): each field's name, byte offset, word
// kind and the dialog item that shows it. Plug-in tables that name a field (the item table,
// the defaults, the presets, the enabling rules) take it from here, so a field's kind and item
// are written once, in the list. Header only, compile-time only; needs nothing but the sdk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stormlace_params.h"

namespace stormlace {

struct RecordField {
    const char* name;  // the member's name in FilterParams
    int32_t offset;    // byte offset in FilterParams
    SLParamKind kind;  // how the word holds its value: flag, real or integer
    int32_t item;      // the dialog item that shows the field, kNoItem when none does
};

inline constexpr int32_t kNoItem = SL_PARAM_NO_ITEM;

// The offset that tables give an item that shows no field.
inline constexpr int32_t kNoField = -1;

// fields::<name>: one constant per field, named as the member.
namespace fields {
#define SL_RECORD_FIELD(name, kind, item)                                                        \
    inline constexpr RecordField name{#name, static_cast<int32_t>(offsetof(FilterParams, name)), \
                                      SL_PARAM_##kind, item};
STORMLACE_PARAM_FIELDS(SL_RECORD_FIELD)
#undef SL_RECORD_FIELD
}  // namespace fields

// Every field in record order.
#define SL_RECORD_FIELD(name, kind, item) fields::name,
inline constexpr std::array<RecordField, FILTER_PARAMS_SIZE / 4> kRecordFields{
    {STORMLACE_PARAM_FIELDS(SL_RECORD_FIELD)}};
#undef SL_RECORD_FIELD

// Field i sits at byte offset 4 * i, one word each, with nothing left out.
constexpr bool fieldsFillTheRecord() {
    for (size_t i = 0; i < kRecordFields.size(); ++i) {
        if (kRecordFields[i].offset != static_cast<int32_t>(4 * i)) return false;
    }
    return true;
}
static_assert(fieldsFillTheRecord(), "the field list covers every word of FilterParams in order");

// Byte offset of a FilterParams field, for tables that hold offsets.
#define SL_FIELD(name) (::stormlace::fields::name.offset)

}  // namespace stormlace
