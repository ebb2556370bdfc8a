# Links the game for the browser: tidewell.js, tidewell.wasm and tidewell.data (the
# prepared assets: tools/web/prepare-assets.sh) beside the page's index.html, all in
# TIDEWELL_WEB_OUTPUT. The toolchain's own HTML shell is not used (its minifier is
# missing from Debian's package); the page loads tidewell.js itself.
set(TIDEWELL_WEB_ASSETS "" CACHE PATH "The folder tools/web/prepare-assets.sh filled")
set(TIDEWELL_WEB_OUTPUT "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
if(NOT TIDEWELL_WEB_ASSETS OR NOT EXISTS "${TIDEWELL_WEB_ASSETS}/prepared.stamp")
    message(FATAL_ERROR "TIDEWELL_WEB_ASSETS must name the folder prepare-assets.sh filled (./web does this)")
endif()

function(tidewell_web_executable target)
    set(web_dir "${PROJECT_SOURCE_DIR}/engine/platform/web")
    set(library_functions "${CMAKE_CURRENT_BINARY_DIR}/library-functions.json")
    file(WRITE "${library_functions}" "[\"$autoResumeAudioContext\"]\n")
    set_target_properties(${target} PROPERTIES
        SUFFIX ".js"
        RUNTIME_OUTPUT_DIRECTORY "${TIDEWELL_WEB_OUTPUT}"
        LINK_DEPENDS "${TIDEWELL_WEB_ASSETS}/prepared.stamp;${web_dir}/pre.js")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=134217728
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        # SDL's audio resumes the browser's audio on the first touch through a helper
        # of the toolchain that its build cannot ask for itself (the name starts with
        # a dollar sign, hence the file).
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}"
        # The page test's questions (web/WebTestHooks.cpp) sit in a library nothing else
        # calls into: naming them links them.
        "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tw_web_test_screen_center,_tw_web_test_setting,_tw_web_test_http_get,_tw_web_test_http_result"
        "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS"
        --pre-js "${web_dir}/pre.js"
        --preload-file "${TIDEWELL_WEB_ASSETS}/files@/")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web_dir}/index.html" "${TIDEWELL_WEB_OUTPUT}/index.html"
        VERBATIM)
endfunction()
