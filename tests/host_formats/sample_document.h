// Small documents built by hand for the format and export tests.
#pragma once

#include <initializer_list>

#include "core/document_data.h"

namespace sl::host::test {

SLColour gray(float g);
SLColour process(float c, float m, float y, float k);
SLColour rgb(float r, float g, float b);

// A style with the given fill and stroke; `nullptr`-like "not painted" via painted = false.
SLPathStyle paintStyle(bool fillPainted, SLColour fill, bool strokePainted, SLColour stroke,
                       float width);

// A closed or open polygon through the points (corner segments).
ArtNode polygon(std::initializer_list<SLRealPoint> points, bool closed, const SLPathStyle& style);

// Axis-aligned rectangle in artwork coordinates (y up).
ArtNode rectangle(float left, float bottom, float right, float top, const SLPathStyle& style);

// Every field of the format set to something other than its default, with floats that need
// all their digits: custom page and swatches, a dashed round-capped current style, a curved
// selected path, a group with a hidden child, a compound path, locked art, tags, placed art.
DocumentData everyFieldDocument();

}  // namespace sl::host::test
