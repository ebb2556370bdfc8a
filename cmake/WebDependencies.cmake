# The web build's libraries: built for WebAssembly from Debian's source packages by
# tools/setup/build-web-libs.sh into TIDEWELL_WEB_PREFIX, the header-only ones copied
# there from Debian's packages. Emscripten's own downloads ("ports") are never used.
set(TIDEWELL_WEB_PREFIX "" CACHE PATH "Where tools/setup/build-web-libs.sh installed the web libraries")
if(NOT TIDEWELL_WEB_PREFIX OR NOT EXISTS "${TIDEWELL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "TIDEWELL_WEB_PREFIX must name the folder build-web-libs.sh filled (./web does this)")
endif()
# Before the toolchain's own folders, which hold a configuration for its SDL port.
list(PREPEND CMAKE_PREFIX_PATH "${TIDEWELL_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${TIDEWELL_WEB_PREFIX}")

find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
# SDL_image reads PNG with the stb_image inside it, yet its installed configuration
# still asks for libpng's target: an empty one answers.
if(NOT TARGET PNG::PNG)
    add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# The static builds name their targets ...-static; the engine links the plain names.
foreach(library SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${library}::${library})
        add_library(${library}::${library} ALIAS ${library}::${library}-static)
    endif()
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
    IMPORTED_LOCATION "${TIDEWELL_WEB_PREFIX}/lib/libsqlite3.a"
    INTERFACE_INCLUDE_DIRECTORIES "${TIDEWELL_WEB_PREFIX}/include")

# Header-only: JSON, the log (with its formatter), the command line.
add_library(tidewell_web_headers INTERFACE)
target_include_directories(tidewell_web_headers SYSTEM INTERFACE "${TIDEWELL_WEB_PREFIX}/include")
target_compile_definitions(tidewell_web_headers INTERFACE FMT_HEADER_ONLY=1 SPDLOG_FMT_EXTERNAL=1)
foreach(target nlohmann_json::nlohmann_json fmt::fmt spdlog::spdlog CLI11::CLI11)
    add_library(${target} ALIAS tidewell_web_headers)
endforeach()
