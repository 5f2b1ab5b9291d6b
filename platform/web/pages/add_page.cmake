# SPDX-License-Identifier: GPL-2.0-or-later
# How a program becomes a browser page (build/web/site/NAME.html with its .js
# and .wasm): the program as it is, on the browser front end, with the VGA
# font and the files the page starts with packed in. Each program declares
# its page beside its other executables. build/web/site holds only what a web
# server needs: the pages, their shared script and style, their icons and
# web-app manifests, an index page and a service worker for offline use.

# A build-time tool of the browser build runs under node and uses the host's
# files directly.
function(run_under_node tool)
  target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endfunction()

# The icons are drawn by the native make_icons (the browser build has no
# zlib): make web builds it and passes its path.
set(KALMO_MAKE_ICONS "" CACHE FILEPATH "The native make_icons that draws the pages' icons")
if(NOT KALMO_MAKE_ICONS)
  message(FATAL_ERROR "The pages' icons need the native make_icons: KALMO_MAKE_ICONS (make web passes it)")
endif()

# Global, since the pages are declared in other folders.
set(KALMO_PAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
set(KALMO_SITE ${CMAKE_BINARY_DIR}/site CACHE INTERNAL "")
set(KALMO_PAGE_FONT ${CMAKE_CURRENT_BINARY_DIR}/default8x16.psf CACHE INTERNAL "")
set(unpacked_font ${KALMO_PAGE_FONT})
add_custom_command(
  OUTPUT ${unpacked_font}
  COMMAND sh -c "gzip -dcf \"$0\" > \"$1\"" ${KALMO_CONSOLE_FONT} ${unpacked_font}
  DEPENDS ${KALMO_CONSOLE_FONT}
  COMMENT "Unpacking the console font for the pages"
  VERBATIM)
add_custom_target(web_font DEPENDS ${unpacked_font})

# The script that both pages share, one file from the page's parts in order.
set(script_parts page_words.js picture_layout.js page_keys.js page.js touch_keys.js gamepad.js)
list(TRANSFORM script_parts PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_custom_command(
  OUTPUT ${KALMO_SITE}/page.js ${KALMO_SITE}/page.css ${KALMO_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALMO_SITE}
  COMMAND ${CMAKE_COMMAND} -E cat ${script_parts} > ${KALMO_SITE}/page.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/page.css ${CMAKE_CURRENT_LIST_DIR}/index.html
          ${KALMO_SITE}
  DEPENDS ${script_parts} ${CMAKE_CURRENT_LIST_DIR}/page.css ${CMAKE_CURRENT_LIST_DIR}/index.html
  COMMENT "Putting the pages' script and style together")
add_custom_target(web_pages DEPENDS ${KALMO_SITE}/page.js)
set_property(GLOBAL PROPERTY KALMO_SITE_FILES ./ index.html page.js page.css)

# The service worker keeps every file of the site; written once all pages
# are declared.
function(write_service_worker)
  get_property(files GLOBAL PROPERTY KALMO_SITE_FILES)
  list(TRANSFORM files PREPEND "\"")
  list(TRANSFORM files APPEND "\"")
  list(JOIN files ", " joined)
  set(SITE_FILES "[${joined}]")
  configure_file(${KALMO_PAGE_SOURCES}/service-worker.js ${KALMO_SITE}/service-worker.js @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL write_service_worker)

# add_page(NAME SOURCE main LIBRARIES libs... STORAGE_NOTICE text [LANG en|de]
#          [NORMAL_END code] [PROGRAM_KEYS codes] [TOUCH_KEYS codes] [MIRROR_TEXT]
#          [EMBED file@path...] [DOWNLOAD name])
# STORAGE_NOTICE: the line under the canvas when the browser keeps no files;
# NORMAL_END: the exit code of the program's usual end; PROGRAM_KEYS: the
# KeyboardEvent.codes it uses with Ctrl or Alt as well (kept from the
# browser's shortcuts); TOUCH_KEYS: its keys on a touch screen; MIRROR_TEXT:
# the screen's text is kept on the page for screen readers.
function(add_page name)
  cmake_parse_arguments(PAGE "MIRROR_TEXT" "SOURCE;DOWNLOAD;STORAGE_NOTICE;LANG;NORMAL_END" "LIBRARIES;EMBED;PROGRAM_KEYS;TOUCH_KEYS"
                        ${ARGN})
  set(PAGE_NAME ${name})
  if(NOT PAGE_LANG)
    set(PAGE_LANG en)
  endif()
  if(NOT PAGE_NORMAL_END)
    set(PAGE_NORMAL_END 0)
  endif()
  if(PAGE_LANG STREQUAL "de")
    set(PAGE_NOSCRIPT "${name} braucht JavaScript: bitte für diese Seite einschalten.")
  else()
    set(PAGE_NOSCRIPT "${name} needs JavaScript: please turn it on for this page.")
  endif()
  list(JOIN PAGE_PROGRAM_KEYS " " PAGE_PROGRAM_KEYS)
  list(JOIN PAGE_TOUCH_KEYS " " PAGE_TOUCH_KEYS)
  if(PAGE_MIRROR_TEXT)
    set(PAGE_MIRROR_TEXT 1)
  else()
    set(PAGE_MIRROR_TEXT "")
  endif()
  set(shell ${CMAKE_CURRENT_BINARY_DIR}/${name}_shell.html)
  configure_file(${KALMO_PAGE_SOURCES}/shell.html.in ${shell} @ONLY)
  configure_file(${KALMO_PAGE_SOURCES}/manifest.webmanifest.in ${KALMO_SITE}/${name}.webmanifest @ONLY)

  add_executable(${name}_page ${PAGE_SOURCE})
  set_target_properties(${name}_page PROPERTIES
    OUTPUT_NAME ${name} SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${KALMO_SITE})
  add_dependencies(web_pages ${name}_page)
  target_link_libraries(${name}_page PRIVATE ${PAGE_LIBRARIES} pc_web)
  # SHELL: keeps each option with its file (options are otherwise merged).
  set(embedded "SHELL:--embed-file ${KALMO_PAGE_FONT}@/font/default8x16.psf")
  foreach(file ${PAGE_EMBED})
    list(APPEND embedded "SHELL:--embed-file ${file}")
  endforeach()
  target_link_options(${name}_page PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH
    -sMINIFY_HTML=0 "SHELL:--shell-file ${shell}" ${embedded})
  set_property(TARGET ${name}_page APPEND PROPERTY LINK_DEPENDS ${shell} ${KALMO_PAGE_FONT})
  add_dependencies(${name}_page web_font)

  # The icons, from the program's own screen as the window's are.
  set(icons ${CMAKE_CURRENT_BINARY_DIR}/${name}_icons)
  add_custom_command(
    OUTPUT ${KALMO_SITE}/${name}-32.png ${KALMO_SITE}/${name}-192.png
    COMMAND ${KALMO_MAKE_ICONS} ${name} ${KALMO_CONSOLE_FONT} ${icons} ${name} 32 192
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/32x32/apps/${name}.png ${KALMO_SITE}/${name}-32.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/192x192/apps/${name}.png ${KALMO_SITE}/${name}-192.png
    DEPENDS ${KALMO_MAKE_ICONS} ${KALMO_CONSOLE_FONT}
    COMMENT "Drawing the icons of the ${name} page"
    VERBATIM)
  add_custom_target(${name}_page_icons DEPENDS ${KALMO_SITE}/${name}-32.png)
  add_dependencies(web_pages ${name}_page_icons)
  set_property(GLOBAL APPEND PROPERTY KALMO_SITE_FILES ${name}.html ${name}.js ${name}.wasm
               ${name}-32.png ${name}-192.png ${name}.webmanifest)
endfunction()
