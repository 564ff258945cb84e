#include "filter/filter_invocation.h"

#include "dialog/dialog_init.h"
#include "generator/generate_art.h"
#include "generator/selection.h"
#include "record/record_defaults.h"
#include "shell/host_suites.h"
#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

constexpr int32_t kAccepted = SL_ITEM_OK;

// The record behind a parameter handle, or null when the handle does not hold a whole record.
// The host validates the handle, so a stale or foreign one is refused before it is read.
FilterParams* recordOf(SLMemHandle handle) {
    size_t size = 0;
    if (handle == nullptr || gMemory->GetHandleSize(handle, &size) != 0) return nullptr;
    if (size < sizeof(FilterParams) || *handle == nullptr) return nullptr;
    return static_cast<FilterParams*>(*handle);
}

// The message's record, made with the defaults when the filter has none yet.
SLErr ensureRecord(SLFilterMessage& message, FilterParams*& record) {
    record = nullptr;
    if (message.parameters == nullptr) {
        SLMemHandle handle = nullptr;
        SL_TRY(gMemory->NewHandle(sizeof(FilterParams), &handle));
        if (handle == nullptr) return SL_ERR_NO_MEMORY;
        if (*handle == nullptr) {
            gMemory->DisposeHandle(handle);
            return SL_ERR_NO_MEMORY;
        }
        message.parameters = handle;
        record = static_cast<FilterParams*>(*handle);
        setDefaultParams(*record);
        return 0;
    }
    record = recordOf(message.parameters);
    return record != nullptr ? 0 : SL_ERR_BAD_HANDLE;
}

}  // namespace

SLErr getParameters(SLFilterMessage& message) {
    if (gGlobals == nullptr || message.filter != gGlobals->filterHandle) return 0;

    FilterParams* record = nullptr;
    SL_TRY(ensureRecord(message, record));
    const FilterParams snapshot = *record;

    const int32_t result = gAdmDialog->Modal(message.d.self, kParameterDialogName, kParameterDialog,
                                             SL_DIALOG_MODAL, dialogInitProc, record);
    if (result == kAccepted) return 0;

    releaseSelection();
    SL_TRY(gUndo->UndoChanges());
    // The handle is the host's; read its block afresh in case the host moved it meanwhile.
    record = recordOf(message.parameters);
    if (record == nullptr) return SL_ERR_BAD_HANDLE;
    *record = snapshot;
    record->previewArtPresent = 0;
    return SL_ERR_CANCELLED;
}

SLErr goFilter(SLFilterMessage& message) {
    FilterParams* record = nullptr;
    if (ensureRecord(message, record) != 0) {
        releaseSelection();
        return 0;
    }
    record->finalRun = 1;
    // A failed run has released the selection already.
    if (generateArt(*record) == 0) releaseSelection();
    return 0;
}

}  // namespace stormlace
