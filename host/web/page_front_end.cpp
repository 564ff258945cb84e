// The browser page's program is the tool (cli/) built for a Web Worker with the files of this
// folder beside it. This file gives that program its dialog in person: from the start, every
// run's parameter dialog opens in the page (web_dialog_front_end.h) over the worker's mailbox
// (page_channel_wasm.cpp), in place of the command line's dialog actions.
#include "page_channel.h"
#include "session/dialog_in_person.h"
#include "web_dialog_front_end.h"

namespace sl::web {

PageChannel& browserChannel();  // page_channel_wasm.cpp

namespace {

// Installed before main runs, so every command the worker calls finds it.
struct Installer {
    Installer() {
        static WebDialogFrontEnd frontEnd(browserChannel());
        host::setDialogInPerson(&frontEnd);
    }
};
[[maybe_unused]] const Installer installed;

}  // namespace

}  // namespace sl::web
