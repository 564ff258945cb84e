// The run record found by scanning the XML's tags, for builds without an XML parser
// (formats/run_record_xml.h). It reads well-formed XML as a parser does as far as the record
// goes: markup that is not an element is skipped whole, each element's namespace declarations
// hold until its end tag, attribute values take either quote. It does not check the rest of
// the document.
#include <cstddef>

#include "formats/run_record_xml.h"
#include "formats/svg_text.h"

namespace sl::host {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct Attribute {
    std::string_view name;
    std::string_view value;  // as written, entities not yet read
};

struct Tag {
    enum class Kind { Start, End, Other } kind = Kind::Other;
    std::string_view name;
    std::vector<Attribute> attributes;
    bool empty = false;  // <name/>
};

// A namespace prefix bound by an element ("" for the default namespace) while it is open.
struct Binding {
    std::string_view prefix;
    std::string uri;
    size_t depth;
};

class Scanner {
public:
    Scanner(std::string_view xml, const std::string& source) : xml_(xml), source_(source) {}

    // The next markup from the current place. The character data before it (and a CDATA
    // section's) is added to `text` when given, its entities read. False at the end of the XML.
    Result<bool> next(Tag& tag, std::string* text = nullptr) {
        const size_t open = xml_.find('<', at_);
        if (text != nullptr) {
            const auto read = unescapeXmlText(xml_.substr(at_, open - at_));
            if (!read) return fail(source_ + ": the run record's input document has a bad XML entity");
            text->append(*read);
        }
        if (open == std::string_view::npos) return false;
        at_ = open;
        tag = Tag{};
        const std::string_view rest = xml_.substr(at_);
        if (rest.starts_with("<!--")) return skipPast("-->", "a comment");
        if (rest.starts_with("<![CDATA[")) {  // its text as it stands
            const size_t end = xml_.find("]]>", at_ + 9);
            if (end == std::string_view::npos) return damaged("a CDATA section");
            if (text != nullptr) text->append(xml_.substr(at_ + 9, end - at_ - 9));
            at_ = end + 3;
            return true;
        }
        if (rest.starts_with("<?")) return skipPast("?>", "a processing instruction");
        if (rest.starts_with("<!")) return skipDeclaration();
        const bool end = rest.starts_with("</");
        at_ += end ? 2 : 1;
        tag.kind = end ? Tag::Kind::End : Tag::Kind::Start;
        tag.name = word();
        if (tag.name.empty()) return damaged("a tag");
        for (;;) {
            spaces();
            if (at_ >= xml_.size()) return damaged("a tag");
            if (xml_[at_] == '>') {
                ++at_;
                return true;
            }
            if (xml_.substr(at_, 2) == "/>" && !end) {
                tag.empty = true;
                at_ += 2;
                return true;
            }
            Attribute attribute;
            attribute.name = word();
            spaces();
            if (end || attribute.name.empty() || at_ >= xml_.size() || xml_[at_] != '=')
                return damaged("a tag");
            ++at_;
            spaces();
            if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\'')) return damaged("a tag");
            const size_t close = xml_.find(xml_[at_], at_ + 1);
            if (close == std::string_view::npos) return damaged("a tag");
            attribute.value = xml_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            tag.attributes.push_back(attribute);
        }
    }

    // Markup cut short or not as XML writes it.
    Failure<std::string> damaged(const char* what) const {
        return fail(source_ + ": damaged XML: " + what + " does not end as XML says");
    }

private:
    Result<bool> skipPast(std::string_view end, const char* what) {
        const size_t found = xml_.find(end, at_ + 2);
        if (found == std::string_view::npos) return damaged(what);
        at_ = found + end.size();
        return true;
    }

    // <!DOCTYPE ...>, with an internal subset in brackets whose declarations hold '>'s.
    Result<bool> skipDeclaration() {
        int brackets = 0;
        for (size_t i = at_ + 2; i < xml_.size(); ++i) {
            const char c = xml_[i];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                at_ = i + 1;
                return true;
            }
        }
        return damaged("a declaration");
    }

    std::string_view word() {
        const size_t start = at_;
        while (at_ < xml_.size() && !isSpace(xml_[at_]) && xml_[at_] != '>' && xml_[at_] != '/' &&
               xml_[at_] != '=')
            ++at_;
        return xml_.substr(start, at_ - start);
    }

    void spaces() {
        while (at_ < xml_.size() && isSpace(xml_[at_])) ++at_;
    }

    std::string_view xml_;
    const std::string& source_;
    size_t at_ = 0;
};

std::string_view prefixOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

std::string_view localOf(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace a prefixed or unprefixed element name is in, by the innermost binding.
const std::string* namespaceOf(std::string_view name, const std::vector<Binding>& bindings) {
    const std::string_view prefix = prefixOf(name);
    for (auto b = bindings.rbegin(); b != bindings.rend(); ++b)
        if (b->prefix == prefix) return &b->uri;
    return nullptr;
}

bool isRunElement(const Tag& tag, const std::vector<Binding>& bindings, std::string_view name) {
    const std::string* uri = namespaceOf(tag.name, bindings);
    return uri != nullptr && *uri == kRunNamespace && localOf(tag.name) == name;
}

}  // namespace

RunRecordFound scanRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source) {
    Scanner scanner(xml, source);
    std::vector<Binding> bindings;
    if (kind == RecordXml::Fragment) bindings.push_back({"stormlace", kRunNamespace, 0});
    size_t depth = 0;  // elements open
    auto unescaped = [&source](std::string_view text,
                               std::string_view what) -> Result<std::string> {
        auto read = unescapeXmlText(text);
        if (!read)
            return fail(source + ": the run record's " + std::string(what) +
                        " has a bad XML entity");
        return std::move(*read);
    };
    // A start tag opens its element with its namespace declarations, which hold for its own
    // name too; its end tag (or its "/>") closes them.
    auto open = [&](const Tag& tag) -> Status {
        ++depth;
        for (const Attribute& a : tag.attributes) {
            if (a.name != "xmlns" && prefixOf(a.name) != "xmlns") continue;
            auto uri = unescaped(a.value, a.name);
            SL_PROPAGATE(uri);
            bindings.push_back({a.name == "xmlns" ? std::string_view() : localOf(a.name),
                                std::move(uri).value(), depth});
        }
        return {};
    };
    auto close = [&] {
        while (!bindings.empty() && bindings.back().depth == depth) bindings.pop_back();
        if (depth > 0) --depth;
    };

    Tag tag;
    std::optional<RunRecordElements> found;
    size_t runLevel = 0;  // elements open around the run element
    for (;;) {
        auto more = scanner.next(tag);
        SL_PROPAGATE(more);
        if (!more.value()) return found;
        if (tag.kind == Tag::Kind::End) {
            close();
            if (found && depth < runLevel) return found;  // the run element's parent ended
            continue;
        }
        if (tag.kind != Tag::Kind::Start) continue;
        SL_PROPAGATE(open(tag));
        const size_t level = depth - 1;
        if (!found && isRunElement(tag, bindings, "run")) {
            found.emplace();
            runLevel = level;
            for (const Attribute& a : tag.attributes) {
                if (a.name == "xmlns" || !prefixOf(a.name).empty()) continue;
                auto value = unescaped(a.value, a.name);
                SL_PROPAGATE(value);
                found->attributes.emplace_back(std::string(a.name), std::move(value).value());
            }
        } else if (found && level == runLevel && isRunElement(tag, bindings, "input")) {
            // The input element holds character data only, comments and CDATA aside.
            std::string text;
            Tag inner;
            while (!tag.empty) {
                auto ended = scanner.next(inner, &text);
                SL_PROPAGATE(ended);
                if (!ended.value()) return scanner.damaged("the run record's input document");
                if (inner.kind == Tag::Kind::Other) continue;
                if (inner.kind != Tag::Kind::End || inner.name != tag.name)
                    return fail(source + ": damaged run record input document");
                break;
            }
            found->input = std::move(text);
            return found;
        }
        if (tag.empty) close();
    }
}

}  // namespace sl::host
