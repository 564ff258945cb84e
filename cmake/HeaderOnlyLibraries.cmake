# nlohmann-json, CLI11 and fmt (in its header-only form) for a cross build (Windows, WebAssembly), where the Linux packages'
# config files cannot be used: their Debian headers through a folder that holds only them, so
# no other Linux header can be found beside them.
include_guard(GLOBAL)

set(STORMLACE_HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)

# stormlace_header_only(<target> <header folder>): an interface target whose include path
# holds the one folder of headers.
function(stormlace_header_only target folder)
  get_filename_component(name ${folder} NAME)
  if(NOT EXISTS ${folder})
    message(FATAL_ERROR "${target}: ${folder} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(MAKE_DIRECTORY ${STORMLACE_HEADER_ONLY_DIR})
  file(CREATE_LINK ${folder} ${STORMLACE_HEADER_ONLY_DIR}/${name} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${STORMLACE_HEADER_ONLY_DIR}
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${STORMLACE_HEADER_ONLY_DIR})
endfunction()

stormlace_header_only(nlohmann_json::nlohmann_json /usr/include/nlohmann)
stormlace_header_only(CLI11::CLI11 /usr/include/CLI)
stormlace_header_only(fmt::fmt-header-only /usr/include/fmt)
set_property(TARGET fmt::fmt-header-only PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
