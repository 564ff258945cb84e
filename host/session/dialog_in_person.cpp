/*
 * Keeps one process-wide pointer to a front end, null until it is set.
 */
#include "session/dialog_in_person.h"

namespace sl::host {

namespace {
DialogFrontEnd* inPerson = nullptr;
}

void setDialogInPerson(DialogFrontEnd* frontEnd) { inPerson = frontEnd; }
DialogFrontEnd* dialogInPerson() { return inPerson; }

}  // namespace sl::host
