# The game as a web page: build-web/site/ holds only what is served (index.html, zorvane.js, zorvane.wasm,
# zorvane.data with the shipped data preloaded read-only, the fonts, the music, the web manifest, the icon and
# the service worker), apart from the build's own files, so the folder can be published as it is.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/engine/backend/web)
set(WEB_OUT ${CMAKE_BINARY_DIR}/site)

set(WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sASYNCIFY_IMPORTS=zv_wait_frame,zv_files_mount,zv_files_flush,zv_canvas_new
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js
  --js-library ${WEB_DIR}/web_library.js
  --pre-js ${WEB_DIR}/web_pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/data@/data)

add_executable(zorvane src/app/web_main.cpp)
target_link_libraries(zorvane PRIVATE zorvane_game)
set_target_properties(zorvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT} SUFFIX ".js")
target_link_options(zorvane PRIVATE ${WEB_LINK_OPTIONS})
set_property(TARGET zorvane APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/web_library.js ${WEB_DIR}/web_pre.js)
file(GLOB SHIPPED_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET zorvane APPEND PROPERTY LINK_DEPENDS ${SHIPPED_DATA})

# Debian's python, where its fonttools are.
set(WEB_PYTHON /usr/bin/python3)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
# The fonts as WOFF2 holding only what the page draws: the characters of the game's code, data and page, and
# what a player may type (tools/subset_web_font.py lists the ranges).
file(GLOB_RECURSE GAME_TEXT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/data/* ${WEB_DIR}/page/index.html)
set(WEB_FONTS)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${WEB_OUT}/fonts/${face}.woff2
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_OUT}/fonts
    COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/subset_web_font.py ${DEJAVU_DIR}/${face}.ttf
            ${WEB_OUT}/fonts/${face}.woff2 ${GAME_TEXT_FILES}
    DEPENDS ${DEJAVU_DIR}/${face}.ttf ${CMAKE_SOURCE_DIR}/tools/subset_web_font.py ${GAME_TEXT_FILES}
    COMMENT "Cutting ${face} down to the page's glyphs")
  list(APPEND WEB_FONTS ${WEB_OUT}/fonts/${face}.woff2)
endforeach()
file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${WEB_DIR}/page/*)
add_custom_target(zorvane_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAGE_FILES} ${WEB_OUT}/
  DEPENDS ${PAGE_FILES} ${WEB_FONTS}
  COMMENT "Copying the page")
add_dependencies(zorvane zorvane_page)

# The music is rendered by the native tool (make web builds it first: it needs FluidSynth, which has no
# web build) and packed small for the page, which fetches each track when it is first played.
set(ZORVANE_MUSIC_DIR "" CACHE PATH "The native build's rendered music (build/bin/data/music)")
if(NOT ZORVANE_MUSIC_DIR)
  message(FATAL_ERROR "The page plays the music the native build renders: build it with make web")
endif()
add_custom_target(zorvane_web_music ALL
  COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/pack_web_music.py ${ZORVANE_MUSIC_DIR} ${WEB_OUT}/music
  COMMENT "Packing the music for the page")
add_dependencies(zorvane zorvane_web_music)

# Every file served gets its .br and .gz siblings, made here so that no server has to compress anything.
add_custom_target(zorvane_site_compressed ALL
  COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/compress_site.py ${WEB_OUT}
  COMMENT "Compressing the site")
add_dependencies(zorvane_site_compressed zorvane zorvane_page zorvane_web_music)

# The floor the page's start is measured against (tests/web): the same page and link options around a program
# that draws one black frame and nothing else, in build-web/empty-page/ (never published).
set(EMPTY_PAGE_OUT ${CMAKE_BINARY_DIR}/empty-page)
add_executable(zorvane_empty_page ${CMAKE_SOURCE_DIR}/tests/web/empty_page.cpp)
set_target_properties(zorvane_empty_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${EMPTY_PAGE_OUT} OUTPUT_NAME zorvane
                      SUFFIX ".js")
target_link_options(zorvane_empty_page PRIVATE ${WEB_LINK_OPTIONS})
set_property(TARGET zorvane_empty_page APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/web_library.js ${WEB_DIR}/web_pre.js)
add_custom_target(zorvane_empty_page_files ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${WEB_OUT}/fonts ${EMPTY_PAGE_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E make_directory ${EMPTY_PAGE_OUT}/music
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_OUT}/music/tracks.json ${EMPTY_PAGE_OUT}/music/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PAGE_FILES} ${EMPTY_PAGE_OUT}/
  COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/compress_site.py ${EMPTY_PAGE_OUT}
  COMMENT "The empty page beside the site")
add_dependencies(zorvane_empty_page_files zorvane_empty_page zorvane_page zorvane_web_music)
