# Every folder's library. Game folders call each other, so programs link them all and the linker takes what it needs.
add_library(emberline_all INTERFACE)

# emberline_library(NAME [libraries...]): the current folder, with its subfolders, as one static library.
function(emberline_library name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(emberline_${name} STATIC ${sources})
    target_include_directories(emberline_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(emberline_${name} PRIVATE ${ARGN})
    if(NOT name STREQUAL "base")
        target_link_libraries(emberline_${name} PUBLIC emberline_base)
    endif()
    target_link_libraries(emberline_all INTERFACE emberline_${name})
    if(EMBERLINE_FUZZ AND name IN_LIST EMBERLINE_FUZZ_COVERAGE)
        target_compile_options(emberline_${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# emberline_tests(FOLDER): the tests under tests/FOLDER as the program FOLDER-tests.
function(emberline_tests folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_executable(${folder}-tests ${sources})
    target_link_libraries(${folder}-tests PRIVATE emberline_test_support)
    if(EMBERLINE_SANITIZE)
        # Optimising the expanded assertions takes far longer than running them.
        target_compile_options(${folder}-tests PRIVATE -O0)
    endif()
    add_test(NAME ${folder} COMMAND ${folder}-tests --gtest_brief=1 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()
