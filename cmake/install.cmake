# `cmake --install`: the usual Linux layout. The program in bin/, the game's
# files in share/korvanith/ (found from the program's folder), the menu entry
# and its icon where desktops look for them.
install(TARGETS korvanith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed program is stripped: a player needs its code, not the build's
# debug data, which goes apart into lib/debug/ (the layout debuggers know),
# linked from the program by name so that a debugger pointed there finds it.
find_program(KORVANITH_OBJCOPY NAMES objcopy)
if(KORVANITH_OBJCOPY)
  install(CODE "
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korvanith\")
    set(debug_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/debug/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${debug_dir}\")
    execute_process(COMMAND \"${KORVANITH_OBJCOPY}\" --only-keep-debug \"\${program}\" \"\${debug_dir}/korvanith.debug\"
                    RESULT_VARIABLE kept)
    if(NOT kept EQUAL 0)
      message(FATAL_ERROR \"could not keep the debug data of \${program}\")
    endif()
    execute_process(COMMAND \"${KORVANITH_OBJCOPY}\" --strip-debug --strip-unneeded
                            \"--add-gnu-debuglink=\${debug_dir}/korvanith.debug\" \"\${program}\"
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"could not strip \${program}\")
    endif()
    message(STATUS \"Stripped: \${program}; its debug data: \${debug_dir}/korvanith.debug\")
  ")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/lang DESTINATION ${KORVANITH_INSTALL_DATA_DIR})
# The placeholder art the build drew, then art and music that a player or an
# artist has put in the source tree.
install(DIRECTORY ${KORVANITH_ART_DIR}/ DESTINATION ${KORVANITH_INSTALL_ART_DIR})
foreach(dir sprites mus)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} DESTINATION ${KORVANITH_INSTALL_DATA_DIR})
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/app/linux/korvanith.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/linux/korvanith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
