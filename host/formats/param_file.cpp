#include "formats/param_file.h"

#include <cmath>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "core/param_fields.h"

namespace sl::host {

namespace {

uint32_t loadWord(const FilterParams& params, size_t offset) {
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&params) + offset, sizeof word);
    return word;
}

void storeWord(FilterParams& params, size_t offset, uint32_t word) {
    std::memcpy(reinterpret_cast<unsigned char*>(&params) + offset, &word, sizeof word);
}

}  // namespace

std::string encodeParams(const FilterParams& params) {
    std::string bytes(FILTER_PARAMS_SIZE, '\0');
    for (size_t offset = 0; offset < FILTER_PARAMS_SIZE; offset += 4) {
        const uint32_t word = loadWord(params, offset);
        for (size_t i = 0; i < 4; ++i) {
            bytes[offset + i] = static_cast<char>((word >> (8 * i)) & 0xFFu);
        }
    }
    return bytes;
}

Result<FilterParams> decodeParams(std::string_view bytes, const std::string& source) {
    if (bytes.size() != FILTER_PARAMS_SIZE) {
        return fail(source + ": a parameter record is " + std::to_string(FILTER_PARAMS_SIZE) +
                    " bytes, this one has " + std::to_string(bytes.size()));
    }
    FilterParams params{};
    for (size_t offset = 0; offset < FILTER_PARAMS_SIZE; offset += 4) {
        uint32_t word = 0;
        for (size_t i = 0; i < 4; ++i) {
            word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
        }
        storeWord(params, offset, word);
    }
    for (const ParamField& field : paramFields()) {
        if (field.type != FieldType::Real) continue;
        const float value = getRealField(params, field);
        if (std::isnan(value)) {
            return fail(source + ": field " + std::string(field.name) + " holds NaN");
        }
        if (std::isinf(value)) {
            return fail(source + ": field " + std::string(field.name) + " holds infinity");
        }
    }
    return params;
}

Result<FilterParams> readParamFile(const std::string& path) {
    auto bytes = readWholeFile(path, kMaxRecordBytes);
    SL_PROPAGATE(bytes);
    return decodeParams(bytes.value(), path);
}

Status writeParamFile(const std::string& path, const FilterParams& params) {
    return writeFileAtomically(path, encodeParams(params));
}

}  // namespace sl::host
