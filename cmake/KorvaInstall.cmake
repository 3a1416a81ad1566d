# What `cmake --install` puts beside the library and the programs (their own install rules live
# with their targets): the documentation, a CMake package and a pkg-config file. Both package
# files find the installation relative to themselves, so a staged prefix or an unpacked Debian
# package works wherever it lies.
include(CMakePackageConfigHelpers)

# Debian keeps documentation under the package's name.
set(korva_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/korva-rastreabilidade)
install(FILES README.md DESTINATION ${korva_doc_dir})
install(DIRECTORY docs/ DESTINATION ${korva_doc_dir} FILES_MATCHING PATTERN "*.md")

# The programs' manual pages, compressed as Debian installs them (gzip -n: no name or time inside,
# so the same page gives the same file).
set(korva_man_pages)
foreach(program korva-relatorio korva-plantdb korva-host)
  set(page ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/docs/man/${program}.1' > '${page}'"
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${program}.1
    VERBATIM)
  list(APPEND korva_man_pages ${page})
endforeach()
add_custom_target(korva_man_pages ALL DEPENDS ${korva_man_pages})
install(FILES ${korva_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# find_package(KorvaRastreabilidade) gives the imported target KorvaRastreabilidade::korva_rastreabilidade.
set(korva_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/KorvaRastreabilidade)
install(EXPORT KorvaRastreabilidadeTargets NAMESPACE KorvaRastreabilidade:: DESTINATION ${korva_cmake_dir})
configure_package_config_file(cmake/KorvaRastreabilidadeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/KorvaRastreabilidadeConfig.cmake
  INSTALL_DESTINATION ${korva_cmake_dir})
# The SONAME follows the major version, so does compatibility.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/KorvaRastreabilidadeConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/KorvaRastreabilidadeConfig.cmake
              ${PROJECT_BINARY_DIR}/package/KorvaRastreabilidadeConfigVersion.cmake
        DESTINATION ${korva_cmake_dir})

# pkg-config: the prefix is the .pc file's folder climbed back to the installation's root.
set(korva_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH korva_pkgconfig_to_prefix /prefix/${korva_pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" korva_pkgconfig_to_prefix ${korva_pkgconfig_to_prefix})
configure_file(cmake/korva_rastreabilidade.pc.in ${PROJECT_BINARY_DIR}/package/korva_rastreabilidade.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/korva_rastreabilidade.pc DESTINATION ${korva_pkgconfig_dir})
