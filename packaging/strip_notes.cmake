# Run by CPack on the staged tree before it is packed: the compiler's .comment and .note sections go, as
# Debian's dh_strip takes them.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/*)
if(NOT programs)
  message(FATAL_ERROR "no programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
endif()
foreach(p ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${p} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot strip ${p}")
  endif()
endforeach()
