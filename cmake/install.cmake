# Install layout (GNUInstallDirs) and the Debian package. Each command's CMakeLists installs
# its own executable with install(TARGETS name RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR});
# here go the manual pages (every man/*.1, whoever adds it), the README and CPack.
include(GNUInstallDirs)
# Installing and packaging never build: cpack from the tests must not rebuild the tree it
# runs in. Build first (cmake --build), then cmake --install or cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Manual pages and the changelog are installed compressed, as Debian keeps them (gzip -9n:
# no name or time in the header, so the package is the same at every build).
function(velmora_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY VELMORA_GZIPPED ${output})
endfunction()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
file(GLOB VELMORA_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
foreach(page ${VELMORA_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  velmora_gzip(${page} ${PROJECT_BINARY_DIR}/man/${name}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The licence as Debian's machine-readable copyright file, its text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE velmora_license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" velmora_copyright_line "${velmora_license}")
set(velmora_copyright "${CMAKE_MATCH_1}")
string(FIND "${velmora_license}" "Permission is hereby granted" velmora_grant)
string(SUBSTRING "${velmora_license}" ${velmora_grant} -1 velmora_license)
string(STRIP "${velmora_license}" velmora_license)
string(REGEX REPLACE "\n\n" "\n.\n" velmora_license "${velmora_license}")
string(REGEX REPLACE "\n" "\n " velmora_license "${velmora_license}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
velmora_gzip(${PROJECT_SOURCE_DIR}/cmake/debian/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
get_property(velmora_gzipped GLOBAL PROPERTY VELMORA_GZIPPED)
add_custom_target(velmora_gzipped_docs ALL DEPENDS ${velmora_gzipped})
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The runtime libraries the programs link, as Debian packages. A command that links one more
# library declares its package from its own CMakeLists:
#   velmora_deb_depends("libcairo2 (>= 1.16)")
function(velmora_deb_depends)
  set_property(GLOBAL APPEND PROPERTY VELMORA_DEB_DEPENDS ${ARGN})
endfunction()
velmora_deb_depends("libc6 (>= 2.34)" "libstdc++6 (>= 11)" "libgcc-s1 (>= 3.0)" "libncursesw6 (>= 6)" "libtinfo6 (>= 6)")

# CPack is included at the end of the top-level CMakeLists, so that every subdirectory's
# dependencies are in the list.
macro(velmora_package)
  get_property(velmora_depends GLOBAL PROPERTY VELMORA_DEB_DEPENDS)
  list(REMOVE_DUPLICATES velmora_depends)
  list(JOIN velmora_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME velmora)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_CONTACT "Velmora maintainers <velmora@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print routines and utilities for Velmora 4.0 genealogy files")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "velmorap prints family group sheets and other reports from the five .DT4 data\nfiles of Velmora 4.0; velmorau sets printer codes, keeps copies of the options\nand repairs blank message references. Both read and write the files byte for\nbyte. With velmora-gedcom, which imports and exports GEDCOM, the test rig\nvelmora-sim, the demo maker and the benchmark.")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS man-db)  # man velmorap; a minimal Debian has no man
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velmora_VERSION_ARCH.deb
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endmacro()
