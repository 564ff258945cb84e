#include "formats/json_text.h"

#include <algorithm>
#include <vector>

namespace sl::host {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One step of a path of the readers' messages: a key of an object or an index of a list.
struct PathStep {
    std::string_view key;  // the key as written in the text, escapes and all
    size_t index = 0;
    bool isIndex = false;
};

// "art[2].style.fill" as steps; false for text that is no such path.
bool splitPath(std::string_view path, std::vector<PathStep>& steps) {
    size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '[') {
            const size_t close = path.find(']', at);
            if (close == std::string_view::npos || close == at + 1) return false;
            PathStep step;
            step.isIndex = true;
            for (size_t i = at + 1; i < close; ++i) {
                if (path[i] < '0' || path[i] > '9') return false;
                step.index = step.index * 10 + static_cast<size_t>(path[i] - '0');
            }
            steps.push_back(step);
            at = close + 1;
            if (at < path.size() && path[at] == '.') ++at;
        } else {
            const size_t end = path.find_first_of(".[", at);
            const size_t stop = end == std::string_view::npos ? path.size() : end;
            steps.push_back(PathStep{path.substr(at, stop - at)});
            at = stop < path.size() && path[stop] == '.' ? stop + 1 : stop;
        }
    }
    return true;
}

// Walks valid JSON text down the steps of a path: into the member or element a step names,
// over every other value without looking inside it. Linear in the text and iterative, however
// deep the text nests.
class PathLocator {
public:
    explicit PathLocator(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // the byte order mark the parser skips
    }

    size_t find(const std::vector<PathStep>& steps) {
        skipBlanks();
        for (const PathStep& step : steps) {
            if (!enter(step)) return std::string_view::npos;
            skipBlanks();
        }
        return at_ < text_.size() ? at_ : std::string_view::npos;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    }
    // At the opening quote; leaves `at_` after the closing one and answers the text between.
    std::string_view quoted() {
        const size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
        const std::string_view inside = text_.substr(start, std::min(at_, text_.size()) - start);
        ++at_;
        return inside;
    }
    // Over one value, nested ones counted rather than walked.
    void skipValue() {
        size_t depth = 0;
        do {
            if (at_ >= text_.size()) return;
            const char c = text_[at_];
            if (c == '"') {
                quoted();
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                --depth;
            } else if (depth == 0) {
                while (at_ < text_.size() &&
                       std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos)
                    ++at_;
                return;
            }
            ++at_;
        } while (depth > 0);
    }
    // From the start of a container to the start of the member or element `step` names.
    bool enter(const PathStep& step) {
        if (at_ >= text_.size() || text_[at_] != (step.isIndex ? '[' : '{')) return false;
        const char close = step.isIndex ? ']' : '}';
        ++at_;
        for (size_t index = 0;; ++index) {
            skipBlanks();
            if (at_ >= text_.size() || text_[at_] == close) return false;
            bool wanted = step.isIndex && index == step.index;
            if (!step.isIndex) {
                wanted = quoted() == step.key;
                skipBlanks();
                ++at_;  // ':'
                skipBlanks();
            }
            if (wanted) return true;
            skipValue();
            skipBlanks();
            if (at_ < text_.size() && text_[at_] == ',') ++at_;
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

TextPosition positionOf(std::string_view text, size_t offset) {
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
    std::vector<PathStep> steps;
    if (path != "document" && (!splitPath(path, steps) || steps.empty()))
        return std::string_view::npos;
    return PathLocator(text).find(steps);
}

Status checkJsonShape(std::string_view text, const std::string& source, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            return fail(locatedAt(source, text, i) +
                        "a NUL byte: JSON text holds none, and nothing may follow its value");
        if (inString) {
            if (c == '\\') {
                if (i + 1 < text.size() && text[i + 1] != '\0') ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return fail(locatedAt(source, text, i) + "nested too deeply (limit " +
                            std::to_string(maxDepth) + ")");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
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

std::string numberRangeError(const std::string& source, std::string_view text, const char* what) {
    const std::string message = syntaxMessage(what);
    const size_t quote = message.find('\'');
    const size_t end = quote == std::string::npos ? quote : message.find('\'', quote + 1);
    if (end != std::string::npos) {
        const size_t at = text.find(message.substr(quote + 1, end - quote - 1));
        if (at != std::string_view::npos) return locatedAt(source, text, at) + message;
    }
    return source + ": " + message;
}

std::string syntaxError(const std::string& source, std::string_view text, size_t byte,
                        const char* what, std::string_view lead) {
    // `byte` counts the bytes read, the offending one included.
    return locatedAt(source, text, byte > 0 ? byte - 1 : 0) + std::string(lead) +
           syntaxMessage(what);
}

Result<FloatJson> parseFloatJson(std::string_view text, const std::string& source) {
    SL_PROPAGATE(checkJsonShape(text, source));
    try {
        return FloatJson::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        return fail(syntaxError(source, text, e.byte, e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        return fail(numberRangeError(source, text, e.what()));
    } catch (const std::exception& e) {
        return fail(source + ": " + syntaxMessage(e.what()));
    }
}

}  // namespace sl::host
