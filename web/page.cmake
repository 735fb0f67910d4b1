# The game for the browser page (`make web`): game.js and game.wasm, built by Emscripten from the
# same sources, with the page's backend (game/page.cpp) and its script side (page-library.js).
target_sources(whiskerwanderlux PRIVATE game/page.cpp)
set_target_properties(whiskerwanderlux PROPERTIES OUTPUT_NAME game SUFFIX .js)

# ASYNCIFY lets a read wait for the player without blocking the page: a read unwinds the wasm
# stack to the page and rewinds it when the bytes are there. Only the functions that can be on
# the stack at a read are instrumented: the program's entry, the game's routines (any of them
# may end a game, and the end offers a new one), the console's reads and the page's. A function
# missing here breaks only the reads made below it, which the page's tests all reach.
set(asyncify_only
  main
  "(anonymous namespace)::play*"
  "wwl::Game::*"
  "wwl::Console::line()"
  "wwl::Console::key()"
  "wwl::Console::integer()"
  "wwl::Console::real()"
  "wwl::PageBackend::read_line*"
  "wwl::PageBackend::read_key*"
  "wwl::PageBackend::fill*"
  "wwl::PageBackend::next*"
  "wwl::PageBackend::peek*"
  "*wwl::take_line<wwl::PageBackend>*"
  "*wwl::take_key<wwl::PageBackend>*")
list(JOIN asyncify_only "\n" asyncify_only)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt "${asyncify_only}\n")
set_property(TARGET whiskerwanderlux APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/web/page-library.js ${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt)

# The page's Content-Security-Policy allows no eval: DYNAMIC_EXECUTION=0 keeps it out of the glue.
target_link_options(whiskerwanderlux PRIVATE
  -Oz
  --js-library=${CMAKE_CURRENT_SOURCE_DIR}/web/page-library.js
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=whiskerwanderlux_page_read
  -sASYNCIFY_ONLY=@${CMAKE_CURRENT_BINARY_DIR}/asyncify-only.txt
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=createGame -sENVIRONMENT=web
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sFILESYSTEM=0
  -sDYNAMIC_EXECUTION=0
  -sALLOW_MEMORY_GROWTH)
