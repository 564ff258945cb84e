/*
 * Adds the filter to the host's menu at startup, with its category and title read from the string
 * resources. It needs the suites acquired and gGlobals allocated, because the filter handle and
 * count are stored there. getParameters later compares that handle with the one in its message.
 */
#include "filter/filter_registration.h"

#include "shell/host_suites.h"
#include "shell/pascal_string.h"
#include "shell/plugin_globals.h"
#include "shell/resource_ids.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

constexpr int32_t kMenuTextLimit = 65;  // characters read into a 68-byte buffer
constexpr const char* kFilterName = "Stormlace";
constexpr int32_t kFilterOptions = 0;

enum class MenuString : int32_t { Category = 1, Title = 2 };

void readMenuString(const SLMessageData& message, MenuString which, char (&buffer)[68]) {
    // The result of the read is ignored; a string that could not be read stays empty, and that is
    // what the caller tests.
    buffer[0] = 0;
    gAdmBasic->GetIndexString(message.self, kMenuStrings, static_cast<int32_t>(which), buffer,
                              kMenuTextLimit);
    // Index 65 lies inside the 68 bytes, so the text ends after at most 65 characters whatever the
    // host wrote.
    buffer[kMenuTextLimit] = 0;
}

}  // namespace

SLErr registerFilter(const SLMessageData& message) {
    char category[68];
    char title[68];
    readMenuString(message, MenuString::Category, category);
    // Without a category no filter is added, yet startup still succeeds.
    if (category[0] == 0) {
        gGlobals->filterCount = 0;
        return 0;
    }
    readMenuString(message, MenuString::Title, title);

    // Both are at most 65 characters, so the conversions cannot refuse.
    const SLFilterMenuData menu{toPascal(category), toPascal(title)};

    SL_TRY(gFilter->AddFilter(message.self, kFilterName, &menu, kFilterOptions,
                              &gGlobals->filterHandle));
    SLMenuItemHandle item = nullptr;
    SL_TRY(gFilter->GetFilterMenuItem(gGlobals->filterHandle, &item));
    SL_TRY(gMenu->UpdateMenuItemAutomatically(item, SL_MENU_AUTO_ENABLE, 0, 0, 0, 0,
                                              SL_MENU_IF_LAYER_EDITABLE, 0));
    // Set only once the host calls above have succeeded.
    gGlobals->filterCount = 1;
    return 0;
}

}  // namespace stormlace
