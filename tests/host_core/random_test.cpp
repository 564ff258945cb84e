// The random source: seeded runs, run seeds, scripted numbers, and the Random suite.
#include <cmath>
#include <set>

#include "core_fixture.h"

namespace sl::host::test {
namespace {

std::vector<float> draw(RandomSource& r, int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(r.next());
    return v;
}

TEST(RandomSourceTest, SameSeedSameNumbersOtherSeedOthers) {
    RandomSource a, b, c;
    a.seed(42);
    b.seed(42);
    c.seed(43);
    const auto va = draw(a, 1000), vb = draw(b, 1000), vc = draw(c, 1000);
    EXPECT_EQ(va, vb);
    int same = 0;
    for (size_t i = 0; i < va.size(); ++i) same += va[i] == vc[i];
    // Two seeds may agree in a place by chance, so a few equal numbers are allowed.
    EXPECT_LT(same, 5);
    // Reseeding restarts the sequence.
    a.seed(42);
    EXPECT_EQ(draw(a, 1000), va);
}

TEST(RandomSourceTest, FloatsAreMultiplesOfTwoToTheMinus24InTheUnitInterval) {
    RandomSource r;
    r.seed(7);
    double sum = 0;
    std::set<float> distinct;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // 16777216 is 2^24. The product is exact in double, so a number off that grid would leave
        // a fraction.
        const double scaled = static_cast<double>(v) * 16777216.0;
        ASSERT_EQ(scaled, std::floor(scaled));
        sum += static_cast<double>(v);
        distinct.insert(v);
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    // With 2^24 equally likely values, about 100000^2 / 2 / 2^24, or 298, repeats are expected, so
    // the limit of 99000 leaves ample room.
    EXPECT_GT(distinct.size(), 99000u);
    EXPECT_EQ(r.drawCount(), 100000u);
    r.resetDrawCount();
    EXPECT_EQ(r.drawCount(), 0u);
}

TEST(RandomSourceTest, RunsDrawFromTheirOwnSeeds) {
    RandomSource fresh;
    fresh.seed(1234);
    const auto firstRun = draw(fresh, 50);
    fresh.seed(RandomSource::mixSeed(1234));
    const auto secondRun = draw(fresh, 50);
    ASSERT_NE(firstRun, secondRun);

    RandomSource r;
    r.seed(1234);
    r.next();  // draws before the first run do not shift it
    // The first run takes the seed as given, and each later one takes the mix of the run seed
    // before it. Starting a run reseeds the generator, so the number of draws in between does not
    // matter.
    r.startRun();
    EXPECT_EQ(r.runSeed(), 1234u);
    EXPECT_EQ(draw(r, 50), firstRun);
    r.startRun();
    EXPECT_EQ(r.runSeed(), RandomSource::mixSeed(1234));
    EXPECT_EQ(draw(r, 50), secondRun);
    // This looks one run ahead without starting it: the current run has the seed mixed once, so
    // the next has it mixed twice.
    EXPECT_EQ(r.nextRunSeed(), RandomSource::mixSeed(RandomSource::mixSeed(1234)));
    // Reproducing the remaining art needs only its run seed.
    RandomSource again;
    again.seed(r.runSeed());
    again.startRun();
    EXPECT_EQ(draw(again, 50), secondRun);
}

TEST(RandomSourceTest, ALockedSeedStartsEveryRunUntilItIsUnlocked) {
    RandomSource fresh;
    fresh.seed(99);
    const auto fromLocked = draw(fresh, 40);

    RandomSource r;
    r.seed(5);
    r.lockSeed(99u);
    EXPECT_EQ(r.lockedSeed(), std::optional<uint32_t>(99u));
    for (int run = 0; run < 3; ++run) {
        r.startRun();
        EXPECT_EQ(r.runSeed(), 99u);
        EXPECT_EQ(draw(r, 40), fromLocked) << "run " << run;
    }
    r.seed(7);  // a seed given while locked does not move the lock
    r.startRun();
    EXPECT_EQ(r.runSeed(), 99u);
    // After the unlock the next run seed follows from the locked 99; neither the 5 nor the 7 given
    // to seed comes back.
    r.lockSeed(std::nullopt);
    r.startRun();
    EXPECT_EQ(r.runSeed(), RandomSource::mixSeed(99));  // runs follow each other again
}

TEST(RandomSourceTest, ScriptWrapsAndIgnoresRuns) {
    RandomSource r;
    r.setScript({0.1f, 0.5f, 0.9f});
    EXPECT_TRUE(r.scripted());
    const std::vector<float> want = {0.1f, 0.5f, 0.9f, 0.1f, 0.5f};
    EXPECT_EQ(draw(r, 5), want);
    // Five draws from three numbers leave the script at place 5 % 3 = 2, so 0.9 comes next and
    // then 0.1. Scripted draws are counted as well: 5 + 2 = 7.
    r.startRun();  // the script goes on where it was
    EXPECT_EQ(r.next(), 0.9f);
    EXPECT_EQ(r.next(), 0.1f);
    EXPECT_EQ(r.drawCount(), 7u);
    r.setScript({0.25f});
    EXPECT_EQ(draw(r, 3), (std::vector<float>{0.25f, 0.25f, 0.25f}));
    r.clearScript();
    EXPECT_FALSE(r.scripted());
    r.seed(5);
    RandomSource plain;
    plain.seed(5);
    EXPECT_EQ(draw(r, 10), draw(plain, 10));
}

// Held, every run starts from the same seed, or the same place of a script, until let go.
TEST(RandomSourceTest, AHeldRunSeedStartsEveryRunAlike) {
    RandomSource r;
    r.seed(7);
    r.holdRunSeed(true);
    r.startRun();
    const std::vector<float> first = draw(r, 5);
    r.startRun();
    EXPECT_EQ(r.runSeed(), 7u);
    EXPECT_EQ(draw(r, 5), first);
    r.holdRunSeed(false);
    r.startRun();
    EXPECT_EQ(r.runSeed(), 7u);  // the held seed is the next one once more
    r.startRun();
    EXPECT_EQ(r.runSeed(), RandomSource::mixSeed(7));

    r.setScript({0.5f, 0.25f, 0.125f});
    EXPECT_EQ(r.next(), 0.5f);
    r.holdRunSeed(true);  // held where the script stands: at 0.25
    r.startRun();
    EXPECT_EQ(draw(r, 2), (std::vector<float>{0.25f, 0.125f}));
    // The second held run goes back to 0.25 although the first one had moved past 0.125; its third
    // draw wraps round to 0.5.
    r.startRun();
    EXPECT_EQ(draw(r, 3), (std::vector<float>{0.25f, 0.125f, 0.5f}));
    // The script comes back turned to begin where the run did, at 0.25, with the number before
    // that place, 0.5, at the end.
    EXPECT_EQ(r.scriptFromRunStart(), (std::vector<float>{0.25f, 0.125f, 0.5f}));
}

using RandomSuite = CoreHost;

TEST_F(RandomSuite, FloatRndDrawsFromTheHostSourceAndUndoStartsARun) {
    auto* rnd = suite<SLRandomSuiteV3>(SL_RANDOM_SUITE, SL_RANDOM_SUITE_VERSION);
    ASSERT_NE(rnd, nullptr);
    ASSERT_EQ(rnd->SetSeed(99), 0);
    RandomSource ref;
    ref.seed(99);
    // A separate source with the same seed gives the numbers to expect, so equality shows that
    // SetSeed and FloatRnd work on the same generator.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(rnd->FloatRnd(), ref.next());
    EXPECT_EQ(random.drawCount(), 20u);
    doc.beginOperation();
    // UndoChanges is what starts a run here. The first call still gives run seed 99 despite the 20
    // draws already made, and the second moves on to its mix.
    ASSERT_EQ(undo->UndoChanges(), 0);
    EXPECT_EQ(random.runSeed(), 99u);
    ASSERT_EQ(undo->UndoChanges(), 0);
    EXPECT_EQ(random.runSeed(), RandomSource::mixSeed(99));
    doc.endOperation();
    random.setScript({0.75f, 0.125f});
    EXPECT_EQ(rnd->FloatRnd(), 0.75f);
    EXPECT_EQ(rnd->FloatRnd(), 0.125f);
    EXPECT_EQ(rnd->FloatRnd(), 0.75f);
}

}  // namespace
}  // namespace sl::host::test
