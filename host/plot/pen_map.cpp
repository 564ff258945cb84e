/*
 * Builds the list of pens from typed text or from a palette file, stopping at the first error with
 * a message for the user. The text is cut at ';', then at the first '=', then at the first blank,
 * and each part is checked before the next is read. Names are copied, so the result does not refer
 * to the input text.
 */
#include "plot/pen_map.h"

#include <set>

#include "core/colour_spec.h"
#include "core/srgb.h"
#include "formats/gimp_palette.h"
#include "platform/text_number.h"

namespace sl::host {

Result<std::vector<PenMapEntry>> parsePenMap(std::string_view text) {
    std::vector<PenMapEntry> pens;
    std::set<int> numbers;
    size_t start = 0;
    // Uses <= so that the piece after a last ';' is read too; it is empty and skipped. In
    // "1=#000000;" start becomes 10, the text's size, and then 11, which ends the loop. Empty text
    // takes one such turn and fails at the end for lack of pens.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view entry = trimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) continue;
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            return fail("'" + std::string(entry) + "': expected NUMBER=COLOUR [NAME], e.g. 1=#000000 Black");
        const auto number = parseInt32(trimBlanks(entry.substr(0, equals)));
        if (!number || *number < 1 || *number > 9999)
            return fail("'" + std::string(entry) + "': the pen number must be a whole number from 1 to 9999");
        if (!numbers.insert(*number).second)
            return fail("pen " + std::to_string(*number) + " is given twice");
        const std::string_view rest = trimBlanks(entry.substr(equals + 1));
        // The first blank ends the colour, so a colour cannot contain blanks, while a name can
        // contain both blanks and '='.
        const size_t blank = rest.find_first_of(" \t");
        const std::string_view colourText = rest.substr(0, blank);
        if (colourText.empty())
            return fail("'" + std::string(entry) + "' names no colour");
        const auto colour = parseColourSpec(colourText);
        if (!colour) return fail("'" + std::string(entry) + "': " + colour.error());
        if (!colour.value().painted) return fail("'" + std::string(entry) + "' names no colour (none is no ink)");
        PenMapEntry pen;
        pen.number = *number;
        pen.colour = toSrgb(colour.value().colour);
        pen.name = blank == std::string_view::npos ? hexColour(pen.colour)
                                                   : std::string(trimBlanks(rest.substr(blank)));
        pens.push_back(std::move(pen));
    }
    if (pens.empty()) return fail("the pen map names no colour (give NUMBER=COLOUR [NAME]; ...)");
    return pens;
}

Result<std::vector<PenMapEntry>> readPenPalette(const std::string& path) {
    auto palette = readGimpPalette(path);
    if (!palette) return palette.failure();
    std::vector<PenMapEntry> pens;
    for (const Swatch& swatch : palette.value().swatches) {
        PenMapEntry pen;
        // Taken before the push, so the first swatch is pen 1. Repeated colours keep separate
        // numbers.
        pen.number = static_cast<int>(pens.size()) + 1;
        pen.name = swatch.name;
        pen.colour = toSrgb(swatch.colour);
        pens.push_back(std::move(pen));
    }
    if (pens.empty()) return fail(path + ": the palette names no colour");
    return pens;
}

}  // namespace sl::host
