/*
 * Builds parameter records and converts them to and from bytes and 32-bit words by copying memory,
 * so every bit pattern survives unchanged. sameRecord rests on the word form: it compares two word
 * arrays and looks up each differing offset in the field list to name it. Since bits are compared,
 * 0.0 and -0.0 differ, while two identical NaN patterns match.
 */
#include "support/records.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace stormlace::test {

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

std::vector<uint8_t> bytesOf(const FilterParams& record) {
    std::vector<uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

FilterParams recordFrom(const std::vector<uint8_t>& bytes) {
    FilterParams record{};
    EXPECT_EQ(bytes.size(), sizeof record);
    // Copying the smaller of the two sizes keeps a long input from overrunning the record, and a
    // short one leaves the initialiser's zeros in the tail.
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

RecordWords wordsOf(const FilterParams& record) {
    RecordWords words;
    std::memcpy(words.data(), &record, sizeof record);
    return words;
}

FilterParams recordOf(const RecordWords& words) {
    FilterParams record;
    std::memcpy(&record, words.data(), sizeof record);
    return record;
}

namespace {

// The field list expands to one offset test per field; an offset where no listed field starts
// gives "?".
std::string_view fieldAt(size_t offset) {
#define SL_TEST_FIELD_AT(name, kind, item) \
    if (offset == offsetof(FilterParams, name)) return #name;
    STORMLACE_PARAM_FIELDS(SL_TEST_FIELD_AT)
#undef SL_TEST_FIELD_AT
    return "?";
}

float asReal(uint32_t word) {
    float real;
    std::memcpy(&real, &word, sizeof real);
    return real;
}

}  // namespace

::testing::AssertionResult sameRecord(const FilterParams& actual, const FilterParams& expected) {
    const RecordWords a = wordsOf(actual);
    const RecordWords e = wordsOf(expected);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool same = true;
    for (size_t i = 0; i < kRecordWords; ++i) {
        if (a[i] == e[i]) continue;
        // Only the first difference replaces the success result; assigning again later would drop
        // the lines already written.
        if (same) result = ::testing::AssertionFailure();
        same = false;
        result << "\n  word at offset " << i * 4 << " (" << fieldAt(i * 4) << ") is "
               << static_cast<int32_t>(a[i]) << " (as real " << asReal(a[i]) << "), expected "
               << static_cast<int32_t>(e[i]) << " (as real " << asReal(e[i]) << ")";
    }
    return result;
}

double RecordField::get(const FilterParams& record) const {
    // Only the member pointer the constructor set may be followed, since the other one is null.
    return isReal() ? static_cast<double>(record.*real_) : static_cast<double>(record.*whole_);
}

}  // namespace stormlace::test
