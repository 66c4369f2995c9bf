# The browser build (Emscripten, configured by scripts/web): the same targets as the desktop,
# compiled to WebAssembly. What the desktop takes from Debian's libraries comes from elsewhere:
#   - glm, nlohmann/json and stb are header-only: the Debian headers, through a folder of links
#     (the whole /usr/include cannot go on the path: its C library is not Emscripten's);
#   - Bullet and Recast/Detour are compiled from their sources in third_party/ (the versions
#     Debian ships, so both builds run the same physics and navigation);
#   - the window, GL context, sound and HTTP are the browser's (engine/platform/web); SDL, EGL
#     and cpp-httplib are not used.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the Emscripten build (scripts/web)")
endif()

# Neither test suites nor benchmarks run in the browser build (tests/web drives the page).
set(SNACKORA_TESTS OFF CACHE BOOL "" FORCE)
set(SNACKORA_BENCH OFF CACHE BOOL "" FORCE)
set(SNACKORA_FUZZ OFF CACHE BOOL "" FORCE)
set(SNACKORA_PCH OFF CACHE BOOL "" FORCE)

set(SNACKORA_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${SNACKORA_WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing (scripts/setup installs it)")
  endif()
  if(NOT EXISTS ${SNACKORA_WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${SNACKORA_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
# libc++ 14 names the coroutine library std::experimental; a header of ours gives it the
# standard names (engine/platform/web/include/coroutine).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/include ${SNACKORA_WEB_HEADERS})

# Exceptions are off in Emscripten unless asked for (the JSON reader reports errors by them);
# clang 14 emits tail calls for the coroutines' symmetric transfer (and warns that the
# std::experimental names, which the header above aliases, go away in clang 15).
add_compile_options(-fexceptions -mtail-call)
# clang (not g++) also warns of typeid(*pointer), which the registries use on purpose (the
# dynamic type). After -Wall, which would turn them on again.
list(APPEND SNACKORA_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions -mtail-call)

add_library(snackora_web_glm INTERFACE)
add_library(glm::glm ALIAS snackora_web_glm)
add_library(snackora_web_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS snackora_web_json)
# No threads in the browser build: the game's work is on the main thread there.
add_library(snackora_web_threads INTERFACE)
add_library(Threads::Threads ALIAS snackora_web_threads)

add_subdirectory(${CMAKE_SOURCE_DIR}/third_party ${CMAKE_BINARY_DIR}/third_party)

# snackora_web_page(<target>): links the game executable as the page's snackora.js and
# snackora.wasm, with the resources preloaded into its file system (snackora.data, mounted at
# /resources) and the page's own start-up code (engine/platform/web/pre.js: the saves in
# IndexedDB, the one-tab rule). The page folder is build-web/page/, with
# engine/platform/web/index.html.
function(snackora_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/engine/platform/web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sFETCH=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    -lidbfs.js
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${SNACKORA_RESOURCES_DIR}@/resources")
  # Relinked (so the resources packed again) when the page's code or a resource changes.
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${SNACKORA_RESOURCES_DIR}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${resources})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  configure_file(${web}/index.html ${CMAKE_BINARY_DIR}/page/index.html COPYONLY)
endfunction()
