// The defaults routine writes every word that has a default and no other.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "record/record_defaults.h"
#include "shell_session.h"

namespace stormlace::test {
namespace {

// Fills a record with a marker pattern, runs setDefaultParams on it and compares the result word
// by word with defaultRecord. Words listed as having no default must still hold the marker, so
// both a missing and a surplus write are caught.
TEST(FilterParamsDefaults, FillsEveryDefaultAndLeavesTheWordsWithoutOne) {
    constexpr uint32_t kUntouched = 0xA5A5A5A5u;
    RecordWords words;
    words.fill(kUntouched);
    FilterParams record = recordOf(words);

    setDefaultParams(record);

    const RecordWords actualWords = wordsOf(record);
    const RecordWords expectedWords = wordsOf(defaultRecord());
    const size_t withoutDefault[] = {
        offsetof(FilterParams, reserved32),        offsetof(FilterParams, finalRun),
        offsetof(FilterParams, dialogBoundsLeft),  offsetof(FilterParams, dialogBoundsTop),
        offsetof(FilterParams, dialogBoundsRight), offsetof(FilterParams, dialogBoundsBottom),
    };
    for (size_t i = 0; i < std::size(actualWords); ++i) {
        bool hasDefault = true;
        // Words are four bytes wide, so word i lies at offset i * 4; one match in the list turns
        // hasDefault off for good.
        for (size_t offset : withoutDefault) hasDefault = hasDefault && offset != i * 4;
        EXPECT_EQ(actualWords[i], hasDefault ? expectedWords[i] : kUntouched)
            << "word " << i << " (offset " << i * 4 << ")";
    }
}

}  // namespace
}  // namespace stormlace::test
