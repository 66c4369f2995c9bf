# snackora_module(<Folder> [DEPENDS <module or target> ...] [LIBS <library> ...])
#
# Makes the game module in src/<Folder>/ a static library target named after the folder
# (`cmake --build build --target ZarvoApp.Balance` builds it and what it needs). DEPENDS names
# the other modules it includes (by folder name) and the engine layers it includes (engine_core,
# engine_ui, ...; see engine/CMakeLists.txt), and nothing else: a module links what it names and
# what those link. LIBS names outside libraries. Every folder of src/ holds a CMakeLists.txt that
# calls this; tools/check_dependencies.py checks the includes against DEPENDS both ways (nothing
# used unnamed, nothing named unused) and refuses cycles.
function(snackora_module folder)
  cmake_parse_arguments(M "" "" "DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${folder} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${folder} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${folder} ${scope} ${SNACKORA_SRC_DIR})
  if(sources)
    target_compile_options(${folder} PRIVATE ${SNACKORA_WARNINGS})
  endif()
  if(M_DEPENDS)
    target_link_libraries(${folder} ${scope} ${M_DEPENDS})
  endif()
  if(M_LIBS)
    target_link_libraries(${folder} ${scope} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SNACKORA_MODULES ${folder})
endfunction()
