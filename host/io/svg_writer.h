// SVG export: the page as width/height in points with a matching viewBox, the artwork under
// one y-flipping group, one element per art object in paint order (groups as <g>, paths and
// compound paths as <path>), colours in sRGB, opacity as an attribute. With a run record the
// file also carries a <metadata> element from which parseSvgRunRecord reads it back.
// The same document always gives the same bytes.
#pragma once

#include <string>

#include "io/run_record.h"

namespace sl::host::io {

// `run` may be null: then the file has no metadata.
std::string formatSvg(const Document& document, const RunRecord* run = nullptr);

Status writeSvgFile(const std::string& path, const Document& document,
                    const RunRecord* run = nullptr);  // atomic

}  // namespace sl::host::io
