if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Emberline needs clang 19: g++ 12 destroys temporaries in a co_await expression twice. "
                        "Configure with `cmake --preset release`.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# A folder's library need not wait for the libraries below it to be archived.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Saved cities replay to the bit, so multiplications and additions are never fused.
add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
# libstdc++ 12's stable_sort calls a function that it deprecates itself. A class adds OnEvent overloads to those of
# its base, and they are only ever called through the bus.
add_compile_options(-Wno-deprecated-declarations -Wno-overloaded-virtual)
add_link_options(-fuse-ld=mold)

option(EMBERLINE_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(EMBERLINE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

# The programs under tests/fuzz become fuzzers, and the libraries that they read their input with carry libFuzzer's
# coverage. The others are built as in the sanitizer build, so they come from its cache.
option(EMBERLINE_FUZZ "Make the fuzz targets fuzzers" OFF)
set(EMBERLINE_FUZZ_COVERAGE base engine foundation reactive json session adventure quests tutorial battle cutscenes
    CACHE STRING "The libraries that the fuzzers follow into")

# Paths are made relative to the checkout, so that several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
