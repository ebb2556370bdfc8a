# Compiler settings shared by every target of ours (not by outside code).
add_library(tidewell_options INTERFACE)
target_compile_options(tidewell_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor
    -Woverloaded-virtual)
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

# Precompiled headers: the heavy headers nearly every file of ours pulls in (the log, JSON,
# the standard containers) are parsed once per target instead of once per file. This
# keeps the sanitizer build (./test, CI) fast on small machines.
set(TIDEWELL_PRECOMPILED_HEADERS
    <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <vector> <nlohmann/json.hpp> <spdlog/spdlog.h>)
function(tidewell_precompile target)
    target_precompile_headers(${target} PRIVATE ${TIDEWELL_PRECOMPILED_HEADERS} ${ARGN})
endfunction()
