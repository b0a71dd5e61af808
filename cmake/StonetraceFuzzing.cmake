# libFuzzer targets. They are built only in a clang tree configured with STONETRACE_FUZZ=ON (the
# `sanitize` preset, which also adds AddressSanitizer and UndefinedBehaviorSanitizer everywhere).
#
#   stonetrace_fuzzer(NAME CORPUS dir SOURCES files... [LINK targets...] [MAX_LEN bytes])
#
# Each fuzzer is listed with its seed corpus in ${CMAKE_BINARY_DIR}/fuzzers.txt
# ("name<TAB>corpus<TAB>max_len" a line), from which scripts/fuzz runs them all.
option(STONETRACE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
set(STONETRACE_FUZZING OFF)
if(STONETRACE_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(STONETRACE_FUZZING ON)
endif()
if(STONETRACE_FUZZING)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
endif()

function(stonetrace_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;MAX_LEN" "SOURCES;LINK" ${ARGN})
  if(NOT STONETRACE_FUZZING)
    return()
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 16384)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LINK})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name}\t${F_CORPUS}\t${F_MAX_LEN}\n")
endfunction()
