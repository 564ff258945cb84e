// The run record found by libxml2 (formats/run_record_xml.h).
#include <libxml/tree.h>

#include <memory>

#include "formats/run_record_xml.h"
#include "formats/svg_text.h"
#include "formats/xml_document.h"

namespace sl::host {

namespace {

// Parses the XML into a libxml2 tree, walks it to the first run element, and copies out that
// element's unprefixed attributes and the text of the first input element among its later
// siblings. A fragment first gets a root element around it so that it parses as a document.
// XmlText owns the strings libxml2 allocates, and textOf copies them into std::string, with null
// read as empty.
struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

std::string textOf(const XmlText& text) {
    return text ? std::string(reinterpret_cast<const char*>(text.get())) : std::string();
}

bool isRunElement(const xmlNode* node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr &&
           std::string_view(reinterpret_cast<const char*>(node->ns->href)) == kRunNamespace &&
           std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// The first run element in document order. Iterative: a deep tree costs no stack.
const xmlNode* firstRunElement(const xmlNode* root) {
    const xmlNode* node = root;
    while (node != nullptr) {
        if (isRunElement(node, "run")) return node;
        // An entity reference node's children belong to the entity's declaration, so going into
        // them would lead out of the tree.
        if (node->children != nullptr && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr && node != root) node = node->parent;
        // The climb stops at the root, whose own siblings, such as trailing comments, are not
        // searched.
        if (node == nullptr || node == root) return nullptr;
        node = node->next;
    }
    return nullptr;
}

}  // namespace

RunRecordFound parseRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source) {
    // Declared outside the block because `xml` becomes a view of it and is still read by parseXml.
    std::string wrapped;
    if (kind == RecordXml::Fragment) {
        wrapped = std::string("<record xmlns:stormlace=\"") + kRunNamespace + "\">";
        wrapped.append(xml);
        wrapped += "</record>";
        xml = wrapped;
    }
    auto parsed = parseXml(xml, source, XmlLimits::Exported);
    SL_PROPAGATE(parsed);
    const XmlDocument document = std::move(parsed).value();
    const xmlNode* run = firstRunElement(xmlDocGetRootElement(document.get()));
    // A document without a run element is a success holding nothing, distinct from a parse
    // failure.
    if (run == nullptr) return std::optional<RunRecordElements>();

    RunRecordElements found;
    for (const xmlAttr* a = run->properties; a != nullptr; a = a->next) {
        if (a->ns != nullptr) continue;
        found.attributes.emplace_back(reinterpret_cast<const char*>(a->name),
                                      textOf(XmlText(xmlGetNoNsProp(run, a->name))));
    }
    for (const xmlNode* next = run->next; next != nullptr; next = next->next) {
        if (!isRunElement(next, "input")) continue;
        found.input = textOf(XmlText(xmlNodeGetContent(next)));
        break;
    }
    return std::optional<RunRecordElements>(std::move(found));
}

}  // namespace sl::host
