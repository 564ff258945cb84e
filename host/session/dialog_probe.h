// Questions about the parameter dialog that only trying it answers: under which rule an item
// is enabled, which field a drag-adjust button sets. Front ends name these in messages and
// listings without keeping tables of the plug-in's rules of their own.
//
// Each question opens the filter's dialog once in the session, switches "Preview" off first
// (so no item change draws anything), tries items in the live dialog and cancels it, so the
// document and the stored record are as they were. Only the headless front end is driven.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "session/host.h"
#include "session/session_error.h"

namespace sl::host {

class DialogManager;
class Dialog;

// Opens `filter`'s dialog once, runs `probe` on the live dialog as it opens and cancels it,
// so the document and the stored record are as they were. Fails (as a host failure) when Get
// Parameters fails or the plug-in opens no dialog. The frame of LiveDialog::read and of the
// questions below.
SessionResult<> withDialogOpen(Host& host, SLFilterHandle filter,
                               const std::function<void(DialogManager&, Dialog&)>& probe);

// "enabled only when linkStep is off" or "enabled only when lineColorMode is 6 ' To swatch'
// or 11 ' Alternate swatch'": the one check box or popup whose value decides whether `item`
// is enabled, starting from the dialog as it opens. Empty when no single item decides it.
SessionResult<std::string> enablingRuleOf(Host& host, SLFilterHandle filter, int32_t item);

// For each drag-adjust button (a picture button with a track procedure), the value item that
// a drag with the button held changes; 0 when a drag changes none.
SessionResult<std::vector<std::pair<int32_t, int32_t>>> dragTargets(Host& host,
                                                                    SLFilterHandle filter);

}  // namespace sl::host
