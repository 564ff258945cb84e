# `cpack -G DEB` in a build folder: one Debian package of the tool, the studio (where it is
# built), the plug-in, the man page, the bash completion and the Inkscape extension, installed
# under /usr. The package's dependencies are found by dpkg-shlibdeps from what the binaries
# link (cairo, PoDoFo, libxml2, Qt 6, ...), and the binaries are stripped: the debug
# information of a RelWithDebInfo build makes them some 100 MB each.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stormlace)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stormlace")
set(CPACK_PACKAGE_CONTACT "Stormlace maintainers <maintainers@stormlace.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Generative vector art: the Stormlace filter plug-in with its tool, studio and Inkscape extension")
set(CPACK_PACKAGE_DESCRIPTION
    "stormlace draws generative line art through the Stormlace filter plug-in and writes SVG, PNG,
 PDF, JSON and pen-plotter output; stormlace-studio is its desktop app, and Extensions > Render >
 Stormlace runs it inside Inkscape.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plug-in is a private module of the package, loaded by the tool at run time: it needs no
# shared-library entry of its own.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "inkscape")
include(CPack)
