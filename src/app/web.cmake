# The game as a web page: build-web/site/ holds only what is served (index.html, zorvane.js, zorvane.wasm,
# zorvane.data with the shipped data preloaded read-only, the fonts, the music, the web manifest, the icon and
# the service worker), apart from the build's own files, so the folder can be published as it is.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/engine/backend/web)
set(WEB_OUT ${CMAKE_BINARY_DIR}/site)

add_executable(zorvane src/app/web_main.cpp)
target_link_libraries(zorvane PRIVATE zorvane_game)
set_target_properties(zorvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT} SUFFIX ".js")
target_link_options(zorvane PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sASYNCIFY_IMPORTS=zv_wait_frame,zv_files_mount,zv_files_flush
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -lidbfs.js
  --js-library ${WEB_DIR}/web_library.js
  --pre-js ${WEB_DIR}/web_pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/data@/data)
set_property(TARGET zorvane APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/web_library.js ${WEB_DIR}/web_pre.js)
file(GLOB SHIPPED_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET zorvane APPEND PROPERTY LINK_DEPENDS ${SHIPPED_DATA})

# Debian's python, where its fonttools are.
set(WEB_PYTHON /usr/bin/python3)
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
# The fonts as WOFF2: every glyph kept, a third of the TrueType download.
set(WEB_FONTS)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${WEB_OUT}/fonts/${face}.woff2
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_OUT}/fonts
    COMMAND ${WEB_PYTHON} -m fontTools.ttLib.woff2 compress -o ${WEB_OUT}/fonts/${face}.woff2 ${DEJAVU_DIR}/${face}.ttf
    DEPENDS ${DEJAVU_DIR}/${face}.ttf
    COMMENT "Compressing ${face} for the page")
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
