# The page: sugar-isles.js, .wasm and .data (the whole res/ folder, preloaded at /res) with the
# hand-written index.html and the privacy page, all at the top of the build folder.
add_executable(sugar-isles ${CMAKE_SOURCE_DIR}/app/web/main.cpp ${CMAKE_SOURCE_DIR}/app/GameEntry.cpp)
target_include_directories(sugar-isles PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(sugar-isles PRIVATE game engine_web)
set_target_properties(sugar-isles PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(sugar-isles PRIVATE
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_sugar_debug_state,_sugar_debug_frame_id,_sugar_back_navigation
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/res@/res"
  "SHELL:--exclude-file *.md")
set_property(TARGET sugar-isles APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/res)
add_custom_command(TARGET sugar-isles POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/engine/web/index.html
          ${CMAKE_SOURCE_DIR}/res/privacy.html ${CMAKE_BINARY_DIR})
