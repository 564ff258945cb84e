// Changes and checks of the parameter record against the live dialog's ranges and lists: the
// tool's --set and --params, and every other front end that edits a record by field name.
#pragma once

#include <string>
#include <string_view>

#include "adm/dialog_script.h"
#include "session/live_dialog.h"
#include "session/session_error.h"
#include "stormlace_params.h"

namespace sl::host {

// One FIELD=VALUE: the field by its record name; a popup field takes an entry id or the
// entry's text; a value field a number inside the item's range; a check box 0/1/on/off/
// true/false; dialogPage a page of the dialog; dialogBounds=LEFT,TOP,RIGHT,BOTTOM a place
// for the dialog (a rectangle the right way round in screen coordinates). The words the
// filter keeps for itself (finalRun, previewArtPresent, dialogBoundsValid) and reserved32
// are no settings and are refused. Fails naming the field and what it accepts ("--set
// FIELD..." in messages); the record is unchanged then.
SessionResult<> applyAssignment(FilterParams& record, std::string_view assignment,
                                const LiveDialog& dialog);

// The same FIELD=VALUE, checked the same way, as what a user does in the running dialog to
// give the field that value: type it into the value field, click the check box to that state,
// choose the popup's entry, or (dialogPage) press the page's button. Fails also for a field
// no dialog item edits, which cannot be typed while the dialog runs.
SessionResult<ScriptAction> assignmentAction(std::string_view assignment, const LiveDialog& dialog);

// Every field with a range holds what applyAssignment would take: a popup field an entry id
// of its list, a value field a number inside its range, dialogPage a page, and dialogBounds a
// place when dialogBoundsValid says the dialog uses it. Fails naming `source`, the field and
// what it accepts.
SessionResult<> checkRecord(const FilterParams& record, const LiveDialog& dialog,
                            const std::string& source);

}  // namespace sl::host
