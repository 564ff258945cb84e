#include "plot/plot_writers.h"

namespace sl::host {

std::string runRecordLine(const RunRecord& run) {
    std::string xml;
    appendRunRecordXml(xml, run);
    // The record's first element carries every attribute; the elements after it carry text.
    const size_t tagEnd = xml.find('>');
    std::string line;
    line.reserve(xml.size() + xml.size() / 8);
    for (size_t i = 0; i < xml.size(); ++i) {
        const char c = xml[i];
        if (c == '"') {
            line += i < tagEnd ? "'" : "&quot;";
        } else if (c == '\n') {
            line += "&#10;";
        } else if (c == '\r') {
            line += "&#13;";
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace sl::host
