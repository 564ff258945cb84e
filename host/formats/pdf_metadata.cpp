/*
 * Puts a run record into a PDF's XMP packet and gets it back by plain text search for the record's
 * tags, without parsing the packet as XML. The record's XML goes in escaped, as the text of one
 * property, so the reader undoes that layer and hands the result to parseRunRecordFragment. Writer
 * and reader share the two tag strings; changing them would leave PDFs already exported
 * unreadable.
 */
#include "formats/pdf_metadata.h"

#include "formats/svg_text.h"

namespace sl::host {

namespace {

constexpr std::string_view kRecordOpen = "<stormlace:record>";
constexpr std::string_view kRecordClose = "</stormlace:record>";

}  // namespace

std::string formatXmpPacket(const RunRecord* run) {
    std::string out =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\""
        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:stormlace=\"";
    out += kRunNamespace;
    out +=
        "\">\n<xmp:CreatorTool>Stormlace</xmp:CreatorTool>\n<pdf:Producer>Stormlace</"
        "pdf:Producer>\n";
    if (run != nullptr) {
        std::string record;
        appendRunRecordXml(record, *run);
        out += kRecordOpen;
        // The settings and input texts inside were already escaped by appendRunRecordXml, so they
        // carry two layers here.
        appendXmlText(out, record);
        out += kRecordClose;
        out += '\n';
    }
    out += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>";
    return out;
}

Result<RunRecord> parseXmpRunRecord(std::string_view xmp, const std::string& source) {
    const size_t open = xmp.find(kRecordOpen);
    if (open == std::string_view::npos) {
        return fail(
            source +
            ": no Stormlace run record in this PDF (only files exported by stormlace have one)");
    }
    const size_t start = open + kRecordOpen.size();
    const size_t end = xmp.find(kRecordClose, start);
    if (end == std::string_view::npos) return fail(source + ": damaged run record");
    // Undoes the outer layer only; the inner texts keep their entities until the fragment is read.
    const auto record = unescapeXmlText(xmp.substr(start, end - start));
    if (!record) return fail(source + ": the run record has a bad XML entity");
    return parseRunRecordFragment(*record, source);
}

}  // namespace sl::host
