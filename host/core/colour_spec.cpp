/*
 * Turns the text of a colour option into a paint flag and a colour, or into an error that quotes
 * the whole option text. The word "none" and the # form are settled first; other text is split at
 * its first colon into a kind, which fixes the number of amounts expected, and a comma-separated
 * list that is parsed and checked against that number. Parsing stops at the first problem found,
 * so one message comes back even when several parts are wrong.
 */
#include "core/colour_spec.h"

#include <string>
#include <vector>

#include "platform/text_number.h"

namespace sl::host {

namespace {

constexpr const char* kForms = "none, gray:G, process:C,M,Y,K, rgb:R,G,B or #rrggbb";

Error badSpec(std::string_view text, const std::string& why) {
    return fail("colour '" + std::string(text) + "': " + why);
}

// Returns the digit's value from 0 to 15, or -1 for any other character, which the caller must
// test before combining two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits "a,b,c" into exactly `count` amounts in [0, 1].
Result<std::vector<float>> parseAmounts(std::string_view spec, std::string_view list, size_t count,
                                        std::string_view kind) {
    // Each round takes the text up to the next comma, the last round everything that remains. For
    // "0.1,0.2" the first comma is at 3, so the parts are characters 0 to 2 and then from 4 on. An
    // empty list still makes one round, with an empty part.
    std::vector<float> amounts;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(',', start);
        const std::string_view part = list.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto number = parseReal(part);
        if (!number) {
            return badSpec(spec, "'" + std::string(part) + "' is not a number");
        }
        if (*number < 0.0 || *number > 1.0) {
            return badSpec(spec, "'" + std::string(part) + "' is outside 0..1");
        }
        amounts.push_back(static_cast<float>(*number));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // The count is compared after the values have been checked, so "rgb:2" is reported as outside
    // 0..1, not as having too few amounts.
    if (amounts.size() != count) {
        return badSpec(spec, std::string(kind) + " takes " + std::to_string(count) +
                                 (count == 1 ? " amount" : " amounts") + ", found " +
                                 std::to_string(amounts.size()));
    }
    return amounts;
}

}  // namespace

Result<PaintSpec> parseColourSpec(std::string_view text) {
    PaintSpec spec;
    // The result starts as the unpainted colour, which is already the complete answer for "none".
    spec.colour.kind = SL_COLOUR_NONE;
    if (text == "none") return spec;

    if (!text.empty() && text.front() == '#') {
        // The length must be settled before the loop, which reads up to text[6].
        if (text.size() != 7) return badSpec(text, "#rrggbb takes six hexadecimal digits");
        spec.painted = true;
        spec.colour.kind = SL_COLOUR_RGB;
        for (int i = 0; i < 3; ++i) {
            // Pair i sits at positions 1 + 2i and 2 + 2i, so green (i = 1) is read from text[3]
            // and text[4].
            const int high = hexDigit(text[1 + 2 * i]);
            const int low = hexDigit(text[2 + 2 * i]);
            if (high < 0 || low < 0) {
                return badSpec(text, "#rrggbb takes six hexadecimal digits");
            }
            // Dividing by 255 makes ff exactly 1: "#ff8000" gives 1, 128 / 255 = about 0.502, and
            // 0.
            spec.colour.values[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return spec;
    }

    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return badSpec(text, std::string("use ") + kForms);
    // Kinds are matched exactly, so "RGB:1,0,0" is an unknown kind. A second colon would stay in
    // the list and be parsed as part of an amount.
    const std::string_view kind = text.substr(0, colon);
    const std::string_view list = text.substr(colon + 1);
    size_t count = 0;
    if (kind == "gray") {
        count = 1;
        spec.colour.kind = SL_COLOUR_GRAY;
    } else if (kind == "process") {
        count = 4;
        spec.colour.kind = SL_COLOUR_PROCESS;
    } else if (kind == "rgb") {
        count = 3;
        spec.colour.kind = SL_COLOUR_RGB;
    } else {
        return badSpec(text, "unknown colour kind '" + std::string(kind) + "'; use " + kForms);
    }
    auto amounts = parseAmounts(text, list, count, kind);
    SL_PROPAGATE(amounts);
    // Components beyond `count` keep the zeros that PaintSpec gives them.
    for (size_t i = 0; i < count; ++i) spec.colour.values[i] = amounts.value()[i];
    spec.painted = true;
    return spec;
}

}  // namespace sl::host
