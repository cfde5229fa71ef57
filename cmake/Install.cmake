# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
# Installation (cmake --install, and dh_auto_install for the Debian package
# of dist/debian). Paths follow GNUInstallDirs. Stripping, compressing the
# manual pages and Debian's own documents are debhelper's part.

# Qt's project set-up gives programs a run path next to themselves
# ($ORIGIN/../lib); the installed one finds Qt where every package does.
set_target_properties(vantrel PROPERTIES INSTALL_RPATH "")
install(TARGETS vantrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop entry is named after the AppStream ID, as software centres
# match the two.
install(FILES ${PROJECT_SOURCE_DIR}/dist/test.vantrel.Vantrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/test.vantrel.Vantrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/dist/man/vantrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/dist/man/vantrel.ru.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1
        RENAME vantrel.1)
install(FILES ${PROJECT_SOURCE_DIR}/NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})

foreach(size IN LISTS VANTREL_ICON_SIZES)
  install(FILES ${VANTREL_ICON_DIR}/vantrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME vantrel.png)
endforeach()
install(FILES ${VANTREL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
