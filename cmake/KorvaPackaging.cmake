# The Debian package (scripts/package): everything `cmake --install` puts, under /usr, stripped.
# dpkg-shlibdeps computes the run-time dependencies from the binaries (Qt's xcb and offscreen
# platform plugins come with its GUI library); what the reports find only at run time is listed by
# hand: the fonts they are laid out with ("Arial" is Liberation Sans, "Verdana" DejaVu Sans).
set(KORVA_PACKAGE_MAINTAINER "Korva Rastreabilidade <rastreabilidade@korva.invalid>"
    CACHE STRING "Maintainer written into the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korva-rastreabilidade)
set(CPACK_PACKAGE_VENDOR Korva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "traceability reports of the slaughter plant (shared library, tools)")
set(CPACK_PACKAGE_DESCRIPTION
    "The report module the plant's management system loads with dlopen: bleeding-trough monitoring (R03), cooling-chamber mapping (R08) and the pH registry of half carcasses (R10), previewed, printed or written as PDF. Ships the library with its header, CMake package and pkg-config file, the batch command korva-relatorio, the demo host korva-host and the plant database tool korva-plantdb.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KORVA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n, icc-profiles-free")
# A shlibs file for packages built against the library, and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
include(CPack)
