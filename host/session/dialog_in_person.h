// The front end that lets a person work the filter's parameter dialog in a program that
// otherwise runs it from a script: the tool built for the browser page (host/web) sets its
// own once, as the program starts, and the tool's runs then open the dialog in the page
// instead of running the command line's dialog actions. Null (the default) everywhere else.
// The probes that read the dialog's ranges before a run still use the headless front end.
#pragma once

namespace sl::host {

class DialogFrontEnd;

void setDialogInPerson(DialogFrontEnd* frontEnd);  // not owned; lives as long as the program
DialogFrontEnd* dialogInPerson();

}  // namespace sl::host
