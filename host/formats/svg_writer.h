// SVG export: the page as width/height in points with a matching viewBox, a <title>, the
// document's layer as one y-flipping group that Inkscape and other editors take for a layer
// (inkscape:groupmode="layer", labelled "Stormlace"), one element per art object in paint
// order (groups as <g>, paths and compound paths as <path>), colours in sRGB, opacity as an
// attribute. With a run record the file also carries a <metadata> element from which
// parseSvgRunRecord reads it back. The same document always gives the same bytes.
#pragma once

#include <string>
#include <unordered_set>

#include "formats/run_record.h"

namespace sl::host {

struct SvgOptions {
    const RunRecord* run = nullptr;  // null: no metadata
    // Clip the layer to the page, so that art reaching past it neither shows nor makes the
    // drawing larger than the page in an editor.
    bool clipToPage = false;
    // Objects left out of the file with everything inside them (null: none). An editor that
    // inserts a run's art into the document the run started from already holds the objects the
    // run found there.
    const std::unordered_set<SLArtHandle>* omit = nullptr;
};

std::string formatSvg(const Document& document, const SvgOptions& options);
// `run` may be null: then the file has no metadata.
std::string formatSvg(const Document& document, const RunRecord* run = nullptr);

Status writeSvgFile(const std::string& path, const Document& document,
                    const RunRecord* run = nullptr);  // atomic

}  // namespace sl::host
