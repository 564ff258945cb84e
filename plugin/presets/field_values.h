// A setting written by a preset or a base: one record word and its new value.
#pragma once

#include <cstdint>
#include <span>

#include "dialog/record_access.h"
#include "stormlace_params.h"

namespace stormlace {

struct FieldValue {
    int32_t field;  // offset in FilterParams
    bool real;      // a 32-bit real word; otherwise an integer or flag word
    double value;

    void applyTo(FilterParams& record) const {
        if (real)
            setRecordReal(record, field, static_cast<SLReal>(value));
        else
            setRecordInt(record, field, static_cast<int32_t>(value));
    }
};

#define SL_REAL_VALUE(name, v) ::stormlace::FieldValue{SL_FIELD(name), true, v}
#define SL_INT_VALUE(name, v) ::stormlace::FieldValue{SL_FIELD(name), false, v}

inline void applyValues(FilterParams& record, std::span<const FieldValue> values) {
    for (const FieldValue& value : values) value.applyTo(record);
}

}  // namespace stormlace
