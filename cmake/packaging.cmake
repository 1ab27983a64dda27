# Installing and packaging the game: `cmake --install` puts the game, its desktop entry and
# icons under the prefix; the `package` target leaves a .tar.gz, a .deb and a zip of the
# browser site in the build folder.

install(TARGETS islekeep RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/islekeep.desktop DESTINATION share/applications)
install(FILES README.md docs/playing.md LICENSE CHANGELOG.md DESTINATION share/doc/islekeep)

# The same icon as the site's, drawn while the game is built.
find_program(ISLE_ICON_NODE node)
if(ISLE_ICON_NODE)
  set(ISLE_ICONS ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(
    OUTPUT ${ISLE_ICONS}/icon-192.png ${ISLE_ICONS}/icon-512.png
    COMMAND ${ISLE_ICON_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/app/web/tools/make-icons.mjs ${ISLE_ICONS}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web/tools/make-icons.mjs
    COMMENT "Drawing the desktop icons")
  add_custom_target(islekeep_icons ALL DEPENDS ${ISLE_ICONS}/icon-192.png ${ISLE_ICONS}/icon-512.png)
  foreach(size 192 512)
    install(FILES ${ISLE_ICONS}/icon-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME islekeep.png)
  endforeach()
else()
  message(WARNING "no node: the installed game has no desktop icon")
endif()

set(CPACK_PACKAGE_NAME islekeep)
set(CPACK_PACKAGE_VENDOR "Islekeep")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Build up a small island and hold it against the waves")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player 3D island builder with light tower defense: chop trees and rocks, open the island's cells, raise buildings and an army, and hold the island against the waves that sail in.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Islekeep developers <islekeep@example.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the game links (GLFW, GLES, EGL, OpenAL) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The browser site is built and zipped beside the other two packages.
set(ISLE_SITE_ZIP ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-site.zip)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/packaging/site-zip.cmake.in ${CMAKE_BINARY_DIR}/site-zip.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/site-zip.cmake)
include(CPack)
