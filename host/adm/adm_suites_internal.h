// What the "ADM ..." suite files share. Each suite resolves its references through the
// DialogManager's handle table first; a null, stale or foreign reference answers BAD_HANDLE (or
// the operation's neutral result) and touches nothing. No exception leaves a suite function:
// each runs its body in slGuard or slGuardValue (sl_guard.h), so allocation failure answers
// NO_MEMORY, anything else BAD_STATE (or the neutral result).
#pragma once

#include <cstdint>
#include <string>

#include "adm/dialog_manager.h"
#include "adm/text_copy.h"
#include "core/host_services.h"
#include "sl_guard.h"
#include "sl_sdk.h"

namespace sl::host::adm_detail {

inline DialogManager* manager() { return services().dialogs; }

inline int32_t textInto(const std::string& text, char* buffer, int32_t size) {
    if (buffer && size > 0) copyTruncated(text, buffer, size - 1);
    return static_cast<int32_t>(text.size());
}

// The suite tables, one per file, that admSuites() lists.
extern const SLADMBasicSuiteV2 kBasicSuite;
extern const SLADMDialogSuiteV3 kDialogSuite;
extern const SLADMItemSuiteV4 kItemSuite;
extern const SLADMIconSuiteV1 kIconSuite;
extern const SLADMNotifierSuiteV1 kNotifierSuite;
extern const SLADMListSuiteV1 kListSuite;
extern const SLADMEntrySuiteV2 kEntrySuite;
extern const SLADMTrackerSuiteV1 kTrackerSuite;

}  // namespace sl::host::adm_detail
