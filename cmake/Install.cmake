# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installation (cmake --install) and the Debian package (cpack -G DEB).
# Paths follow GNUInstallDirs, so the package puts everything under /usr.

# Qt's project set-up gives programs a run path next to themselves
# ($ORIGIN/../lib); the installed one finds Qt where every package does.
set_target_properties(vantrel PROPERTIES INSTALL_RPATH "")
install(TARGETS vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compilers' version
# strings, as Debian's own packaging does; plain strip keeps them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vantrel\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

install(FILES ${PROJECT_SOURCE_DIR}/dist/vantrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/test.vantrel.Vantrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual pages, English and Russian, go in compressed, as Debian policy
# has them: gzip -9 without a name or a time stamp, so that two builds give
# the same bytes. So does the Debian changelog of the CPack package.
find_program(GZIP gzip REQUIRED)
set(vantrel_gzipped)
foreach(pair "man/vantrel.1=man/vantrel.1.gz" "man/vantrel.ru.1=man/ru/vantrel.1.gz"
             "debian/changelog=debian/changelog.gz")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  set(to ${PROJECT_BINARY_DIR}/dist/${to})
  get_filename_component(dir ${to} DIRECTORY)
  add_custom_command(OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/dist/${from} > ${to}
    DEPENDS ${PROJECT_SOURCE_DIR}/dist/${from}
    COMMENT "Compressing dist/${from}")
  list(APPEND vantrel_gzipped ${to})
endforeach()
add_custom_target(vantrel_dist_files ALL DEPENDS ${vantrel_gzipped})

install(FILES ${PROJECT_BINARY_DIR}/dist/man/vantrel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/dist/man/ru/vantrel.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${PROJECT_SOURCE_DIR}/NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's licence file (DEP-5) and changelog belong to a Debian package, not
# to every installation: they are a component of their own that a plain
# `cmake --install` leaves out and the CPack package adds (a debhelper build
# takes them from debian/ instead).
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/copyright ${PROJECT_BINARY_DIR}/dist/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

foreach(size IN LISTS VANTREL_ICON_SIZES)
  install(FILES ${VANTREL_ICON_DIR}/vantrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vantrel.png)
endforeach()
install(FILES ${VANTREL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
# The same version as core/Version.h, which the program shows.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
set(CPACK_PACKAGE_CONTACT "The Vantrel developers <developers@vantrel.test>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrel.test/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "knock-out tournament of eight players")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small desktop program that runs one single-elimination tournament of\n\
eight players, in any game: the organiser types the names and the scores,\n\
and the table shows the winners of each round and the champion. Every text\n\
the program shows is Russian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section is for games installed in /usr/games, and a
# tournament table is a tool for running one.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# One package: the default installation, then Debian's own files.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
# dpkg-shlibdeps finds the libraries the program links (Qt Core, Gui and
# Widgets, libjpeg, libc, libstdc++). What it cannot see is named: the X11
# platform plug-in loaded at run time, the fonts the windows draw with and
# Qt's Russian catalogue (qtbase_ru). dist/debian/control says the same.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, qt6-translations-l10n")
# On a Wayland desktop Qt runs the program natively with its Wayland
# plug-in, and through XWayland without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
