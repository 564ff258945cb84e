/*
 * Runs a plug-in's filter inside a host session, feeding it chosen parameters, random numbers and
 * dialog actions, and collects the artwork and counts that result. A session opens the module on
 * construction and keeps any failure as text, which the fixture checks before using it. The filter
 * can be run directly with go, or through runDialog, which sends Get Parameters and then Go;
 * runWithDialog stores a record and random script first and then relies on runDialog. These runs
 * share the host's random source, so its draw count is reset before a run and read after it.
 * PluginTest gives each test a new session and checks its ledger at the end.
 */
#include "support/plugin_session.h"

#include <cstdlib>

#include "adm/headless_front_end.h"
#include "core/random_source.h"

namespace stormlace::test {

SLRealPoint ArtInfo::centre() const {
    return {bounds.left + (bounds.right - bounds.left) / 2.0f,
            bounds.bottom + (bounds.top - bounds.bottom) / 2.0f};
}

namespace {

// The module under test: the build's own, unless STORMLACE_TEST_PLUGIN names another build of
// it (the Windows suite runs the tumble cases against a DLL built with x87 arithmetic so).
std::string moduleUnderTest() {
    // A variable that is set but empty counts as unset, so the build's own module is used.
    const char* other = std::getenv("STORMLACE_TEST_PLUGIN");
    return other != nullptr && *other != '\0' ? other : STORMLACE_PLUGIN_PATH;
}

}  // namespace

PluginSession::PluginSession() {
    // The filter is looked up only once the module has opened, so an open failure keeps its own
    // message.
    if (const sl::host::Status opened = session_.open(moduleUnderTest()); !opened)
        error_ = opened.error();
    else if (filter() == nullptr)
        error_ = "the plug-in registered no filter";
}

PluginSession::~PluginSession() = default;

void PluginSession::store(const FilterParams& record) {
    // ASSERT_EQ returns from this method only; the calling test runs on unless it checks for a
    // fatal failure.
    ASSERT_EQ(host().setParameters(filter(), bytesOf(record)), 0);
}

FilterParams PluginSession::stored() const {
    FilterParams p{};
    const auto bytes = host().parameters(filter());
    // The size must match exactly before the bytes are taken as a record; otherwise the caller
    // gets a value-initialized FilterParams and no error.
    if (bytes && bytes->size() == sizeof p) p = recordFrom(*bytes);
    return p;
}

void PluginSession::scriptRandoms(std::vector<float> values) {
    if (values.empty())
        host().random().clearScript();
    else
        host().random().setScript(std::move(values));
}

SLErr PluginSession::go(const FilterParams& record, std::vector<float> randoms) {
    // A refused record returns before the script is installed or the filter runs, which leaves
    // draws_ at the value of the previous run.
    if (const SLErr err = host().setParameters(filter(), bytesOf(record)); err != 0) return err;
    scriptRandoms(std::move(randoms));
    host().random().resetDrawCount();
    // The count is reset just before the run and read just after it, so draws_ covers this run
    // alone. Clearing the script keeps leftover values from reaching a later one.
    const SLErr result = host().runFilter(filter(), false).result();
    draws_ = host().random().drawCount();
    host().random().clearScript();
    return result;
}

PluginSession::DialogOutcome PluginSession::runDialog(std::vector<sl::host::ScriptAction> actions,
                                                      DialogObserver observer) {
    DialogOutcome out;
    sl::host::HeadlessFrontEnd& headless = host().dialogs().headless();
    host().dialogs().setFrontEnd(nullptr);
    headless.clearTranscript();
    headless.setScript(sl::host::DialogScript{std::move(actions)});
    host().random().resetDrawCount();
    const uint64_t redrawsBefore = document().redrawCount();
    // The lambda refers to locals and to the `observer` parameter, so it must be removed from the
    // front end before this method returns. Its counts are running totals since the start of the
    // dialog run.
    headless.setObserver(
        [&](const sl::host::Dialog& dialog, const sl::host::ScriptAction*, size_t index) {
            if (observer)
                observer(dialog, DialogProgress{index, host().random().drawCount(),
                                                document().redrawCount() - redrawsBefore});
        });

    // Get Parameters and Go are sent one by one so that the draws of Go can be told apart.
    out.getParameters = host().getParameters(filter());
    // Draws made up to here belong to Get Parameters. If it made 5 and the total after Go is 12,
    // drawsAtGo is 12 - 5 = 7.
    out.previewDraws = host().random().drawCount();
    // A nonzero result, such as from a cancelled or failed dialog, skips Go: wentOn is not set and
    // drawsAtGo comes out as 0.
    if (out.getParameters == 0) {
        out.go = host().go(filter());
        out.wentOn = true;
    }
    out.drawsAtGo = host().random().drawCount() - out.previewDraws;
    out.redraws = document().redrawCount() - redrawsBefore;

    headless.setObserver(nullptr);
    if (headless.scriptError()) out.scriptError = headless.scriptError()->what();
    return out;
}

PluginSession::DialogOutcome PluginSession::runWithDialog(
    const FilterParams& record, std::vector<sl::host::ScriptAction> actions,
    std::vector<float> randoms, std::function<void(size_t)> afterStep) {
    DialogOutcome out;
    // Holds the result of storing the record only if that fails; otherwise the whole outcome is
    // replaced by that of runDialog below.
    out.getParameters = host().setParameters(filter(), bytesOf(record));
    if (out.getParameters != 0) return out;
    // Installed before runDialog, so previews and Go draw from the same sequence, and cleared only
    // after both are done.
    scriptRandoms(std::move(randoms));
    out = runDialog(std::move(actions), [&](const sl::host::Dialog&, const DialogProgress& at) {
        if (afterStep) afterStep(at.step);
    });
    host().random().clearScript();
    return out;
}

SLArtHandle PluginSession::addPath(const std::vector<SLRealPoint>& anchors, bool selected) {
    sl::host::ArtNode node;
    node.type = SL_ART_PATH;
    node.closed = true;
    node.userAttr = selected ? SL_ATTR_SELECTED : 0;
    node.style = document().currentStyle();
    // All three points of a segment are the anchor itself, so the path has corners joined by
    // straight edges.
    for (SLRealPoint a : anchors) node.segments.push_back(SLPathSegment{a, a, a, 1});
    return document().addArt(node);
}

std::vector<ArtInfo> PluginSession::art() {
    std::vector<ArtInfo> out;
    for (SLArtHandle h : document().topLevel()) out.push_back(infoOf(document(), h));
    return out;
}

ArtInfo PluginSession::infoOf(sl::host::Document& document, SLArtHandle h) {
    ArtInfo info;
    info.handle = h;
    // For a handle the document does not know, `node` keeps its default value and only the handle
    // is filled in.
    if (const sl::host::ArtNode* node = document.find(h)) info.node = *node;
    (void)document.bounds(h, &info.bounds);
    return info;
}

void PluginSession::clearArt() {
    for (SLArtHandle h : document().topLevel()) (void)document().disposeArt(h);
}

void PluginTest::SetUp() {
    session_ = std::make_unique<PluginSession>();
    // ASSERT rather than EXPECT, because the page cannot be set on a session that failed to open.
    ASSERT_TRUE(session_->ready()) << session_->error();
    ASSERT_EQ(session_->document().setPage(kPageWidth, kPageHeight), 0);
}

void PluginTest::TearDown() {
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the session may be absent
    // or not ready here.
    if (!session_ || !session_->ready()) return;
    const std::vector<std::string> problems = session_->ledgerProblems();
    EXPECT_TRUE(problems.empty()) << "ledger: " << (problems.empty() ? "" : problems.front());
}

std::vector<ArtInfo> PluginTest::goAndCollect(const FilterParams& record,
                                              std::vector<float> randoms) {
    // EXPECT_EQ because ASSERT_EQ needs a void function; after a failed run the artwork is still
    // returned.
    EXPECT_EQ(session_->go(record, std::move(randoms)), 0);
    return session_->art();
}

::testing::AssertionResult pointNear(SLRealPoint actual, SLRealPoint expected, float tolerance) {
    const float dx = actual.h - expected.h;
    const float dy = actual.v - expected.v;
    // Each axis is tested alone and the limit is included: with tolerance 1, a point off by 1 both
    // ways passes although it is about 1.41 away. A NaN coordinate fails every comparison and so
    // counts as not near.
    if (dx <= tolerance && dx >= -tolerance && dy <= tolerance && dy >= -tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.h << ", " << actual.v << ") is not within " << tolerance << " of ("
           << expected.h << ", " << expected.v << ")";
}

}  // namespace stormlace::test
