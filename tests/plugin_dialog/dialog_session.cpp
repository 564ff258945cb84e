#include "dialog_session.h"

#include <algorithm>
#include <cstring>

#include "core/random_source.h"

namespace stormlace::dialogtest {

using namespace sl::host;

FilterParams defaultRecord() {
    FilterParams p{};
    p.startAtRandom = 1;
    p.preview = 1;
    p.viewZoom = 100.0f;
    p.strokeMin = 2.0f;
    p.strokeMax = 12.0f;
    p.widthMin = 2.0f;
    p.widthMax = 12.0f;
    p.stepX = 70.0f;
    p.stepY = 70.0f;
    p.distanceFactorX = 100.0f;
    p.distanceFactorY = 100.0f;
    p.shapeScale = 100.0f;
    p.shapeSizeMin = 10.0f;
    p.shapeSizeMax = 40.0f;
    p.radiusFactor = 100.0f;
    p.lineSwatchIndex = 2;
    p.lineSets = 30;
    p.dialogPage = 1;
    p.shapeStrokeSwatchIndex = 2;
    p.shapeFillSwatchIndex = 2;
    return p;
}

DialogSession::DialogSession() : host_(std::make_unique<Host>()) {
    std::string why;
    if (!host_->loadPlugin(STORMLACE_PLUGIN_PATH, why)) {
        error_ = "cannot load " STORMLACE_PLUGIN_PATH ": " + why;
        return;
    }
    if (const SLErr err = host_->startup(); err != 0) {
        error_ = "Startup answered " + std::to_string(err);
        return;
    }
    started_ = true;
    if (filter() == nullptr) {
        error_ = "the plug-in registered no filter";
        return;
    }
    if (document().setPage(600.0f, 800.0f) != 0) error_ = "the page size was refused";
}

DialogSession::~DialogSession() {
    if (started_) (void)host_->shutdown();
}

void DialogSession::store(const FilterParams& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    ASSERT_EQ(host_->setParameters(filter(), bytes), 0);
}

FilterParams DialogSession::stored() const {
    FilterParams p{};
    const auto bytes = host_->parameters(filter());
    if (bytes && bytes->size() == sizeof p) std::memcpy(&p, bytes->data(), sizeof p);
    return p;
}

void DialogSession::scriptRandoms(std::vector<float> values) {
    if (values.empty())
        host_->random().clearScript();
    else
        host_->random().setScript(std::move(values));
}

DialogRun DialogSession::run(std::vector<ScriptAction> actions) {
    DialogRun out;
    HeadlessFrontEnd& headless = host_->dialogs().headless();
    host_->dialogs().setFrontEnd(nullptr);
    headless.clearTranscript();
    headless.setScript(DialogScript{std::move(actions)});

    host_->random().resetDrawCount();
    const uint64_t redrawsBefore = document().redrawCount();
    headless.setObserver([&](const Dialog& dialog, const ScriptAction*, size_t) {
        Step step;
        step.dialog = const_cast<Dialog&>(dialog).snapshot();
        if (const auto* record = static_cast<const FilterParams*>(dialog.userData()))
            step.record = *record;
        step.art = document().topLevel();
        step.draws = host_->random().drawCount();
        step.redraws = document().redrawCount() - redrawsBefore;
        out.steps.push_back(std::move(step));
    });

    // Get Parameters and Go are sent one by one so that the draws of Go can be told apart.
    const SLErr getParameters = host_->getParameters(filter());
    const uint64_t drawsAfterDialog = host_->random().drawCount();
    out.result.getParameters = getParameters;
    if (getParameters == 0) {
        out.result.go = host_->go(filter());
        out.result.wentOn = true;
    }
    out.drawsAtGo = host_->random().drawCount() - drawsAfterDialog;
    headless.setObserver(nullptr);

    for (const ShownEvent& event : headless.transcript()) {
        if (event.kind != ShownEvent::Kind::Dialog) continue;
        out.closed = event.closed;
        out.modalResult = event.result;
    }
    if (headless.scriptError()) out.scriptError = headless.scriptError()->what();
    out.after = stored();
    out.artAfter = document().topLevel();
    return out;
}

void DialogTest::SetUp() {
    session_ = std::make_unique<DialogSession>();
    ASSERT_TRUE(session_->ready()) << session_->error();
}

void DialogTest::TearDown() {
    if (!session_ || !session_->ready()) return;
    const std::vector<std::string> problems = session_->ledgerProblems();
    EXPECT_TRUE(problems.empty()) << "ledger: " << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(session_->host().dialogs().liveHandles(), 0u);
}

const ItemSnapshot& itemOf(const DialogSnapshot& dialog, int32_t id) {
    static const ItemSnapshot missing{};
    const ItemSnapshot* item = dialog.item(id);
    if (item == nullptr) {
        ADD_FAILURE() << "the dialog has no item " << id;
        return missing;
    }
    return *item;
}

bool sameArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b) {
    return a == b;
}

bool disjointArt(const std::vector<SLArtHandle>& a, const std::vector<SLArtHandle>& b) {
    return std::none_of(a.begin(), a.end(), [&](SLArtHandle h) {
        return std::find(b.begin(), b.end(), h) != b.end();
    });
}

::testing::AssertionResult sameRecord(const FilterParams& actual, const FilterParams& expected) {
    uint32_t a[57];
    uint32_t e[57];
    std::memcpy(a, &actual, sizeof a);
    std::memcpy(e, &expected, sizeof e);
    for (int i = 0; i < 57; ++i) {
        if (a[i] != e[i]) {
            float af;
            float ef;
            std::memcpy(&af, &a[i], 4);
            std::memcpy(&ef, &e[i], 4);
            return ::testing::AssertionFailure()
                   << "word at offset " << i * 4 << " is " << static_cast<int32_t>(a[i])
                   << " (as real " << af << "), expected " << static_cast<int32_t>(e[i])
                   << " (as real " << ef << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace stormlace::dialogtest
