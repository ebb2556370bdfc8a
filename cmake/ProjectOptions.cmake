# Compiler settings shared by every target of ours (not by outside code).
add_library(tidewell_options INTERFACE)
target_compile_options(tidewell_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # The web build's clang refuses unused constants; GCC's nearest check keeps ./test
    # catching them before they break ./web.
    $<$<CXX_COMPILER_ID:GNU>:-Wunused-const-variable=1>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports impossible overlaps, sizes and bounds inside std::string (as in
    # "{" + std::to_string(i) + "}") at -O2/-O3 (GCC bugs 105329, 105651); the code is
    # fine, so these three checks are off for that compiler.
    target_compile_options(tidewell_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

if(TIDEWELL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TIDEWELL_FUZZ needs clang (tools/fuzz configures it)")
    endif()
    # Everything is instrumented for coverage and sanitized; only the fuzz programs link
    # libFuzzer's main. Warnings of the other compiler stay warnings in this tool build.
    # (clang 14 cannot emit the function-type check in coroutines next to the coverage
    # tables: "Cannot represent a difference across sections"; that one check is off.)
    set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                   -fno-sanitize-recover=undefined)
    add_compile_options(${fuzz_flags})
    add_link_options(-fsanitize=address,undefined)
    target_compile_options(tidewell_options INTERFACE -Wno-error)
endif()

if(TIDEWELL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${sanitizers})
    add_link_options(${sanitizers})
endif()

# Where the shipped assets live; binaries look here when no other folder is given.
set(TIDEWELL_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")
# Assets that build-time tools generate (synthesized sounds and the like). Looked up
# after the shipped folder, so a file dropped into assets/ replaces a generated one.
set(TIDEWELL_GENERATED_ASSETS_DIR "${PROJECT_BINARY_DIR}/generated-assets")
# The build settings (store id, analytics keys, ad ids), read at run time.
set(TIDEWELL_BUILD_SETTINGS_FILE "${PROJECT_SOURCE_DIR}/config/build-settings.json")

if(EMSCRIPTEN)
    # The page's virtual file system holds all three (tools/web/prepare-assets.sh).
    set(TIDEWELL_ASSETS_DIR "/assets")
    set(TIDEWELL_GENERATED_ASSETS_DIR "/generated-assets")
    set(TIDEWELL_BUILD_SETTINGS_FILE "/config/build-settings.json")
    # Exceptions are part of the engine's error handling (programming errors, broken
    # data); the toolchain's libc++ has coroutines only as <experimental/coroutine>,
    # which this clang accepts with a deprecation warning (engine/sequence/Coroutine.h).
    # Symmetric transfer between sequences compiles to tail calls.
    add_compile_options(-fexceptions -mtail-call)
    add_link_options(-fexceptions -mtail-call)
    # Its libc++ also lacks floating-point to_chars/from_chars: added by this header,
    # included first in every file (a precompiled header would have to come first).
    set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
    target_compile_options(tidewell_options INTERFACE -Wno-deprecated-experimental-coroutine
        "SHELL:-include ${PROJECT_SOURCE_DIR}/engine/core/CharConvCompat.h")
endif()

# Precompiled headers: the heavy headers nearly every file of ours pulls in (the log, JSON,
# the standard containers) are parsed once per target instead of once per file. This
# keeps the sanitizer build (./test, CI) fast on small machines.
set(TIDEWELL_PRECOMPILED_HEADERS
    <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <vector> <nlohmann/json.hpp> <spdlog/spdlog.h>)
function(tidewell_precompile target)
    target_precompile_headers(${target} PRIVATE ${TIDEWELL_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
