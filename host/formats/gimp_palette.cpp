/*
 * Turns palette text into swatches in one pass over its lines, then hands them to a document. The
 * first line must be the header; each later line is a comment, a blank, a setting or a colour row.
 * The first bad line ends the parse with a message giving source and line number, and nothing of
 * the palette is returned. Reading from disk only adds a size limit and uses the path as the
 * source name.
 */
#include "formats/gimp_palette.h"

#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "platform/text_number.h"
#include "platform/utf8_text.h"

namespace sl::host {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one whitespace-delimited word starting at `pos`, moving `pos` past it.
std::string_view nextWord(std::string_view line, size_t& pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
    // At the end of the line this is an empty word, which the row parser takes as a missing
    // number.
    return line.substr(start, pos - start);
}

}  // namespace

Result<GimpPalette> parseGimpPalette(std::string_view text, const std::string& source) {
    GimpPalette palette;
    size_t lineNumber = 0;
    size_t start = 0;
    bool sawHeader = false;
    // The bound is inclusive so that an empty text, or the empty rest after a final newline, still
    // passes through as a line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        const std::string at = source + ":" + std::to_string(lineNumber) + ": ";
        // Noted before start moves on; each path that finishes a line tests it to leave the loop.
        const bool last = end == text.size();
        start = end + 1;

        if (!sawHeader) {
            if (lineNumber == 1 && startsWith(line, "\xEF\xBB\xBF")) line.remove_prefix(3);
            if (trimBlanks(line) != "GIMP Palette") {
                return fail(at + "not a GIMP palette: the first line must be 'GIMP Palette'");
            }
            sawHeader = true;
            if (last) break;
            continue;
        }

        const std::string_view trimmed = trimBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            if (last) break;
            continue;
        }
        // Settings are matched by prefix anywhere after the header, and a repeated one replaces
        // the earlier value.
        if (startsWith(trimmed, "Name:")) {
            palette.name = utf8FromUtf8OrLatin1(trimBlanks(trimmed.substr(5)));
        } else if (startsWith(trimmed, "Columns:")) {
            const std::string_view value = trimBlanks(trimmed.substr(8));
            auto columns = parseInt32(value);
            if (!columns || *columns < 0 || *columns > 256) {
                return fail(at + "Columns must be a whole number from 0 to 256, not '" +
                            std::string(value) + "'");
            }
            palette.columns = *columns;
        } else {
            // pos carries on from one channel to the next and then marks where the name begins:
            // "255 128 0 Dark orange" gives 255, 128, 0 and the name "Dark orange", inner blank
            // included.
            size_t pos = 0;
            int channels[3] = {0, 0, 0};
            for (int& channel : channels) {
                const std::string_view word = nextWord(trimmed, pos);
                if (word.empty()) {
                    return fail(at +
                                "expected 'R G B name', the row has fewer than three "
                                "numbers");
                }
                auto number = parseInt32(word);
                if (!number) {
                    return fail(at + "expected 'R G B name', found '" + std::string(word) + "'");
                }
                if (*number < 0 || *number > 255) {
                    return fail(at + "colour component " + std::string(word) +
                                " is outside 0..255");
                }
                channel = *number;
            }
            // Palettes are UTF-8; an older one in Latin-1 keeps its names readable.
            std::string name = utf8FromUtf8OrLatin1(trimBlanks(trimmed.substr(pos)));
            Swatch swatch;
            swatch.name = name.empty() ? "Untitled" : name;
            swatch.colour.kind = SL_COLOUR_RGB;
            for (int i = 0; i < 3; ++i) {
                // Scales 0..255 to 0..1, so 255 becomes exactly 1 and 51 becomes 0.2.
                swatch.colour.values[i] = static_cast<float>(channels[i]) / 255.0f;
            }
            palette.swatches.push_back(std::move(swatch));
        }
        if (last) break;
    }
    if (!sawHeader) return fail(source + ": empty file, not a GIMP palette");
    return palette;
}

Result<GimpPalette> readGimpPalette(const std::string& path) {
    auto text = readWholeFile(path, kMaxPaletteBytes);
    SL_PROPAGATE(text);
    return parseGimpPalette(text.value(), path);
}

void applyPalette(Document& document, const GimpPalette& palette) {
    document.setPalette(palette.swatches);
}

}  // namespace sl::host
