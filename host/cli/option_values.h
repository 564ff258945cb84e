// Strict parsing of the tool's option values and files. Each throws BadInput with one line
// that names the option and says what it expects.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/document.h"
#include "core/colour_model.h"
#include "core/colour_spec.h"
#include "core/document_data.h"
#include "formats/gimp_palette.h"
#include "formats/param_json.h"
#include "stormlace_params.h"

namespace sl::cli {

// Throws the message of a file's reader; one about the file as a whole (it cannot be read,
// it is too large) led by the option that named it: "--params p.json: cannot read: No such
// file or directory".
[[noreturn]] void refuseFile(const std::string& option, const std::string& path,
                             const std::string& message);

// --page: a name (A0 .. A6, letter, legal, tabloid) or WIDTHxHEIGHT with an optional unit
// (pt, the default, mm, cm or in), either followed by "landscape" (after a blank, '-' or ',')
// to put the longer side across: "A4", "a4-landscape", "210x297mm", "8.5x11in", "612x792".
host::PageSize parsePageSize(const std::string& text);
uint32_t parseSeed(const std::string& text);      // 0 .. 4294967295
float parseStrokeWidth(const std::string& text);  // finite, >= 0
host::PaintSpec parsePaint(const std::string& option, const std::string& text);
host::ColourModel parseColourModelOption(const std::string& text);  // --color-model

// An SVG file (by its .svg extension) or the JSON document format. An SVG file's warnings
// about what it leaves out go to stderr; `selectIds` (--select) names the objects of an SVG
// file to select, and is refused with a JSON document (which records its selection itself).
// "-" reads standard input: SVG when it starts with '<', else JSON.
host::DocumentData readInputDocument(const std::string& path,
                                         const std::vector<std::string>& selectIds = {});
host::GimpPalette readPalette(const std::string& path);
host::ParamValues readParams(const std::string& path);  // binary or readable
std::vector<float> readRandomValues(const std::string& path);

// "ADM Notifier Suite:1": a suite's name and version.
std::pair<std::string, int32_t> parseSuiteSpec(const std::string& text);

// A seed for a run without --seed: different from one run to the next.
uint32_t freshSeed();

}  // namespace sl::cli
