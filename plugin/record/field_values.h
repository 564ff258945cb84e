// A setting as data: one record word and the value a default, a preset or the tumble base
// writes into it. Tables of values name the field (fields::<name>), and the word kind comes
// from the record's field list. Used by the defaults, the presets and the tumble.
#pragma once

#include <cstdint>
#include <span>

#include "record/record_fields.h"
#include "record/record_words.h"
#include "stormlace_params.h"

namespace stormlace {

struct FieldValue {
    int32_t field;  // offset in FilterParams
    bool real;      // a 32-bit real word; otherwise an integer or flag word
    double value;

    // The field's word kind comes from the record's field list.
    constexpr FieldValue(const RecordField& of, double to)
        : field(of.offset), real(of.kind == SL_PARAM_REAL), value(to) {}

    void applyTo(FilterParams& record) const {
        if (real)
            setRecordReal(record, field, static_cast<SLReal>(value));
        else
            setRecordInt(record, field, static_cast<int32_t>(value));
    }
};

inline void applyValues(FilterParams& record, std::span<const FieldValue> values) {
    for (const FieldValue& value : values) value.applyTo(record);
}

}  // namespace stormlace
