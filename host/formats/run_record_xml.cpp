#include "formats/run_record_xml.h"

namespace sl::host {

const std::string* RunRecordElements::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes)
        if (key == name) return &value;
    return nullptr;
}

// The parser where libxml2 is built, the scanner elsewhere.
RunRecordFound findRunRecordXml(std::string_view xml, RecordXml kind, const std::string& source) {
#if defined(STORMLACE_WITHOUT_LIBXML2)
    return scanRunRecordXml(xml, kind, source);
#else
    return parseRunRecordXml(xml, kind, source);
#endif
}

}  // namespace sl::host
