// The parameter record's fields by name: offset, word type and the dialog item that edits it,
// as the record's own field list (stormlace_params.h) gives them, with reading and writing a
// field as text. Ranges are not here: they belong to the dialog.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "stormlace_params.h"

namespace sl::host {

enum class FieldType { Flag, Real, Integer };

struct ParamField {
    std::string_view name;  // as in FilterParams
    uint32_t offset;        // byte offset in the 228-byte record
    FieldType type;
    int item;  // dialog item number that edits the field; kNoItem when none
};

inline constexpr int kNoItem = SL_PARAM_NO_ITEM;

// All 57 fields in record order.
std::span<const ParamField> paramFields();

// The field of that exact name, or nullptr.
const ParamField* findParamField(std::string_view name);

// The fields a user sets, in record order: those a dialog item edits, and dialogPage. Not the
// plug-in's own bookkeeping (finalRun, previewArtPresent, the dialogBounds words) nor the
// reserved word, which no message offers.
std::vector<std::string> settingFieldNames();
// "unknown field 'lineset'; did you mean 'lineSets'?", or without a near name "unknown field
// 'x' (stormlace fields lists them)".
std::string unknownFieldMessage(std::string_view name);

// A field's 32-bit word, typed.
int32_t getIntField(const FilterParams& params, const ParamField& field);  // flag or integer
float getRealField(const FilterParams& params, const ParamField& field);   // real
void setIntField(FilterParams& params, const ParamField& field, int32_t value);
void setRealField(FilterParams& params, const ParamField& field, float value);

// The field's value as text: flags "0"/"1" (any non-zero word reads "1"), integers in decimal,
// reals in the shortest text that reads back as the same float.
std::string fieldText(const FilterParams& params, const ParamField& field);

// A parsed value of a field's type: flags take 0/1/on/off/true/false, integers a 32-bit
// decimal, reals a finite decimal number.
struct FieldValue {
    int32_t integer = 0;  // flag (0 or 1) or integer
    float real = 0.0f;    // real
};
Result<FieldValue> parseFieldValue(const ParamField& field, std::string_view text);

// Parses and stores; on error the record is unchanged.
Status setFieldText(FilterParams& params, const ParamField& field, std::string_view text);

}  // namespace sl::host
