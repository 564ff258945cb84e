/*
 * Gives each 32-bit word of FilterParams a name, a type and an item number through one constant
 * table, and reads or writes the words by way of it. An assignment such as stepX=2 is split at the
 * equals sign, its name looked up in the table, its text parsed by the field's type, and the
 * result copied to the field's offset. Parsing finishes before anything is written, so a failed
 * assignment leaves the parameters as they were. The table lives as long as the program, so spans
 * and pointers into it stay valid.
 */
#include "io/param_fields.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "io/text_number.h"

namespace sl::host::io {

namespace {

// Checks each literal offset against the struct at compile time: a stale table fails to build.
constexpr uint32_t checkedOffset(size_t actual, uint32_t listed) {
    // A throw cannot be part of a constant expression, and kFields is constexpr, so a mismatch
    // stops the build and nothing is thrown at run time.
    return actual == listed ? listed : throw "field offset differs from FilterParams";
}

// The member's own name becomes the field's text name, so renaming a struct member also changes
// the name users must type.
#define FIELD(name, offset, type, item) \
    ParamField { #name, checkedOffset(offsetof(FilterParams, name), offset), FieldType::type, item }

// Entries follow the order of the struct, which is also the order in which paramFields() and
// paramFieldNames() give them. kNoItem marks the fields without an item number.
constexpr std::array<ParamField, 57> kFields = {{
    FIELD(randomShapeAngle, 0, Flag, 65),
    FIELD(linkStroke, 4, Flag, 63),
    FIELD(linkShapeSize, 8, Flag, 64),
    FIELD(linkWidth, 12, Flag, 62),
    FIELD(linesFillVisible, 16, Flag, 67),
    FIELD(startAtRandom, 20, Flag, 66),
    FIELD(linkStep, 24, Flag, 61),
    FIELD(randomOpacity, 28, Flag, 69),
    FIELD(reserved32, 32, Integer, kNoItem),
    FIELD(randomLineAngle, 36, Flag, 60),
    FIELD(deleteContinuousLine, 40, Flag, 68),
    FIELD(preview, 44, Flag, 3),
    FIELD(viewZoom, 48, Real, 4),
    FIELD(strokeMin, 52, Real, 23),
    FIELD(strokeMax, 56, Real, 24),
    FIELD(widthMin, 60, Real, 7),
    FIELD(widthMax, 64, Real, 8),
    FIELD(stepX, 68, Real, 9),
    FIELD(stepY, 72, Real, 10),
    FIELD(distanceFactorX, 76, Real, 11),
    FIELD(distanceFactorY, 80, Real, 12),
    FIELD(lineAngle, 84, Real, 6),
    FIELD(rotateCenterX, 88, Real, 30),
    FIELD(rotateCenterY, 92, Real, 31),
    FIELD(shapeJitterX, 96, Real, 25),
    FIELD(shapeJitterY, 100, Real, 26),
    FIELD(shapeScale, 104, Real, 29),
    FIELD(shapeAngle, 108, Real, 28),
    FIELD(shapeSizeMin, 112, Real, 17),
    FIELD(shapeSizeMax, 116, Real, 18),
    FIELD(curvatureX, 120, Real, 13),
    FIELD(curvatureY, 124, Real, 14),
    FIELD(radiusFactor, 128, Real, 27),
    FIELD(layoutMode, 132, Integer, 42),
    FIELD(shapeKind, 136, Integer, 44),
    FIELD(lineColorMode, 140, Integer, 41),
    FIELD(lineSwatchIndex, 144, Integer, 15),
    FIELD(lineColorSpan, 148, Integer, 16),
    FIELD(lineSets, 152, Integer, 5),
    FIELD(dialogPage, 156, Integer, kNoItem),
    FIELD(stepMode, 160, Integer, 46),
    FIELD(presetIndex, 164, Integer, 83),
    FIELD(rotateMode, 168, Integer, 43),
    FIELD(patternMode, 172, Integer, 47),
    FIELD(shapeStrokeColorMode, 176, Integer, 40),
    FIELD(shapeStrokeSwatchIndex, 180, Integer, 19),
    FIELD(shapeStrokeColorSpan, 184, Integer, 20),
    FIELD(shapeFillColorMode, 188, Integer, 45),
    FIELD(shapeFillSwatchIndex, 192, Integer, 21),
    FIELD(shapeFillColorSpan, 196, Integer, 22),
    FIELD(finalRun, 200, Flag, kNoItem),
    FIELD(previewArtPresent, 204, Flag, kNoItem),
    FIELD(dialogBoundsLeft, 208, Integer, kNoItem),
    FIELD(dialogBoundsTop, 212, Integer, kNoItem),
    FIELD(dialogBoundsRight, 216, Integer, kNoItem),
    FIELD(dialogBoundsBottom, 220, Integer, kNoItem),
    FIELD(dialogBoundsValid, 224, Flag, kNoItem),
}};

#undef FIELD

// 57 entries of 4 bytes make 228, just past the last word at offset 224. A struct that gains a
// word fails here until the table grows with it.
static_assert(kFields.size() * 4 == FILTER_PARAMS_SIZE, "one entry per 32-bit word");

// The cast to bytes makes field.offset count bytes. The accessors then use memcpy, because a word
// may hold a float or an integer and reading it through the wrong pointer type would be undefined.
unsigned char* wordAt(FilterParams& params, const ParamField& field) {
    return reinterpret_cast<unsigned char*>(&params) + field.offset;
}

const unsigned char* wordAt(const FilterParams& params, const ParamField& field) {
    return reinterpret_cast<const unsigned char*>(&params) + field.offset;
}

// Only `a` is lowered, so `b` must already be in lower case, as the word lists in parseFieldValue
// are. Only the letters A to Z are folded, whatever the locale.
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

// The match is exact and case-sensitive: stepX is found, stepx gives null.
const ParamField* findParamField(std::string_view name) {
    for (const ParamField& field : kFields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string paramFieldNames() {
    std::string names;
    for (const ParamField& field : kFields) {
        if (!names.empty()) names += ", ";
        names += field.name;
    }
    return names;
}

std::string_view fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Flag: return "flag";
        case FieldType::Real: return "real";
        case FieldType::Integer: return "integer";
    }
    // Reached only by a value outside the enumeration.
    return "integer";
}

// Copies the bits without looking at field.type. On a Real field this gives the float's bit
// pattern and not its rounded value, so callers choose the accessor by type.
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
        // Any nonzero word is shown as 1, so a flag holding 5 comes back as 1 when its text is set
        // again.
        case FieldType::Flag: return getIntField(params, field) != 0 ? "1" : "0";
        case FieldType::Real: return formatReal(getRealField(params, field));
        case FieldType::Integer: return std::to_string(getIntField(params, field));
    }
    return {};
}

// Fills only the member that belongs to the field's type: `real` for Real, `integer` for Flag and
// Integer. Callers must read that same member.
Result<FieldValue> parseFieldValue(const ParamField& field, std::string_view text) {
    const std::string name(field.name);
    const std::string shown(text);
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
                // Returns the value untouched, so "off" relies on FieldValue's integer starting at
                // zero.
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
                // The second parse only picks the message: 1e39 is a number but lies above the
                // largest float, about 3.4e38, so it is reported as too large.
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
    auto value = parseFieldValue(field, text);
    if (!value) return fail(value.error());
    if (field.type == FieldType::Real) {
        setRealField(params, field, value.value().real);
    } else {
        // Flags take this branch too, as they are stored as the integers 0 and 1.
        setIntField(params, field, value.value().integer);
    }
    return {};
}

Status applyFieldAssignment(FilterParams& params, std::string_view assignment) {
    // The first equals sign splits the text, and any later one belongs to the value. Blanks are
    // not trimmed here, so "stepX =2" looks for a name ending in a space and fails as an unknown
    // field.
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return fail("'" + std::string(assignment) + "' is not FIELD=VALUE");
    }
    const std::string_view name = assignment.substr(0, equals);
    const ParamField* field = findParamField(name);
    if (field == nullptr) {
        return fail("unknown field '" + std::string(name) + "'; valid fields: " +
                    paramFieldNames());
    }
    return setFieldText(params, *field, assignment.substr(equals + 1));
}

}  // namespace sl::host::io
