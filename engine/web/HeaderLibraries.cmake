# The browser build takes rapidjson and stb from Debian's native packages: both are header-only.
# Only their own folders are put on the include path, never /usr/include itself, so no native
# system header can shadow Emscripten's.
set(STB_INCLUDE /usr/include/stb)
if(NOT EXISTS ${STB_INCLUDE}/stb_image.h OR NOT EXISTS /usr/include/rapidjson/document.h)
  message(FATAL_ERROR "the browser build needs libstb-dev and rapidjson-dev (scripts/deps.sh)")
endif()
set(RAPIDJSON_INCLUDE ${CMAKE_BINARY_DIR}/header-libraries)
file(MAKE_DIRECTORY ${RAPIDJSON_INCLUDE})
if(NOT EXISTS ${RAPIDJSON_INCLUDE}/rapidjson)
  file(CREATE_LINK /usr/include/rapidjson ${RAPIDJSON_INCLUDE}/rapidjson SYMBOLIC)
endif()
# Their own warnings are not ours to fix: both count as system headers.
string(APPEND CMAKE_CXX_FLAGS " -isystem ${RAPIDJSON_INCLUDE} -isystem ${STB_INCLUDE}")
