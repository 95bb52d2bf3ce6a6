# Run by CPack on the installed files before it packs them (CPACK_PRE_BUILD_SCRIPTS): what
# Debian's own packaging does beyond stripping the programs' symbols. Programs lose their
# .comment and .note sections (compiler versions); archives lose their debugging
# information and those sections, and are written without dates or owners.
file(GLOB_RECURSE Files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(File IN LISTS Files)
  if(IS_SYMLINK "${File}")
    continue()
  endif()
  file(READ "${File}" Magic LIMIT 8 HEX)
  if(Magic STREQUAL "213c617263683e0a")  # "!<arch>\n"
    execute_process(COMMAND "${CPACK_QUORVEL_STRIP}" --strip-debug --remove-section=.comment
                            --remove-section=.note --enable-deterministic-archives "${File}"
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(Magic MATCHES "^7f454c46")  # ELF
    execute_process(COMMAND "${CPACK_QUORVEL_STRIP}" --remove-section=.comment --remove-section=.note "${File}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
