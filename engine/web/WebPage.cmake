# The page: sugar-isles.js, .wasm and .data (what the game reads of res/, preloaded at /res), the
# music fetched once the menu shows, the page itself, its manifest, icons and service worker and
# the privacy page, all at the top of the build folder.
add_executable(sugar-isles ${CMAKE_SOURCE_DIR}/app/web/main.cpp ${CMAKE_SOURCE_DIR}/app/GameEntry.cpp)
target_include_directories(sugar-isles PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(sugar-isles PRIVATE game engine_web)
set_target_properties(sugar-isles PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Left out of .data: what the game never reads (notes, licence texts, the level report's plot,
# the page's own files) and the music, which comes down after the menu shows.
set(SUGAR_RES ${CMAKE_SOURCE_DIR}/res)
set(SUGAR_NOT_PRELOADED *.md *.txt *.copyright ${SUGAR_RES}/privacy.html ${SUGAR_RES}/web/*
    ${SUGAR_RES}/Level/winrate.png ${SUGAR_RES}/sound/gameplay.ogg)
list(TRANSFORM SUGAR_NOT_PRELOADED PREPEND "SHELL:--exclude-file ")
target_link_options(sugar-isles PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_sugar_debug_state,_sugar_debug_frame_id,_sugar_back_navigation
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal -lidbfs.js
  "SHELL:--preload-file ${SUGAR_RES}@/res"
  ${SUGAR_NOT_PRELOADED})
set_property(TARGET sugar-isles APPEND PROPERTY LINK_DEPENDS ${SUGAR_RES})
# Written on every build (it only hashes a few files), so an edit of the page alone shows too.
add_custom_target(sugar-isles-page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${CMAKE_BINARY_DIR}
          -P ${CMAKE_SOURCE_DIR}/engine/web/WritePage.cmake
  DEPENDS sugar-isles VERBATIM)
