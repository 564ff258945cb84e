/*
 * Carries a dialog's place from one run to the next in the filter record: an accepted dialog's
 * bounds are stored, and a later dialog is moved to them.
 */
#include "dialog/dialog_bounds.h"

#include "dialog/record_access.h"
#include "shell/host_suites.h"
#include "sl_guard.h"

namespace stormlace {

void restoreDialogBounds(SLDialogRef dialog, const FilterParams& record) {
    if (record.dialogBoundsValid == 0) return;
    const SLRect bounds{record.dialogBoundsLeft, record.dialogBoundsTop, record.dialogBoundsRight,
                        record.dialogBoundsBottom};
    (void)gAdmDialog->SetBoundsRect(dialog, &bounds);
}

namespace {

void saveAcceptedBounds(SLDialogRef dialog) {
    FilterParams* record = dialogRecord(dialog);
    // Cancelling keeps the bounds stored earlier.
    if (record == nullptr || gAdmDialog->GetModalResult(dialog) != SL_ITEM_OK) return;
    SLRect bounds{};
    if (gAdmDialog->GetBoundsRect(dialog, &bounds) != 0) return;
    record->dialogBoundsLeft = bounds.left;
    record->dialogBoundsTop = bounds.top;
    record->dialogBoundsRight = bounds.right;
    record->dialogBoundsBottom = bounds.bottom;
    // Set only after a successful read, since restoreDialogBounds trusts the four values once this
    // is nonzero.
    record->dialogBoundsValid = 1;
}

}  // namespace

void SLAPI saveDialogBoundsProc(SLDialogRef dialog) {
    (void)slGuard([&] { saveAcceptedBounds(dialog); });
}

}  // namespace stormlace
