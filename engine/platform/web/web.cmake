# The browser build: the same engine and game, with the web platform of this folder instead of
# SDL2. Configured by tools/web/build.sh through Debian's emcmake; everything is offline (no
# Emscripten ports: each would be a download).

set(WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
option(SALON_WERROR "Treat warnings as errors" OFF)

# The engine's and the game's folders are the desktop build's: read from its own lists, so a
# folder added there is built here too without a second edit.
file(STRINGS ${CMAKE_SOURCE_DIR}/CMakeLists.txt engine_line REGEX "^salon_sources\\(ENGINE_SRC ")
file(STRINGS ${CMAKE_SOURCE_DIR}/CMakeLists.txt game_line REGEX "^salon_sources\\(GAME_SRC ")
if(NOT engine_line OR NOT game_line)
  message(FATAL_ERROR "web build: the engine and game source lists were not found in CMakeLists.txt")
endif()
function(web_folders line out)
  string(REGEX REPLACE "^salon_sources\\([A-Z_]+ ([^)]*)\\).*" "\\1" dirs "${line}")
  separate_arguments(dirs)
  set(files)
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
web_folders("${engine_line}" ENGINE_SRC)
web_folders("${game_line}" GAME_SRC)
list(FILTER GAME_SRC EXCLUDE REGEX ".*/app/main\\.cpp$")

file(GLOB WEB_SRC CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
# The GL renderer keeps to WebGL 1, so the desktop's serves here as it is.
list(APPEND WEB_SRC ${CMAKE_SOURCE_DIR}/engine/platform/gl_renderer.cpp)

# clang has no -Wshadow=local; its -Wshadow would also flag what g++ lets through on the desktop.
set(WEB_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(SALON_WERROR)
  list(APPEND WEB_WARNINGS -Werror)
endif()

# Where the site goes: the program, the page and (from tools/web/pack.py) the game's files.
set(SALON_WEB_OUT ${CMAKE_BINARY_DIR} CACHE PATH "folder a server hands out")

# The game's own web start-up and the probe the browser tests read.
file(GLOB APP_WEB_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)

add_executable(salon ${APP_WEB_SRC} ${ENGINE_SRC} ${WEB_SRC} ${GAME_SRC})
set_target_properties(salon PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SALON_WEB_OUT})
target_include_directories(salon PRIVATE ${CMAKE_SOURCE_DIR} ${WEB_DIR}/compat)
# Debian's stb headers, as the desktop sees them through pkg-config (the engine compiles the
# decoders from them itself): not ours to keep warning-free.
target_include_directories(salon SYSTEM PRIVATE /usr/include/stb)
# Small rather than fast: the program's own share of a browser frame is a few tenths of a
# millisecond (the rest is rasterising), while every byte of it is fetched before the first frame.
target_compile_options(salon PRIVATE ${WEB_WARNINGS} -Os)
target_link_options(salon PRIVATE
  -Os
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_salon_probe
  -sMINIFY_HTML=0
  --pre-js ${WEB_DIR}/salon_web.js
  -lGL)
set_property(TARGET salon APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/salon_web.js)

# The page beside the program (copied again whenever it changes).
configure_file(${WEB_DIR}/index.html ${SALON_WEB_OUT}/index.html COPYONLY)
