# snackora_module(<Folder> [DEPENDS <module or target> ...] [LIBS <library> ...])
#
# Makes the game module in src/<Folder>/ a static library target named after the folder
# (`cmake --build build --target ZarvoApp.Balance` builds it and what it needs). DEPENDS names
# the other modules it uses (by folder name) and the engine layers it includes (engine_core,
# engine_ui, ...; see engine/CMakeLists.txt); a module that names no engine layer gets every
# headless layer (snackora_engine). LIBS names outside libraries. A module folder opts in by
# holding a CMakeLists.txt that calls this; tools/check_dependencies.py checks the includes
# against DEPENDS and refuses cycles.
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
  set(engine_named FALSE)
  foreach(dep ${M_DEPENDS})
    if(dep MATCHES "^(engine_|snackora_engine$|snackora_platform$)")
      set(engine_named TRUE)
      target_link_libraries(${folder} ${scope} ${dep})
    else()
      # A module not yet split out of the shared library is found there.
      target_link_libraries(${folder} ${scope} $<IF:$<TARGET_EXISTS:${dep}>,${dep},snackora_game_legacy>)
    endif()
  endforeach()
  if(NOT engine_named)
    target_link_libraries(${folder} ${scope} snackora_engine)
  endif()
  if(M_LIBS)
    target_link_libraries(${folder} ${scope} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SNACKORA_MODULES ${folder})
endfunction()
