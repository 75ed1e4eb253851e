# The four kinds of target. Each takes the sources of the folder that calls it, and
#   USES     libraries needed on both systems
#   WINDOWS  libraries needed on Windows only
#   LINUX    libraries needed on Linux only

# Adds every folder below the given ones that has a CMakeLists.txt.
function(brannoch_add_folders)
    foreach(floor IN LISTS ARGN)
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${floor}/CMakeLists.txt")
        foreach(list IN LISTS lists)
            get_filename_component(folder "${list}" DIRECTORY)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

# The calling folder's sources, without the other system's and without sub-folders that are targets of their own.
function(brannoch_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp *.h)
    file(GLOB_RECURSE nested RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CMakeLists.txt)
    foreach(list IN LISTS nested)
        get_filename_component(folder "${list}" DIRECTORY)
        if(folder)
            list(FILTER sources EXCLUDE REGEX "^${folder}/")
        endif()
    endforeach()
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "(^|/)(Posix|Sdl)/")
    else()
        list(FILTER sources EXCLUDE REGEX "(^|/)(Win32|D3D11|D3D12|Dxgi)/")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Sets `result` to a program of ours that a build step runs: the target itself, or in a cross build the Linux build's.
function(brannoch_host_tool result name)
    if(CMAKE_CROSSCOMPILING)
        set(${result} "${BRANNOCH_HOST_TOOLS}/${name}" PARENT_SCOPE)
    else()
        set(${result} ${name} PARENT_SCOPE)
    endif()
endfunction()

function(brannoch_configure name)
    cmake_parse_arguments(arg "" "" "USES;WINDOWS;LINUX" ${ARGN})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${BRANNOCH_WARNINGS}>)
    if(WIN32)
        target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_WINDOWS})
    else()
        target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LINUX})
    endif()
endfunction()

function(brannoch_library name)
    brannoch_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    brannoch_configure(${name} ${ARGN})
endfunction()

# On Linux a program exports its functions, so that the crash report can name them (dladdr sees only dynamic symbols).
function(brannoch_program name)
    brannoch_folder_sources(sources)
    add_executable(${name} ${sources})
    brannoch_configure(${name} ${ARGN})
    if(NOT WIN32)
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    endif()
endfunction()

# A test of the program that hangs is named, and the program ends, long before the runner's limit
# (Tests/Watchdog/Watchdog.cpp). Every GoogleTest program carries it, also one that is not made by brannoch_test.
function(brannoch_test_watchdog program)
    target_sources(${program} PRIVATE "${CMAKE_SOURCE_DIR}/Tests/Watchdog/Watchdog.cpp")
endfunction()

# One GoogleTest program, which CTest runs as a whole.
function(brannoch_test name)
    brannoch_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE test_support gtest_main)
    brannoch_test_watchdog(${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
    brannoch_leak_check(${name} ${name})
endfunction()

# Runs the tests of a program that draw (all, or those that the GoogleTest filter picks) once more for each further
# back end of the build; see Tests/Support/DeviceKinds.h.
function(brannoch_test_every_device name)
    cmake_parse_arguments(arg "" "FILTER" "" ${ARGN})
    set(filter)
    if(arg_FILTER)
        set(filter "--gtest_filter=${arg_FILTER}")
    endif()
    if(WIN32)
        add_test(NAME ${name}_d3d12 COMMAND ${name} --gtest_brief=1 ${filter})
        # The software rasteriser under Wine draws on several threads and its device counts as lost when a frame
        # takes ten seconds, so these runs claim a share of the machine from ctest's parallel slots.
        set_tests_properties(${name}_d3d12 PROPERTIES TIMEOUT 900 PROCESSORS 4 ENVIRONMENT BRANNOCH_TEST_DEVICE=Direct3D12)
    endif()
endfunction()

# What the leak checker is run with: it passes over what system libraries keep, and it does not follow the C library's
# handing out of thread-local blocks to modules loaded later (such as the software rasteriser's LLVM). When such a
# block lands 16 bytes past a page boundary, this compiler's sanitizer runtime takes it for a block of an older layout,
# reads a range from the bytes in front of it, and faults while it scans that range at exit. The blocks stay reachable
# all the same, through the thread's pointers to them.
set(BRANNOCH_LEAK_CHECK_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/Tests/Sanitizers/lsan.supp:print_suppressions=0"
    "ASAN_OPTIONS=intercept_tls_get_addr=0")

# Under the leak checker, a test program keeps the graphics driver loaded.
function(brannoch_leak_check test program)
    if(BRANNOCH_SANITIZE MATCHES "address" AND NOT WIN32)
        target_sources(${program} PRIVATE "${CMAKE_SOURCE_DIR}/Tests/Sanitizers/Posix/KeepGraphicsDriver.cpp")
        target_link_libraries(${program} PRIVATE ${CMAKE_DL_LIBS})
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${BRANNOCH_LEAK_CHECK_ENVIRONMENT}")
    endif()
endfunction()

# A program bench_NAME that prints rows of "name value unit"; scripts/bench runs them all.
function(brannoch_bench name)
    brannoch_program(bench_${name} ${ARGN})
    if(NOT TARGET benchmarks)
        add_custom_target(benchmarks)
    endif()
    add_dependencies(benchmarks bench_${name})
endfunction()
