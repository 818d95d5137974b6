# `make package`: build/orrinvale_<version>_amd64.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orrinvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Orrinvale developers <orrinvale@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder strip that floats above the desktop")
# Lines of at most 80 columns, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A borderless, always-on-top strip of text lines, transparent between its"
    "letters: a clock line with the time elapsed since timing started, a thin"
    "separator and one to six event lines scrolling from right to left. An event"
    "may carry a time of day; its line then waits until that minute and sounds an"
    "alarm. Everything is reached through the tray icon's menu.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orrinvale.github.io/)
# The libraries linked come from dpkg-shlibdeps; these are what it cannot see: the font the strip is drawn
# in, and SDL2_mixer, opened only when the first sound plays.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, libsdl2-mixer-2.0-0")
# Qt's translations make the standard dialogs Chinese; an input method frontend lets Chinese be typed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fcitx5-frontend-qt6 | ibus")

include(CPack)
