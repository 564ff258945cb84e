// Numbers of the resources the plug-in reads at run time (plugin/resources/stormlace.rc).
// A string list n holds its entry i as the string resource numbered n + i.
#pragma once

#include <cstdint>

namespace stormlace {

inline constexpr int32_t kMenuStrings = 16000;   // 1 = menu category, 2 = menu title
inline constexpr int32_t kErrorStrings = 16050;  // pairs of code text and message from entry 1
inline constexpr int32_t kAboutDialog = 16050;
inline constexpr int32_t kErrorDialog = 16051;
inline constexpr int32_t kParameterDialog = 16100;

inline constexpr const char* kAboutDialogName = "About Dialog";
inline constexpr const char* kErrorDialogName = "Error Dialog";
inline constexpr const char* kParameterDialogName = "Stormlace";

}  // namespace stormlace
