/*
 * Converts document data to JSON text and back. Writing appends to one string, field by field;
 * reading parses the whole text into a JSON tree, then walks the tree and checks types, keys and
 * ranges while it fills the data structures. Both directions share the name tables and component
 * counts, so a kind added for one is there for the other. The tree is not asked for positions:
 * when the walk meets an error, the text is scanned again for the value's path to give a line and
 * column. Reading stops at the first error, and the caller gets data only when all of it was
 * accepted.
 */
#include "io/json_document.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "io/atomic_file.h"
#include "io/text_number.h"
#include "io/utf8_text.h"

namespace sl::host::io {

namespace {

// Floats parse straight to single precision (strtof), so every written number reads back as
// exactly the float it came from.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Leaves the enclosing function with the error when `expr` fails. Returning an Error rather than
// the Status lets the same macro serve functions that return Status and those that return
// Result<T>. The do/while makes it one statement, so it can follow an `if` without braces.
#define SL_IO_TRY(expr)                             \
    do {                                            \
        Status status_ = (expr);                    \
        if (!status_) return Error{status_.error()}; \
    } while (0)

// One row of a table that is searched by value when writing and by name when reading.
struct NamedValue {
    int32_t value;
    const char* name;
};

// These names are the spelling used in the files: changing one makes documents written earlier
// unreadable, and a type without a row here is written as "path".
constexpr NamedValue kArtTypes[] = {
    {SL_ART_PATH, "path"},     {SL_ART_GROUP, "group"},   {SL_ART_COMPOUND_PATH, "compound"},
    {SL_ART_PLACED, "placed"}, {SL_ART_RASTER, "raster"}, {SL_ART_MESH, "mesh"},
    {SL_ART_SYMBOL, "symbol"}, {SL_ART_TEXT, "text"},
};
// A kind added here also needs its number of values in componentCount, otherwise it is written and
// read with none.
constexpr NamedValue kColorKinds[] = {
    {SL_COLOR_GRAY, "gray"}, {SL_COLOR_PROCESS, "process"}, {SL_COLOR_RGB, "rgb"},
    {SL_COLOR_SPOT, "spot"}, {SL_COLOR_PATTERN, "pattern"}, {SL_COLOR_GRADIENT, "gradient"},
    {SL_COLOR_NONE, "none"},
};
constexpr NamedValue kCaps[] = {
    {SL_CAP_BUTT, "butt"}, {SL_CAP_ROUND, "round"}, {SL_CAP_SQUARE, "square"}};
constexpr NamedValue kJoins[] = {
    {SL_JOIN_MITER, "miter"}, {SL_JOIN_ROUND, "round"}, {SL_JOIN_BEVEL, "bevel"}};

// Linear search of a table whose size is taken from the array type. A value without a row gives
// nullptr, so callers working on unchecked data need a fallback.
template <size_t N>
const char* nameOf(const NamedValue (&table)[N], int32_t value) {
    for (const NamedValue& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return nullptr;
}

// The accepted names for an error message, each in quotes: kCaps gives "butt", "round", "square".
template <size_t N>
std::string namesOf(const NamedValue (&table)[N]) {
    std::string names;
    for (const NamedValue& entry : table) {
        if (!names.empty()) names += ", ";
        names += '"';
        names += entry.name;
        names += '"';
    }
    return names;
}

// How many entries of SLColor::values a kind uses. The writer emits exactly this many and the
// reader demands exactly this many, so a change here alters which files are accepted. Pattern,
// gradient and none carry no values.
size_t componentCount(int32_t kind) {
    switch (kind) {
        case SL_COLOR_GRAY: return 1;
        case SL_COLOR_RGB: return 3;
        case SL_COLOR_PROCESS:
        case SL_COLOR_SPOT: return 4;
        default: return 0;
    }
}

// ---- writing ------------------------------------------------------------------------------

// Bytes that are not well-formed UTF-8 (which no JSON reader takes) are written as U+FFFD.
void appendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Plain char may be signed; the comparisons and the hex digit indexes below need the byte
        // as 0 to 255.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const size_t length = utf8SequenceLength(text, at);
            // A malformed byte is replaced on its own and the scan resumes at the next byte, so
            // two bad bytes in a row give two replacement characters.
            if (length == 0) {
                out += "\\ufffd";
            } else {
                out.append(text.substr(at, length));
                // The loop's own ++at steps over the last byte of the sequence.
                at += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// A kind missing from the table is written as "none" with an empty list and no reference, which
// keeps the output readable by Reader::color, where an unknown name is an error.
void appendColor(std::string& out, const SLColor& color) {
    const char* kind = nameOf(kColorKinds, color.kind);
    out += "{\"kind\": ";
    appendString(out, kind != nullptr ? kind : "none");
    out += ", \"values\": [";
    const size_t count = kind != nullptr ? componentCount(color.kind) : 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        appendReal(out, color.values[i]);
    }
    out += ']';
    // Zero is left out because the reader starts from a zeroed colour, so an absent reference
    // comes back as 0.
    if (color.reference != 0 && kind != nullptr) {
        out += ", \"reference\": ";
        appendInt(out, color.reference);
    }
    out += '}';
}

// Writes every key that the reader requires, plus the optional ones whose defaults are not zero or
// false by definition, so the text does not depend on what defaultPathStyle returns when it is
// read back.
void appendStyle(std::string& out, const SLPathStyle& style) {
    out += "{\"fill\": {\"paint\": ";
    appendBool(out, style.fillPaint != 0);
    out += ", \"color\": ";
    appendColor(out, style.fill.color);
    out += ", \"overprint\": ";
    appendBool(out, style.fill.overprint != 0);
    out += "}, \"stroke\": {\"paint\": ";
    const SLStrokeStyle& stroke = style.stroke;
    appendBool(out, style.strokePaint != 0);
    out += ", \"color\": ";
    appendColor(out, stroke.color);
    out += ", \"overprint\": ";
    appendBool(out, stroke.overprint != 0);
    out += ", \"width\": ";
    appendReal(out, stroke.width);
    out += ", \"dash\": {\"offset\": ";
    appendReal(out, stroke.dash.offset);
    out += ", \"array\": [";
    // The count comes from the data and indexes a fixed array, so it is held to the array's size;
    // a negative count gives an empty list.
    const int32_t dashes = std::clamp<int32_t>(stroke.dash.count, 0, SL_DASH_MAX);
    for (int32_t i = 0; i < dashes; ++i) {
        if (i > 0) out += ", ";
        appendReal(out, stroke.dash.array[i]);
    }
    out += "]}, \"cap\": ";
    // As with colours, a number without a name falls back to a name the reader accepts.
    const char* cap = nameOf(kCaps, stroke.cap);
    appendString(out, cap != nullptr ? cap : "butt");
    out += ", \"join\": ";
    const char* join = nameOf(kJoins, stroke.join);
    appendString(out, join != nullptr ? join : "miter");
    out += ", \"miter\": ";
    appendReal(out, stroke.miterLimit);
    out += '}';
    // Written only when set: the reader takes an absent evenOdd or clip as false.
    if (style.evenOdd != 0) out += ", \"evenOdd\": true";
    if (style.clip != 0) out += ", \"clip\": true";
    out += '}';
}

// Two blanks per level. The depth must not be negative, since the cast would turn it into a huge
// length; it starts at 2 here and only grows.
void appendIndent(std::string& out, int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

// Writes one art object and, through recursion, everything below it. The object starts with its
// own indentation but ends without a comma or newline; the caller adds those, because only it
// knows whether a sibling follows. The depth affects layout alone.
void appendArt(std::string& out, const ArtData& art, int depth) {
    const ArtNode& node = art.node;
    appendIndent(out, depth);
    out += "{\"type\": ";
    const char* type = nameOf(kArtTypes, node.type);
    appendString(out, type != nullptr ? type : "path");
    out += ", \"closed\": ";
    appendBool(out, node.closed);
    out += ", \"selected\": ";
    appendBool(out, (node.userAttr & SL_ATTR_SELECTED) != 0);
    // These rarer flags are left out when clear, and the reader takes their absence as not set or
    // as the node's default.
    if ((node.userAttr & SL_ATTR_LOCKED) != 0) out += ", \"locked\": true";
    if ((node.userAttr & SL_ATTR_HIDDEN) != 0) out += ", \"hidden\": true";
    if (node.hasArtStyle) out += ", \"artStyle\": true";
    if (node.isEnvelope) out += ", \"envelope\": true";
    out += ", \"opacity\": ";
    appendReal(out, node.opacity);
    // The style is written for each node, even where it equals the document's, so reading it back
    // does not fall back on the current style.
    out += ", \"style\": ";
    appendStyle(out, node.style);
    out += ", \"segments\": [";
    for (size_t i = 0; i < node.segments.size(); ++i) {
        const SLPathSegment& s = node.segments[i];
        if (i > 0) out += ", ";
        out += '[';
        // The order anchor, in, out is what Reader::segment expects by position. Each of the six
        // is followed by a comma, so the corner flag can be added directly as the seventh.
        const float numbers[6] = {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v};
        for (const float number : numbers) {
            appendReal(out, number);
            out += ", ";
        }
        out += s.corner != 0 ? '1' : '0';
        out += ']';
    }
    out += ']';
    if (!node.tags.empty()) {
        out += ", \"tags\": [";
        for (size_t i = 0; i < node.tags.size(); ++i) {
            if (i > 0) out += ", ";
            out += '[';
            appendString(out, node.tags[i].first);
            out += ", ";
            appendString(out, node.tags[i].second);
            out += ']';
        }
        out += ']';
    }
    // The reader refuses "children" on other types, even an empty list, so the key is written for
    // these two only. An empty group still gets "children": [].
    if (node.type == SL_ART_GROUP || node.type == SL_ART_COMPOUND_PATH) {
        out += ", \"children\": [";
        for (size_t i = 0; i < art.children.size(); ++i) {
            out += i > 0 ? ",\n" : "\n";
            appendArt(out, art.children[i], depth + 1);
        }
        if (!art.children.empty()) {
            out += '\n';
            appendIndent(out, depth);
        }
        out += ']';
    }
    out += '}';
}

// ---- reading ------------------------------------------------------------------------------

const char* typeName(const Json& j) {
    // The wording completes "expected ..., found ...". The default branch covers signed, unsigned
    // and floating numbers, which are separate types in the library.
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "true or false";
        default: return "a number";
    }
}

// Where the value at a path of the reader's messages ("art[2].style.fill", "document" for the
// whole text) starts in text already known to be valid JSON; npos when it is not there.
class PathLocator {
public:
    // Both views must outlive the locator, which copies neither the text nor the path.
    PathLocator(std::string_view text, std::string_view wanted) : text_(text), wanted_(wanted) {}

    // Walks the text from the start, building the path of each value as it goes, until one equals
    // the wanted path. For "art[1].style" it passes over "art[0]" with all its contents, enters
    // "art[1]" and stops at the value of its "style" key.
    size_t find() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // the byte order mark the parser skips
        if (wanted_ == "document") {
            skipBlanks();
            return at_;
        }
        // The root has an empty path, so top-level keys come out as "page" and not ".page". That
        // is also why "document" needs its own case above.
        value(std::string());
        return found_;
    }

private:
    // Turns false once a match is found, which ends the loops at every level of the recursion.
    bool more() const { return at_ < text_.size() && found_ == std::string_view::npos; }
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Leaves the position just after the closing quote. A key spelled with escapes is returned in
    // that spelling and so does not match a plain path; the message then goes out without a
    // position.
    std::string quoted() {  // at the opening quote; the text as written, escapes and all
        std::string out;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            // Copies the backslash here and the character after it below, so an escaped quote does
            // not end the string.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) out += text_[at_++];
            out += text_[at_];
        }
        ++at_;
        return out;
    }
    // Steps over one value of any type, leaving the position behind it, and notes its start if
    // `path` is the wanted one. Containers call this again for each member with the path extended
    // by ".key" or "[index]".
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
                // Remembered to prove progress: a round that consumes nothing would otherwise
                // repeat forever.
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
                if (at_ == start) at_ = text_.size();  // not the JSON it should be: give up
            }
            ++at_;
        } else if (c == '"') {
            quoted();
        } else {
            // Numbers, true, false and null have no closing mark, so they run until a comma, a
            // bracket or a blank.
            while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) ==
                                             std::string_view::npos)
                ++at_;
        }
    }

    std::string_view text_;
    std::string_view wanted_;
    // The one cursor shared by all levels of the recursion; each call continues where the previous
    // one stopped.
    size_t at_ = 0;
    size_t found_ = std::string_view::npos;
};

class Reader {
public:
    // The source name is copied, but the text is only viewed and must stay alive while the reader
    // is used. It has to be the same text the JSON tree was parsed from, or the positions in
    // messages are wrong.
    Reader(std::string source, std::string_view text) : source_(std::move(source)), text_(text) {}

    // "source:line:column: path: what", the position being where the value at `path` starts.
    Error error(const std::string& path, const std::string& what) const {
        // The rescan costs time in proportion to the text, paid only on failure. For a missing or
        // unknown key, callers pass the path of the enclosing object, so the position is that of
        // its opening brace.
        const size_t at = PathLocator(text_, path).find();
        if (at == std::string_view::npos) return fail(source_ + ": " + path + ": " + what);
        const TextPosition where = positionOf(text_, at);
        return fail(source_ + ":" + std::to_string(where.line) + ":" +
                    std::to_string(where.column) + ": " + path + ": " + what);
    }
    Error wrongType(const std::string& path, const char* expected, const Json& j) const {
        return error(path, std::string("expected ") + expected + ", found " + typeName(j));
    }

    // Checks that the value is an object and holds no key outside the list, so a misspelled
    // optional key is reported instead of being ignored. A key newly read by one of the methods
    // below must be added to its list too. Members are kept sorted, so with several unknown keys
    // the alphabetically first is named.
    Status object(const Json& j, const std::string& path,
                  std::initializer_list<std::string_view> keys) const {
        if (!j.is_object()) return wrongType(path, "an object", j);
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const std::string_view allowed : keys) known = known || key == allowed;
            if (!known) {
                std::string list;
                for (const std::string_view allowed : keys) {
                    if (!list.empty()) list += ", ";
                    list += allowed;
                }
                return error(path, "unknown key '" + key + "' (expected " + list + ")");
            }
        }
        return {};
    }

    // The pointer refers into the tree and is valid as long as `j` is. A member written as null
    // counts as present, so the type checks refuse it rather than treating it as absent.
    const Json* member(const Json& j, const char* key) const {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    Status required(const Json& j, const char* key, const std::string& path,
                    const Json*& out) const {
        out = member(j, key);
        if (out == nullptr) return error(path, std::string("missing key '") + key + "'");
        return {};
    }

    // Whole numbers are taken too, so 3 and 3.0 read the same. As in the other basic readers,
    // `out` keeps its value on failure.
    Status real(const Json& j, const std::string& path, float& out) const {
        if (!j.is_number()) return wrongType(path, "a number", j);
        const float value = j.get<float>();
        if (!std::isfinite(value)) return error(path, "number out of range");
        out = value;
        return {};
    }

    Status integer(const Json& j, const std::string& path, int32_t& out) const {
        // Goes by how the number is written: 1.0 was parsed as a float and is refused even though
        // it is whole.
        if (!j.is_number_integer()) return wrongType(path, "a whole number", j);
        const int64_t value = j.get<int64_t>();
        // Checked before narrowing, so 3000000000 is refused instead of wrapping to a negative
        // number.
        if (value < INT32_MIN || value > INT32_MAX) return error(path, "number out of range");
        out = static_cast<int32_t>(value);
        return {};
    }

    Status boolean(const Json& j, const std::string& path, bool& out) const {
        if (!j.is_boolean()) return wrongType(path, "true or false", j);
        out = j.get<bool>();
        return {};
    }

    Status string(const Json& j, const std::string& path, std::string& out) const {
        if (!j.is_string()) return wrongType(path, "a string", j);
        out = j.get<std::string>();
        return {};
    }

    template <size_t N>
    Status named(const Json& j, const std::string& path, const NamedValue (&table)[N],
                 int32_t& out) const {
        // The value's number is taken as well as its name.
        if (j.is_number_integer()) {
            // Compared in 64 bits, so 4294967297 is not cut down to 1 and mistaken for a table
            // entry.
            const int64_t number = j.get<int64_t>();
            for (const NamedValue& entry : table) {
                if (number == entry.value) {
                    out = entry.value;
                    return {};
                }
            }
            return error(path, "unknown value " + std::to_string(number) + " (expected " +
                                   namesOf(table) + ")");
        }
        std::string text;
        SL_IO_TRY(string(j, path, text));
        for (const NamedValue& entry : table) {
            if (text == entry.name) {
                out = entry.value;
                return {};
            }
        }
        return error(path, "unknown value \"" + text + "\" (expected " + namesOf(table) + ")");
    }

    // Optional members: absent keeps `out`.
    Status optionalBool(const Json& j, const char* key, const std::string& path,
                        bool& out) const {
        const Json* m = member(j, key);
        return m == nullptr ? Status{} : boolean(*m, path + "." + key, out);
    }
    Status optionalReal(const Json& j, const char* key, const std::string& path,
                        float& out) const {
        const Json* m = member(j, key);
        return m == nullptr ? Status{} : real(*m, path + "." + key, out);
    }

    Status color(const Json& j, const std::string& path, SLColor& out) const {
        SL_IO_TRY(object(j, path, {"kind", "values", "reference"}));
        const Json* kind = nullptr;
        SL_IO_TRY(required(j, "kind", path, kind));
        // Zeroed, so the values beyond the kind's own count and an absent reference are 0. The
        // result is built here and copied out at the end, leaving `out` untouched on failure.
        SLColor color{};
        SL_IO_TRY(named(*kind, path + ".kind", kColorKinds, color.kind));
        const size_t count = componentCount(color.kind);
        const Json* values = member(j, "values");
        // Kinds with no values may leave the list out or give an empty one; "rgb" must have a list
        // of exactly 3.
        if (values == nullptr && count > 0) return error(path, "missing key 'values'");
        if (values != nullptr) {
            const std::string at = path + ".values";
            if (!values->is_array()) return wrongType(at, "a list", *values);
            if (values->size() != count) {
                // The name cannot be null here, because named() accepts only values that are in
                // the table.
                return error(at, "a " + std::string(nameOf(kColorKinds, color.kind)) +
                                     " colour has " + std::to_string(count) + " values, found " +
                                     std::to_string(values->size()));
            }
            for (size_t i = 0; i < count; ++i) {
                SL_IO_TRY(real((*values)[i], at + "[" + std::to_string(i) + "]",
                               color.values[i]));
            }
        }
        if (const Json* reference = member(j, "reference")) {
            SL_IO_TRY(integer(*reference, path + ".reference", color.reference));
        }
        out = color;
        return {};
    }

    // Takes either form: [4, 2] gives a count of 2, lengths 4 and 2 and offset 0, while an object
    // may add an offset. An object without "array" gives a count of 0.
    Status dash(const Json& j, const std::string& path, SLDash& out) const {
        SLDash dash{};
        const Json* array = nullptr;
        // Follows the form in use, so messages name "dash[0]" for a bare list and "dash.array[0]"
        // for an object.
        std::string at = path;
        if (j.is_array()) {
            array = &j;  // a bare list: the dash lengths, from offset 0
        } else {
            SL_IO_TRY(object(j, path, {"offset", "array"}));
            SL_IO_TRY(optionalReal(j, "offset", path, dash.offset));
            array = member(j, "array");
            at += ".array";
        }
        if (array != nullptr) {
            if (!array->is_array()) return wrongType(at, "a list", *array);
            // Must come before the loop, which writes into an array of fixed size.
            if (array->size() > SL_DASH_MAX) {
                return error(at, "at most " + std::to_string(SL_DASH_MAX) + " dash lengths");
            }
            dash.count = static_cast<int32_t>(array->size());
            for (size_t i = 0; i < array->size(); ++i) {
                const std::string item = at + "[" + std::to_string(i) + "]";
                SL_IO_TRY(real((*array)[i], item, dash.array[i]));
                // A length of 0 is accepted, and the offset may be negative.
                if (dash.array[i] < 0.0f) return error(item, "a dash length cannot be negative");
            }
        }
        out = dash;
        return {};
    }

    Status style(const Json& j, const std::string& path, SLPathStyle& out) const {
        SL_IO_TRY(object(j, path, {"fill", "stroke", "evenOdd", "clip"}));
        // Absent dash, cap, join and miter keep these defaults. Nothing is inherited from the
        // document's current style: a style given on an art object replaces it as a whole.
        SLPathStyle style = defaultPathStyle();
        const Json* fill = nullptr;
        const Json* stroke = nullptr;
        SL_IO_TRY(required(j, "fill", path, fill));
        SL_IO_TRY(required(j, "stroke", path, stroke));

        const std::string fillPath = path + ".fill";
        SL_IO_TRY(object(*fill, fillPath, {"paint", "color", "overprint"}));
        const Json* m = nullptr;
        bool flag = false;
        SL_IO_TRY(required(*fill, "paint", fillPath, m));
        SL_IO_TRY(boolean(*m, fillPath + ".paint", flag));
        style.fillPaint = flag;
        SL_IO_TRY(required(*fill, "color", fillPath, m));
        SL_IO_TRY(color(*m, fillPath + ".color", style.fill.color));
        // The flag still holds "paint", and an absent member leaves it unchanged. Without the
        // reset, a painted fill that has no "overprint" key would be read as overprinting.
        flag = false;
        SL_IO_TRY(optionalBool(*fill, "overprint", fillPath, flag));
        style.fill.overprint = flag;

        const std::string strokePath = path + ".stroke";
        SLStrokeStyle& s = style.stroke;
        SL_IO_TRY(object(*stroke, strokePath,
                         {"paint", "color", "overprint", "width", "dash", "cap", "join", "miter"}));
        SL_IO_TRY(required(*stroke, "paint", strokePath, m));
        SL_IO_TRY(boolean(*m, strokePath + ".paint", flag));
        style.strokePaint = flag;
        SL_IO_TRY(required(*stroke, "color", strokePath, m));
        SL_IO_TRY(color(*m, strokePath + ".color", s.color));
        flag = false;
        SL_IO_TRY(optionalBool(*stroke, "overprint", strokePath, flag));
        s.overprint = flag;
        SL_IO_TRY(required(*stroke, "width", strokePath, m));
        SL_IO_TRY(real(*m, strokePath + ".width", s.width));
        if (s.width < 0.0f) return error(strokePath + ".width", "a width cannot be negative");
        if ((m = member(*stroke, "dash")) != nullptr) {
            SL_IO_TRY(dash(*m, strokePath + ".dash", s.dash));
        }
        if ((m = member(*stroke, "cap")) != nullptr) {
            SL_IO_TRY(named(*m, strokePath + ".cap", kCaps, s.cap));
        }
        if ((m = member(*stroke, "join")) != nullptr) {
            SL_IO_TRY(named(*m, strokePath + ".join", kJoins, s.join));
        }
        SL_IO_TRY(optionalReal(*stroke, "miter", strokePath, s.miterLimit));

        flag = false;
        // Absent means false here, whatever defaultPathStyle says, which is what lets the writer
        // omit the key.
        SL_IO_TRY(optionalBool(j, "evenOdd", path, flag));
        style.evenOdd = flag;
        flag = false;
        SL_IO_TRY(optionalBool(j, "clip", path, flag));
        style.clip = flag;
        out = style;
        return {};
    }

    Status segment(const Json& j, const std::string& path, SLPathSegment& out) const {
        if (!j.is_array()) return wrongType(path, "a list of seven numbers", j);
        if (j.size() != 7) {
            return error(path, "a segment has seven numbers (anchor x, y, in x, y, out x, y, "
                               "corner), found " + std::to_string(j.size()));
        }
        float n[6] = {};
        for (size_t i = 0; i < 6; ++i) {
            SL_IO_TRY(real(j[i], path + "[" + std::to_string(i) + "]", n[i]));
        }
        // The corner flag is a number like the other six: 0 and 1 also when written 0.0, 1.0.
        float flag = 0.0f;
        SL_IO_TRY(real(j[6], path + "[6]", flag));
        if (flag != 0.0f && flag != 1.0f) return error(path + "[6]", "corner must be 0 or 1");
        const int32_t corner = flag != 0.0f ? 1 : 0;
        // The braces fill the fields in order: [10, 20, 10, 20, 15, 20, 0] gives the anchor (10,
        // 20), in (10, 20), out (15, 20) and no corner.
        out = SLPathSegment{{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, corner};
        return {};
    }

    // Reads one art object and its children. `currentStyle` is the document's style and is passed
    // down unchanged, so a child without a style takes that one and not its parent's. On failure
    // `out` may be partly filled; document() then discards the whole tree.
    Status art(const Json& j, const std::string& path, const SLPathStyle& currentStyle,
               ArtData& out) const {
        SL_IO_TRY(object(j, path,
                         {"type", "closed", "selected", "locked", "hidden", "artStyle",
                          "envelope", "opacity", "style", "segments", "tags", "children"}));
        ArtNode node;
        const Json* m = nullptr;
        SL_IO_TRY(required(j, "type", path, m));
        SL_IO_TRY(named(*m, path + ".type", kArtTypes, node.type));
        SL_IO_TRY(optionalBool(j, "closed", path, node.closed));
        bool selected = false, locked = false, hidden = false;
        SL_IO_TRY(optionalBool(j, "selected", path, selected));
        SL_IO_TRY(optionalBool(j, "locked", path, locked));
        SL_IO_TRY(optionalBool(j, "hidden", path, hidden));
        node.userAttr = (selected ? SL_ATTR_SELECTED : 0) | (locked ? SL_ATTR_LOCKED : 0) |
                        (hidden ? SL_ATTR_HIDDEN : 0);
        SL_IO_TRY(optionalBool(j, "artStyle", path, node.hasArtStyle));
        SL_IO_TRY(optionalBool(j, "envelope", path, node.isEnvelope));
        SL_IO_TRY(optionalReal(j, "opacity", path, node.opacity));
        if (node.opacity < 0.0f || node.opacity > 1.0f) {
            return error(path + ".opacity", "opacity must be from 0 to 1");
        }
        // Set first, so it stays in force when the object has no style of its own.
        node.style = currentStyle;
        if ((m = member(j, "style")) != nullptr) {
            SL_IO_TRY(style(*m, path + ".style", node.style));
        }
        if ((m = member(j, "segments")) != nullptr) {
            const std::string at = path + ".segments";
            if (!m->is_array()) return wrongType(at, "a list", *m);
            // Sized up front, so each segment is read straight into its place.
            node.segments.resize(m->size());
            for (size_t i = 0; i < m->size(); ++i) {
                SL_IO_TRY(segment((*m)[i], at + "[" + std::to_string(i) + "]", node.segments[i]));
            }
        } else if (node.type == SL_ART_PATH) {
            // Only a path must have the key, though its list may be empty; other types may leave
            // it out.
            return error(path, "missing key 'segments'");
        }
        if ((m = member(j, "tags")) != nullptr) {
            const std::string at = path + ".tags";
            if (!m->is_array()) return wrongType(at, "a list", *m);
            for (size_t i = 0; i < m->size(); ++i) {
                const std::string item = at + "[" + std::to_string(i) + "]";
                const Json& pair = (*m)[i];
                if (!pair.is_array() || pair.size() != 2) {
                    return error(item, "a tag is a list of two strings [name, value]");
                }
                std::string name, value;
                SL_IO_TRY(string(pair[0], item + "[0]", name));
                SL_IO_TRY(string(pair[1], item + "[1]", value));
                node.tags.emplace_back(std::move(name), std::move(value));
            }
        }
        // The local node is moved from here on, so the code below has to use out.node.
        out.node = std::move(node);
        if ((m = member(j, "children")) != nullptr) {
            const std::string at = path + ".children";
            if (out.node.type != SL_ART_GROUP && out.node.type != SL_ART_COMPOUND_PATH) {
                return error(at, "only groups and compound paths have children");
            }
            if (!m->is_array()) return wrongType(at, "a list", *m);
            // The full size is set before the recursion, because each call holds a reference to
            // its element and growing the vector would invalidate it.
            out.children.resize(m->size());
            for (size_t i = 0; i < m->size(); ++i) {
                const std::string item = at + "[" + std::to_string(i) + "]";
                SL_IO_TRY(art((*m)[i], item, currentStyle, out.children[i]));
                // Tested after the child is read, since its type is known only then.
                if (out.node.type == SL_ART_COMPOUND_PATH &&
                    out.children[i].node.type != SL_ART_PATH) {
                    return error(item, "a compound path holds only paths");
                }
            }
        }
        return {};
    }

    // Reads into a local object and moves it out at the end, so a failed read leaves `out` as it
    // was. Paths below the root start at the key itself, "page.width" and not
    // "document.page.width", to match those PathLocator builds.
    Status document(const Json& j, DocumentData& out) const {
        SL_IO_TRY(object(j, "document", {"page", "swatches", "style", "art"}));
        DocumentData data;
        const Json* m = nullptr;
        SL_IO_TRY(required(j, "page", "document", m));
        SL_IO_TRY(object(*m, "page", {"width", "height"}));
        const Json* size = nullptr;
        SL_IO_TRY(required(*m, "width", "page", size));
        SL_IO_TRY(real(*size, "page.width", data.page.width));
        SL_IO_TRY(required(*m, "height", "page", size));
        SL_IO_TRY(real(*size, "page.height", data.page.height));
        if (data.page.width <= 0.0f) return error("page.width", "must be greater than 0");
        if (data.page.height <= 0.0f) return error("page.height", "must be greater than 0");

        if ((m = member(j, "swatches")) != nullptr) {
            if (!m->is_array()) return wrongType("swatches", "a list", *m);
            data.swatches.assign(m->size(), Swatch{});
            for (size_t i = 0; i < m->size(); ++i) {
                const std::string at = "swatches[" + std::to_string(i) + "]";
                const Json& item = (*m)[i];
                SL_IO_TRY(object(item, at, {"name", "color"}));
                const Json* field = nullptr;
                SL_IO_TRY(required(item, "name", at, field));
                SL_IO_TRY(string(*field, at + ".name", data.swatches[i].name));
                SL_IO_TRY(required(item, "color", at, field));
                SL_IO_TRY(color(*field, at + ".color", data.swatches[i].color));
            }
        }
        // Has to be read before the art, which takes this style wherever an object gives none.
        if ((m = member(j, "style")) != nullptr) SL_IO_TRY(style(*m, "style", data.style));

        SL_IO_TRY(required(j, "art", "document", m));
        if (!m->is_array()) return wrongType("art", "a list", *m);
        data.art.resize(m->size());
        for (size_t i = 0; i < m->size(); ++i) {
            SL_IO_TRY(art((*m)[i], "art[" + std::to_string(i) + "]", data.style, data.art[i]));
        }
        out = std::move(data);
        return {};
    }

private:
    std::string source_;
    std::string_view text_;
};

// nlohmann's message without its "[json.exception...] parse error at line L, column C: "
// prefix (we give our own position).
std::string syntaxMessage(const char* what) {
    // For example, "[json.exception.out_of_range.406] number overflow parsing '1e999'" becomes
    // "number overflow parsing '1e999'". In a syntax error the text up to the first ": " after
    // "parse error" goes; the bracketed tag spells it with an underscore and so does not match.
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

}  // namespace

// Returns nullptr for a number that is not in the table, so callers must check before using it as
// text.
const char* artTypeName(int32_t type) { return nameOf(kArtTypes, type); }
const char* colorKindName(int32_t kind) { return nameOf(kColorKinds, kind); }

TextPosition positionOf(std::string_view text, size_t offset) {
    // An offset past the end gives the position just after the last character.
    offset = std::min(offset, text.size());
    TextPosition position;
    // Columns count bytes, not characters, so a two-byte letter moves the column by two. In "{\n
    // x" the x is at offset 4: the newline resets the column to 1 and the two blanks bring it to
    // 3.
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

std::string formatDocumentJson(const DocumentData& data) {
    std::string out;
    // A rough estimate to save reallocations, not a limit; the string still grows when needed.
    out.reserve(256 + countArt(data.art) * 400);
    out += "{\n  \"page\": {\"width\": ";
    appendReal(out, data.page.width);
    out += ", \"height\": ";
    appendReal(out, data.page.height);
    out += "},\n  \"swatches\": [";
    for (size_t i = 0; i < data.swatches.size(); ++i) {
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"name\": ";
        appendString(out, data.swatches[i].name);
        out += ", \"color\": ";
        appendColor(out, data.swatches[i].color);
        out += '}';
    }
    // An empty list closes on the line it was opened on; otherwise the bracket goes on a line of
    // its own.
    out += data.swatches.empty() ? "],\n" : "\n  ],\n";
    out += "  \"style\": ";
    appendStyle(out, data.style);
    out += ",\n  \"art\": [";
    for (size_t i = 0; i < data.art.size(); ++i) {
        out += i > 0 ? ",\n" : "\n";
        // Depth 2 puts top-level art four blanks in, level with the swatches.
        appendArt(out, data.art[i], 2);
    }
    out += data.art.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string documentToJson(const Document& document) {
    return formatDocumentJson(captureDocument(document));
}

Result<DocumentData> parseDocumentJson(std::string_view text, const std::string& source) {
    Json json;
    try {
        // The library reports failures by throwing. The handlers below turn its exceptions into
        // messages, the specific types first because they allow a position to be given.
        json = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts the bytes read, the offending one included.
        const TextPosition at = positionOf(text, e.byte > 0 ? e.byte - 1 : 0);
        return fail(source + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                    ": " + syntaxMessage(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond float's range: nlohmann names the literal but not its place.
        const std::string message = syntaxMessage(e.what());
        // The literal stands between single quotes in the message, and its first occurrence in the
        // text is taken as the place. If no quoted part is found, the message goes out without a
        // position.
        const size_t quote = message.find('\'');
        // The test keeps npos + 1, which is 0, from starting the second search at the beginning.
        const size_t end = quote == std::string::npos ? quote : message.find('\'', quote + 1);
        if (end != std::string::npos) {
            const size_t at = text.find(message.substr(quote + 1, end - quote - 1));
            if (at != std::string_view::npos) {
                const TextPosition where = positionOf(text, at);
                return fail(source + ":" + std::to_string(where.line) + ":" +
                            std::to_string(where.column) + ": " + message);
            }
        }
        return fail(source + ": " + message);
    } catch (const std::exception& e) {
        return fail(source + ": " + syntaxMessage(e.what()));
    }
    DocumentData data;
    // The reader gets the very text that was parsed, byte order mark included, so its positions
    // agree with those of the syntax errors above.
    SL_IO_TRY(Reader(source, text).document(json, data));
    return data;
}

// Reads, parses and loads in that order, so the document is not touched until the whole text has
// been accepted.
Status readDocumentFile(const std::string& path, Document& document) {
    auto text = readWholeFile(path);
    if (!text) return fail(text.error());
    auto data = parseDocumentJson(text.value(), path);
    if (!data) return fail(data.error());
    Status loaded = loadDocument(data.value(), document);
    // The path is added here because loadDocument is not given it; the parser already received it
    // as its source name.
    if (!loaded) return fail(path + ": " + loaded.error());
    return {};
}

Status writeDocumentFile(const std::string& path, const Document& document) {
    // The whole text is built in memory before the file writer is called.
    return writeFileAtomically(path, documentToJson(document));
}

}  // namespace sl::host::io
