// Changes and checks of the parameter record against the live dialog's ranges and lists.
#pragma once

#include <string>
#include <string_view>

#include "live_dialog.h"
#include "stormlace_params.h"

namespace sl::cli {

// One --set FIELD=VALUE: the field by its record name; a popup field takes an entry id or the
// entry's text; a value field a number inside the item's range; a check box 0/1/on/off/
// true/false. Fields no dialog item edits take any value of their type (dialogPage: a page
// number). Throws BadInput naming the field and what it accepts; the record is unchanged then.
void applyAssignment(FilterParams& record, std::string_view assignment, const LiveDialog& dialog);

// Every field a dialog item edits must hold what the item could show: a popup field an entry
// id of its list, a value field a number inside its range. Throws BadInput naming `source`,
// the field and what it accepts.
void checkRecord(const FilterParams& record, const LiveDialog& dialog, const std::string& source);

}  // namespace sl::cli
