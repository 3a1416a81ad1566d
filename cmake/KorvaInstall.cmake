# What `cmake --install` puts beside the library and the programs (their own install rules live
# with their targets): the documentation, a CMake package and a pkg-config file. Both package
# files find the installation relative to themselves, so a staged prefix or an unpacked Debian
# package works wherever it lies.
include(CMakePackageConfigHelpers)

# Debian keeps documentation under the package's name.
set(korva_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/korva-rastreabilidade)
install(FILES README.md DESTINATION ${korva_doc_dir})
install(DIRECTORY docs/ DESTINATION ${korva_doc_dir} FILES_MATCHING PATTERN "*.md")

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
