// What each setting of the record means to a user, in a line, and the unit its number is in:
// what `stormlace fields` (and any front end's help) says beside a field's range.
#pragma once

#include <string_view>

namespace sl::host {

struct FieldNote {
    std::string_view unit;     // "points", "percent", "degrees", "count", ...; empty: none
    std::string_view meaning;  // one line
};

// The note of the setting `name` (core/param_fields.h's names), or null for a field that is
// no setting (the plug-in's own bookkeeping).
const FieldNote* fieldNote(std::string_view name);

}  // namespace sl::host
