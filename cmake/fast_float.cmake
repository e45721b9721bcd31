# Debian's fast_float (libfast-float-dev, header-only): the CSV reader's number parser,
# in the native and the browser build alike. The browser build's compiler has a system
# root of its own, so both builds take the header from a folder of the build tree that
# holds nothing but a link to it (giving all of /usr/include would bring the host's C
# library headers into the WebAssembly build).
find_path(VSL_FAST_FLOAT_HOME fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VSL_FAST_FLOAT_INCLUDE ${CMAKE_BINARY_DIR}/fast_float_include)
file(MAKE_DIRECTORY ${VSL_FAST_FLOAT_INCLUDE})
file(CREATE_LINK ${VSL_FAST_FLOAT_HOME}/fast_float ${VSL_FAST_FLOAT_INCLUDE}/fast_float SYMBOLIC)
