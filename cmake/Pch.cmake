# snackora_pch(<target> [TESTS])
#
# Precompiles the heavy headers nearly every file of <target> reads (the standard library's
# containers and streams, nlohmann/json, glm; with TESTS also GoogleTest and GoogleMock), once
# per target instead of once per file. Used where it pays: the test executable, whose hundred
# files all read them. A precompiled header is some 120 MB on disk, so it is not given to every
# small library (that cost 5 GB per build folder for a few per cent of build time). SNACKORA_PCH=OFF turns it off (for include-what-you-use checks, or a compiler
# that dislikes it). ccache caches files built with the header when its sloppiness allows it:
# the launcher sets that (see the top CMakeLists.txt).
option(SNACKORA_PCH "Precompile the heavy shared headers per target" ON)

set(SNACKORA_PCH_HEADERS
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <set>
  <sstream> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
  <nlohmann/json.hpp>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

function(snackora_pch target)
  if(NOT SNACKORA_PCH)
    return()
  endif()
  cmake_parse_arguments(P "TESTS" "" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  set(headers ${SNACKORA_PCH_HEADERS})
  if(P_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  # g++ 12 reports false positives of its flow warnings in code read through a precompiled
  # header (inlined std::vector and std::string internals); they stay on where the PCH is off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                           -Wno-restrict -Wno-stringop-overread)
  endif()
endfunction()
