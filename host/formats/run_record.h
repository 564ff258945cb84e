// What an exported SVG records about the run that drew it, so that the art can be drawn again
// exactly: the parameter record, the seed the user gave (or the tool chose) and the run seed
// that drew the art that remains, the document as it was before the run and, when the random
// source was scripted, its numbers.
//
// The two seeds differ once the dialog has drawn more than one preview: every generation run
// starts from the next run seed (core/random_source.h), so `--seed 3 --shuffle` draws its art
// from a run seed mixed from 3. The user's seed repeats the command; the run seed alone redraws
// the art. Files written before the user's seed was kept hold only the run seed, in "seed".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document_data.h"
#include "formats/run_record_xml.h"
#include "stormlace_params.h"

namespace sl::host {
class RandomSource;
}

namespace sl::host {

// How the run's parameter dialog ended. It matters for drawing the run again: only a run
// through the dialog captures the selection (the " Selected" shapes copy it), and a cancelled
// dialog leaves no art of its own.
enum class RunDialog { None, Accepted, Cancelled };

struct RunRecord {
    FilterParams params{};
    uint32_t runSeed = 0;                // the seed of the generation run whose art remains
    std::optional<uint32_t> userSeed;    // the command's seed; unknown in older files
    RunDialog dialog = RunDialog::None;  // None: the Go message alone (--no-dialog)
    DocumentData input;                  // the document before the run
    std::vector<float> randomValues;     // the scripted numbers; empty for a seeded run
};

// The record of the run that just ended, for an export to carry: `input` as captureDocument
// gave it before the run, the filter's parameter record as the host stores it after the run
// (`storedParams`), how the dialog ended, and the seed of the random source's run that drew
// the art that remains (with the scripted numbers from that run's start when scripted).
// Fails when the stored bytes are no parameter record.
Result<RunRecord> recordRun(DocumentData input, std::span<const uint8_t> storedParams,
                            RunDialog dialog, const RandomSource& random);

// Appends the record as XML: an empty <stormlace:run version [seed] run-seed params [dialog]
// [random]> element, a <stormlace:settings> element holding the parameter record in its
// readable form (formats/param_json.h) and a <stormlace:input> element holding the input
// document's JSON, each on a line of its own. The SVG writer puts it in the file's
// <metadata>, the PDF writer into its XMP packet.
void appendRunRecordXml(std::string& out, const RunRecord& run);

// Reads the record back from the text of an SVG written with one, wherever its elements are and
// whatever prefix their namespace has (formats/run_record_xml.h); `source` names the file in
// messages. Fails when the SVG holds no record or a damaged one.
Result<RunRecord> parseSvgRunRecord(std::string_view svg, const std::string& source);
// The same from appendRunRecordXml's text alone, as the PNG and PDF exports keep it.
Result<RunRecord> parseRunRecordFragment(std::string_view xml, const std::string& source);
// The record from the elements either reader of formats/run_record_xml.h found.
Result<RunRecord> recordFromElements(const RunRecordElements& elements, const std::string& source);
Result<RunRecord> readSvgRunRecord(const std::string& path);

}  // namespace sl::host
