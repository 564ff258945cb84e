// SVG++'s parsers of path data, transform lists, viewBoxes and preserveAspectRatio,
// instantiated once for the SVG reader (see svg_grammars.h).
#include "formats/svg_grammars.h"

#include <svgpp/parser/external_function/parse_misc_impl.hpp>
#include <svgpp/parser/external_function/parse_path_data_impl.hpp>
#include <svgpp/parser/external_function/parse_preserveAspectRatio_impl.hpp>
#include <svgpp/parser/external_function/parse_transform_impl.hpp>

SVGPP_PARSE_PATH_DATA_IMPL(const char*, double)
SVGPP_PARSE_TRANSFORM_IMPL(const char*, double)
SVGPP_PARSE_MISC_IMPL(const char*, double)
SVGPP_PARSE_CLIP_IMPL(const char*, sl::host::SvgLengthFactory)
SVGPP_PARSE_PRESERVE_ASPECT_RATIO_IMPL(const char*)
