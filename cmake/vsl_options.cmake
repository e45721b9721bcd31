# One place for the compile options of every target. The test build turns warnings into
# errors (VSL_WERROR), so a switch that misses a screen or a study fails it.
option(VSL_WERROR "Treat compiler warnings as errors" OFF)
option(VSL_FUZZ "Build the libFuzzer targets of tests/fuzz (with clang)" OFF)
function(vsl_set_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -ffp-contract=off -fno-fast-math)
  if(VSL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Each function and datum in a section of its own, so that the link of a program or a
  # module (vsl_drop_unused_code) leaves out what nothing reaches: fewer pages to map and
  # to fault in at every start. The browser's linker drops unused code by itself.
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  # GCC 12 at -O2 and above warns of overlapping copies inside std::string's own inlined
  # appends (its -Wrestrict false positive, fixed in GCC 13), not of anything in our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VSL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(VSL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# A program's or module's link leaves out the sections nothing reaches (what is exported
# for the modules stays: the linker keeps every exported symbol).
function(vsl_drop_unused_code target)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
endfunction()
