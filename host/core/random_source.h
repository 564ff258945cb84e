// The host's source of random numbers in [0, 1): a seeded generator (the same numbers on every
// platform and compiler) or a scripted list of numbers.
//
// Generation runs: every run of the plug-in's generator starts by undoing the operation's
// changes, and the Undo suite calls startRun() there. A run draws from its own run seed, so
// the art that remains in the document can be reproduced from runSeed() alone:
//   seed(N); <run>            draws that run from N exactly;
//   seed(N); <run>; <run>     draws the second run from mix(N), and so on.
// With a locked seed L every run starts from L (the studio's "Lock seed": a changed value then
// changes the picture by that value alone, not by new random numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sl::host {

class RandomSource {
public:
    RandomSource();  // seeded with defaultSeed

    static constexpr uint32_t defaultSeed = 0x5EED1ACEu;

    // Next run seed := s; the generator restarts from s now.
    void seed(uint32_t s);
    // Current run seed := next run seed; generator := fresh state from it; next run seed :=
    // mixSeed(current run seed). A script is not restarted.
    void startRun();
    // While held, startRun() starts every run from the next run seed as it is now, and a
    // script from where it stands now, instead of moving on: the runs of an operation then
    // differ only by what changed between them, not by their random numbers (a picture drawn
    // again with one value changed). seed() and setScript() while held move the held start.
    void holdRunSeed(bool held);
    bool runSeedHeld() const { return held_; }
    uint32_t runSeed() const { return runSeed_; }  // the seed of the current run
    // Every run from now on starts from `locked`; none: runs follow each other again (from
    // the locked seed's successor).
    void lockSeed(std::optional<uint32_t> locked);
    std::optional<uint32_t> lockedSeed() const { return locked_; }
    uint32_t nextRunSeed() const { return nextSeed_; }
    static uint32_t mixSeed(uint32_t s);  // splitmix32-style step

    // Scripted mode: next() returns these values in order, starting again at the first when
    // it runs out. An empty list returns to the generator.
    void setScript(std::vector<float> values);
    void clearScript();
    bool scripted() const { return !script_.empty(); }
    // The script turned so that it starts where the current run's first draw came from: set
    // as the script of a new source, it makes the same run draw the same numbers again.
    std::vector<float> scriptFromRunStart() const;

    float next();           // in [0, 1): top 24 bits of the generator times 2^-24
    uint32_t nextUInt32();  // raw generator output (not counted as a draw, not scripted)
    uint64_t drawCount() const { return draws_; }
    void resetDrawCount() { draws_ = 0; }

private:
    void restart(uint32_t s);

    uint64_t state_ = 0;  // PCG32 state
    uint64_t inc_ = 0;    // PCG32 stream (odd)
    uint32_t runSeed_ = defaultSeed;
    uint32_t nextSeed_ = defaultSeed;
    std::optional<uint32_t> locked_;
    std::vector<float> script_;
    size_t scriptPos_ = 0;
    size_t runScriptStart_ = 0;  // scriptPos_ when the current run started
    uint64_t draws_ = 0;
    bool held_ = false;
    size_t heldScriptStart_ = 0;  // where a held run's script starts
};

}  // namespace sl::host
