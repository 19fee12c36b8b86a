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

# The level editor: editor.html and its scripts, the level check as a small module of its own
# (the rules the game reads levels by, without the game), and the sprite sheet it draws with.
add_executable(editor-check ${CMAKE_SOURCE_DIR}/app/web/EditorCheck.cpp ${CMAKE_SOURCE_DIR}/Classes/LevelDesignCheck.cpp
               ${CMAKE_SOURCE_DIR}/Classes/LevelFileRules.cpp ${CMAKE_SOURCE_DIR}/Classes/LevelReadFromJsonExtras.cpp
               ${CMAKE_SOURCE_DIR}/engine/Json.cpp)
target_include_directories(editor-check PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/Classes ${RAPIDJSON_INCLUDE})
set_target_properties(editor-check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(editor-check PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=EditorCheck -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall)
file(GLOB EDITOR_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/editor/*)
file(GLOB SHIPPED_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/Level/*.json)
add_custom_command(TARGET editor-check POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${EDITOR_PAGE_FILES}
          ${CMAKE_SOURCE_DIR}/res/assests/gameplayimages.plist ${CMAKE_SOURCE_DIR}/res/assests/gameplayimages.png
          ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -DLEVEL_DIR=${CMAKE_SOURCE_DIR}/res/Level -DOUT=${CMAKE_BINARY_DIR}/editor-levels.json
          -P ${CMAKE_SOURCE_DIR}/engine/web/EditorLevels.cmake)
set_property(TARGET editor-check APPEND PROPERTY LINK_DEPENDS ${EDITOR_PAGE_FILES} ${SHIPPED_LEVELS})
# The game's build brings the editor beside it.
add_dependencies(sugar-isles editor-check)

# The simulator for the editor's check, one module per Web Worker: pictures and fonts are read for
# their sizes only, so the sounds stay out of its data.
add_executable(sugar-sim ${CMAKE_SOURCE_DIR}/app/web/SimWorker.cpp)
target_include_directories(sugar-sim PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(sugar-sim PRIVATE app_sim)
set_target_properties(sugar-sim PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(sugar-sim PRIVATE -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=ccall,FS
  "SHELL:--preload-file ${SUGAR_RES}@/res" ${SUGAR_NOT_PRELOADED}
  "SHELL:--exclude-file *.wav" "SHELL:--exclude-file *.ogg")
set_property(TARGET sugar-sim APPEND PROPERTY LINK_DEPENDS ${SUGAR_RES})
add_dependencies(sugar-isles sugar-sim)
