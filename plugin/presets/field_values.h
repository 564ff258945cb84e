// A setting written by a preset or a base: one record word and its new value.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/record_access.h"
#include "record/record_fields.h"
#include "stormlace_params.h"

namespace stormlace {

struct FieldValue {
    int32_t field;  // offset in FilterParams
    bool real;      // a 32-bit real word; otherwise an integer or flag word
    double value;

    // The field's word kind comes from the record's field list.
    constexpr FieldValue(const RecordField& of, double to)
        : field(of.offset), real(of.kind == WordKind::Real), value(to) {}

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
