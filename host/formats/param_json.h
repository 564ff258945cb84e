// The parameter record in a form people read and write: a versioned JSON object of named
// fields, used by parameter files ending in .json, the user's presets and the run record of
// an exported SVG.
//
//   {"format": "stormlace-params", "version": 1,
//    "fields": {"randomShapeAngle": false, "stepX": 70, "lineSets": 30, ...}}
//
// Flags are true or false, integer fields whole numbers, real fields numbers (written in the
// shortest text that reads back as the same 32-bit float). The form holds the settings: every
// field a dialog item edits, and the page the dialog shows. The plug-in's own bookkeeping
// (finalRun, previewArtPresent, the dialog's screen rectangle, the reserved word) is not a
// setting and is refused when read; a record read from this form takes those from its base.
// A reader may name any subset of the settings; the others keep the base record's values.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "formats/json_text.h"
#include "core/param_fields.h"
#include "stormlace_params.h"

namespace sl::host {

inline constexpr int kParamsJsonVersion = 1;

// Settings read from the form (in name order), or every field of a binary record.
struct ParamValues {
    std::vector<std::pair<const ParamField*, FieldValue>> values;

    void applyTo(FilterParams& record) const;
    // All 57 fields of a whole record, as a binary parameter file holds them.
    static ParamValues wholeRecord(const FilterParams& record);
    // The record's settings (isSetting below), in record order.
    static ParamValues settingsOf(const FilterParams& record);
};

// Whether a field belongs to the readable form (see above).
bool isSetting(const ParamField& field);

// Appends a "fields" object: one field a line in the values' order, each line indented by
// `indent` blanks and the closing brace by `indent` - 2.
void appendValuesJson(std::string& out, const ParamValues& values, int indent);
// The whole versioned document as text, with a final line break.
std::string formatParamsJson(const FilterParams& record);

// Reads a "fields" object; `source` names where it came from in messages ("p.json", "preset
// 'Mine'"). Fails for an unknown field, a bookkeeping field or a value of the wrong type.
Result<ParamValues> settingsFromJson(const FloatJson& fields, const std::string& source);
// Reads the whole document; fails also for another format or a newer version.
Result<ParamValues> parseParamsJson(std::string_view text, const std::string& source);

// "format" and "version" of a versioned document of ours: fails unless the format is
// `format` and the version lies in 1 .. `newest`. `source` names the text in messages.
Status checkFormatAndVersion(const FloatJson& document, std::string_view format, int newest,
                             const std::string& source);

// Parameter files in either form, by the name: the readable one when it ends in .json (any
// case), else the 228-byte binary record (formats/param_file.h).
Result<ParamValues> readParamValues(const std::string& path);
// Writes the readable form when `path` ends in .json, else the binary record.
Status writeParamsFile(const std::string& path, const FilterParams& record);  // atomic
// The bytes writeParamsFile writes to `path`.
std::string paramsFileBytes(const std::string& path, const FilterParams& record);

}  // namespace sl::host
