/*
 * Builds the record of a finished run, writes it as XML and reads it back. The parse functions
 * differ only in how they find the elements, in a whole SVG or in a bare fragment;
 * recordFromElements then does all decoding and checking for both. Writer and reader must change
 * together: an attribute the writer leaves out has to mean the same as the field's default in
 * RunRecord. The first part that fails to decode fails the whole record, with the source named in
 * the message.
 */
#include "formats/run_record.h"

#include <optional>

#include "core/random_source.h"
#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "formats/json_document.h"
#include "formats/param_file.h"
#include "formats/param_json.h"
#include "formats/random_values.h"
#include "formats/run_record_xml.h"
#include "formats/svg_text.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

// A seed attribute: empty when the tag has none, an error when it is no 32-bit number.
Result<std::optional<uint32_t>> seedAttribute(const RunRecordElements& tag, std::string_view name,
                                              const std::string& source) {
    const std::string* text = tag.attribute(name);
    if (!text) return std::optional<uint32_t>();
    const auto seed = parseReal(*text);
    // The range is tested first because converting a double outside it to uint32_t is undefined.
    // The round trip then catches fractions: 3.5 converts to 3, which differs, so it is refused,
    // while 4294967295 passes.
    if (!seed || *seed < 0.0 || *seed > 4294967295.0 ||
        *seed != static_cast<double>(static_cast<uint32_t>(*seed)))
        return fail(source + ": the run record's " + std::string(name) + " '" + *text +
                    "' is not a 32-bit number");
    return std::optional<uint32_t>(static_cast<uint32_t>(*seed));
}

}  // namespace

Result<RunRecord> recordRun(DocumentData input, std::span<const uint8_t> storedParams,
                            RunDialog dialog, const RandomSource& random) {
    auto params = decodeParams(
        std::string_view(reinterpret_cast<const char*>(storedParams.data()), storedParams.size()),
        "the stored record");
    SL_PROPAGATE(params);
    RunRecord run;
    run.params = params.value();
    run.dialog = dialog;
    run.input = std::move(input);
    // Only the run seed comes from the random source. userSeed stays empty here, and unless the
    // caller fills it in, the XML has no "seed" attribute.
    run.runSeed = random.runSeed();
    // The art that remains came from the last run: its numbers from where that run began.
    if (random.scripted()) run.randomValues = random.scriptFromRunStart();
    return run;
}

void appendRunRecordXml(std::string& out, const RunRecord& run) {
    out += "<stormlace:run version=\"2\"";
    if (run.userSeed) {
        out += " seed=\"";
        appendInt(out, *run.userSeed);
        out += '"';
    }
    out += " run-seed=\"";
    appendInt(out, run.runSeed);
    out += "\" params=\"";
    appendHex(out, encodeParams(run.params));
    out += '"';
    if (run.dialog != RunDialog::None)
        out += run.dialog == RunDialog::Accepted ? " dialog=\"accepted\"" : " dialog=\"cancelled\"";
    // Left out when there are no numbers, since parseRandomValues refuses a text without any and
    // the record could not be read back.
    if (!run.randomValues.empty()) {
        out += " random=\"";
        for (size_t i = 0; i < run.randomValues.size(); ++i) {
            if (i > 0) out += ' ';
            appendReal(out, run.randomValues[i]);
        }
        out += '"';
    }
    out += "/>\n<stormlace:settings>";
    // For people to read: recordFromElements takes the parameters from the "params" attribute
    // alone, so editing these settings in an exported file changes nothing. The hexadecimal form
    // also keeps the bookkeeping fields that settingsOf leaves out.
    std::string settings;
    appendValuesJson(settings, ParamValues::settingsOf(run.params), 2);
    appendXmlText(out, settings);
    out += "</stormlace:settings>\n<stormlace:input>";
    appendXmlText(out, formatDocumentJson(run.input));
    out += "</stormlace:input>";
}

Result<RunRecord> recordFromElements(const RunRecordElements& tag, const std::string& source) {
    RunRecord run;
    // Version 2 keeps the user's seed ("seed", when known) apart from the run seed
    // ("run-seed"); older files hold the run seed alone, as "seed".
    const auto seed = seedAttribute(tag, "seed", source);
    SL_PROPAGATE(seed);
    const auto runSeed = seedAttribute(tag, "run-seed", source);
    SL_PROPAGATE(runSeed);
    // The presence of "run-seed" decides the layout; the version attribute is not consulted. With
    // seed 3 and run-seed 77 the run seed is 77 and the user's seed 3; with seed 77 alone the run
    // seed is 77 and the user's seed stays unknown.
    if (runSeed.value()) {
        run.runSeed = *runSeed.value();
        run.userSeed = seed.value();
    } else if (seed.value()) {
        run.runSeed = *seed.value();
    } else {
        return fail(source + ": the run record has no seed");
    }

    const std::string* paramsHex = tag.attribute("params");
    if (!paramsHex) return fail(source + ": the run record has no parameter record");
    const auto paramBytes = decodeHex(*paramsHex);
    if (!paramBytes) return fail(source + ": the run record's parameter record is not hexadecimal");
    auto params = decodeParams(*paramBytes, source + " (run record)");
    SL_PROPAGATE(params);
    run.params = params.value();

    // A missing attribute keeps RunDialog::None, the one case the writer leaves out.
    if (const std::string* dialog = tag.attribute("dialog")) {
        if (*dialog == "accepted") {
            run.dialog = RunDialog::Accepted;
        } else if (*dialog == "cancelled") {
            run.dialog = RunDialog::Cancelled;
        } else {
            return fail(source + ": the run record's dialog '" + *dialog +
                        "' is neither accepted nor cancelled");
        }
    }

    if (const std::string* random = tag.attribute("random")) {
        auto values = parseRandomValues(*random, source + " (run record random values)");
        SL_PROPAGATE(values);
        run.randomValues = std::move(values).value();
    }

    if (!tag.input) return fail(source + ": the run record has no input document");
    auto input = parseDocumentJson(*tag.input, source + " (run record input document)");
    SL_PROPAGATE(input);
    run.input = std::move(input).value();
    return run;
}

Result<RunRecord> parseSvgRunRecord(std::string_view svg, const std::string& source) {
    auto found = findRunRecordXml(svg, RecordXml::Document, source);
    SL_PROPAGATE(found);
    // XML that cannot be read has already failed above; an empty result means it was read but
    // holds no run element.
    if (!found.value())
        return fail(source +
                    ": no Stormlace run record in this SVG (only files exported by stormlace "
                    "have one)");
    return recordFromElements(*found.value(), source);
}

Result<RunRecord> parseRunRecordFragment(std::string_view xml, const std::string& source) {
    auto found = findRunRecordXml(xml, RecordXml::Fragment, source);
    SL_PROPAGATE(found);
    // The caller already found a place that should hold a record, so a missing run element counts
    // as damage here, not as a file without a record.
    if (!found.value()) return fail(source + ": damaged run record: it holds no run element");
    return recordFromElements(*found.value(), source);
}

Result<RunRecord> readSvgRunRecord(const std::string& path) {
    auto text = readWholeFile(path, kMaxRunRecordSvgBytes);
    SL_PROPAGATE(text);
    return parseSvgRunRecord(text.value(), path);
}

}  // namespace sl::host
