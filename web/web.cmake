# The browser build: the same game sources with the browser back end
# (engine/web/), linked against SDL2 and its libraries built for emscripten
# from Debian's sources (scripts/web/build-libs.sh). Output: index.html, .js,
# .wasm and .data (the resources and the font, loaded into memory at start).
set(TORNQ_WEB_PREFIX "" CACHE PATH "the emscripten libraries (scripts/web/build-libs.sh)")
set(TORNQ_WEB_RESOURCES "" CACHE PATH "the assembled resources folder of a host build")
set(TORNQ_WEB_FONT "" CACHE FILEPATH "the CJK font the page carries (scripts/web/font-subset.py)")
foreach(v TORNQ_WEB_PREFIX TORNQ_WEB_RESOURCES TORNQ_WEB_FONT)
  if(NOT EXISTS "${${v}}")
    message(FATAL_ERROR "${v} (\"${${v}}\") does not exist: build through scripts/web.sh")
  endif()
endforeach()

list(FILTER TORNQ_CORE_SOURCES EXCLUDE REGEX "/engine/net/http\\.cpp$")  # fetch replaces libcurl

# C++ exceptions carry the game's data faults; the browser's own exception
# handling keeps them cheap where nothing is thrown.
set(web_flags -fwasm-exceptions)
# libc++ 13 lacks floating-point <charconv>: filled in before every file.
set(web_compile_flags -include ${CMAKE_SOURCE_DIR}/web/libcxx13_charconv.h)
set(web_libs)
foreach(lib SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype png16 z)
  # By path: -lSDL2_mixer would switch on emscripten's download-only port.
  list(APPEND web_libs ${TORNQ_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

add_library(tornq_core STATIC ${TORNQ_CORE_SOURCES})
target_include_directories(tornq_core PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(tornq_core SYSTEM PUBLIC ${TORNQ_WEB_PREFIX}/include/SDL2 ${TORNQ_WEB_PREFIX}/include)
target_compile_options(tornq_core PUBLIC ${web_flags} ${web_compile_flags})
target_compile_definitions(tornq_core PUBLIC TORNQ_VERSION="${PROJECT_VERSION}")
target_link_libraries(tornq_core PUBLIC ${web_libs})

set(web_link
  ${web_flags}
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_tornq_probe','_tornq_probe_http','_tornq_probe_http_answer','_tornq_http_answer']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  # SDL's audio resumes the page's audio context on the first touch, click or
  # key. The names start with "$", which no shell keeps: they come from a file.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json")
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(tornq app/main.cpp)
target_link_libraries(tornq PRIVATE tornq_core)
set_target_properties(tornq PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(tornq PRIVATE ${web_link}
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/web/data_folder.js"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${TORNQ_WEB_RESOURCES}@/resources"
  # Where the page's "--font" argument names it (web/shell.html).
  "SHELL:--preload-file ${TORNQ_WEB_FONT}@/fonts/cjk.ttf")
set_property(TARGET tornq APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/web/data_folder.js ${CMAKE_SOURCE_DIR}/web/shell.html)

# The battle frame measured under node, beside the same program built natively.
add_executable(battle_frame bench/web/battle_frame.cpp)
target_link_libraries(battle_frame PRIVATE tornq_core)
target_link_options(battle_frame PRIVATE ${web_flags} -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1)
