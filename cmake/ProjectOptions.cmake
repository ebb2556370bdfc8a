# Compiler settings shared by every target of ours (not by outside code).
add_library(tidewell_options INTERFACE)
target_compile_options(tidewell_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)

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
