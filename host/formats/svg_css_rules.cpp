// CSS declarations and simple style sheets (see svg_css_rules.h). Comments are removed first;
// strings and parentheses are kept whole when splitting at ';', ',' and braces.
#include "formats/svg_css_rules.h"

#include <algorithm>
#include <cctype>

namespace sl::host {

namespace {

// Breaks CSS text into declarations and rules by scanning for separators. parseCssSheet goes
// through the sheet one block at a time, has parseCssDeclarations read each block, and makes a
// rule for each selector of the list that parseSelector accepts. Both public functions work on a
// local copy without comments, and trimmed and split return views into it, so whatever is kept
// must be copied to a std::string. Neither reports an error: what cannot be read is skipped or
// counted.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string withoutComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            // An unclosed comment takes the rest of the text with it.
            if (end == std::string_view::npos) break;
            // Leaves `i` on the closing '/', which the loop's own increment then passes.
            i = end + 1;
            // The blank keeps the words on either side of a comment from joining into one.
            out += ' ';
            continue;
        }
        out += text[i];
    }
    return out;
}

// Splits at `separator` outside strings and parentheses.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A stray ')' is ignored; a negative depth would stop all later splitting.
            if (depth > 0) --depth;
        } else if (c == separator && depth == 0) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part is added even when empty, so callers must cope with empty parts, as after a
    // final ';'.
    parts.push_back(text.substr(start));
    return parts;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool nameChar(char c) {
    // Bytes from 0x80 up are parts of UTF-8 characters, so names outside ASCII stay whole.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// "type.class#id" and its parts in any order after the type; false for anything else.
bool parseSelector(std::string_view text, CssSelector& selector) {
    text = trimmed(text);
    if (text.empty()) return false;
    size_t i = 0;
    if (text[0] == '*') {
        i = 1;
    } else {
        while (i < text.size() && nameChar(text[i])) ++i;
        // Stays empty for ".a" or "#b", which then match any element just as "*" does.
        selector.type = std::string(text.substr(0, i));
    }
    while (i < text.size()) {
        const char kind = text[i++];
        const size_t start = i;
        while (i < text.size() && nameChar(text[i])) ++i;
        // Refuses a mark with no name after it. In "g > path" the blank after "g" is taken as the
        // mark and '>' is no name; in "g path" a name does follow, but a blank is neither '.' nor
        // '#', so it is refused below.
        if (i == start) return false;
        const std::string name(text.substr(start, i - start));
        if (kind == '.') selector.classes.push_back(name);
        else if (kind == '#' && selector.id.empty()) selector.id = name;
        else return false;
    }
    return true;
}

}  // namespace

std::vector<CssDeclaration> parseCssDeclarations(std::string_view text) {
    std::vector<CssDeclaration> declarations;
    const std::string plain = withoutComments(text);
    for (std::string_view part : split(plain, ';')) {
        // Splits at the first colon only, so a value such as url(http:...) keeps its own.
        const size_t colon = part.find(':');
        if (colon == std::string_view::npos) continue;
        CssDeclaration declaration;
        declaration.property = lower(trimmed(part.substr(0, colon)));
        std::string_view value = trimmed(part.substr(colon + 1));
        // Only the last '!' can begin "!important"; blanks after it are allowed, and any other '!'
        // stays in the value.
        const size_t bang = value.rfind('!');
        if (bang != std::string_view::npos && lower(trimmed(value.substr(bang + 1))) == "important") {
            declaration.important = true;
            value = trimmed(value.substr(0, bang));
        }
        declaration.value = std::string(value);
        // Repeated properties are all kept, in the order written, so choosing between them is left
        // to the caller.
        if (!declaration.property.empty()) declarations.push_back(std::move(declaration));
    }
    return declarations;
}

CssSheet parseCssSheet(std::string_view text) {
    CssSheet sheet;
    const std::string plain = withoutComments(text);
    auto leftOut = [&sheet](std::string_view what) {
        if (sheet.leftOutRules++ == 0) sheet.firstLeftOut = std::string(trimmed(what));
    };
    size_t i = 0;
    while (i < plain.size()) {
        // Whichever comes first decides: ';' ends a statement without a block, '{' opens one.
        const size_t open = plain.find_first_of("{;", i);
        if (open == std::string::npos) break;
        const std::string_view prelude = trimmed(std::string_view(plain).substr(i, open - i));
        if (plain[open] == ';') {  // a statement at-rule (@import, @charset)
            if (!prelude.empty()) leftOut(prelude);
            i = open + 1;
            continue;
        }
        // The block's end, nested blocks (@media) included; an unclosed block runs to the end.
        size_t close = open + 1;
        int depth = 1;
        // For "@media print{a{fill:red}}" depth goes 1, 2, 1, 0, so the whole at-rule is passed
        // over as one block.
        for (; close < plain.size(); ++close) {
            if (plain[close] == '{') ++depth;
            else if (plain[close] == '}' && --depth == 0) break;
        }
        const std::string_view block = std::string_view(plain).substr(open + 1, close - open - 1);
        // An unclosed block leaves `close` at the text's end, and the bound keeps `i` from going
        // past it.
        close = std::min(close + 1, plain.size());
        i = close;
        if (!prelude.empty() && prelude[0] == '@') {
            leftOut(prelude);
            continue;
        }
        const std::vector<CssDeclaration> declarations = parseCssDeclarations(block);
        for (std::string_view part : split(prelude, ',')) {
            CssRule rule;
            // A refused selector may have been partly filled in; its rule is dropped whole, while
            // the others in the list are kept.
            if (!parseSelector(part, rule.selector)) {
                leftOut(part);
                continue;
            }
            // Each selector gets its own copy: "rect, .a" with one block makes two independent
            // rules.
            rule.declarations = declarations;
            sheet.rules.push_back(std::move(rule));
        }
    }
    return sheet;
}

}  // namespace sl::host
