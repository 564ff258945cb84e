/*
 * Gives access by name and as text to the 32-bit fields of a FilterParams record. A table made at
 * compile time from the record's own field list holds each field's offset and type, and the
 * getters and setters copy four bytes at that offset. Text goes in through setFieldText, which has
 * parseFieldValue check it before anything is written, and comes out through fieldText.
 */
#include "core/param_fields.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/closest_names.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

// Usable at compile time, as kFields needs. The return after the switch covers a value that is
// none of the enumerators.
constexpr FieldType fieldTypeOf(SLParamKind kind) {
    switch (kind) {
        case SL_PARAM_FLAG: return FieldType::Flag;
        case SL_PARAM_REAL: return FieldType::Real;
        case SL_PARAM_INT: return FieldType::Integer;
    }
    return FieldType::Integer;
}

// One entry per field of the record's own list, in its order.
#define SL_PARAM_FIELD_ENTRY(name, kind, item) \
    ParamField{#name, offsetof(FilterParams, name), fieldTypeOf(SL_PARAM_##kind), item},

// The macro makes the name from the field's identifier and the offset from the struct, so a field
// added to the list appears here without further work.
constexpr ParamField kFields[] = {STORMLACE_PARAM_FIELDS(SL_PARAM_FIELD_ENTRY)};

#undef SL_PARAM_FIELD_ENTRY

// Stops the build when the list and the record differ in size: 10 entries require a record of 40
// bytes. It compares the count only, not the types.
static_assert(std::size(kFields) * 4 == FILTER_PARAMS_SIZE, "one entry per 32-bit word");

// Returns a byte pointer for use with memcpy, which lets the same word be read as an integer or a
// float without breaking the aliasing rules.
unsigned char* wordAt(FilterParams& params, const ParamField& field) {
    return reinterpret_cast<unsigned char*>(&params) + field.offset;
}

const unsigned char* wordAt(const FilterParams& params, const ParamField& field) {
    return reinterpret_cast<const unsigned char*>(&params) + field.offset;
}

// Only `a` is lowered, so `b` must already be in lower case: "ON" matches "on", but "on" does not
// match "ON". Just A to Z are folded, whatever the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

}  // namespace

std::span<const ParamField> paramFields() { return kFields; }

const ParamField* findParamField(std::string_view name) {
    // The match is exact, including case. The result points into the static table, so it stays
    // valid and must not be freed.
    for (const ParamField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::vector<std::string> settingFieldNames() {
    // A field without an item is left out, except dialogPage. findParamField still finds the ones
    // left out.
    std::vector<std::string> names;
    for (const ParamField& field : kFields)
        if (field.item != kNoItem || field.name == "dialogPage") names.emplace_back(field.name);
    return names;
}

std::string unknownFieldMessage(std::string_view name) {
    const std::string message = "unknown field '" + std::string(name) + "'";
    // Suggestions come from the setting names only, so a field missing from that list is not
    // proposed.
    const std::string hint = didYouMean(name, settingFieldNames());
    return hint.empty() ? message + " (stormlace fields lists them)" : message + "; " + hint;
}

// The field's type is not checked here: reading a real that holds 1.0 gives its bit pattern,
// 1065353216. Callers choose the getter by field.type, as fieldText does.
int32_t getIntField(const FilterParams& params, const ParamField& field) {
    int32_t value = 0;
    std::memcpy(&value, wordAt(params, field), sizeof value);
    return value;
}

float getRealField(const FilterParams& params, const ParamField& field) {
    float value = 0.0f;
    std::memcpy(&value, wordAt(params, field), sizeof value);
    return value;
}

void setIntField(FilterParams& params, const ParamField& field, int32_t value) {
    std::memcpy(wordAt(params, field), &value, sizeof value);
}

void setRealField(FilterParams& params, const ParamField& field, float value) {
    std::memcpy(wordAt(params, field), &value, sizeof value);
}

std::string fieldText(const FilterParams& params, const ParamField& field) {
    switch (field.type) {
        // Any value but 0 shows as "1", so a flag word holding 5 becomes 1 once its text is read
        // back in.
        case FieldType::Flag: return getIntField(params, field) != 0 ? "1" : "0";
        case FieldType::Real: return formatReal(getRealField(params, field));
        case FieldType::Integer: return std::to_string(getIntField(params, field));
    }
    return {};
}

Result<FieldValue> parseFieldValue(const ParamField& field, std::string_view text) {
    const std::string name(field.name);
    const std::string shown(text);
    // The words for off return this value unchanged, so its integer has to start out as 0.
    FieldValue value;
    switch (field.type) {
        case FieldType::Flag: {
            static constexpr std::string_view on[] = {"1", "on", "true"};
            static constexpr std::string_view off[] = {"0", "off", "false"};
            for (auto word : on) {
                if (equalsIgnoringCase(text, word)) {
                    value.integer = 1;
                    return value;
                }
            }
            for (auto word : off) {
                if (equalsIgnoringCase(text, word)) return value;
            }
            return fail(name + " is a flag: give 0, 1, on, off, true or false, not '" + shown +
                        "'");
        }
        case FieldType::Integer: {
            auto parsed = parseInt32(text);
            if (!parsed) {
                return fail(name + " is an integer: '" + shown + "' is not a whole number");
            }
            value.integer = *parsed;
            return value;
        }
        case FieldType::Real: {
            auto parsed = parseReal32(text);
            if (!parsed) {
                // Parsing again at double width only picks the message: 1e39 is a valid number but
                // above the largest float, about 3.4e38, so it is called too large rather than not
                // a number.
                if (parseReal(text)) {
                    return fail(name + " is a real: '" + shown + "' is too large for 32 bits");
                }
                return fail(name + " is a real: '" + shown + "' is not a finite number");
            }
            value.real = *parsed;
            return value;
        }
    }
    return fail(name + ": unknown field type");
}

Status setFieldText(FilterParams& params, const ParamField& field, std::string_view text) {
    // Parsing comes first, so a refused text leaves the record as it was.
    auto value = parseFieldValue(field, text);
    if (!value) return fail(value.error());
    if (field.type == FieldType::Real) {
        setRealField(params, field, value.value().real);
    } else {
        // Flags and integers share this path, as parseFieldValue puts both in `integer`.
        setIntField(params, field, value.value().integer);
    }
    return {};
}

}  // namespace sl::host
