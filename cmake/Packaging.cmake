# The Debian package (cpack -G DEB in the build folder, or the target "package"):
# everything cmake/Install.cmake installs, for the prefix /usr. Depends comes from
# the programs' shared libraries (dpkg-shlibdeps) plus what the game reads as
# files: its fonts and the country names. The maintainer scripts (dist/debian)
# make the online service's system user and leave its unit disabled.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME splitslope)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Splitslope developers")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "split-screen snowboard racing party game")
# Lines as the control file shows them (at most 79 columns; an empty one ends a paragraph).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Splitslope is a snowboard racing game for one to four players in one room."
  "The game runs on the big screen, split into a view per rider; every"
  "player's phone is a controller that opens a page the game serves on the"
  "local network. Keyboards and gamepads can play too. Race down mountain"
  "tracks for laps, jump, perform tricks and spins, grind rails and race the"
  "ghosts of recorded runs."
  ""
  "The package also holds splitslope-online, the service consoles can share"
  "high scores, ghosts and match records through, with its systemd unit"
  "(disabled until an administrator enables it).")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Splitslope developers <maintainers@splitslope.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPLITSLOPE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, fonts-dejavu-core, iso-codes")
# The offscreen and window renderers need an OpenGL driver; Mesa's serves any GPU.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

# The maintainer scripts, and the one configuration file dpkg must keep when it
# was changed (dist/debian/conffiles is made here, for the prefix /usr).
set(splitslope_control "${PROJECT_BINARY_DIR}/install-files/debian")
file(MAKE_DIRECTORY "${splitslope_control}")
file(WRITE "${splitslope_control}/conffiles" "/etc/splitslope-online/splitslope-online.json\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${PROJECT_SOURCE_DIR}/dist/debian/postinst" "${PROJECT_SOURCE_DIR}/dist/debian/prerm"
  "${PROJECT_SOURCE_DIR}/dist/debian/postrm" "${splitslope_control}/conffiles")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
