/*
 * Prepares one run of the plug-in from a plan, performs it, and describes the result. The
 * constructor sets up the document, reads the live dialog and builds the parameter record and the
 * dialog script from them. appendActions may then extend the script, and draw hands everything to
 * the host, runs the filter and collects a RunOutcome. draw ends by shutting the session down, so
 * a PreparedRun serves one successful draw. Bad options surface as BadInput, and failures of the
 * host or plug-in as HostFailure.
 */
#include "prepared_run.h"

#include <algorithm>

#include <iostream>

#include "cli_error.h"
#include "core/random_source.h"
#include "core/colour_model.h"
#include "formats/param_file.h"
#include "session/dialog_in_person.h"
#include "session/dialog_probe.h"
#include "session/record_edits.h"

namespace sl::cli {

namespace {

std::vector<uint8_t> recordBytes(const FilterParams& record) {
    const std::string bytes = host::encodeParams(record);
    return {bytes.begin(), bytes.end()};
}

// The record of the run that just ended, for the export to carry.
host::RunRecord recordOfRun(Session& session, host::DocumentData input,
                                host::RunDialog dialog) {
    // The record is read back from the host because the run may have changed it. Its size must be
    // exactly that of FilterParams before the bytes are taken as one.
    const auto bytes = session.host().parameters(session.filter());
    if (!bytes || bytes->size() != sizeof(FilterParams))
        throw HostFailure("the filter has no parameter record after the run");
    auto run = host::recordRun(std::move(input), *bytes, dialog, session.host().random());
    if (!run) throw HostFailure(run.error());
    return std::move(run).value();
}

// Order counts and the values are compared exactly, so the same swatches in another order are
// different. All four values are compared whatever the colour kind.
bool sameSwatches(const std::vector<host::Swatch>& a, const std::vector<host::Swatch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SLColour& x = a[i].colour;
        const SLColour& y = b[i].colour;
        if (a[i].name != b[i].name || x.kind != y.kind || x.reference != y.reference)
            return false;
        for (int c = 0; c < 4; ++c)
            if (x.values[c] != y.values[c]) return false;
    }
    return true;
}

// The result brings its own leading blank and is empty for an item without a field, so a caller
// can append it unconditionally.
std::string fieldNamed(int32_t item) {
    for (const host::ParamField& field : host::paramFields())
        if (field.item == item) return " (" + std::string(field.name) + ")";
    return {};
}

}  // namespace

// The record is built in layers, each overriding the one before: the dialog's defaults, the
// parameter file, then the single assignments. Both of the later layers are checked against the
// dialog, so it has to be read first.
PreparedRun::PreparedRun(const RunPlan& plan) : plan_(plan), session_(plan.pluginPath) {
    // The document comes before the dialog because the dialog's swatch ranges depend on the
    // document's swatches.
    plan.setup.applyTo(session_.document());
    // The dialog's ranges and lists, and the plug-in's default record, from the live dialog.
    dialog_ = session_.readDialog();
    if (keepPresetSwatches()) dialog_ = session_.readDialog();  // its swatch ranges changed
    record_ = dialog_.defaults();
    if (plan.params) {
        // The check comes after the file is applied, so it judges the complete record, including
        // defaults the file left alone.
        plan.params->applyTo(record_);
        orThrow(host::checkRecord(record_, dialog_, plan.paramsSource));
    }
    // The run starts on a fresh document, which holds no preview art whatever a stored flag
    // says; left on, it would make Go keep nothing and draw nothing.
    record_.previewArtPresent = 0;
    // Assignments are applied in the order given, so the later of two for one field wins, and the
    // first one refused ends the construction.
    for (const std::string& assignment : plan.sets)
        orThrow(host::applyAssignment(record_, assignment, dialog_));
    actions_ = plan.actions;
    if (plan.showDialog) script_ = buildDialogScript(actions_, dialog_, plan.userPresets);
}

// Returns true only when it has changed the document's swatches, which tells the constructor to
// read the dialog again.
bool PreparedRun::keepPresetSwatches() {
    const UserPreset* chosen = nullptr;
    std::string named;
    // The last preset decides. A built-in one clears an earlier user preset, since it brings no
    // swatches, and it also wins over a user preset of the same name.
    for (const ActionRequest& request : plan_.actions) {
        if (request.kind != ActionRequest::Kind::Preset) continue;
        chosen = builtInPreset(dialog_, request.value) != nullptr
                     ? nullptr
                     : plan_.userPresets.find(request.value);
        named = request.value;
    }
    if (chosen == nullptr || chosen->swatches.empty()) return false;
    host::Document& document = session_.document();
    // The preset's swatches unless the command gave the document swatches of its own.
    if (!plan_.setup.palette && !plan_.setup.input) {
        document.setSwatches(chosen->swatches);
        return true;
    }
    // A palette or an input document keeps its own swatches. The warning is limited to presets
    // that use swatches and were saved with different ones, where the colours could come out
    // differently.
    if (chosen->usesSwatches() && !sameSwatches(document.swatches(), chosen->swatches))
        std::cerr << "stormlace: warning: --preset '" << named
                  << "': its swatch colour modes now use this document's swatches, not those "
                     "it was saved with\n";
    return false;
}

// Extends the actions after construction and must be called before draw, which hands the script to
// the dialog.
void PreparedRun::appendActions(const std::vector<ActionRequest>& more) {
    if (!plan_.showDialog)
        throw BadInput("--no-dialog runs no dialog, so no preset can be chosen in it");
    actions_.insert(actions_.end(), more.begin(), more.end());
    // Rebuilt from the full list rather than extended, so that the script and the labels used by
    // refusalMessage stay in step.
    script_ = buildDialogScript(actions_, dialog_, plan_.userPresets);
}

// `seed` drives the random source, while `userSeed` is just noted in the record, empty when the
// user gave none.
RunOutcome PreparedRun::draw(uint32_t seed, std::optional<uint32_t> userSeed) {
    host::Host& host = session_.host();
    // Captured before the filter runs, because the run changes the document and the record must
    // carry its input.
    host::DocumentData input = host::captureDocument(session_.document());
    const size_t objectsBefore = session_.document().artCount();
    // The handles present before the run let the caller tell the input's art from what the run
    // adds.
    std::unordered_set<SLArtHandle> inputArt;
    session_.document().forEachArt(
        [&](SLArtHandle art, const host::ArtNode&, int) { inputArt.insert(art); });
    if (const SLErr err = host.setParameters(session_.filter(), recordBytes(record_)); err != 0)
        throw HostFailure("the host refused the parameter record: " + codeText(err));
    // The random source must be fully set before runFilter. Scripted values are installed only if
    // the plan has some.
    host.random().seed(seed);
    if (!plan_.randomValues.empty()) host.random().setScript(plan_.randomValues);
    host.random().holdRunSeed(plan_.holdRunSeed);
    if (plan_.showDialog) session_.headless().setScript(script_.script);
    if (plan_.withhold) {
        // The version is checked first, so that a mistyped one is refused instead of leaving the
        // run unaffected. If versions 1 and 2 are published, asking for 3 ends in "(its versions:
        // 1, 2)".
        const auto& [name, version] = *plan_.withhold;
        const std::vector<int32_t> versions = host.suiteVersions(name);
        if (std::find(versions.begin(), versions.end(), version) == versions.end()) {
            std::string published;
            for (const int32_t v : versions)
                published += (published.empty() ? "" : ", ") + std::to_string(v);
            throw BadInput("--withhold-suite: the host publishes no suite \"" + name +
                           "\" of version " + std::to_string(version) +
                           (versions.empty() ? std::string(" (nor of any version)")
                                             : " (its versions: " + published + ")"));
        }
        host.withholdSuite(name, version);
    }

    // A person works the dialog where the program has one to ask (the browser page's tool).
    host::DialogFrontEnd* person = plan_.showDialog ? host::dialogInPerson() : nullptr;
    // The person's front end is installed for the run alone. With null the host keeps the front
    // end it has, which the script was given to.
    if (person != nullptr) host.setFrontEnd(person);
    const host::FilterRunResult result = host.runFilter(session_.filter(), plan_.showDialog);
    if (person != nullptr) host.setFrontEnd(nullptr);
    // Printed before the checks below, so the plug-in's messages reach the user even when the run
    // ends in an error.
    session_.printShown(std::cerr);
    // Looked at before the status, because a refused step can be traced to the option that asked
    // for it, which a bare error code cannot.
    if (const auto& refused = session_.headless().scriptError())
        throw BadInput(refusalMessage(*refused));
    const SLErr status = result.result();
    RunOutcome outcome;
    // Cancelling is an outcome, not a failure: the record is still made and the document is
    // reported as unchanged.
    outcome.cancelled = status == SL_ERR_CANCELLED;
    if (status != 0 && !outcome.cancelled) {
        std::string message = "the plug-in failed with " + codeText(status);
        // 'S!Fd' is the host's answer to a suite it does not give: say which one.
        if (status == SL_ERR_SUITE_NOT_FOUND && !host.lastRefusedSuite().empty())
            message += ": " + host.lastRefusedSuite();
        if (!session_.lastShownText().empty()) message += ": " + session_.lastShownText();
        throw HostFailure(message);
    }

    // Must come before the shutdown below, as it reads the parameters and the random source from
    // the live host.
    outcome.record = recordOfRun(session_, std::move(input),
                                 !plan_.showDialog   ? host::RunDialog::None
                                 : outcome.cancelled ? host::RunDialog::Cancelled
                                                     : host::RunDialog::Accepted);
    if (outcome.cancelled) {
        // No run's art remains: the command's own seed and numbers make the same file again.
        outcome.record.runSeed = seed;
        outcome.record.randomValues = plan_.randomValues;
    }
    outcome.record.userSeed = userSeed;
    const size_t objectsAfter = session_.document().artCount();
    // The counts are unsigned: going from 5 objects to 3 would wrap to a huge number without the
    // test, and gives 0 with it.
    outcome.objects = objectsAfter > objectsBefore ? objectsAfter - objectsBefore : 0;
    outcome.inputArt = std::move(inputArt);
    // The ledger is asked for closing problems after the shutdown, so that what the session gives
    // back on closing is already accounted for.
    session_.shutdown();

    for (const std::string& problem : host.ledger().closingProblems())
        std::cerr << "stormlace: ledger: " << problem << '\n';
    if (plan_.ledger) std::cerr << host.ledger().report();
    return outcome;
}

std::string PreparedRun::refusalMessage(const host::ScriptError& refused) {
    // The cast turns a negative index into a very large one, so it fails the bounds test like one
    // past the end, and the message speaks of "the dialog".
    const auto index = static_cast<size_t>(refused.index());
    std::string message = index < script_.labels.size() ? script_.labels[index] : "the dialog";
    message += ": ";
    const int32_t item = refused.disabledItem();
    // Item 0 means the refusal was not about a disabled item, and its own message is enough.
    if (item == 0) return message + refused.message();
    message += "item " + std::to_string(item) + fieldNamed(item) + " is disabled";
    // Which rule disabled it is the plug-in's; the dialog, tried once more, tells.
    const auto rule = host::enablingRuleOf(session_.host(), session_.filter(), item);
    // The rule is an extra: if it cannot be found, the message stands without it.
    if (rule && !rule.value().empty()) message += ", " + rule.value();
    return message;
}

// A cancelled run is summed up without counts or colours, because it drew nothing.
std::string summaryLine(const std::string& output, const RunOutcome& outcome,
                        const SLPathStyle& style) {
    const host::RunRecord& run = outcome.record;
    std::string seeds;
    if (run.userSeed) {
        seeds = "seed " + std::to_string(*run.userSeed);
        // User seed 7 with run seed 912 reads "seed 7, run seed 912", and equal seeds read "seed
        // 7". After a cancel draw has put the command's seed in runSeed, so a second number would
        // say nothing about a run.
        if (!outcome.cancelled && run.runSeed != *run.userSeed)
            seeds += ", run seed " + std::to_string(run.runSeed);
    } else {
        seeds = "run seed " + std::to_string(run.runSeed);
    }
    if (outcome.cancelled) return output + ": dialog cancelled, the document unchanged, " + seeds;
    // The record holds the requested number of line sets even when nothing was drawn, so the count
    // is forced to 0 to agree with the objects.
    const int32_t lineSets = outcome.objects == 0 ? 0 : run.params.lineSets;
    return output + ": " + std::to_string(lineSets) + " line sets, " +
           std::to_string(outcome.objects) + " objects, colours " +
           host::describeColourModel(style) + ", " + seeds;
}

}  // namespace sl::cli
