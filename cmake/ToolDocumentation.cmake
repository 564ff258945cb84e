# The tool's man page and bash completion, made at build time from the tool itself: the man
# page by help2man from `stormlace --help-all` and `--version`, the completion script by
# `stormlace completion bash`. Both are installed where a system looks for them. The man
# page's EXIT STATUS, FILES, ENVIRONMENT and EXAMPLES come from stormlace.h2m beside this file.
find_program(HELP2MAN help2man)
set(STORMLACE_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/stormlace.1)
set(STORMLACE_COMPLETION ${CMAKE_CURRENT_BINARY_DIR}/stormlace.bash-completion)

if(HELP2MAN)
  add_custom_command(
    OUTPUT ${STORMLACE_MAN_PAGE}
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --help-option=--help-all
            "--name=draws generative vector art through the Stormlace plug-in"
            --include=${CMAKE_CURRENT_LIST_DIR}/stormlace.h2m
            --section=1 --output=${STORMLACE_MAN_PAGE} $<TARGET_FILE:stormlace>
    DEPENDS stormlace stormlace_plugin ${CMAKE_CURRENT_LIST_DIR}/stormlace.h2m
    COMMENT "Making the man page stormlace.1 from the tool's help"
    VERBATIM)
  add_custom_target(stormlace_man ALL DEPENDS ${STORMLACE_MAN_PAGE})
  install(FILES ${STORMLACE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man not found: the man page is not made (scripts/install-deps.sh)")
endif()

add_custom_command(
  OUTPUT ${STORMLACE_COMPLETION}
  COMMAND $<TARGET_FILE:stormlace> completion bash -o ${STORMLACE_COMPLETION}
  DEPENDS stormlace stormlace_plugin
  COMMENT "Making the bash completion of stormlace"
  VERBATIM)
add_custom_target(stormlace_completion ALL DEPENDS ${STORMLACE_COMPLETION})
install(FILES ${STORMLACE_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME stormlace)
