// The file's styling as presentation attributes, values as browsers read them (see
// svg_presentation.h).
#include "formats/svg_presentation.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string_view>

#include "formats/svg_css_color.h"
#include "formats/svg_css_rules.h"
#include "formats/svg_traversal.h"

namespace sl::host {

namespace {

// Elements are recognised by this namespace URI, so the prefix a file uses makes no difference. An
// element of another namespace is skipped together with everything inside it.
constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";

// The CSS properties that are presentation attributes and that the reader reads or warns
// about; the rest of a style (fonts, editors' own properties) is of no use to it.
const std::set<std::string, std::less<>>& presentationProperties() {
    static const std::set<std::string, std::less<>> properties{
        "fill",           "fill-opacity",      "fill-rule",         "stroke",
        "stroke-width",   "stroke-opacity",    "stroke-linecap",    "stroke-linejoin",
        "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset", "opacity",
        "color",          "display",           "visibility",        "filter",
        "clip-path",      "mask",              "marker-start",      "marker-mid",
        "marker-end"};
    return properties;
}

// Attributes holding numbers, lengths or lists of them, whose values are tidied.
const std::set<std::string, std::less<>>& numericAttributes() {
    // Several names here are also in presentationProperties(). repair() looks in this set first,
    // so a value such as stroke-width gets the number tidying and not just the trimming.
    static const std::set<std::string, std::less<>> names{
        "x",  "y",  "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2",
        "points", "d", "transform", "viewBox", "stroke-width", "stroke-miterlimit",
        "stroke-dasharray", "stroke-dashoffset", "opacity", "fill-opacity", "stroke-opacity"};
    return names;
}

bool isOpacity(std::string_view name) {
    return name == "opacity" || name == "fill-opacity" || name == "stroke-opacity";
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which UTF-8
// bytes are where char is signed.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The type is tested first, so ns is read from elements and not from text, comments or other
// nodes.
bool inSvgNamespace(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr &&
           std::string_view(reinterpret_cast<const char*>(node->ns->href)) == kSvgNamespace;
}

const xmlChar* xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// An attribute of no namespace (presentation attributes have none).
xmlAttr* attributeOf(xmlNode* node, const std::string& name) {
    return xmlHasNsProp(node, xml(name.c_str()), nullptr);
}

// A missing attribute and an empty one both come back as an empty string; where the difference
// matters, callers ask attributeOf(). libxml2 hands over a copy, which has to be freed with
// xmlFree.
std::string valueOf(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetNoNsProp(node, xml(name));
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Overwrites the attribute if the element has it and adds it otherwise. The cascade relies on
// this: the last declaration written wins.
void setValue(xmlNode* node, const std::string& name, const std::string& value) {
    xmlSetNsProp(node, nullptr, xml(name.c_str()), xml(value.c_str()));
}

void removeValue(xmlNode* node, const std::string& name) {
    if (xmlAttr* attribute = attributeOf(node, name)) xmlRemoveProp(attribute);
}

// "10." is 10 and "1.e3" is 1e3, as browsers read them; SVG's number grammar wants a digit
// after the point.
std::string withoutBarePoints(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A point is dropped when a digit stands before it and none after: "10.,5" becomes "10,5".
        // In ".5" there is no digit before it and in "1.5" there is one after, so both stay as
        // they are.
        const bool bare = value[i] == '.' && i > 0 &&
                          std::isdigit(static_cast<unsigned char>(value[i - 1])) != 0 &&
                          (i + 1 == value.size() ||
                           std::isdigit(static_cast<unsigned char>(value[i + 1])) == 0);
        if (!bare) out += value[i];
    }
    return out;
}

// What one run over the tree carries from element to element. prepareSvgPresentation() fills it by
// position, so the order of the fields matters.
struct Pass {
    const std::string& source;
    SvgPresentation result;
    std::set<std::string> warned;
    size_t markers = 0;
    const xmlNode* firstMarker = nullptr;

    // Duplicates are recognised by the message without its position, so a message repeated on many
    // elements is reported once, with the line of the first.
    void warn(const xmlNode* node, const std::string& message) {
        if (warned.insert(message).second)
            result.warnings.push_back(svgLineOf(source, node) + ": " + message);
    }
    // With the attribute gone, the property falls back to what the element inherits or to its
    // initial value, as for an invalid declaration in CSS. The quoted value is cut at 40 bytes to
    // keep the warning short.
    void dropValue(xmlNode* node, const std::string& name, const std::string& value) {
        warn(node, "<" + std::string(nameOf(node)) + ">: the value \"" + value.substr(0, 40) +
                       (value.size() > 40 ? "..." : "") + "\" of '" + name +
                       "' cannot be read; the property is left out");
        removeValue(node, name);
    }
};

struct SheetRule {
    CssRule rule;
    size_t order = 0;
};

// Joins the direct text and CDATA children, since a sheet may be wrapped in CDATA or split by XML
// comments; the comments themselves are passed over.
std::string textOf(const xmlNode* node) {
    std::string text;
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr)
            text += reinterpret_cast<const char*>(child->content);
    }
    return text;
}

// Every <style> of the document, in document order (the parser's depth limit bounds the
// recursion).
void collectSheets(xmlNode* parent, Pass& pass, std::vector<SheetRule>& rules) {
    for (xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (!inSvgNamespace(node)) continue;
        if (nameOf(node) == "style") {
            const std::string type = lower(trimmed(valueOf(node, "type")));
            // A missing or empty type counts as CSS.
            if (!type.empty() && type != "text/css") {
                pass.warn(node, "<style> of type '" + type + "' is not supported; left out");
                continue;
            }
            CssSheet sheet = parseCssSheet(textOf(node));
            if (sheet.leftOutRules > 0) {
                pass.warn(node, "<style>: " + std::to_string(sheet.leftOutRules) +
                                    (sheet.leftOutRules == 1 ? " rule" : " rules") +
                                    " of selectors other than element names, classes and ids "
                                    "(as \"" +
                                    sheet.firstLeftOut.substr(0, 40) + "\") left out");
            }
            // The rules of all sheets go into one list in document order, which the cascade needs
            // to settle ties between equal specificities.
            for (CssRule& rule : sheet.rules)
                rules.push_back(SheetRule{std::move(rule), rules.size()});
            continue;
        }
        collectSheets(node, pass, rules);
    }
}

// An empty part of the selector places no condition, so a selector with no parts matches every
// element. With classes a and b, the element must have both, in whatever order it lists them.
bool matches(const CssSelector& selector, xmlNode* node, const std::vector<std::string>& classes,
             const std::string& id) {
    if (!selector.type.empty() && selector.type != nameOf(node)) return false;
    if (!selector.id.empty() && selector.id != id) return false;
    return std::all_of(selector.classes.begin(), selector.classes.end(), [&](const std::string& c) {
        return std::find(classes.begin(), classes.end(), c) != classes.end();
    });
}

std::vector<std::string> classesOf(xmlNode* node) {
    std::vector<std::string> classes;
    const std::string text = valueOf(node, "class");
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        // Trailing blanks leave i equal to start; the test keeps them from adding an empty class
        // name. " a  b " gives "a" and "b".
        if (i > start) classes.push_back(text.substr(start, i - start));
    }
    return classes;
}

void applyDeclaration(xmlNode* node, const CssDeclaration& declaration) {
    if (declaration.property == "marker") {  // the shorthand of the three
        for (const char* name : {"marker-start", "marker-mid", "marker-end"})
            setValue(node, name, declaration.value);
        return;
    }
    if (presentationProperties().count(declaration.property) > 0)
        setValue(node, declaration.property, declaration.value);
}

// Writes the winning declarations onto the element as attributes, going from weakest to strongest
// so that each write replaces a weaker one. Presentation attributes already in the file are the
// weakest and are overwritten by whatever matches. `matched` points into `sheet`, so the list must
// not change meanwhile.
void cascade(xmlNode* node, const std::vector<SheetRule>& sheet) {
    std::vector<const SheetRule*> matched;
    if (!sheet.empty()) {
        const std::vector<std::string> classes = classesOf(node);
        const std::string id = valueOf(node, "id");
        for (const SheetRule& rule : sheet)
            if (matches(rule.rule.selector, node, classes, id)) matched.push_back(&rule);
        // The sort has to be stable: rules of equal specificity keep their document order, and the
        // later one then wins.
        std::stable_sort(matched.begin(), matched.end(), [](const SheetRule* a, const SheetRule* b) {
            return a->rule.selector.specificity() < b->rule.selector.specificity();
        });
    }
    std::vector<CssDeclaration> inline_;
    if (xmlAttr* style = attributeOf(node, "style")) {
        inline_ = parseCssDeclarations(valueOf(node, "style"));
        xmlRemoveProp(style);
    }
    // Normal declarations go first and important ones second, each time with the style attribute
    // after the sheets. With "fill: red !important" in a sheet and "fill: blue" in the style
    // attribute, the first round writes blue and the second replaces it with red.
    for (bool important : {false, true}) {
        for (const SheetRule* rule : matched)
            for (const CssDeclaration& d : rule->rule.declarations)
                if (d.important == important) applyDeclaration(node, d);
        for (const CssDeclaration& d : inline_)
            if (d.important == important) applyDeclaration(node, d);
    }
}

// fill, stroke and colour: keywords, paint server references and every CSS colour.
void repairColour(xmlNode* node, const std::string& name, Pass& pass) {
    const std::string value = trimmed(valueOf(node, name.c_str()));
    const std::string keyword = lower(value);
    const SvgColourProperty property = name == "fill"     ? SvgColourProperty::Fill
                                      : name == "stroke" ? SvgColourProperty::Stroke
                                                         : SvgColourProperty::Colour;
    // Keywords need no colour parsing and are written back in one spelling whatever their case
    // was. "none" is no value for 'color', so there it goes on to the colour parser.
    if (keyword == "inherit" || keyword == "currentcolor" || (keyword == "none" && name != "color")) {
        setValue(node, name, keyword == "currentcolor" ? "currentColor" : keyword);
        return;
    }
    // `reference` stays empty for a plain colour; the steps below use that to tell the two forms
    // apart.
    std::string colour = value, reference;
    if (name != "color" && keyword.rfind("url(", 0) == 0) {
        const size_t close = value.find(')');
        if (close == std::string::npos) return pass.dropValue(node, name, value);
        // "url(#g) red" splits into the reference "url(#g)" and the fallback "red", and is written
        // back as "url(#g) #ff0000".
        reference = value.substr(0, close + 1);
        colour = trimmed(value.substr(close + 1));
        const std::string fallback = lower(colour);
        // A reference alone, or one with a keyword as its fallback, has no colour to convert.
        if (colour.empty() || fallback == "none" || fallback == "currentcolor") {
            setValue(node, name, reference + (colour.empty() ? "" : " " + colour));
            return;
        }
    }
    const auto parsed = parseCssColour(colour);
    if (!parsed) return pass.dropValue(node, name, value);
    // Eight characters hold '#', six hex digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", parsed->rgb);
    setValue(node, name, reference.empty() ? std::string(hex) : reference + " " + hex);
    // The #rrggbb form has no place for alpha, so it is handed on beside the tree, keyed by node
    // and property; the entries mean something only as long as the tree lives. The alpha of a
    // fallback colour after a reference is not recorded.
    if (parsed->alpha < 1.0 && reference.empty()) pass.result.alphas[{node, property}] = parsed->alpha;
}

void repairNumber(xmlNode* node, const std::string& name, Pass& pass) {
    std::string value = trimmed(valueOf(node, name.c_str()));
    // An empty 'd' or 'points' is valid and draws nothing; other numeric attributes need a value.
    if (value.empty() && name != "d" && name != "points") return pass.dropValue(node, name, value);
    value = withoutBarePoints(value);
    // "50%" becomes "0.500000". Bare points are already gone by now, so "50.%" reads the same.
    // std::stod throws when there is no number or it is out of range, and the property is then
    // dropped.
    if (isOpacity(name) && !value.empty() && value.back() == '%') {
        try {
            value = std::to_string(std::stod(value.substr(0, value.size() - 1)) / 100.0);
        } catch (const std::exception&) {
            return pass.dropValue(node, name, value);
        }
    }
    setValue(node, name, value);
}

void repair(xmlNode* node, Pass& pass) {
    // The names are copied before anything is repaired, because dropping a value frees its
    // attribute and would break a walk along the live list. Attributes with a namespace, such as
    // xlink:href, are left alone.
    std::vector<std::string> names;
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next)
        if (attribute->ns == nullptr) names.emplace_back(reinterpret_cast<const char*>(attribute->name));
    for (const std::string& name : names) {
        if (name == "fill" || name == "stroke" || name == "color") {
            repairColour(node, name, pass);
        } else if (numericAttributes().count(name) > 0) {
            repairNumber(node, name, pass);
        } else if (presentationProperties().count(name) > 0) {
            const std::string value = trimmed(valueOf(node, name.c_str()));
            if (value.empty()) pass.dropValue(node, name, value);
            else setValue(node, name, value);
        }
    }
    // Counted once per element that has a marker.
    for (const char* name : {"marker-start", "marker-mid", "marker-end"}) {
        // The loop above has already trimmed these values, so comparing with "none" is enough.
        if (attributeOf(node, name) != nullptr && lower(valueOf(node, name)) != "none") {
            if (pass.markers++ == 0) pass.firstMarker = node;
            break;
        }
    }
}

void visit(xmlNode* parent, const std::vector<SheetRule>& sheet, Pass& pass) {
    for (xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (!inSvgNamespace(node)) continue;
        // The cascade must come before the repair: it writes values as the style sheet has them,
        // and the repair then tidies those and the file's own attributes alike.
        cascade(node, sheet);
        repair(node, pass);
        visit(node, sheet, pass);
    }
}

}  // namespace

// Changes the tree in place. All sheets are collected before any element is styled, because a
// <style> also applies to elements that come before it. The root gets its own cascade and repair,
// since visit() starts with the children of the node it is given.
SvgPresentation prepareSvgPresentation(xmlNode* root, const std::string& source) {
    Pass pass{source, {}, {}, 0, nullptr};
    std::vector<SheetRule> sheet;
    collectSheets(root, pass, sheet);
    cascade(root, sheet);
    repair(root, pass);
    visit(root, sheet, pass);
    // This warning waits until the walk is over, when the count is complete; it names the line of
    // the first element with a marker.
    if (pass.markers > 0) {
        pass.warn(pass.firstMarker, "markers are not supported; " + std::to_string(pass.markers) +
                                        (pass.markers == 1 ? " path is" : " paths are") +
                                        " drawn without their markers");
    }
    // A member of a local is not moved implicitly on return; without std::move the warnings and
    // alphas would be copied.
    return std::move(pass.result);
}

}  // namespace sl::host
