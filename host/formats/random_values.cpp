#include "formats/random_values.h"

#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

Result<std::vector<float>> parseRandomValues(std::string_view text, const std::string& source) {
    std::vector<float> values;
    size_t line = 1;
    size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !isBlank(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        // A long token is quoted by its start: the file may hold megabytes without a blank.
        const std::string quoted = word.size() > 40 ? std::string(word.substr(0, 40)) + "..."
                                                    : std::string(word);
        const std::string where = source + ":" + std::to_string(line) + ": value " +
                                  std::to_string(values.size() + 1) + " '" + quoted + "'";
        // The random source hands the numbers out as floats: the check applies to the float,
        // so a text such as 0.99999999, which rounds up to 1, is refused as well.
        auto number = parseReal32(word);
        if (!number) {
            return fail(where + (parseReal(word) ? " is outside [0, 1)" : " is not a number"));
        }
        if (!(*number >= 0.0f && *number < 1.0f)) return fail(where + " is outside [0, 1)");
        values.push_back(*number);
        i = end;
    }
    if (values.empty()) return fail(source + ": holds no random values");
    return values;
}

Result<std::vector<float>> readRandomValuesFile(const std::string& path) {
    auto text = readWholeFile(path, kMaxRandomValuesBytes);
    SL_PROPAGATE(text);
    return parseRandomValues(text.value(), path);
}

}  // namespace sl::host
