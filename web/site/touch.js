// A swipe over the terminal scrolls its scrollback, and goes on after the finger leaves as a
// page's scrolling does, slowing to a stop; a tap is still a tap.
const FRICTION = 0.95;   // of the speed kept each frame
const STILL = 0.02;      // rows a millisecond below which the scrollback stops
const FRAME = 16;        // milliseconds

export function scrollByTouch(element, terminal) {
  let y = 0, rows = 0, speed = 0, time = 0, gliding = 0;
  const rowHeight = () => element.querySelector('.xterm-screen').getBoundingClientRect().height / terminal.rows;
  // Scrolls by a number of rows, keeping the fraction for the next move.
  const scroll = (by) => {
    rows += by;
    const whole = Math.trunc(rows);
    if (whole !== 0) terminal.scrollLines(whole);
    rows -= whole;
  };
  element.addEventListener('touchstart', (event) => {
    cancelAnimationFrame(gliding);
    y = event.touches[0].clientY;
    time = event.timeStamp;
    speed = 0;
  }, {passive: true});
  element.addEventListener('touchmove', (event) => {
    if (event.touches.length !== 1) return;
    const now = event.touches[0].clientY;
    const by = (y - now) / rowHeight();
    speed = by / Math.max(1, event.timeStamp - time);
    y = now;
    time = event.timeStamp;
    scroll(by);
    event.preventDefault();
  }, {passive: false});
  element.addEventListener('touchend', (event) => {
    if (event.timeStamp - time > 100) speed = 0; // the finger stood still before it left
    const glide = () => {
      if (Math.abs(speed) < STILL) return;
      scroll(speed * FRAME);
      speed *= FRICTION;
      gliding = requestAnimationFrame(glide);
    };
    gliding = requestAnimationFrame(glide);
  });
}
