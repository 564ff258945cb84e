// Reading the JSON document format (see json_document.h).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "formats/json_document.h"
#include "formats/json_document_names.h"
#include "formats/json_text.h"

namespace sl::host {

using namespace json_names;

namespace {

using Json = FloatJson;

// Lists a table's names in table order for a message, as in "butt", "round", "square" for kCaps.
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

const char* typeName(const Json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "true or false";
        // Signed, unsigned and floating-point numbers are separate types in the library; all of
        // them read as "a number" here.
        default: return "a number";
    }
}

// Where a value lies, as messages name it ("art[2].style.fill"). Each step refers to its
// parent, which lives on the caller's stack for as long as the step is used; the text is made
// only for an error, so reading a value costs the same however deep the art nests.
class JsonPath {
public:
    // Only the pointer is kept, here and for keys, so both must be strings that outlive the path;
    // the callers pass literals.
    explicit JsonPath(const char* root) : root_(root) {}
    // The new step points at this one. Chaining inside a single expression is fine, but a step
    // kept in a variable needs a named parent: storing path / "a" / "b" would leave it pointing at
    // a destroyed temporary. That is why style() names fillPath and strokePath before going
    // deeper.
    JsonPath operator/(const char* key) const { return JsonPath(this, key, 0); }
    JsonPath operator[](size_t index) const { return JsonPath(this, nullptr, index); }

    std::string text() const {
        // The links run from the innermost step to the root, so they are collected first and
        // written in reverse: "fill", "style", [2], "art" comes out as "art[2].style.fill".
        std::vector<const JsonPath*> steps;
        for (const JsonPath* step = this; step != nullptr; step = step->parent_)
            steps.push_back(step);
        std::string out;
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            const JsonPath& step = **it;
            // The two pointers tell the kinds of step apart; the index cannot, since 0 is a valid
            // element and also the value that key steps carry.
            if (step.root_ != nullptr) {
                out += step.root_;
            } else if (step.key_ != nullptr) {
                out += '.';
                out += step.key_;
            } else {
                out += '[' + std::to_string(step.index_) + ']';
            }
        }
        return out;
    }

private:
    JsonPath(const JsonPath* parent, const char* key, size_t index)
        : parent_(parent), key_(key), index_(index) {}

    const JsonPath* parent_ = nullptr;
    const char* root_ = nullptr;  // the first step: "document", "page", "art", ...
    const char* key_ = nullptr;   // a member's key; null for a list's element
    size_t index_ = 0;
};

// Checks the parsed tree against the format and copies it into the document's data. Each method
// handles one kind of value, takes the path that leads to it and returns the first error, which
// SL_PROPAGATE passes straight up. Apart from art(), the methods that read a value write to out
// only once it has passed every check. The text is held as a view for locating errors, so it must
// outlive the reader.
class Reader {
public:
    Reader(std::string source, std::string_view text) : source_(std::move(source)), text_(text) {}

    // "source:line:column: path: what", the position being where the value at `path` starts.
    Error error(const JsonPath& where, const std::string& what) const {
        const std::string path = where.text();
        // The position is looked up by searching the text for the path, a cost paid only when
        // there is an error. If the search finds nothing, the message still names the source and
        // the path.
        const size_t at = findJsonPath(text_, path);
        if (at == std::string_view::npos) return fail(source_ + ": " + path + ": " + what);
        return fail(locatedAt(source_, text_, at) + path + ": " + what);
    }
    Error wrongType(const JsonPath& path, const char* expected, const Json& j) const {
        return error(path, std::string("expected ") + expected + ", found " + typeName(j));
    }

    // Checks that the value is an object and has no key outside the list, but not that any key is
    // present; callers do that with required or member. Without this check a misspelt optional key
    // would pass for an absent one and its value would be silently dropped.
    Status object(const Json& j, const JsonPath& path,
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

    // Null means the key is absent. A key whose value is JSON null is present, so it goes on to
    // the type checks and fails there: "dash": null is an error, not a way to leave the dash out.
    // The pointer refers into the parsed tree and is valid only as long as that is.
    const Json* member(const Json& j, const char* key) const {
        const auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    Status required(const Json& j, const char* key, const JsonPath& path, const Json*& out) const {
        out = member(j, key);
        // Reported at the object that lacks the key, because the missing member has no place in
        // the text to point to.
        if (out == nullptr) return error(path, std::string("missing key '") + key + "'");
        return {};
    }

    Status real(const Json& j, const JsonPath& path, float& out) const {
        if (!j.is_number()) return wrongType(path, "a number", j);
        const float value = j.get<float>();
        // With infinities and NaN refused here, the range checks in the callers can use plain
        // comparisons; a NaN would slip through a test such as width < 0.
        if (!std::isfinite(value)) return error(path, "number out of range");
        out = value;
        return {};
    }

    Status integer(const Json& j, const JsonPath& path, int32_t& out) const {
        // Goes by how the number was written: 2 is accepted, while 2.0 is stored as a
        // floating-point number and refused.
        if (!j.is_number_integer()) return wrongType(path, "a whole number", j);
        const int64_t value = j.get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return error(path, "number out of range");
        out = static_cast<int32_t>(value);
        return {};
    }

    Status boolean(const Json& j, const JsonPath& path, bool& out) const {
        if (!j.is_boolean()) return wrongType(path, "true or false", j);
        out = j.get<bool>();
        return {};
    }

    Status string(const Json& j, const JsonPath& path, std::string& out) const {
        if (!j.is_string()) return wrongType(path, "a string", j);
        out = j.get<std::string>();
        return {};
    }

    // Looks the value up in one of the name tables, so out can only receive a value the table
    // lists. Names must match exactly, including case. Anything that is neither a whole number nor
    // a string is reported as a wrong type, "expected a string".
    template <size_t N>
    Status named(const Json& j, const JsonPath& path, const NamedValue (&table)[N],
                 int32_t& out) const {
        // The value's number is taken as well as its name.
        if (j.is_number_integer()) {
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
        SL_PROPAGATE(string(j, path, text));
        for (const NamedValue& entry : table) {
            if (text == entry.name) {
                out = entry.value;
                return {};
            }
        }
        return error(path, "unknown value \"" + text + "\" (expected " + namesOf(table) + ")");
    }

    // Optional members: absent keeps `out`.
    Status optionalBool(const Json& j, const char* key, const JsonPath& path, bool& out) const {
        const Json* m = member(j, key);
        // An absent key counts as success, so the caller must put the default into out beforehand.
        return m == nullptr ? Status{} : boolean(*m, path / key, out);
    }
    Status optionalReal(const Json& j, const char* key, const JsonPath& path, float& out) const {
        const Json* m = member(j, key);
        return m == nullptr ? Status{} : real(*m, path / key, out);
    }

    Status colour(const Json& j, const JsonPath& path, SLColour& out) const {
        SL_PROPAGATE(object(j, path, {"kind", "values", "reference"}));
        const Json* kind = nullptr;
        SL_PROPAGATE(required(j, "kind", path, kind));
        SLColour colour{};
        SL_PROPAGATE(named(*kind, path / "kind", kColourKinds, colour.kind));
        // The kind is read first because it fixes how many values must follow: "rgb" needs exactly
        // three, "none" needs none and may leave the list out or give an empty one.
        const size_t count = componentCount(colour.kind);
        const Json* values = member(j, "values");
        if (values == nullptr && count > 0) return error(path, "missing key 'values'");
        if (values != nullptr) {
            const JsonPath at = path / "values";
            if (!values->is_array()) return wrongType(at, "a list", *values);
            if (values->size() != count) {
                // nameOf cannot return null here, as the kind was just taken from this same table.
                return error(at, "a " + std::string(nameOf(kColourKinds, colour.kind)) +
                                     " colour has " + std::to_string(count) + " values, found " +
                                     std::to_string(values->size()));
            }
            for (size_t i = 0; i < count; ++i) {
                // Components beyond the kind's count keep the zero from the initialisation above;
                // a gray colour fills only values[0].
                SL_PROPAGATE(real((*values)[i], at[i], colour.values[i]));
            }
        }
        // Read whatever the kind is; when absent it stays 0.
        if (const Json* reference = member(j, "reference")) {
            SL_PROPAGATE(integer(*reference, path / "reference", colour.reference));
        }
        out = colour;
        return {};
    }

    // Takes two forms: [4, 2] means the same as {"offset": 0, "array": [4, 2]}. An object without
    // "array" gives a count of 0.
    Status dash(const Json& j, const JsonPath& path, SLDash& out) const {
        SLDash dash{};
        const Json* array = nullptr;
        const JsonPath arrayAt = path / "array";
        // Makes messages name the list where it was written, "dash[1]" for the bare form and
        // "dash.array[1]" for the object. arrayAt is a named variable because at only refers to
        // it.
        const JsonPath& at = j.is_array() ? path : arrayAt;
        if (j.is_array()) {
            array = &j;  // a bare list: the dash lengths, from offset 0
        } else {
            SL_PROPAGATE(object(j, path, {"offset", "array"}));
            SL_PROPAGATE(optionalReal(j, "offset", path, dash.offset));
            array = member(j, "array");
        }
        if (array != nullptr) {
            if (!array->is_array()) return wrongType(at, "a list", *array);
            // Must come before the loop, which uses the list's indexes directly on the fixed array
            // in dash.
            if (array->size() > SL_DASH_MAX) {
                return error(at, "at most " + std::to_string(SL_DASH_MAX) + " dash lengths");
            }
            dash.count = static_cast<int32_t>(array->size());
            for (size_t i = 0; i < array->size(); ++i) {
                const JsonPath item = at[i];
                SL_PROPAGATE(real((*array)[i], item, dash.array[i]));
                if (dash.array[i] < 0.0f) return error(item, "a dash length cannot be negative");
            }
        }
        out = dash;
        return {};
    }

    // Fill and stroke must both be there, each with "paint" and "color", even when paint is false.
    // Of the optional members, dash, cap, join and miter fall back to defaultPathStyle, while
    // overprint, evenOdd and clip fall back to false.
    Status style(const Json& j, const JsonPath& path, SLPathStyle& out) const {
        SL_PROPAGATE(object(j, path, {"fill", "stroke", "evenOdd", "clip"}));
        SLPathStyle style = defaultPathStyle();
        const Json* fill = nullptr;
        const Json* stroke = nullptr;
        SL_PROPAGATE(required(j, "fill", path, fill));
        SL_PROPAGATE(required(j, "stroke", path, stroke));

        const JsonPath fillPath = path / "fill";
        SL_PROPAGATE(object(*fill, fillPath, {"paint", "color", "overprint"}));
        const Json* m = nullptr;
        bool flag = false;
        SL_PROPAGATE(required(*fill, "paint", fillPath, m));
        SL_PROPAGATE(boolean(*m, fillPath / "paint", flag));
        style.fillPaint = flag;
        SL_PROPAGATE(required(*fill, "color", fillPath, m));
        SL_PROPAGATE(colour(*m, fillPath / "color", style.fill.colour));
        // The flag still holds the value of "paint". Without the reset, a fill with "paint": true
        // and no "overprint" would come out overprinted. The later resets are there for the same
        // reason.
        flag = false;
        SL_PROPAGATE(optionalBool(*fill, "overprint", fillPath, flag));
        style.fill.overprint = flag;

        const JsonPath strokePath = path / "stroke";
        SLStrokeStyle& s = style.stroke;
        SL_PROPAGATE(
            object(*stroke, strokePath,
                   {"paint", "color", "overprint", "width", "dash", "cap", "join", "miter"}));
        SL_PROPAGATE(required(*stroke, "paint", strokePath, m));
        SL_PROPAGATE(boolean(*m, strokePath / "paint", flag));
        style.strokePaint = flag;
        SL_PROPAGATE(required(*stroke, "color", strokePath, m));
        SL_PROPAGATE(colour(*m, strokePath / "color", s.colour));
        flag = false;
        SL_PROPAGATE(optionalBool(*stroke, "overprint", strokePath, flag));
        s.overprint = flag;
        SL_PROPAGATE(required(*stroke, "width", strokePath, m));
        SL_PROPAGATE(real(*m, strokePath / "width", s.width));
        // Zero is allowed; only widths below it are refused.
        if (s.width < 0.0f) return error(strokePath / "width", "a width cannot be negative");
        if ((m = member(*stroke, "dash")) != nullptr) {
            SL_PROPAGATE(dash(*m, strokePath / "dash", s.dash));
        }
        if ((m = member(*stroke, "cap")) != nullptr) {
            SL_PROPAGATE(named(*m, strokePath / "cap", kCaps, s.cap));
        }
        if ((m = member(*stroke, "join")) != nullptr) {
            SL_PROPAGATE(named(*m, strokePath / "join", kJoins, s.join));
        }
        SL_PROPAGATE(optionalReal(*stroke, "miter", strokePath, s.miterLimit));

        flag = false;
        SL_PROPAGATE(optionalBool(j, "evenOdd", path, flag));
        style.evenOdd = flag;
        flag = false;
        SL_PROPAGATE(optionalBool(j, "clip", path, flag));
        style.clip = flag;
        out = style;
        return {};
    }

    // The seven numbers fill the segment in order: [10, 20, 10, 20, 30, 20, 1] gives anchor (10,
    // 20), in point (10, 20), out point (30, 20) and corner 1.
    Status segment(const Json& j, const JsonPath& path, SLPathSegment& out) const {
        if (!j.is_array()) return wrongType(path, "a list of seven numbers", j);
        if (j.size() != 7) {
            return error(path,
                         "a segment has seven numbers (anchor x, y, in x, y, out x, y, "
                         "corner), found " +
                             std::to_string(j.size()));
        }
        float n[6] = {};
        for (size_t i = 0; i < 6; ++i) {
            SL_PROPAGATE(real(j[i], path[i], n[i]));
        }
        // The corner flag is a number like the other six: 0 and 1 also when written 0.0, 1.0.
        float flag = 0.0f;
        SL_PROPAGATE(real(j[6], path[6], flag));
        // The comparison is exact, so 0.5 is an error rather than being rounded to a corner.
        if (flag != 0.0f && flag != 1.0f) return error(path[6], "corner must be 0 or 1");
        const int32_t corner = flag != 0.0f ? 1 : 0;
        out = SLPathSegment{{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, corner};
        return {};
    }

    // Reads one object and, through recursion, everything below it. currentStyle is the document's
    // style, used for any object that has none of its own. If this fails, out may already hold the
    // node and some children; that does no harm because document() builds the tree in a local it
    // drops on error.
    Status art(const Json& j, const JsonPath& path, const SLPathStyle& currentStyle,
               ArtData& out) const {
        SL_PROPAGATE(object(j, path,
                            {"type", "closed", "selected", "locked", "hidden", "artStyle",
                             "envelope", "opacity", "style", "segments", "tags", "children"}));
        ArtNode node;
        const Json* m = nullptr;
        SL_PROPAGATE(required(j, "type", path, m));
        SL_PROPAGATE(named(*m, path / "type", kArtTypes, node.type));
        SL_PROPAGATE(optionalBool(j, "closed", path, node.closed));
        bool selected = false, locked = false, hidden = false;
        SL_PROPAGATE(optionalBool(j, "selected", path, selected));
        SL_PROPAGATE(optionalBool(j, "locked", path, locked));
        SL_PROPAGATE(optionalBool(j, "hidden", path, hidden));
        // Three separate booleans in the text become one set of bits: selected and hidden together
        // give SL_ATTR_SELECTED | SL_ATTR_HIDDEN.
        node.userAttr = (selected ? SL_ATTR_SELECTED : 0) | (locked ? SL_ATTR_LOCKED : 0) |
                        (hidden ? SL_ATTR_HIDDEN : 0);
        SL_PROPAGATE(optionalBool(j, "artStyle", path, node.hasArtStyle));
        SL_PROPAGATE(optionalBool(j, "envelope", path, node.isEnvelope));
        SL_PROPAGATE(optionalReal(j, "opacity", path, node.opacity));
        if (node.opacity < 0.0f || node.opacity > 1.0f) {
            return error(path / "opacity", "opacity must be from 0 to 1");
        }
        node.style = currentStyle;
        if ((m = member(j, "style")) != nullptr) {
            // A given style replaces the current one entirely instead of being merged with it,
            // since style() starts from the defaults: a stroke without "cap" gets the default cap,
            // not the document's.
            SL_PROPAGATE(style(*m, path / "style", node.style));
        }
        if ((m = member(j, "segments")) != nullptr) {
            const JsonPath at = path / "segments";
            if (!m->is_array()) return wrongType(at, "a list", *m);
            node.segments.resize(m->size());
            for (size_t i = 0; i < m->size(); ++i) {
                SL_PROPAGATE(segment((*m)[i], at[i], node.segments[i]));
            }
        } else if (node.type == SL_ART_PATH) {
            return error(path, "missing key 'segments'");
        }
        if ((m = member(j, "tags")) != nullptr) {
            const JsonPath at = path / "tags";
            if (!m->is_array()) return wrongType(at, "a list", *m);
            for (size_t i = 0; i < m->size(); ++i) {
                const JsonPath item = at[i];
                const Json& pair = (*m)[i];
                if (!pair.is_array() || pair.size() != 2) {
                    return error(item, "a tag is a list of two strings [name, value]");
                }
                std::string name, value;
                SL_PROPAGATE(string(pair[0], item[0], name));
                SL_PROPAGATE(string(pair[1], item[1], value));
                // Tags keep their order in the file, and a name that occurs twice is kept twice.
                node.tags.emplace_back(std::move(name), std::move(value));
            }
        }
        // From here on node has been moved from, so the code below has to ask out.node for the
        // type.
        out.node = std::move(node);
        if ((m = member(j, "children")) != nullptr) {
            const JsonPath at = path / "children";
            // The presence of the key is what counts: even an empty "children" list on a path is
            // an error.
            if (out.node.type != SL_ART_GROUP && out.node.type != SL_ART_COMPOUND_PATH) {
                return error(at, "only groups and compound paths have children");
            }
            if (!m->is_array()) return wrongType(at, "a list", *m);
            // Sized once, before the recursion, so that the references handed to the nested calls
            // stay valid; each call resizes only the list of its own object.
            out.children.resize(m->size());
            for (size_t i = 0; i < m->size(); ++i) {
                const JsonPath item = at[i];
                // The document's style is passed down unchanged, so a group's own style is not
                // inherited by its children.
                SL_PROPAGATE(art((*m)[i], item, currentStyle, out.children[i]));
                // Tested after the child has been read, because its type is not known earlier; a
                // mistake inside the child is therefore reported first.
                if (out.node.type == SL_ART_COMPOUND_PATH &&
                    out.children[i].node.type != SL_ART_PATH) {
                    return error(item, "a compound path holds only paths");
                }
            }
        }
        return {};
    }

    Status document(const Json& j, DocumentData& out) const {
        // The sections are roots of their own, so messages say "page.width" and not
        // "document.page.width". "document" appears only for errors about the outermost object,
        // such as a missing "art".
        const JsonPath whole("document"), page("page"), swatches("swatches"), styleAt("style"),
            artAt("art");
        SL_PROPAGATE(object(j, whole, {"page", "swatches", "style", "art"}));
        DocumentData data;
        const Json* m = nullptr;
        SL_PROPAGATE(required(j, "page", whole, m));
        SL_PROPAGATE(object(*m, page, {"width", "height"}));
        const Json* size = nullptr;
        SL_PROPAGATE(required(*m, "width", page, size));
        SL_PROPAGATE(real(*size, page / "width", data.page.width));
        SL_PROPAGATE(required(*m, "height", page, size));
        SL_PROPAGATE(real(*size, page / "height", data.page.height));
        // Zero is refused as well as negative sizes. Both numbers are read before either is
        // tested, so a height of the wrong type is reported ahead of a width of 0.
        if (data.page.width <= 0.0f) return error(page / "width", "must be greater than 0");
        if (data.page.height <= 0.0f) return error(page / "height", "must be greater than 0");

        if ((m = member(j, "swatches")) != nullptr) {
            if (!m->is_array()) return wrongType(swatches, "a list", *m);
            data.swatches.assign(m->size(), Swatch{});
            for (size_t i = 0; i < m->size(); ++i) {
                const JsonPath at = swatches[i];
                const Json& item = (*m)[i];
                SL_PROPAGATE(object(item, at, {"name", "color"}));
                const Json* field = nullptr;
                SL_PROPAGATE(required(item, "name", at, field));
                SL_PROPAGATE(string(*field, at / "name", data.swatches[i].name));
                SL_PROPAGATE(required(item, "color", at, field));
                SL_PROPAGATE(colour(*field, at / "color", data.swatches[i].colour));
            }
        }
        // Has to come before the art, which takes data.style for objects without a style. When the
        // key is absent, the style DocumentData starts with is used.
        if ((m = member(j, "style")) != nullptr) SL_PROPAGATE(style(*m, styleAt, data.style));

        SL_PROPAGATE(required(j, "art", whole, m));
        if (!m->is_array()) return wrongType(artAt, "a list", *m);
        data.art.resize(m->size());
        for (size_t i = 0; i < m->size(); ++i) {
            SL_PROPAGATE(art((*m)[i], artAt[i], data.style, data.art[i]));
        }
        // Reached only when everything has been read, so a failed read leaves the caller's data as
        // it was.
        out = std::move(data);
        return {};
    }

private:
    std::string source_;
    std::string_view text_;
};

}  // namespace

Result<DocumentData> parseDocumentJson(std::string_view text, const std::string& source) {
    auto json = parseFloatJson(text, source);
    SL_PROPAGATE(json);
    DocumentData data;
    // Syntax errors have already ended the call above, so only the shape of the document is
    // checked here. The reader is a temporary within this statement, and text outlives it.
    SL_PROPAGATE(Reader(source, text).document(json.value(), data));
    return data;
}

Status readDocumentFile(const std::string& path, Document& document) {
    auto text = readWholeFile(path, kMaxDocumentJsonBytes);
    SL_PROPAGATE(text);
    auto data = parseDocumentJson(text.value(), path);
    SL_PROPAGATE(data);
    // The first step that touches the document; reading and parsing work on separate data. Parse
    // errors already start with the path, whereas this one gets it added below.
    Status loaded = loadDocument(data.value(), document);
    if (!loaded) return fail(path + ": " + loaded.error());
    return {};
}

}  // namespace sl::host
