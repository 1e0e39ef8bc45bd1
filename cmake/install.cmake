# `cmake --install`: the usual Linux layout. The program in bin/, the game's
# files in share/korvanith/ (found from the program's folder), the menu entry
# and its icon where desktops look for them.
install(TARGETS korvanith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
