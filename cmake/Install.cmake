# Install rules: the game as a Debian program. The game goes to games/ of the
# prefix (Debian keeps games in /usr/games), the online service to sbin/ (started
# by systemd, not by players); the read-only files to share/splitslope (data/ and
# web/, as beside the executable in a build tree), where the game finds them from
# its own place (app/InstallLayout.cpp). The menu entry, icons, AppStream
# metainfo, manual pages and licence go where the desktop and Debian look.
# Packaging.cmake makes the .deb of what is installed here.
include(GNUInstallDirs)

set(SPLITSLOPE_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the game's executable, under the prefix")
set(SPLITSLOPE_INSTALL_SHAREDIR "${CMAKE_INSTALL_DATADIR}/splitslope")
set(SPLITSLOPE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/splitslope")
foreach(dir SPLITSLOPE_INSTALL_GAMESDIR CMAKE_INSTALL_SBINDIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix (the game finds its files from its own place)")
  endif()
endforeach()
# "../share/splitslope": the installed files' folder seen from the executable's.
file(RELATIVE_PATH SPLITSLOPE_SHARED_FROM_BINDIR "/prefix/${SPLITSLOPE_INSTALL_GAMESDIR}"
  "/prefix/${SPLITSLOPE_INSTALL_SHAREDIR}")

# The release: version and date from the newest entry of dist/changelog, which
# must be the project's version.
file(STRINGS "${PROJECT_SOURCE_DIR}/dist/changelog" splitslope_changelog_lines)
list(GET splitslope_changelog_lines 0 splitslope_changelog_top)
if(NOT splitslope_changelog_top MATCHES "^splitslope \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog: its newest entry (${splitslope_changelog_top}) is not version "
    "${PROJECT_VERSION}; add an entry for it")
endif()
foreach(line IN LISTS splitslope_changelog_lines)
  if(line MATCHES "^ -- .*>  (.+)$")
    string(REGEX REPLACE "^[A-Za-z]+, " "" when "${CMAKE_MATCH_1}")
    string(REGEX MATCH "^([0-9]+) ([A-Za-z]+) ([0-9]+)" when "${when}")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${month}" digits)
    string(LENGTH "${CMAKE_MATCH_1}" day_digits)
    set(day "${CMAKE_MATCH_1}")
    if(digits EQUAL 1)
      set(month "0${month}")
    endif()
    if(day_digits EQUAL 1)
      set(day "0${day}")
    endif()
    set(SPLITSLOPE_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${day}")
    break()
  endif()
endforeach()

# The web site of the game: the metainfo's home page, whose gallery/ holds the
# pictures of docs/gallery (software centres show them).
set(SPLITSLOPE_HOMEPAGE "https://splitslope.org" CACHE STRING "The game's web site")

# Files made at build time for the install: the manual pages (from --help, with
# the sections of dist/*.h2m), the metainfo and the compressed changelog.
find_program(SPLITSLOPE_HELP2MAN help2man REQUIRED)
find_program(SPLITSLOPE_GZIP gzip REQUIRED)
set(SPLITSLOPE_INSTALL_FILES "${PROJECT_BINARY_DIR}/install-files")
configure_file("${PROJECT_SOURCE_DIR}/dist/org.splitslope.Splitslope.metainfo.xml.in"
  "${SPLITSLOPE_INSTALL_FILES}/org.splitslope.Splitslope.metainfo.xml" @ONLY)

# splitslope_manual_page(TARGET SECTION SUMMARY): TARGET.SECTION.gz from `TARGET --help`.
function(splitslope_manual_page target section summary)
  set(page "${SPLITSLOPE_INSTALL_FILES}/${target}.${section}")
  set(include "${PROJECT_SOURCE_DIR}/dist/${target}.h2m")
  add_custom_command(OUTPUT "${page}.gz"
    COMMAND "${SPLITSLOPE_HELP2MAN}" --no-info --section=${section} "--name=${summary}"
            "--version-string=${PROJECT_VERSION}" "--include=${include}" "--output=${page}" $<TARGET_FILE:${target}>
    COMMAND "${SPLITSLOPE_GZIP}" -9nf "${page}"
    DEPENDS ${target} "${include}"
    COMMENT "Writing the manual page ${target}(${section})" VERBATIM)
  set_property(GLOBAL APPEND PROPERTY SPLITSLOPE_MANUAL_PAGES "${page}.gz")
endfunction()

function(splitslope_install)
  # The sanitizer build runs the tests only; it makes and installs nothing of this.
  if(SPLITSLOPE_SANITIZE)
    return()
  endif()
  splitslope_manual_page(splitslope 6 "split-screen snowboard racing party game")
  splitslope_manual_page(splitslope-online 8 "shared high scores, ghosts and match records of Splitslope consoles")
  get_property(pages GLOBAL PROPERTY SPLITSLOPE_MANUAL_PAGES)
  set(changelog "${SPLITSLOPE_INSTALL_FILES}/changelog.gz")
  add_custom_command(OUTPUT "${changelog}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/dist/changelog" "${SPLITSLOPE_INSTALL_FILES}/changelog"
    COMMAND "${SPLITSLOPE_GZIP}" -9nf "${SPLITSLOPE_INSTALL_FILES}/changelog"
    DEPENDS "${PROJECT_SOURCE_DIR}/dist/changelog" VERBATIM)
  add_custom_target(splitslope_install_files ALL DEPENDS ${pages} "${changelog}")

  install(TARGETS splitslope RUNTIME DESTINATION "${SPLITSLOPE_INSTALL_GAMESDIR}")
  install(TARGETS splitslope-online RUNTIME DESTINATION "${CMAKE_INSTALL_SBINDIR}")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${SPLITSLOPE_INSTALL_SHAREDIR}/data")
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/web/" DESTINATION "${SPLITSLOPE_INSTALL_SHAREDIR}/web")

  # The application icon at every size `splitslope thumbnails` draws (data/Icons/App).
  file(GLOB icons CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/Icons/App/splitslope_*.png")
  foreach(icon IN LISTS icons)
    string(REGEX MATCH "_([0-9]+)\\.png$" size "${icon}")
    install(FILES "${icon}" RENAME splitslope.png
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps")
  endforeach()
  install(FILES "${SPLITSLOPE_INSTALL_FILES}/org.splitslope.Splitslope.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(page IN LISTS pages)
    string(REGEX MATCH "\\.([0-9])\\.gz$" section "${page}")
    install(FILES "${page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${CMAKE_MATCH_1}")
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/dist/copyright" "${changelog}" "${PROJECT_SOURCE_DIR}/docs/online.md"
    DESTINATION "${SPLITSLOPE_INSTALL_DOCDIR}")

  # The menu entry, the online service's unit and its configuration, for the
  # prefix of the install itself (cpack installs for /usr): cmake/InstallForPrefix.cmake.
  install(CODE "set(SPLITSLOPE_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
set(SPLITSLOPE_INSTALL_FILES \"${SPLITSLOPE_INSTALL_FILES}\")
set(SPLITSLOPE_INSTALL_GAMESDIR \"${SPLITSLOPE_INSTALL_GAMESDIR}\")
set(SPLITSLOPE_INSTALL_SBINDIR \"${CMAKE_INSTALL_SBINDIR}\")
set(SPLITSLOPE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/InstallForPrefix.cmake\")")
endfunction()
