# The browser build (emcmake; `make web`). The libraries come from scripts/web-deps.sh, built
# static into the compiler's own sysroot, where the package searches below find them. Targets get
# the names the desktop's packages give, so the rest of the build is the same.
set(TORVIK_WEB_ROOT /torvik)
set(TORVIK_WEB_DIST ${CMAKE_SOURCE_DIR}/web/dist CACHE PATH "Where the page and its files go")

# Exceptions carry the data loaders' errors; WebAssembly's own exceptions cost far less than the
# script-based ones. No wasm tail calls are needed (older phone browsers lack them).
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The C++ library of this compiler keeps coroutines under std::experimental.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# pkg-config must read the sysroot's package files only, never the desktop's; and the sysroot's
# include folder stays the compiler's own (named again, it comes before the C++ library's
# headers and breaks them).
set(ENV{PKG_CONFIG_LIBDIR} ${EMSCRIPTEN_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES ${EMSCRIPTEN_SYSROOT}/include)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# The static packages name their targets *-static; the game links the plain names.
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static
        SDL2_mixer::SDL2_mixer=SDL2_mixer::SDL2_mixer-static
        SDL2_image::SDL2_image=SDL2_image::SDL2_image-static)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain} AND TARGET ${static})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()
# cairo's package file lists only cairo itself; a static link needs what it was built on, in
# this order.
set(_lib ${EMSCRIPTEN_SYSROOT}/lib)
set_property(TARGET PkgConfig::CAIRO APPEND PROPERTY INTERFACE_LINK_LIBRARIES
  ${_lib}/libpixman-1.a ${_lib}/libfreetype.a ${_lib}/libpng16.a ${_lib}/libz.a)

# Called once the game's executable exists: the page's runtime, the preloaded data and fonts,
# and the files of web/ beside them in TORVIK_WEB_DIST.
function(torvik_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${TORVIK_WEB_DIST})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # The desktop has 8 MB; deep data (nested JSON, behaviour trees) recurses.
    -sTOTAL_STACK=4MB
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    # SDL's sound for the page calls these from its own script (a file: the names start with
    # a dollar sign, which no shell or make would pass on untouched).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,addRunDependency,removeRunDependency]
    -sENVIRONMENT=web,node
    -sMODULARIZE=0
    -sEXIT_RUNTIME=0
    -lidbfs.js
    -lnodefs.js
    --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@${TORVIK_WEB_ROOT}/data"
    "SHELL:--preload-file /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf@${TORVIK_WEB_ROOT}/data/fonts/BebasNeue-Regular.otf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@${TORVIK_WEB_ROOT}/data/fonts/DejaVuSans.ttf"
  )
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  # The page and its manifest, copied again whenever they change; the icons, painted by the game
  # itself (run in node), whenever the game is linked again.
  set(page_files)
  foreach(name index.html manifest.webmanifest)
    add_custom_command(OUTPUT ${TORVIK_WEB_DIST}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name} ${TORVIK_WEB_DIST}/${name}
      DEPENDS ${CMAKE_SOURCE_DIR}/web/${name})
    list(APPEND page_files ${TORVIK_WEB_DIST}/${name})
  endforeach()
  set(icon ${TORVIK_WEB_DIST}/icons/256x256/apps/torvik.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND node --no-experimental-fetch torvik.js --icons /host${TORVIK_WEB_DIST}/icons
    # node finds torvik.data in the folder it runs in.
    WORKING_DIRECTORY ${TORVIK_WEB_DIST}
    DEPENDS ${target}
    COMMENT "Painting the page's icons")
  add_custom_target(torvik_web_page ALL DEPENDS ${page_files} ${icon})
endfunction()
