// Reading SVG (see svg_document_read.h): libxml2 parses the XML (formats/xml_document.h), kept
// to the file's own bytes; a survey of the element tree warns about what is left out; the walk
// in svg_traversal.cpp reads the rest.
#include "formats/svg_document_read.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "formats/gzip_text.h"
#include "formats/svg_presentation.h"
#include "formats/svg_traversal.h"
#include "formats/xml_document.h"

namespace sl::host {

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";

std::string_view nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool inSvgNamespace(const xmlNode* node) {
    return node->ns != nullptr && node->ns->href != nullptr &&
           std::string_view(reinterpret_cast<const char*>(node->ns->href)) == kSvgNamespace;
}

// Files written without xmlns="http://www.w3.org/2000/svg" are still meant as SVG: their
// elements without a namespace are put in SVG's.
void adoptIntoSvgNamespace(xmlNode* root) {
    xmlNs* svg = xmlNewNs(root, reinterpret_cast<const xmlChar*>(kSvgNamespace), nullptr);
    if (svg == nullptr) return;
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        if (node->type != XML_ELEMENT_NODE || node->ns != nullptr) continue;
        node->ns = svg;
        for (xmlNode* child = node->children; child != nullptr; child = child->next)
            pending.push_back(child);
    }
}

// What the survey does with an element in the drawn part of the tree.
enum class Kind { Drawn, Container, Silent, LeftOut };

Kind kindOf(std::string_view name) {
    static const std::set<std::string_view> drawn{"path", "rect",     "circle", "ellipse",
                                                  "line", "polyline", "polygon"};
    static const std::set<std::string_view> containers{"svg", "g", "a"};
    // Not drawn by themselves: definitions are drawn only where something refers to them
    // (which is warned about there), the others describe the file.
    // Style sheets and markers are read, or warned about, as the presentation is prepared.
    static const std::set<std::string_view> silent{"defs",  "title",  "desc", "metadata",
                                                   "style", "marker", "symbol"};
    if (drawn.count(name) > 0) return Kind::Drawn;
    if (containers.count(name) > 0) return Kind::Container;
    if (silent.count(name) > 0) return Kind::Silent;
    return Kind::LeftOut;
}

struct LeftOut {
    const xmlNode* first = nullptr;
    size_t count = 0;
};

// The elements the document leaves out, by name, in the drawn part of the tree (inside the
// root and its groups). Elements of other namespaces (editors' own data) are not SVG's and go
// unmentioned. The parser's depth limit bounds the recursion.
void survey(const xmlNode* parent, std::map<std::string, LeftOut>& leftOut,
            std::vector<std::string>& order) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || !inSvgNamespace(node)) continue;
        switch (kindOf(nameOf(node))) {
            case Kind::Container: survey(node, leftOut, order); break;
            case Kind::LeftOut: {
                LeftOut& entry = leftOut[std::string(nameOf(node))];
                if (entry.count++ == 0) {
                    entry.first = node;
                    order.emplace_back(nameOf(node));
                }
                break;
            }
            case Kind::Drawn:
            case Kind::Silent: break;
        }
    }
}

std::vector<std::string> leftOutWarnings(const xmlNode* root, const std::string& source) {
    std::map<std::string, LeftOut> leftOut;
    std::vector<std::string> order;
    survey(root, leftOut, order);
    std::vector<std::string> warnings;
    for (const std::string& name : order) {
        const LeftOut& entry = leftOut[name];
        warnings.push_back(svgLineOf(source, entry.first) + ": <" + name + "> is not supported; " +
                           std::to_string(entry.count) +
                           (entry.count == 1 ? " element" : " elements") + " left out");
    }
    return warnings;
}

// The SVG element of that id anywhere in the tree, none when there is none.
const xmlNode* elementWithId(const xmlNode* parent, const std::string& id) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("id"));
        const bool same = value != nullptr && id == reinterpret_cast<const char*>(value);
        xmlFree(value);
        if (same) return node;
        if (const xmlNode* found = elementWithId(node, id)) return found;
    }
    return nullptr;
}

}  // namespace

Result<SvgDocument> parseSvgDocument(std::string_view text, const std::string& source,
                                     const std::vector<std::string>& selectIds) {
    if (isGzip(text)) {  // .svgz
        auto inflated = gunzip(text, kMaxSvgBytes, source);
        SL_PROPAGATE(inflated);
        return parseSvgDocument(inflated.value(), source, selectIds);
    }
    if (text.size() > kMaxSvgBytes)
        return fail(source + ": larger than " + std::to_string(kMaxSvgBytes) + " bytes");
    auto parsed = parseXml(text, source);
    SL_PROPAGATE(parsed);
    const XmlDocument document = std::move(parsed).value();

    xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr || nameOf(root) != "svg")
        return fail(source + ": not an SVG file: the root element is not <svg>");
    if (root->ns == nullptr) adoptIntoSvgNamespace(root);
    if (!inSvgNamespace(root))
        return fail(svgLineOf(source, root) +
                    ": not an SVG file: the root <svg> is not in the SVG "
                    "namespace");

    SvgPresentation presentation = prepareSvgPresentation(root, source);
    const std::set<std::string> wanted(selectIds.begin(), selectIds.end());
    auto art = traverseSvg(root, wanted, source, presentation);
    SL_PROPAGATE(art);

    SvgDocument result;
    result.data.page = art.value().page;
    result.data.art = std::move(art.value().art);
    result.warnings = leftOutWarnings(root, source);
    for (std::string& warning : presentation.warnings) result.warnings.push_back(std::move(warning));
    for (std::string& warning : art.value().warnings) result.warnings.push_back(std::move(warning));
    // A selected object the document does not hold (text, an image, a clone, a hidden one)
    // stays out of the selection; an id that names nothing in the file is a mistake.
    for (const std::string& id : selectIds) {
        if (art.value().selectedIds.count(id) > 0) continue;
        const xmlNode* element = elementWithId(root, id);
        if (element == nullptr)
            return fail(source + ": no drawn path, shape or group has the id '" + id + "'");
        result.warnings.push_back(svgLineOf(source, element) + ": the selected <" +
                                  std::string(nameOf(element)) + "> '" + id +
                                  "' is not a drawn path, shape or group; it is left out of "
                                  "the selection");
    }
    return result;
}

Result<SvgDocument> readSvgDocumentFile(const std::string& path,
                                        const std::vector<std::string>& selectIds) {
    auto text = readWholeFile(path, kMaxSvgBytes);
    SL_PROPAGATE(text);
    return parseSvgDocument(text.value(), path, selectIds);
}

}  // namespace sl::host
