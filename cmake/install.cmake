# Install layout (GNUInstallDirs) and the Debian package. Each command's CMakeLists installs
# its own executable with install(TARGETS name RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR});
# here go the manual pages (every man/*.1, whoever adds it), the README and CPack.
include(GNUInstallDirs)
# Installing and packaging never build: cpack from the tests must not rebuild the tree it
# runs in. Build first (cmake --build), then cmake --install or cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

file(GLOB VELMORA_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${VELMORA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # velmora_VERSION_ARCH.deb
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endmacro()
