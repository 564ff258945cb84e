// SVG++'s parsers of colours, paints and lengths, instantiated once for the SVG reader (see
// svg_grammars.h).
#include "formats/svg_grammars.h"

#include <svgpp/parser/external_function/parse_color_impl.hpp>
#include <svgpp/parser/external_function/parse_length_impl.hpp>
#include <svgpp/parser/external_function/parse_paint_impl.hpp>

using sl::host::SvgColourFactory;
using sl::host::SvgIccColourFactory;
using sl::host::SvgLengthFactory;

SVGPP_PARSE_COLOR_IMPL(const char*, SvgColourFactory, SvgIccColourFactory)
SVGPP_PARSE_PAINT_IMPL(const char*, SvgColourFactory, SvgIccColourFactory)
SVGPP_PARSE_LENGTH_IMPL(const char*, SvgLengthFactory)
