# What a Linux desktop needs besides the programs: the menu entry, the icon at the usual sizes, the store
# listing, a manual page for each program and the listing's screenshots, all made here from text, and the
# Debian package that carries them (make package: this folder's zorvane_package_files, then CPack).
set(PKG_SRC ${CMAKE_SOURCE_DIR}/packaging)
set(PKG_OUT ${CMAKE_BINARY_DIR}/package-files)
# The store listing's id, in reverse-domain form under the reserved .example domain that the project's commits
# already use: it has no public address yet. Moved to the real one (with a <replaces> for this) once it has.
set(ZORVANE_APP_ID example.zorvane.zorvane)

find_program(RSVG_CONVERT rsvg-convert)
find_program(GZIP gzip)

set(PKG_FILES)
# The folders the commands below run in.
file(MAKE_DIRECTORY ${PKG_OUT}/man ${PKG_OUT}/screenshots)

# The icon: one drawing for 48 px and up, a plainer one for the small sizes, where the skyline would be mud.
set(ZORVANE_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${ZORVANE_ICON_SIZES})
  if(size LESS 48)
    set(svg ${PKG_SRC}/zorvane-small.svg)
  else()
    set(svg ${PKG_SRC}/zorvane.svg)
  endif()
  set(png ${PKG_OUT}/icons/${size}x${size}/zorvane.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PKG_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing the ${size} px icon")
  list(APPEND PKG_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PKG_SRC}/zorvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual pages, from the words --help prints.
add_executable(zorvane-man-pages tools/man_pages.cpp tools/script_usage.cpp tools/script.cpp tools/autoplay_usage.cpp)
target_link_libraries(zorvane-man-pages PRIVATE zorvane_game)
target_include_directories(zorvane-man-pages PRIVATE ${CMAKE_SOURCE_DIR}/tools)
set(ZORVANE_MAN_PAGES zorvane.6 zorvane-script.6 zorvane-autoplay.6)
set(man_outputs)
foreach(page ${ZORVANE_MAN_PAGES})
  list(APPEND man_outputs ${PKG_OUT}/man/${page}.gz)
endforeach()
add_custom_command(OUTPUT ${man_outputs}
  COMMAND zorvane-man-pages ${PKG_OUT}/man ${ZORVANE_RELEASE_DATE}
  COMMAND ${GZIP} -9nf ${ZORVANE_MAN_PAGES}
  WORKING_DIRECTORY ${PKG_OUT}/man
  DEPENDS zorvane-man-pages
  COMMENT "Writing the manual pages")
list(APPEND PKG_FILES ${man_outputs})
foreach(page ${ZORVANE_MAN_PAGES})
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  install(FILES ${PKG_OUT}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The store listing and the changelog carry the version and its day.
configure_file(${PKG_SRC}/zorvane.metainfo.xml.in ${PKG_OUT}/${ZORVANE_APP_ID}.metainfo.xml @ONLY)
# The changelog's form of the release day.
set(ZORVANE_RELEASE_DAY "Mon, 04 Jan 2027 12:00:00 +0000")
configure_file(${PKG_SRC}/changelog.in ${PKG_OUT}/changelog @ONLY)
add_custom_command(OUTPUT ${PKG_OUT}/changelog.gz
  COMMAND ${GZIP} -9nc ${PKG_OUT}/changelog > ${PKG_OUT}/changelog.gz
  DEPENDS ${PKG_OUT}/changelog
  COMMENT "Packing the changelog")
list(APPEND PKG_FILES ${PKG_OUT}/changelog.gz)
install(FILES ${PKG_SRC}/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PKG_OUT}/${ZORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PKG_SRC}/copyright ${PKG_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PKG_SRC}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zorvane)

# The listing's screenshots, taken by the script runner on the real game: the title, Downtown LA, a police stop.
set(ZORVANE_SHOTS title.png downtown-la.png police-stop.png)
set(shot_outputs)
foreach(shot ${ZORVANE_SHOTS})
  list(APPEND shot_outputs ${PKG_OUT}/screenshots/${shot})
endforeach()
add_custom_command(OUTPUT ${shot_outputs}
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy $<TARGET_FILE:zorvane-script> ${PKG_SRC}/screenshots.zvs
  WORKING_DIRECTORY ${PKG_OUT}/screenshots
  DEPENDS zorvane-script ${PKG_SRC}/screenshots.zvs
  COMMENT "Taking the store listing's screenshots")
list(APPEND PKG_FILES ${shot_outputs})
install(FILES ${shot_outputs} DESTINATION ${ZORVANE_DATA_INSTALL_DIR}/screenshots)

add_custom_target(zorvane_package_files DEPENDS ${PKG_FILES})
add_dependencies(zorvane_package_files zorvane zorvane-script zorvane-autoplay zorvane_music_files)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Zorvane developers <dev@zorvane.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is Debian's, read where Debian puts it; SDL2_image is opened by name only to save a screenshot.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-image-2.0-0")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trading game of Los Angeles and the north coast at night")
file(READ ${PKG_SRC}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)
# Stripped as Debian's own tools strip, of the compiler's notes too.
set(CPACK_PRE_BUILD_SCRIPTS ${PKG_SRC}/strip_notes.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
