#include "formats/param_json.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/input_limits.h"
#include "formats/param_file.h"
#include "platform/text_number.h"

namespace sl::host {

namespace {

constexpr std::string_view kFormat = "stormlace-params";

void appendFieldValue(std::string& out, const ParamField& field, const FieldValue& value) {
    switch (field.type) {
        case FieldType::Flag: out += value.integer != 0 ? "true" : "false"; break;
        case FieldType::Integer: appendInt(out, value.integer); break;
        case FieldType::Real: appendReal(out, value.real); break;
    }
}

FieldValue valueIn(const FilterParams& record, const ParamField& field) {
    FieldValue value;
    if (field.type == FieldType::Real)
        value.real = getRealField(record, field);
    else
        value.integer = getIntField(record, field);
    return value;
}

Result<FieldValue> valueOf(const ParamField& field, const FloatJson& json,
                           const std::string& where) {
    FieldValue value;
    switch (field.type) {
        case FieldType::Flag:
            if (json.is_boolean()) {
                value.integer = json.get<bool>() ? 1 : 0;
                return value;
            }
            if (json.is_number_unsigned() && json.get<uint64_t>() <= 1) {
                value.integer = static_cast<int32_t>(json.get<int64_t>());
                return value;
            }
            return fail(where + " is a flag: give true or false");
        case FieldType::Integer: {
            if (!json.is_number_integer())
                return fail(where + " is an integer: give a whole number");
            if (json.is_number_unsigned() && json.get<uint64_t>() > INT32_MAX)
                return fail(where + " does not fit 32 bits");
            const int64_t number = json.get<int64_t>();
            if (number < INT32_MIN || number > INT32_MAX)
                return fail(where + " does not fit 32 bits");
            value.integer = static_cast<int32_t>(number);
            return value;
        }
        case FieldType::Real:
            if (!json.is_number()) return fail(where + " is a real: give a number");
            value.real = json.get<float>();
            if (!std::isfinite(value.real)) return fail(where + " must be a finite 32-bit number");
            return value;
    }
    return fail(where + ": unknown field type");
}

}  // namespace

bool isSetting(const ParamField& field) {
    return field.item != kNoItem || field.name == "dialogPage";
}

void ParamValues::applyTo(FilterParams& record) const {
    for (const auto& [field, value] : values) {
        if (field->type == FieldType::Real)
            setRealField(record, *field, value.real);
        else
            setIntField(record, *field, value.integer);
    }
}

ParamValues ParamValues::wholeRecord(const FilterParams& record) {
    ParamValues all;
    for (const ParamField& field : paramFields())
        all.values.emplace_back(&field, valueIn(record, field));
    return all;
}

ParamValues ParamValues::settingsOf(const FilterParams& record) {
    ParamValues settings;
    for (const ParamField& field : paramFields())
        if (isSetting(field)) settings.values.emplace_back(&field, valueIn(record, field));
    return settings;
}

void appendValuesJson(std::string& out, const ParamValues& values, int indent) {
    const std::string blanks(static_cast<size_t>(indent), ' ');
    out += "{";
    const char* separator = "\n";
    for (const auto& [field, value] : values.values) {
        out += separator;
        out += blanks;
        out += '"';
        out += field->name;
        out += "\": ";
        appendFieldValue(out, *field, value);
        separator = ",\n";
    }
    out += '\n';
    out.append(static_cast<size_t>(indent > 2 ? indent - 2 : 0), ' ');
    out += '}';
}

std::string formatParamsJson(const FilterParams& record) {
    std::string out = "{\n  \"format\": \"";
    out += kFormat;
    out += "\",\n  \"version\": ";
    appendInt(out, kParamsJsonVersion);
    out += ",\n  \"fields\": ";
    appendValuesJson(out, ParamValues::settingsOf(record), 4);
    out += "\n}\n";
    return out;
}

Result<ParamValues> settingsFromJson(const FloatJson& fields, const std::string& source) {
    if (!fields.is_object()) return fail(source + ": \"fields\" must be an object of named fields");
    ParamValues read;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const ParamField* field = findParamField(it.key());
        if (field == nullptr)
            return fail(source + ": " + unknownFieldMessage(it.key()));
        if (!isSetting(*field))
            return fail(source + ": " + it.key() +
                        " is the plug-in's own bookkeeping, not a setting");
        auto value = valueOf(*field, it.value(), source + ": " + it.key());
        SL_PROPAGATE(value);
        read.values.emplace_back(field, value.value());
    }
    return read;
}

Status checkFormatAndVersion(const FloatJson& document, std::string_view format, int newest,
                             const std::string& source) {
    const std::string wanted(format);
    if (!document.is_object())
        return fail(source + ": expected a JSON object with \"format\": \"" + wanted + "\"");
    const auto formatIt = document.find("format");
    if (formatIt == document.end() || !formatIt->is_string() ||
        formatIt->get<std::string>() != wanted)
        return fail(source + ": not a " + wanted + " file (its \"format\" must be \"" + wanted +
                    "\")");
    const auto versionIt = document.find("version");
    if (versionIt == document.end() || !versionIt->is_number_integer())
        return fail(source + ": \"version\" must be a whole number");
    const int64_t version = versionIt->get<int64_t>();
    if (version > newest)
        return fail(source + ": version " + std::to_string(version) +
                    " was written by a newer stormlace; this one reads up to version " +
                    std::to_string(newest));
    if (version < 1) return fail(source + ": version " + std::to_string(version) + " is not valid");
    return {};
}

Result<ParamValues> parseParamsJson(std::string_view text, const std::string& source) {
    auto json = parseFloatJson(text, source);
    SL_PROPAGATE(json);
    const FloatJson& document = json.value();
    SL_PROPAGATE(checkFormatAndVersion(document, kFormat, kParamsJsonVersion, source));
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "format" && it.key() != "version" && it.key() != "fields")
            return fail(source + ": unexpected \"" + it.key() +
                        "\" (a parameter file holds \"format\", \"version\" and \"fields\")");
    const auto fields = document.find("fields");
    if (fields == document.end()) return fail(source + ": missing \"fields\"");
    return settingsFromJson(*fields, source);
}

namespace {

bool namesJsonFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".json";
}

}  // namespace

Result<ParamValues> readParamValues(const std::string& path) {
    if (namesJsonFile(path)) {
        auto text = readWholeFile(path, kMaxParamsJsonBytes);
        SL_PROPAGATE(text);
        return parseParamsJson(text.value(), path);
    }
    auto record = readParamFile(path);
    SL_PROPAGATE(record);
    return ParamValues::wholeRecord(record.value());
}

Status writeParamsFile(const std::string& path, const FilterParams& record) {
    return writeFileAtomically(path, paramsFileBytes(path, record));
}

std::string paramsFileBytes(const std::string& path, const FilterParams& record) {
    return namesJsonFile(path) ? formatParamsJson(record) : encodeParams(record);
}

}  // namespace sl::host
