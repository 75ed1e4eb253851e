# Every library that is not ours. scripts/setup fetches the sources; elsewhere, point the variables at your own copies.

if(DEFINED ENV{BRANNOCH_CACHE})
    set(cache "$ENV{BRANNOCH_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(cache "$ENV{XDG_CACHE_HOME}/brannoch")
else()
    set(cache "$ENV{HOME}/.cache/brannoch")
endif()

macro(library_folder variable default expected_file)
    set(${variable} "${default}" CACHE PATH "Folder that holds ${expected_file}")
    if(NOT EXISTS "${${variable}}/${expected_file}")
        message(FATAL_ERROR "${${variable}}/${expected_file} is missing: run scripts/setup, or set ${variable}.")
    endif()
endmacro()

library_folder(BRANNOCH_IMGUI_DIR "${cache}/src/imgui" imgui.h)
library_folder(BRANNOCH_OPUS_DIR "${cache}/src/opus" include/opus.h)
library_folder(BRANNOCH_STB_DIR "${cache}/src/stb" stb_image.h)
library_folder(BRANNOCH_MINIAUDIO_DIR "${cache}/src/miniaudio" miniaudio.h)
library_folder(BRANNOCH_SQLITE_DIR "${cache}/src/sqlite/amalgamation" sqlite3.c)
library_folder(BRANNOCH_HTTPLIB_DIR "${cache}/src/httplib" httplib.h)

find_package(Threads REQUIRED)
if(NOT WIN32)
    find_package(SDL2 REQUIRED)
    find_package(CURL REQUIRED)
endif()

# Compiles a one-header library by including it with its implementation switched on.
function(header_library name folder source)
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/third-party/${name}.c" CONTENT "${source}")
    add_library(${name} STATIC EXCLUDE_FROM_ALL "${CMAKE_BINARY_DIR}/third-party/${name}.c")
    target_include_directories(${name} SYSTEM PUBLIC "${folder}")
endfunction()

# Dear ImGui 1.92 or later.
add_library(imgui STATIC EXCLUDE_FROM_ALL)
foreach(file imgui imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib)
    target_sources(imgui PRIVATE "${BRANNOCH_IMGUI_DIR}/${file}.cpp")
endforeach()
target_include_directories(imgui SYSTEM PUBLIC "${BRANNOCH_IMGUI_DIR}" "${BRANNOCH_IMGUI_DIR}/backends"
                           "${BRANNOCH_IMGUI_DIR}/misc/cpp" "${BRANNOCH_STB_DIR}")
# 32-bit indices: OpenGL ES 3.0 cannot offset vertices, and a page of vector art passes 65,536 of them.
target_compile_definitions(imgui PUBLIC IMGUI_DEFINE_MATH_OPERATORS ImDrawIdx=ImU32)

# One of Dear ImGui's own back ends as the library imgui_NAME.
function(imgui_backend name)
    add_library(imgui_${name} STATIC EXCLUDE_FROM_ALL "${BRANNOCH_IMGUI_DIR}/backends/imgui_impl_${name}.cpp")
    target_link_libraries(imgui_${name} PUBLIC imgui ${ARGN})
endfunction()

if(WIN32)
    imgui_backend(win32 dwmapi)
    imgui_backend(dx11 d3dcompiler)
    imgui_backend(dx12 d3dcompiler dxgi)
    # Without it MinGW calls the methods that return a struct by another convention than Direct3D answers by.
    target_compile_definitions(imgui_dx12 PUBLIC WIDL_EXPLICIT_AGGREGATE_RETURNS)
else()
    imgui_backend(sdl2 SDL2::SDL2)
endif()

set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
set(OPUS_DISABLE_INTRINSICS ON)
set(OPUS_STACK_PROTECTOR OFF)
set(OPUS_FORTIFY_SOURCE OFF)
set(OPUS_INSTALL_PKG_CONFIG_MODULE OFF)
set(OPUS_INSTALL_CMAKE_CONFIG_MODULE OFF)
block()
    set(CMAKE_MESSAGE_LOG_LEVEL WARNING)
    add_subdirectory("${BRANNOCH_OPUS_DIR}" third-party/opus EXCLUDE_FROM_ALL SYSTEM)
endblock()

header_library(stb "${BRANNOCH_STB_DIR}" [[
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
]])
# stb shifts signed values and copies zero bytes from null, both on purpose.
if(BRANNOCH_SANITIZE)
    target_compile_options(stb PRIVATE -fno-sanitize=undefined)
endif()

# Of miniaudio only the MP3 frame decoder is used. Its implementation alone declares that, so the one source file that
# calls it compiles it too.
add_library(mp3 INTERFACE)
target_include_directories(mp3 SYSTEM INTERFACE "${BRANNOCH_MINIAUDIO_DIR}")

add_library(sqlite STATIC EXCLUDE_FROM_ALL "${BRANNOCH_SQLITE_DIR}/sqlite3.c")
target_include_directories(sqlite SYSTEM PUBLIC "${BRANNOCH_SQLITE_DIR}")
target_compile_definitions(sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION)
target_link_libraries(sqlite PUBLIC Threads::Threads)
if(NOT MSVC)
    target_compile_options(sqlite PRIVATE -w -fno-sanitize=all)
endif()

add_library(httplib INTERFACE)
target_include_directories(httplib SYSTEM INTERFACE "${BRANNOCH_HTTPLIB_DIR}")
target_link_libraries(httplib INTERFACE Threads::Threads $<$<BOOL:${WIN32}>:ws2_32>)
# With poll() rather than select(), which cannot wait on a descriptor numbered 1,024 or more: the local account service
# serves more connections than that when a thousand players sign in from one process. The library's queue of five
# connections not yet accepted overflows when many clients connect at once, and the system then drops a connection's
# first packet: that client waits a second or more before it is even seen, so the queue is long enough for a crowd.
target_compile_definitions(httplib INTERFACE CPPHTTPLIB_USE_POLL CPPHTTPLIB_LISTEN_BACKLOG=1024)

add_library(gcrypt INTERFACE)
if(MINGW)
    # Libgcrypt and Libgpg-error are under the LGPL: they are linked as the DLLs of the toolchain, which travel beside
    # the programs, so that whoever has the package can put builds of their own in their place.
    find_library(GCRYPT_IMPORT_LIBRARY libgcrypt.dll.a REQUIRED)
    find_library(GPG_ERROR_IMPORT_LIBRARY libgpg-error.dll.a REQUIRED)
    get_filename_component(mingw_bin "${GCRYPT_IMPORT_LIBRARY}/../../bin" ABSOLUTE)
    foreach(dll libgcrypt-20.dll libgpg-error-0.dll)
        if(NOT EXISTS "${mingw_bin}/${dll}")
            message(FATAL_ERROR "${dll} is not in ${mingw_bin}")
        endif()
        file(COPY "${mingw_bin}/${dll}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    endforeach()
    target_link_libraries(gcrypt INTERFACE "${GCRYPT_IMPORT_LIBRARY}" "${GPG_ERROR_IMPORT_LIBRARY}" ws2_32)
else()
    find_library(GCRYPT_LIBRARY gcrypt REQUIRED)
    target_link_libraries(gcrypt INTERFACE "${GCRYPT_LIBRARY}")
endif()

if(BRANNOCH_TESTS)
    library_folder(BRANNOCH_GTEST_DIR /usr/src/googletest/googletest src/gtest-all.cc)
    add_library(gtest STATIC EXCLUDE_FROM_ALL "${BRANNOCH_GTEST_DIR}/src/gtest-all.cc")
    target_include_directories(gtest SYSTEM PUBLIC "${BRANNOCH_GTEST_DIR}/include" PRIVATE "${BRANNOCH_GTEST_DIR}")
    target_link_libraries(gtest PUBLIC Threads::Threads)
    add_library(gtest_main STATIC EXCLUDE_FROM_ALL "${BRANNOCH_GTEST_DIR}/src/gtest_main.cc")
    target_link_libraries(gtest_main PUBLIC gtest)
endif()

# The EGL and OpenGL ES headers, apart from the Linux ones they are installed among, so that a Windows build can use them.
library_folder(BRANNOCH_KHRONOS_DIR /usr/include GLES3/gl32.h)
foreach(folder EGL GLES2 GLES3 KHR)
    file(COPY "${BRANNOCH_KHRONOS_DIR}/${folder}" DESTINATION "${CMAKE_BINARY_DIR}/third-party/khronos")
endforeach()
add_library(khronos_headers INTERFACE)
target_include_directories(khronos_headers SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/third-party/khronos")

# For the few Direct3D 12 declarations that are newer than MinGW's.
if(MINGW)
    library_folder(BRANNOCH_DIRECTX_HEADERS_DIR /usr/include/directx d3d12.h)
endif()
