/*
 * Reads and writes single 4-byte words of a parameter record by byte offset. All four accessors
 * pass the offset through one check, then copy with memcpy, which avoids aliasing trouble between
 * integer and real words.
 */
#include "record/record_words.h"

#include <cstddef>
#include <cstring>

namespace stormlace {

namespace {

// The sign test is essential: -4 is divisible by 4, and as size_t plus 4 it wraps to 0, which
// would pass the size test.
bool wordFits(int32_t offset) {
    return offset >= 0 && offset % 4 == 0 &&
           static_cast<size_t>(offset) + 4 <= sizeof(FilterParams);
}

}  // namespace

int32_t recordInt(const FilterParams& record, int32_t offset) {
    int32_t value = 0;
    if (wordFits(offset)) std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, 4);
    return value;
}

SLReal recordReal(const FilterParams& record, int32_t offset) {
    SLReal value = 0.0f;
    if (wordFits(offset)) std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, 4);
    return value;
}

void setRecordInt(FilterParams& record, int32_t offset, int32_t value) {
    if (wordFits(offset)) std::memcpy(reinterpret_cast<char*>(&record) + offset, &value, 4);
}

void setRecordReal(FilterParams& record, int32_t offset, SLReal value) {
    if (wordFits(offset)) std::memcpy(reinterpret_cast<char*>(&record) + offset, &value, 4);
}

}  // namespace stormlace
