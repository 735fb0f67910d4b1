// The page's side of the game's console (game/page.cpp), linked into the game's script. The
// page hands the module three functions when it creates it: pageCommands(text) takes the
// command words, separated by blanks; pageWrite(bytes, shown) takes what the game prints and
// what to show of it (the same, coloured); and pageRead(waiting, capacity, give) is called when the game waits for input
// (waiting: 0 a line, 1 a key) and calls give(bytes) once, at once or later, with at most
// capacity bytes; no bytes are the end of input. pageResult(text) is told how the run's first
// game ended, in words. The local date of a time in seconds is the browser's, written as a
// number (20261231), or 0 for a time outside its calendar.
mergeInto(LibraryManager.library, {
  whiskerwanderlux_page_commands: function (words, length) {
    Module.pageCommands(new TextDecoder().decode(HEAPU8.subarray(words, words + length)));
  },
  whiskerwanderlux_page_write: function (bytes, length, shown, shownLength) {
    Module.pageWrite(HEAPU8.slice(bytes, bytes + length), HEAPU8.slice(shown, shown + shownLength));
  },
  whiskerwanderlux_page_result: function (text, length) {
    Module.pageResult(new TextDecoder().decode(HEAPU8.subarray(text, text + length)));
  },
  whiskerwanderlux_page_local_date: function (seconds) {
    const date = new Date(seconds * 1000);
    return date.getFullYear() * 10000 + (date.getMonth() + 1) * 100 + date.getDate() || 0;
  },
  whiskerwanderlux_page_read__deps: ['$Asyncify'],
  whiskerwanderlux_page_read: function (waiting, buffer, capacity) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.pageRead(waiting, capacity, function (bytes) {
        HEAPU8.set(bytes, buffer);
        wakeUp(bytes.length);
      });
    });
  },
});
