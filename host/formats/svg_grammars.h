// What the SVG reader's walk (svg_traversal.cpp) and SVG++'s value parsers agree on. The
// parsers (Boost.Spirit grammars) are most of the reader's compile time, so they are built
// once, in svg_grammars_geometry.cpp and svg_grammars_values.cpp, for libxml2's character
// ranges and these factories; the walk declares them external and links to them, the three
// files build in parallel, and a change to the walk rebuilds no grammar. Include this before
// any other SVG++ or Boost header: it sets the library's configuration macros.
#pragma once

// The traversal's policy lists take more template arguments than Boost.Parameter allows by
// default.
#define BOOST_PARAMETER_MAX_ARITY 12

#define SVGPP_USE_EXTERNAL_PATH_DATA_PARSER 1
#define SVGPP_USE_EXTERNAL_TRANSFORM_PARSER 1
#define SVGPP_USE_EXTERNAL_PRESERVE_ASPECT_RATIO_PARSER 1
#define SVGPP_USE_EXTERNAL_MISC_PARSER 1
#define SVGPP_USE_EXTERNAL_COLOR_PARSER 1
#define SVGPP_USE_EXTERNAL_PAINT_PARSER 1
#define SVGPP_USE_EXTERNAL_LENGTH_PARSER 1

#include <svgpp/factory/color.hpp>
#include <svgpp/factory/unitless_length.hpp>

namespace sl::host {

using SvgColourFactory = svgpp::factory::color::default_factory;         // 0xRRGGBB
using SvgIccColourFactory = svgpp::factory::icc_color::default_factory;  // ICC colours skipped
using SvgLengthFactory = svgpp::factory::length::unitless<>;            // to user units

}  // namespace sl::host
