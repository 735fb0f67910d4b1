# The zip for players, run by `cmake -P` from the Windows build: the .exe, README.txt (written
# for Windows players), the manual page as plain text and the licence, the texts with Windows's
# CRLF line ends, in a folder named with the version; and SHA256SUMS beside it, for the .exe and
# the zip. The same commit gives the same bytes: the entries come in a fixed
# order, with fixed modes and the time of SOURCE_DATE_EPOCH or else of the commit, in UTC.
#
# Given: SOURCE_DIR, BINARY_DIR, VERSION, PROGRAM, ZIP_FILE, GROFF, COL, ZIP.
cmake_minimum_required(VERSION 3.25)

# Whole seconds since 1970; a tree that is no git checkout and names no time gets the zip
# format's first day, 1980-01-01.
function(files_time out)
  set(time "$ENV{SOURCE_DATE_EPOCH}")
  if("${time}" STREQUAL "")
    execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT "${time}" MATCHES "^[0-9]+$" OR time LESS 315532800)
    set(time 315532800)
  endif()
  set(${out} ${time} PARENT_SCOPE)
endfunction()

function(write_crlf text destination)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(folder whiskerwanderlux-${VERSION})
set(zip_dir ${BINARY_DIR}/zip)
set(stage ${zip_dir}/${folder})
file(REMOVE_RECURSE ${zip_dir})
file(REMOVE ${ZIP_FILE})
file(MAKE_DIRECTORY ${stage})

file(COPY_FILE ${PROGRAM} ${stage}/whiskerwanderlux.exe)
configure_file(${SOURCE_DIR}/windows/README.txt ${stage}/README.txt @ONLY NEWLINE_STYLE CRLF)
file(READ ${SOURCE_DIR}/LICENSE licence)
write_crlf("${licence}" ${stage}/LICENSE.txt)
# The manual for Windows (the register W: its keys beside a terminal's, and the files of the
# zip), as plain text: no overstriking, and spaces for tabs.
execute_process(COMMAND ${GROFF} -man -Tascii -rW1 ${SOURCE_DIR}/man/whiskerwanderlux.6
                COMMAND ${COL} -bx
                OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
write_crlf("${manual}" ${stage}/whiskerwanderlux-manual.txt)

set(entries ${folder}/ ${folder}/whiskerwanderlux.exe ${folder}/README.txt
    ${folder}/whiskerwanderlux-manual.txt ${folder}/LICENSE.txt)
files_time(time)
run(chmod 755 ${stage} ${stage}/whiskerwanderlux.exe)
run(chmod 644 ${stage}/README.txt ${stage}/whiskerwanderlux-manual.txt ${stage}/LICENSE.txt)
run(touch -d @${time} ${stage}/whiskerwanderlux.exe ${stage}/README.txt
    ${stage}/whiskerwanderlux-manual.txt ${stage}/LICENSE.txt ${stage})
# zip writes local times, and -X leaves out the Unix extra fields (owners and UTC times).
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X ${ZIP_FILE} ${entries}
                WORKING_DIRECTORY ${zip_dir} COMMAND_ERROR_IS_FATAL ANY)

file(SHA256 ${PROGRAM} exe_sum)
file(SHA256 ${ZIP_FILE} zip_sum)
get_filename_component(zip_name ${ZIP_FILE} NAME)
file(WRITE ${BINARY_DIR}/SHA256SUMS "${exe_sum}  whiskerwanderlux.exe\n${zip_sum}  ${zip_name}\n")
