# The Windows program: the console backend, one static .exe, stripped outside debug builds.
target_sources(whiskerwanderlux PRIVATE game/windows_console.cpp)
target_compile_definitions(whiskerwanderlux PRIVATE WHISKERWANDERLUX_WINDOWS_CONSOLE)
target_link_options(whiskerwanderlux PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s>)

# The zip for players: the .exe, the README, the licence and the manual page as plain text, in
# a folder named with the version.
find_program(WHISKERWANDERLUX_GROFF groff)
find_program(WHISKERWANDERLUX_COL col)
find_program(WHISKERWANDERLUX_ZIP zip)
if(WHISKERWANDERLUX_GROFF AND WHISKERWANDERLUX_COL AND WHISKERWANDERLUX_ZIP)
  set(zip_folder whiskerwanderlux-${PROJECT_VERSION})
  set(zip_stage ${CMAKE_BINARY_DIR}/zip/${zip_folder})
  set(zip_file ${CMAKE_BINARY_DIR}/whiskerwanderlux-${PROJECT_VERSION}-windows-x86_64.zip)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/zip)
  add_custom_command(OUTPUT ${zip_file}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage} ${zip_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:whiskerwanderlux> ${zip_stage}/
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md ${zip_stage}/README.md
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${zip_stage}/LICENSE.txt
    # Plain text: no overstriking, and spaces for tabs.
    COMMAND sh -c "'${WHISKERWANDERLUX_GROFF}' -man -Tascii '${PROJECT_SOURCE_DIR}/man/whiskerwanderlux.6' | '${WHISKERWANDERLUX_COL}' -bx > '${zip_stage}/whiskerwanderlux-manual.txt'"
    COMMAND ${WHISKERWANDERLUX_ZIP} -q -r -X ${zip_file} ${zip_folder}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
    DEPENDS whiskerwanderlux README.md LICENSE man/whiskerwanderlux.6
    VERBATIM)
  add_custom_target(windows-zip DEPENDS ${zip_file})
else()
  message(WARNING "groff, col or zip was not found (Debian packages groff-base, bsdextrautils "
                  "and zip): the zip for players is not made")
endif()
