# How a program becomes a browser page (build/web/NAME.html with its .js and
# .wasm): the program as it is, on the browser front end, with the VGA font
# and the files the page starts with packed in. Each program declares its
# page beside its other executables.

# A build-time tool of the browser build runs under node and uses the host's
# files directly.
function(run_under_node tool)
  target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endfunction()

# Global, since the pages are declared in other folders.
set(KALMO_PAGE_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell.html.in CACHE INTERNAL "")
set(KALMO_PAGE_FONT ${CMAKE_CURRENT_BINARY_DIR}/default8x16.psf CACHE INTERNAL "")
set(unpacked_font ${KALMO_PAGE_FONT})
add_custom_command(
  OUTPUT ${unpacked_font}
  COMMAND sh -c "gzip -dcf \"$0\" > \"$1\"" ${KALMO_CONSOLE_FONT} ${unpacked_font}
  DEPENDS ${KALMO_CONSOLE_FONT}
  COMMENT "Unpacking the console font for the pages"
  VERBATIM)
add_custom_target(web_font DEPENDS ${unpacked_font})
add_custom_target(web_pages)

# add_page(NAME SOURCE main LIBRARIES libs... STORAGE_NOTICE text
#          [EMBED file@path...] [DOWNLOAD name])
# STORAGE_NOTICE: the line under the canvas when the browser keeps no files.
function(add_page name)
  cmake_parse_arguments(PAGE "" "SOURCE;DOWNLOAD;STORAGE_NOTICE" "LIBRARIES;EMBED" ${ARGN})
  set(PAGE_NAME ${name})
  set(shell ${CMAKE_CURRENT_BINARY_DIR}/${name}_shell.html)
  configure_file(${KALMO_PAGE_SHELL} ${shell} @ONLY)
  add_executable(${name}_page ${PAGE_SOURCE})
  set_target_properties(${name}_page PROPERTIES
    OUTPUT_NAME ${name} SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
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
endfunction()

