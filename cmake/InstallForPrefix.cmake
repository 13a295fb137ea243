# Run by `cmake --install` (and so by cpack): the files that name installed paths,
# filled in with this install's own prefix (cpack installs for /usr, a hand
# install for /usr/local or --prefix): the menu entry, which starts the game by
# its full path (/usr/games is not on every PATH, root's for one), and the online
# service's systemd unit. /usr (the Debian package) keeps the service's
# configuration in /etc/splitslope-online, any other prefix in
# PREFIX/etc/splitslope-online, as GNUInstallDirs does.
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr")
  set(SPLITSLOPE_ONLINE_CONFIG_DIR "/etc/splitslope-online")
else()
  set(SPLITSLOPE_ONLINE_CONFIG_DIR "${prefix}/etc/splitslope-online")
endif()
set(SPLITSLOPE_GAME_EXECUTABLE "${prefix}/${SPLITSLOPE_INSTALL_GAMESDIR}/splitslope")
set(SPLITSLOPE_ONLINE_EXECUTABLE "${prefix}/${SPLITSLOPE_INSTALL_SBINDIR}/splitslope-online")

configure_file("${SPLITSLOPE_SOURCE_DIR}/dist/splitslope.desktop.in"
  "${SPLITSLOPE_INSTALL_FILES}/splitslope.desktop" @ONLY)
file(INSTALL DESTINATION "${prefix}/${SPLITSLOPE_INSTALL_DATADIR}/applications" TYPE FILE
  FILES "${SPLITSLOPE_INSTALL_FILES}/splitslope.desktop")

configure_file("${SPLITSLOPE_SOURCE_DIR}/online/deploy/splitslope-online.service.in"
  "${SPLITSLOPE_INSTALL_FILES}/splitslope-online.service" @ONLY)
file(INSTALL DESTINATION "${prefix}/lib/systemd/system" TYPE FILE
  FILES "${SPLITSLOPE_INSTALL_FILES}/splitslope-online.service")
file(INSTALL DESTINATION "${SPLITSLOPE_ONLINE_CONFIG_DIR}" TYPE FILE
  FILES "${SPLITSLOPE_SOURCE_DIR}/online/deploy/splitslope-online.json")
