# The Inkscape extension: its script (host/inkscape/stormlace_inkscape.py), which the tool also
# carries as text for `stormlace inkscape-install`, and its description (.inx), made at build
# time by `stormlace inkscape-inx` from the plug-in's dialog. The build folder's inkscape/ holds
# a working extension (description, script, and the path of the build's tool); `cmake
# --install` puts the description and the script into STORMLACE_INKSCAPE_EXTENSION_DIR.
set(STORMLACE_INKSCAPE_SCRIPT ${PROJECT_SOURCE_DIR}/host/inkscape/stormlace_inkscape.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STORMLACE_INKSCAPE_SCRIPT})
file(READ ${STORMLACE_INKSCAPE_SCRIPT} STORMLACE_INKSCAPE_SCRIPT_TEXT)
set(script_header_dir ${CMAKE_CURRENT_BINARY_DIR}/inkscape_script)
file(CONFIGURE OUTPUT ${script_header_dir}/inkscape_script.h CONTENT
"// Made by cmake/InkscapeExtension.cmake from host/inkscape/stormlace_inkscape.py.
#pragma once
namespace sl::cli {
inline constexpr const char* kInkscapeScript = R\"stormlace_py(@STORMLACE_INKSCAPE_SCRIPT_TEXT@)stormlace_py\";
}
" @ONLY)
target_include_directories(stormlace PRIVATE ${script_header_dir})

set(STORMLACE_INKSCAPE_EXTENSION_DIR ${CMAKE_INSTALL_DATADIR}/inkscape/extensions CACHE STRING
    "Where cmake --install puts the Inkscape extension (relative: under the prefix; e.g. \
$ENV{HOME}/.config/inkscape/extensions for one user)")

if(CMAKE_CROSSCOMPILING)
  return()  # the description is made by running the tool
endif()
set(inkscape_dir ${CMAKE_BINARY_DIR}/inkscape)
set(STORMLACE_INX ${inkscape_dir}/stormlace.inx)
add_custom_command(
  OUTPUT ${STORMLACE_INX} ${inkscape_dir}/stormlace_inkscape.py
  COMMAND ${CMAKE_COMMAND} -E make_directory ${inkscape_dir}
  COMMAND $<TARGET_FILE:stormlace> inkscape-inx -o ${STORMLACE_INX}
  COMMAND ${CMAKE_COMMAND} -E copy ${STORMLACE_INKSCAPE_SCRIPT} ${inkscape_dir}/stormlace_inkscape.py
  DEPENDS stormlace stormlace_plugin ${STORMLACE_INKSCAPE_SCRIPT}
  COMMENT "Making the Inkscape extension from the tool's dialog"
  VERBATIM)
add_custom_target(stormlace_inkscape ALL DEPENDS ${STORMLACE_INX})
file(GENERATE OUTPUT ${inkscape_dir}/stormlace_inkscape.tool CONTENT "$<TARGET_FILE:stormlace>\n")

install(FILES ${STORMLACE_INX} ${STORMLACE_INKSCAPE_SCRIPT}
        DESTINATION ${STORMLACE_INKSCAPE_EXTENSION_DIR})
# The installed script runs the installed tool: its path, as the prefix of this installation
# says, beside the script.
install(CODE "
  set(dir \"${STORMLACE_INKSCAPE_EXTENSION_DIR}\")
  if(NOT IS_ABSOLUTE \"\${dir}\")
    set(dir \"\${CMAKE_INSTALL_PREFIX}/\${dir}\")
  endif()
  file(WRITE \"\$ENV{DESTDIR}\${dir}/stormlace_inkscape.tool\"
       \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/stormlace\\n\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${dir}/stormlace_inkscape.tool\")
")
