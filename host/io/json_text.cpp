/*
 * Turns places in JSON text into something a user can read. A value's path becomes the byte offset
 * where the value starts, an offset becomes a line and column, and a parser's exception text loses
 * its prefix. A syntax error passes through the last two steps and comes out as one line. The path
 * search walks the raw text itself, so it must be given text that has already parsed.
 */
#include "io/json_text.h"

#include <algorithm>

namespace sl::host::io {

namespace {

// Walks valid JSON text, keeping the path of the value it is at, until it reaches `wanted`.
class PathLocator {
public:
    PathLocator(std::string_view text, std::string_view wanted) : text_(text), wanted_(wanted) {}

    size_t find() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // the byte order mark the parser skips
        // The root value has an empty path, which value() never matches, so it is answered here.
        if (wanted_ == "document") {
            skipBlanks();
            return at_;
        }
        value(std::string());
        return found_;
    }

private:
    // Also false once the value is found, so the enclosing loops all end and the first match
    // stands.
    bool more() const { return at_ < text_.size() && found_ == std::string_view::npos; }
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    std::string quoted() {  // at the opening quote; the text as written, escapes and all
        std::string out;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            // Takes the backslash and the character after it together, so an escaped quote does
            // not end the string.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) out += text_[at_++];
            out += text_[at_];
        }
        ++at_;
        return out;
    }
    // Paths grow on the way down: in {"a":[5,{"b":7}]} the 7 is reached as a, then a[1], then
    // a[1].b. Keys are compared as written, escapes included.
    void value(const std::string& path) {
        skipBlanks();
        if (!path.empty() && path == wanted_) found_ = at_;
        if (!more()) return;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            ++at_;
            skipBlanks();
            const char close = c == '{' ? '}' : ']';
            for (size_t index = 0; more() && text_[at_] != close; ++index) {
                const size_t start = at_;
                if (c == '{') {
                    const std::string key = quoted();
                    skipBlanks();
                    ++at_;  // ':'
                    value(path.empty() ? key : path + "." + key);
                } else {
                    value(path + "[" + std::to_string(index) + "]");
                }
                skipBlanks();
                if (more() && text_[at_] == ',') ++at_;
                skipBlanks();
                // In "[}" the value at } consumes nothing, and without this the loop would never
                // end.
                if (at_ == start) at_ = text_.size();  // not the JSON it should be: give up
            }
            ++at_;
        } else if (c == '"') {
            quoted();
        } else {
            while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) ==
                                             std::string_view::npos)
                ++at_;
        }
    }

    std::string_view text_;
    std::string_view wanted_;
    size_t at_ = 0;
    size_t found_ = std::string_view::npos;
};

}  // namespace

TextPosition positionOf(std::string_view text, size_t offset) {
    // An offset past the end, such as npos from a failed path search, becomes the end of the text.
    offset = std::min(offset, text.size());
    TextPosition position;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

std::string locatedAt(const std::string& source, std::string_view text, size_t offset) {
    const TextPosition at = positionOf(text, offset);
    return source + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

size_t findJsonPath(std::string_view text, std::string_view path) {
    return PathLocator(text, path).find();
}

std::string syntaxMessage(const char* what) {
    std::string_view text(what);
    const size_t at = text.find("parse error");
    if (at != std::string_view::npos) {
        const size_t colon = text.find(": ", at);
        if (colon != std::string_view::npos) text.remove_prefix(colon + 2);
    } else if (text.substr(0, 16) == "[json.exception.") {
        const size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

// A `byte` of 0 stays at offset 0; subtracting one would wrap round to the end of the text.
std::string syntaxError(const std::string& source, std::string_view text, size_t byte,
                        const char* what, std::string_view lead) {
    // `byte` counts the bytes read, the offending one included.
    return locatedAt(source, text, byte > 0 ? byte - 1 : 0) + std::string(lead) +
           syntaxMessage(what);
}

}  // namespace sl::host::io
