// The parameter record as tests build, convert and compare it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stormlace_params.h"

namespace stormlace::test {

inline constexpr size_t kRecordWords = sizeof(FilterParams) / 4;
using RecordWords = std::array<uint32_t, kRecordWords>;

// The record a first Get Parameters creates: every default, the words without one as 0.
// Written out here on its own so that it can be held against what the plug-in creates.
FilterParams defaultRecord();

// The record's bytes as the host keeps them in the parameter handle, and back. A wrong size
// fails the test (the record then holds what fitted, the rest 0).
std::vector<uint8_t> bytesOf(const FilterParams& record);
FilterParams recordFrom(const std::vector<uint8_t>& bytes);

// The record as its 57 words in order (word i at byte offset 4 * i), and back.
RecordWords wordsOf(const FilterParams& record);
FilterParams recordOf(const RecordWords& words);

// Word-for-word comparison; a failure names every differing word with its offset, its field
// and its value read both as an integer and as a real.
::testing::AssertionResult sameRecord(const FilterParams& actual, const FilterParams& expected);

// One field of the record, real or integer (flags included), read as a number. Made from the
// member itself (implicitly, so that a table of cases can name `&FilterParams::stepX`).
class RecordField {
public:
    RecordField(SLReal FilterParams::*real) : real_(real) {}
    RecordField(int32_t FilterParams::*whole) : whole_(whole) {}

    bool isReal() const { return real_ != nullptr; }
    double get(const FilterParams& record) const;

private:
    SLReal FilterParams::*real_ = nullptr;
    int32_t FilterParams::*whole_ = nullptr;
};

}  // namespace stormlace::test
