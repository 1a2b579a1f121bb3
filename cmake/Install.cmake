# `cmake --install BUILD [--prefix P]` (with DESTDIR honoured) puts the game where a desktop
# looks: the binary in bin/, its data in share/torvik/data (the game finds it from its own
# folder), the launcher, the icons painted by the game itself, and the AppStream metainfo.
# `cmake --build BUILD --target uninstall` removes what the last install wrote.
include(GNUInstallDirs)

install(TARGETS torvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torvik/data)
install(FILES ${CMAKE_SOURCE_DIR}/dist/torvik.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/dist/torvik.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/torvik.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/torvik.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the game's own art, painted by the built binary.
set(TORVIK_ICON_DIR ${CMAKE_BINARY_DIR}/dist/icons)
add_custom_command(
  OUTPUT ${TORVIK_ICON_DIR}/256x256/apps/torvik.png
  COMMAND torvik --icons ${TORVIK_ICON_DIR}
  DEPENDS torvik
  COMMENT "Painting the desktop icons")
add_custom_target(torvik_icons ALL DEPENDS ${TORVIK_ICON_DIR}/256x256/apps/torvik.png)
install(DIRECTORY ${TORVIK_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

if(NOT TARGET uninstall)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake.in ${CMAKE_BINARY_DIR}/Uninstall.cmake
                 @ONLY)
  add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${CMAKE_BINARY_DIR}/Uninstall.cmake)
endif()
