// The "ADM ..." suites the basic suite hands out, each with its version.
#include "adm/adm_suites_internal.h"
#include "core/suite_entry.h"

namespace sl::host {

namespace {

using namespace adm_detail;

// Each row must pair a name and version with the table of that same suite. A wrong pairing would
// go unnoticed by the compiler if the suite pointer is untyped.
const SuiteEntry kAdmSuites[] = {
    {SL_ADM_BASIC_SUITE, SL_ADM_BASIC_SUITE_VERSION, &kBasicSuite},
    {SL_ADM_DIALOG_SUITE, SL_ADM_DIALOG_SUITE_VERSION, &kDialogSuite},
    {SL_ADM_ITEM_SUITE, SL_ADM_ITEM_SUITE_VERSION, &kItemSuite},
    {SL_ADM_ICON_SUITE, SL_ADM_ICON_SUITE_VERSION, &kIconSuite},
    {SL_ADM_NOTIFIER_SUITE, SL_ADM_NOTIFIER_SUITE_VERSION, &kNotifierSuite},
    {SL_ADM_LIST_SUITE, SL_ADM_LIST_SUITE_VERSION, &kListSuite},
    {SL_ADM_ENTRY_SUITE, SL_ADM_ENTRY_SUITE_VERSION, &kEntrySuite},
    {SL_ADM_TRACKER_SUITE, SL_ADM_TRACKER_SUITE_VERSION, &kTrackerSuite},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SuiteEntry> admSuites() { return kAdmSuites; }

}  // namespace sl::host
