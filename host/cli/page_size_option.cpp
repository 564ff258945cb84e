// --page: page sizes by name or by width and height in a unit (core/page_size_text.h).
#include "cli_error.h"
#include "core/page_size_text.h"
#include "option_values.h"

namespace sl::cli {

host::PageSize parsePageSize(const std::string& text) {
    auto page = host::parsePageSize(text);
    if (!page) throw BadInput("--page: " + page.error());
    return page.value();
}

}  // namespace sl::cli
