# snackora_module(<Folder> [DEPENDS <module or target> ...] [LIBS <library> ...])
#
# Makes the game module in src/<Folder>/ a static library target named after the folder
# (`cmake --build build --target ZarvoApp.Balance` builds it and what it needs). DEPENDS names
# other modules (by folder name) or engine targets; LIBS names outside libraries.
# A module folder opts in by holding a CMakeLists.txt that calls this.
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
  target_link_libraries(${folder} ${scope} snackora_engine)
  foreach(dep ${M_DEPENDS})
    # A module not yet split out of the shared library is found there.
    target_link_libraries(${folder} ${scope} $<IF:$<TARGET_EXISTS:${dep}>,${dep},snackora_game_legacy>)
  endforeach()
  if(M_LIBS)
    target_link_libraries(${folder} ${scope} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SNACKORA_MODULES ${folder})
endfunction()
