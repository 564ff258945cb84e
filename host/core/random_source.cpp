/*
 * Produces the numbers behind next(), either from a PCG32 generator or from a scripted list.
 * startRun() settles where a run begins, restart() rebuilds the generator state from that seed,
 * and next() then advances one of the two sources. A script takes precedence, and next() leaves
 * the generator untouched while one is set.
 */
#include "core/random_source.h"

namespace sl::host {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 0x5851F42D4C957F2DULL;  // fixed stream: one sequence per seed
}  // namespace

RandomSource::RandomSource() { seed(defaultSeed); }

void RandomSource::restart(uint32_t s) {
    // PCG32 initialisation (O'Neill): state 0, one step, add the seed, one step.
    inc_ = (kStream << 1u) | 1u;
    state_ = 0;
    nextUInt32();
    state_ += s;
    nextUInt32();
}

void RandomSource::seed(uint32_t s) {
    runSeed_ = s;
    nextSeed_ = s;
    restart(s);
}

void RandomSource::lockSeed(std::optional<uint32_t> locked) {
    locked_ = locked;
    if (locked) nextSeed_ = *locked;
}

void RandomSource::startRun() {
    // Rewinding before the start is recorded makes runScriptStart_ the position this run really
    // draws from.
    if (held_) scriptPos_ = heldScriptStart_;
    runScriptStart_ = scriptPos_;
    if (locked_) nextSeed_ = *locked_;
    runSeed_ = nextSeed_;
    restart(runSeed_);
    // A held run leaves nextSeed_ equal to its own seed, so the next startRun() repeats it.
    if (!held_) nextSeed_ = mixSeed(runSeed_);
}

void RandomSource::holdRunSeed(bool held) {
    held_ = held;
    heldScriptStart_ = scriptPos_;
}

uint32_t RandomSource::mixSeed(uint32_t s) {
    uint32_t z = s + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

void RandomSource::setScript(std::vector<float> values) {
    script_ = std::move(values);
    scriptPos_ = 0;
    runScriptStart_ = 0;
    heldScriptStart_ = 0;
}

void RandomSource::clearScript() {
    script_.clear();
    scriptPos_ = 0;
    runScriptStart_ = 0;
    heldScriptStart_ = 0;
}

std::vector<float> RandomSource::scriptFromRunStart() const {
    // The list is rotated, not cut: [a, b, c] with the run starting at index 1 gives [b, c, a]. An
    // empty script gives an empty list.
    std::vector<float> values(script_.begin() + static_cast<std::ptrdiff_t>(runScriptStart_),
                              script_.end());
    values.insert(values.end(), script_.begin(),
                  script_.begin() + static_cast<std::ptrdiff_t>(runScriptStart_));
    return values;
}

uint32_t RandomSource::nextUInt32() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns the left shift for rot 0 into 0 instead of 32, which
    // would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomSource::next() {
    ++draws_;
    if (!script_.empty()) {
        const float v = script_[scriptPos_];
        scriptPos_ = (scriptPos_ + 1) % script_.size();
        return v;
    }
    // 24 bits fill a float's mantissa exactly, so every value is exact and below 1.
    return static_cast<float>(nextUInt32() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace sl::host
