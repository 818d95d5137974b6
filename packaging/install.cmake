# Installs the program like a desktop program: the binary, its desktop entry, the icon in the hicolor theme,
# AppStream metadata, a manual page, and the copyright and changelog files a Debian package needs.
include(GNUInstallDirs)

set(ORRINVALE_APP_ID io.github.orrinvale.Orrinvale)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS orrinvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${ORRINVALE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${packaging}/${ORRINVALE_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${ORRINVALE_APP_ID}.metainfo.xml
    @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ORRINVALE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and changelogs go in compressed, without a time stamp, so that builds are reproducible.
configure_file(${packaging}/orrinvale.1.in ${PROJECT_BINARY_DIR}/orrinvale.1 @ONLY)
set(compressed)
foreach(name orrinvale.1 changelog)
    set(source ${PROJECT_BINARY_DIR}/${name})
    if(name STREQUAL "changelog")
        set(source ${packaging}/changelog)
    endif()
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
        COMMAND gzip -9nc ${source} > ${PROJECT_BINARY_DIR}/${name}.gz
        DEPENDS ${source})
    list(APPEND compressed ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(orrinvale_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/orrinvale.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
