# The Windows program: the console backend, one static .exe with its resources, stripped outside
# debug builds, and with no link time stamp, so that a commit builds the same .exe wherever and
# whenever it is built.
target_sources(whiskerwanderlux PRIVATE game/windows_console.cpp)
target_compile_definitions(whiskerwanderlux PRIVATE WHISKERWANDERLUX_WINDOWS_CONSOLE)
target_link_options(whiskerwanderlux PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s> -Wl,--no-insert-timestamp)

# The icon, the version information and the manifest, compiled by windres. The version is the
# project's, and the copyright the licence's own line.
set(WINDOWS_SOURCE_DIR ${PROJECT_SOURCE_DIR}/windows)
set(WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE WINDOWS_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
configure_file(${WINDOWS_SOURCE_DIR}/whiskerwanderlux.manifest.in
               ${WINDOWS_BINARY_DIR}/whiskerwanderlux.manifest @ONLY)
configure_file(${WINDOWS_SOURCE_DIR}/whiskerwanderlux.rc.in ${WINDOWS_BINARY_DIR}/whiskerwanderlux.rc
               @ONLY)
set(windows_resources ${WINDOWS_BINARY_DIR}/resources.o)
add_custom_command(OUTPUT ${windows_resources}
  COMMAND ${CMAKE_RC_COMPILER} -O coff ${WINDOWS_BINARY_DIR}/whiskerwanderlux.rc ${windows_resources}
  DEPENDS ${WINDOWS_BINARY_DIR}/whiskerwanderlux.rc ${WINDOWS_BINARY_DIR}/whiskerwanderlux.manifest
          ${WINDOWS_SOURCE_DIR}/whiskerwanderlux.ico
  VERBATIM)
target_sources(whiskerwanderlux PRIVATE ${windows_resources})

# The zip for players and SHA256SUMS beside it (cmake/windows-zip.cmake says what they hold).
find_program(WHISKERWANDERLUX_GROFF groff)
find_program(WHISKERWANDERLUX_COL col)
find_program(WHISKERWANDERLUX_ZIP zip)
if(WHISKERWANDERLUX_GROFF AND WHISKERWANDERLUX_COL AND WHISKERWANDERLUX_ZIP)
  set(zip_file ${CMAKE_BINARY_DIR}/whiskerwanderlux-${PROJECT_VERSION}-windows-x86_64.zip)
  # Made afresh at every build, since its file times follow the commit.
  add_custom_target(windows-zip
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
            -DVERSION=${PROJECT_VERSION} -DPROGRAM=$<TARGET_FILE:whiskerwanderlux>
            -DZIP_FILE=${zip_file} -DGROFF=${WHISKERWANDERLUX_GROFF} -DCOL=${WHISKERWANDERLUX_COL}
            -DZIP=${WHISKERWANDERLUX_ZIP} -P ${PROJECT_SOURCE_DIR}/cmake/windows-zip.cmake
    BYPRODUCTS ${zip_file} ${CMAKE_BINARY_DIR}/SHA256SUMS
    DEPENDS whiskerwanderlux
    VERBATIM)
else()
  message(WARNING "groff, col or zip was not found (Debian packages groff-base, bsdextrautils "
                  "and zip): the zip for players is not made")
endif()
