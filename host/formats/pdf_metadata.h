// The XMP packet of an exported PDF (the catalog's metadata stream): the creating tool and,
// when there is one, the run record, the same XML the SVG export keeps in its <metadata>,
// held as the text of one <stormlace:record> property so that the packet stays plain RDF.
// No dates: the same document and run give the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "formats/run_record.h"

namespace sl::host {

// `run` may be null: then the packet names the tool only.
std::string formatXmpPacket(const RunRecord* run);

// The run record from a packet written by formatXmpPacket; `source` names the file in
// messages. Fails when the packet holds no record or a damaged one.
Result<RunRecord> parseXmpRunRecord(std::string_view xmp, const std::string& source);

}  // namespace sl::host
