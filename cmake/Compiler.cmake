# Language, warnings, sanitizers and the compiler cache.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

set(BRANNOCH_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")

# Paths are hashed relative to the checkout, so that clones share one cache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND CMAKE_HOST_UNIX)
    set(launcher env "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Prices and movement must come out the same on client and server: no fused multiply-add.
if(MSVC)
    add_compile_options(/fp:precise /utf-8 /permissive-)
    set(BRANNOCH_WARNINGS /W4 /WX)
else()
    add_compile_options(-ffp-contract=off)
    set(BRANNOCH_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-format-zero-length)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # These depend on the optimiser's mood, and GCC 12 raises them inside its own library.
        list(APPEND BRANNOCH_WARNINGS -Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow
             -Wno-stringop-overread -Wno-array-bounds -Wno-format-truncation -Wno-free-nonheap-object)
    endif()
endif()

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 _CRT_SECURE_NO_WARNINGS)
    if(MINGW)
        add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
        add_link_options(-static)
    endif()
else()
    find_program(MOLD_PROGRAM mold)
    if(MOLD_PROGRAM)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

if(BRANNOCH_SANITIZE)
    add_compile_options(-fsanitize=${BRANNOCH_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${BRANNOCH_SANITIZE})
endif()

# Build steps run tools of ours (shaders_gen, SampleData); a cross build borrows them from a Linux build.
if(CMAKE_CROSSCOMPILING)
    set(BRANNOCH_HOST_TOOLS "${CMAKE_SOURCE_DIR}/build/release/bin" CACHE PATH "The bin folder of a Linux build")
endif()
