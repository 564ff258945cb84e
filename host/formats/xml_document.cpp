#include "formats/xml_document.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>

namespace sl::host {

namespace {

// No XML_PARSE_NOENT (entities stay references: nothing external is loaded for them),
// XML_PARSE_DTDLOAD or XML_PARSE_HUGE (the parser's limits on depth and expansion stay on);
// no network; errors come back through the parser context, not printed.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;

struct ParserContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// The parser goes on after the first error and reports the confusion that follows (a missing
// end tag ends in "premature end of data" at the last line): the first error is the one to
// show. The parser hands its context to the handler, whose _private points here.
struct FirstError {
    bool seen = false;
    bool stopped = false;  // by refuseEntity
    int line = 0;
    std::string message;
};

void keepFirstError(void* data, xmlErrorPtr error) {
    const auto* context = static_cast<const xmlParserCtxt*>(data);
    auto* first = context != nullptr ? static_cast<FirstError*>(context->_private) : nullptr;
    if (first == nullptr || first->seen || error == nullptr || error->level < XML_ERR_ERROR) return;
    first->seen = true;
    first->line = error->line;
    first->message = error->message != nullptr ? error->message : "";
    while (!first->message.empty() &&
           (first->message.back() == '\n' || first->message.back() == ' '))
        first->message.pop_back();
}

// The declaration of an entity ends the parse: with the huge limits, no text may expand.
void refuseEntity(void* data, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* context = static_cast<xmlParserCtxt*>(data);
    auto* first = static_cast<FirstError*>(context->_private);
    first->seen = first->stopped = true;
    first->line = xmlSAX2GetLineNumber(context);
    first->message = "its document type declares entities, which are not read here";
    xmlStopParser(context);
}

std::string parseError(const FirstError& error, const std::string& source) {
    if (!error.seen) return source + ": not well-formed XML";
    return source + (error.line > 0 ? ":" + std::to_string(error.line) : std::string()) +
           ": not well-formed XML: " + error.message;
}

}  // namespace

void XmlDocumentFree::operator()(_xmlDoc* document) const { xmlFreeDoc(document); }

Result<XmlDocument> parseXml(std::string_view text, const std::string& source, XmlLimits limits) {
    // The callers' own caps are far below this; the parser takes an int.
    if (text.size() > static_cast<size_t>(INT_MAX))
        return fail(source + ": larger than " + std::to_string(INT_MAX) + " bytes");
    const std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
    if (!context || context->sax == nullptr)
        return fail(source + ": out of memory for the XML parser");
    FirstError firstError;
    context->_private = &firstError;
    context->sax->serror = keepFirstError;
    int options = kParseOptions;
    if (limits == XmlLimits::Exported) {
        options |= XML_PARSE_HUGE;
        context->sax->entityDecl = refuseEntity;
    }
    XmlDocument document(xmlCtxtReadMemory(context.get(), text.data(),
                                           static_cast<int>(text.size()), nullptr, nullptr,
                                           options));
    if (!document || firstError.stopped) return fail(parseError(firstError, source));
    return document;
}

}  // namespace sl::host
