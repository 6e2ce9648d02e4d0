// page.js: the web page's side of the game: it routes the player's input to the program, shows
// what the program tells it, fits the board to the screen and offers window.wendeloop.
'use strict';

// The browser keeps the score text under this key.
const kScoreKey = 'wendeloop.score';
// A score text whose bytes are not UTF-8 is kept as this mark and one character per byte; no
// text kept as text starts with it, since the score text never holds a zero byte as text.
const kBytesMark = '\0';
// A swipe on the board shorter than this, in CSS pixels, is no key press.
const kSwipeMin = 30;
// A touch on a list line held this long, in milliseconds, opens the menu.
const kLongPress = 500;
// A touch that moves further than this, in CSS pixels, is no tap.
const kTapSlop = 10;
// Texts up to this many bytes cross from the program without a TextDecoder.
const kShortText = 128;
// The smallest code that UTF-8 writes with 1, 2, 3 or 4 bytes; a longer form is no UTF-8.
const kShortestCode = [0, 0x80, 0x800, 0x10000];
// Where Page.text gathers a short text's characters as UTF-16.
const kTextUnits = new Uint16Array(kShortText);

function $(id) {
  return document.getElementById(id);
}

// ---- What the program calls, through page_bridge.cpp.

var Page = {
  // Set once the program has started; input before that has nothing to reach.
  live: false,
  clock: null,
  idleChannel: null,
  messages: [],
  resolveReady: null,
  // The window's lengths by name, in surface pixels, once the program has laid the stage out;
  // the board is fitted to the screen from then on.
  lengths: null,

  // Reads a text of `length` bytes of UTF-8 from the program's memory. Most texts are short,
  // such as the counter's and the strip's that change with every key, and read faster by hand
  // than through a TextDecoder; a long one, or one that is no well-formed UTF-8, goes through it.
  // The characters gather in a buffer kept for them and make one string, which leaves the
  // garbage collector far less than a string for each character.
  text(at, length) {
    if (length > kShortText) return UTF8ToString(at, length);
    const units = kTextUnits;
    let count = 0;
    const end = at + length;
    for (let i = at; i < end;) {
      const lead = HEAPU8[i++];
      if (lead === 0) break;
      let code = lead;
      if (lead >= 0x80) {
        const more = lead >= 0xf5 ? -1 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
        if (more < 0 || i + more > end) return UTF8ToString(at, length);
        code = lead & (0x3f >> more);
        for (let k = 0; k < more; ++k) {
          const next = HEAPU8[i++];
          if ((next & 0xc0) !== 0x80) return UTF8ToString(at, length);
          code = (code << 6) | (next & 0x3f);
        }
        if (code < kShortestCode[more] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
          return UTF8ToString(at, length);
      }
      // Four bytes make two units of UTF-16, so the units never outnumber the bytes.
      if (code > 0xffff) {
        code -= 0x10000;
        units[count++] = 0xd800 | (code >> 10);
        code = 0xdc00 | (code & 0x3ff);
      }
      units[count++] = code;
    }
    return String.fromCharCode.apply(null, units.subarray(0, count));
  },

  // Takes the window's lengths, one a line as "name pixels"; the board canvas takes the
  // surface's size.
  setLayout(text) {
    const lengths = {};
    for (const line of text.split('\n')) {
      if (line === '') continue;
      const [name, pixels] = line.split(' ');
      lengths[name] = Number(pixels);
    }
    const board = $('board');
    board.width = lengths['surface-width'];
    board.height = lengths['surface-height'];
    Page.lengths = lengths;
    $('stage').classList.add('laid-out');
    fitStage();
  },

  setText(id, text) {
    // Changing the text node that is there costs less than replacing it; the counter changes
    // with every key.
    const element = $(id);
    const only = element.firstChild;
    if (only && !only.nextSibling && only.nodeType === Node.TEXT_NODE && text !== '') {
      only.data = text;
    } else {
      element.textContent = text;
    }
  },
  setTitle(id, text) {
    $(id).title = text;
  },
  setLabel(id, text) {
    $(id).setAttribute('aria-label', text);
  },
  // Shows a text wrapped by hand for the desktop's memo as paragraphs that the page wraps: blank
  // lines part the paragraphs, a line that ends in a blank runs on into the next, and any other
  // line end stays one.
  setReflowed(id, text) {
    const paragraphs = [];
    for (const block of text.split(/\n[ \t]*\n/)) {
      if (block.trim() === '') continue;
      const paragraph = document.createElement('p');
      const lines = block.split('\n');
      lines.forEach((line, i) => {
        paragraph.append(line);
        const runsOn = line.endsWith(' ');
        if (i + 1 < lines.length && !runsOn) paragraph.append(document.createElement('br'));
      });
      paragraphs.push(paragraph);
    }
    $(id).replaceChildren(...paragraphs);
  },
  showHelp(visible) {
    $('help').hidden = !visible;
  },
  // The counter's and the strip's words change with every key press. Each sits in a span of its
  // own whose text node changes in place: the browser does several times less for that than for
  // the text of the output element, or of the flex box, itself.
  liveTexts: {},
  liveText(id) {
    let node = Page.liveTexts[id];
    if (!node) {
      const span = document.createElement('span');
      node = Page.liveTexts[id] = span.appendChild(document.createTextNode(''));
      $(id).replaceChildren(span);
    }
    return node;
  },
  setCounter(text) {
    Page.liveText('counter').data = text;
  },
  // Whether the strip says anything, which gives it its colours.
  stripSays: false,
  setOutcome(text) {
    Page.liveText('outcome').data = text;
    if ((text !== '') !== Page.stripSays) {
      Page.stripSays = text !== '';
      $('outcome').classList.toggle('says', Page.stripSays);
    }
  },
  // Shows the session's status: the board's name, the progress, and the controls' states.
  showStatus(boardName, progress, canRewind, watching, watchSpeed, canHint, key, x, y) {
    $('board').setAttribute('aria-label', boardName);
    Page.setText('progress', progress);
    setEnabled($('rewind'), canRewind);
    setEnabled($('hint-button'), Page.canHint = canHint);
    // The hint's arrow lies on its own layer, from the figure's cell toward the next.
    const hint = $('hint');
    hint.hidden = !key;
    if (key) {
      const L = Page.lengths, k = key - 37, w = L.cell / L['board-width'] * 100;
      const h = L.cell / L['board-height'] * 100;
      Object.assign(hint.style, {
        left: (x + [-.5, 0, .5, 0][k]) * w + '%', top: (y + [0, -.5, 0, .5][k]) * h + '%',
        width: w + '%', height: h + '%', transform: 'rotate(' + 90 * (k - 2) + 'deg)'});
    }
    $('watch-controls').hidden = !watching;
    $('watch-speed').textContent = watchSpeed;
  },
  // The watch button plays the selected level's par solution; `label` says which.
  setWatchButton(enabled, label) {
    const button = $('watch');
    setEnabled(button, enabled);
    button.title = label;
  },
  // Asks whether a chosen score file replaces the kept scores; WebImportAnswer hears the answer.
  askImport(text) {
    $('import-text').textContent = text;
    $('import-question').returnValue = '';
    $('import-question').showModal();
  },

  setLines(lines) {
    const list = $('levels');
    list.replaceChildren(...lines.map((text) => {
      const line = document.createElement('div');
      line.setAttribute('role', 'option');
      line.setAttribute('aria-selected', 'false');
      line.textContent = text;
      return line;
    }));
  },
  setLine(i, text) {
    $('levels').children[i].textContent = text;
  },
  selectLine(i) {
    Array.from($('levels').children).forEach((line, n) => {
      line.setAttribute('aria-selected', n === i ? 'true' : 'false');
    });
  },
  enableList(enabled) {
    const list = $('levels');
    list.classList.toggle('disabled', !enabled);
    list.setAttribute('aria-disabled', enabled ? 'false' : 'true');
    list.tabIndex = enabled ? 0 : -1;
    // A disabled list hands the keyboard back to the page itself.
    if (!enabled && document.activeElement === list) list.blur();
  },
  setTip(i, text) {
    $('levels').children[i].title = text;
  },
  listHasFocus() {
    return document.activeElement === $('levels');
  },

  runClock(run, periodMs) {
    if (run) {
      Page.clock = window.setInterval(() => Module._WebClockEvent(), periodMs);
    } else {
      window.clearInterval(Page.clock);
      Page.clock = null;
    }
  },
  // A message to the page's own port runs as soon as the page has nothing else to do; no timer.
  scheduleIdle() {
    if (!Page.idleChannel) {
      Page.idleChannel = new MessageChannel();
      Page.idleChannel.port1.onmessage = () => Module._WebIdleSlice();
    }
    Page.idleChannel.port2.postMessage(0);
  },

  // The board's context, and the surface's pixels seen as an image; the image is made again
  // only when the surface moves or the program's memory grows, which replaces its buffer.
  board: null,
  surface: null,
  surfaceAt: 0,

  putPixels(pixels, width, height, left, top, w, h) {
    if (!Page.board) Page.board = $('board').getContext('2d');
    const image = Page.surface;
    if (!image || image.data.buffer !== HEAPU8.buffer || Page.surfaceAt !== pixels ||
        image.width !== width || image.height !== height) {
      const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
      Page.surface = new ImageData(data, width, height);
      Page.surfaceAt = pixels;
    }
    Page.board.putImageData(Page.surface, 0, 0, left, top, w, h);
    if (window.wendeloop.firstPaint === undefined) {
      window.wendeloop.firstPaint = performance.now();
    }
  },
  openDialog(id) {
    $(id).showModal();
  },
  // The error box is modal; messages that come while it is open wait their turn.
  showMessage(title, text) {
    Page.messages.push([title, text]);
    if (!$('message').open) Page.nextMessage();
  },
  nextMessage() {
    const next = Page.messages.shift();
    if (!next) return;
    $('message-title').textContent = next[0];
    $('message-text').textContent = next[1];
    $('message').showModal();
  },

  // The score text's bytes as the browser keeps them, or null.
  storedScore() {
    return Page.storedBytes(kScoreKey);
  },
  // The bytes the browser keeps under `key`, or null.
  storedBytes(key) {
    let text;
    try {
      text = window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
    if (text === null) return null;
    if (!text.startsWith(kBytesMark)) return new TextEncoder().encode(text);
    const bytes = new Uint8Array(text.length - 1);
    for (let i = 1; i < text.length; ++i) bytes[i - 1] = text.charCodeAt(i);
    return bytes;
  },
  storeScore(bytes) {
    Page.storeBytes(kScoreKey, bytes);
  },
  // Keeps bytes under `key`: as readable text where they are UTF-8 that reads back the same,
  // byte for byte otherwise (a Latin-1 line past the twentieth, say).
  storeBytes(key, bytes) {
    let text = null;
    try {
      text = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true}).decode(bytes);
    } catch (e) {
      // Not UTF-8.
    }
    if (text === null || text.includes(kBytesMark)) {
      const pieces = [kBytesMark];
      for (let i = 0; i < bytes.length; i += 0x8000)
        pieces.push(String.fromCharCode(...bytes.subarray(i, i + 0x8000)));
      text = pieces.join('');
    }
    try {
      window.localStorage.setItem(key, text);
    } catch (e) {
      // A browser that keeps nothing plays on; its bests last as long as the page.
    }
  },
  // Another page of the site stored its scores: this one follows them once it has started.
  scoresStored: false,
  followStoredScores() {
    if (Page.live) {
      Module._WebScoresStored();
    } else {
      Page.scoresStored = true;
    }
  },
  download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  },
  // Locale names as the desktop reads them: "nl-BE" becomes "nl_BE".
  languages() {
    const list = navigator.languages && navigator.languages.length ?
        navigator.languages : [navigator.language || ''];
    return list.map((name) => name.replace(/-/g, '_')).join(':');
  },
  // A message to the page's own port waits behind the rendering that the browser has due.
  afterPaint() {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      Module._WebFinishStart();
    };
    channel.port2.postMessage(0);
  },
  // Shows the editor's panel while it is open, the brush chosen and what its buttons can do.
  showEditor(open, brush, playable, checking, solved) {
    Page.editing = open;
    if (open) $('editor').hidden = false;
    const names = $('palette-names').textContent.split('\n');
    Array.from($('palette').children).forEach((button, i) => {
      button.setAttribute('aria-pressed', button.dataset.cell === brush ? 'true' : 'false');
      button.title = names[i] || '';
      button.setAttribute('aria-label', button.title);
    });
    for (const id of ['editor-try', 'editor-share', 'editor-keep']) setEnabled($(id), playable);
    setEnabled($('editor-check'), playable && !checking);
    setEnabled($('editor-watch'), solved);
  },
  putPalette(index, pixels, width, height) {
    const canvas = $('palette').children[index].firstChild;
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4).slice();
    canvas.getContext('2d').putImageData(new ImageData(data, width, height), 0, 0);
  },
  // The link is the page's own address with the level's fragment.
  shareLink(words, fragment) {
    const link = location.href.split('#')[0] + '#' + fragment;
    window.wendeloop.sharedLink = link;
    try {
      navigator.clipboard.writeText(link).catch(() => {});
    } catch (e) {
      // No clipboard here: the link is shown all the same.
    }
    Page.showMessage('Wendeloop', words + '\n' + link);
  },
  activated() {
    Page.live = true;
    if (Page.scoresStored) Module._WebScoresStored();
    const list = $('levels');
    if (list.tabIndex >= 0) list.focus({preventScroll: true});
    openLinkedLevel();
    Page.resolveReady();
  },
};

// ---- Input.

// The page's dialogs, found once: every key asks whether one is open.
let dialogs = null;
function dialogOpen() {
  if (!dialogs) dialogs = Array.from(document.querySelectorAll('dialog'));
  return dialogs.some((d) => d.open);
}

// A real key, click or tap first releases the clock that a script run holds, and ends a watch;
// the input that ends a watch does nothing else, as on the desktop. The watch's own speed
// buttons are the one exception.
let swallowClick = false;
function interrupts(event) {
  if (Module._WebInterrupt() === 0) return false;
  event.preventDefault();
  event.stopPropagation();
  swallowClick = event.type !== 'keydown';
  return true;
}

// What WebKeyDown answers, as bits.
const kKeyEndedWatch = 1;
const kKeyKept = 2;
// The key's name in the program's memory; a longer name than fits is no name the program knows.
const kKeyNameBytes = 32;
let keyName = 0;
let keyNameText = null;
// The level line's menu, found once.
let lineMenu = null;

function onKeyDown(event) {
  if (!Page.live) return;
  if (dialogOpen()) {
    Module._WebInterrupt();
    return;
  }
  if (!lineMenu) lineMenu = $('menu');
  if (!lineMenu.hidden) {
    menuKey(event);
    return;
  }
  // One call for the key: the program knows it by its name, code and location, and answers
  // whether it ended a watch, which uses it up, and whether the browser may act on it too: the
  // page never scrolls under the player's arrows. The name goes in a buffer kept for it.
  // Tab moves the focus and is no key of the game, unless with Ctrl or Alt.
  const tab = event.key === 'Tab' && !event.ctrlKey && !event.altKey;
  if (!keyName) keyName = _malloc(kKeyNameBytes);
  // A key held or pressed again is there already.
  const name = String(event.key);
  if (name !== keyNameText) {
    stringToUTF8(name, keyName, kKeyNameBytes);
    keyNameText = name;
  }
  const answer = Module._WebKeyDown(keyName, event.keyCode, event.location, tab);
  if (answer & kKeyEndedWatch) {
    event.preventDefault();
    event.stopPropagation();
    swallowClick = false;
  } else if (answer & kKeyKept) {
    event.preventDefault();
  }
}

function onPress(event) {
  if (!Page.live) return;
  if (event.target.closest && event.target.closest('dialog')) return;
  if (!event.target.closest || !event.target.closest('#menu')) closeMenu();
  if (event.target.closest && event.target.closest('#watch-controls')) return;
  interrupts(event);
}

function onClick(event) {
  if (!swallowClick) return;
  swallowClick = false;
  event.preventDefault();
  event.stopPropagation();
}

// Returns the index of the list line under an event, or -1.
function lineAt(event) {
  const list = $('levels');
  const line = event.target.closest ? event.target.closest('#levels > *') : null;
  return line ? Array.prototype.indexOf.call(list.children, line) : -1;
}

// Follows the gestures of fingers on `element` by the touches' identifiers, from the first finger
// down to the last one up. `begins(event)` tells whether a first finger starts a gesture there;
// `ended(gesture, touch, event)` hears of a gesture that one finger made alone when it lifts,
// `gesture` holding where and when it went down. A gesture of several fingers, such as a pinch
// or a tap of two, is nothing: no press, no click, no menu. Returns whether a gesture is on.
function followGestures(element, begins, ended) {
  let gesture = null;
  element.addEventListener('touchstart', (event) => {
    for (const touch of event.changedTouches) {
      if (gesture) {
        gesture.fingers.add(touch.identifier);
        gesture.several = true;
      } else if (begins(event)) {
        gesture = {
          x: touch.clientX,
          y: touch.clientY,
          time: performance.now(),
          line: lineAt(event),
          fingers: new Set([touch.identifier]),
          // A finger already down elsewhere makes this one a finger of several, too.
          several: event.touches.length > 1,
        };
      }
    }
  }, {passive: true});
  const lift = (event) => {
    if (!gesture) return;
    let last = null;
    for (const touch of event.changedTouches) {
      if (gesture.fingers.delete(touch.identifier)) last = touch;
    }
    if (!last) return;
    const done = gesture.fingers.size === 0;
    const alone = !gesture.several;
    // The browser would make a click of a finger's tap: one of several clicks nothing.
    if (!alone && event.cancelable) event.preventDefault();
    if (!done) return;
    const finished = gesture;
    gesture = null;
    if (alone && event.type === 'touchend') ended(finished, last, event);
  };
  element.addEventListener('touchend', lift);
  element.addEventListener('touchcancel', lift);
  return () => gesture !== null;
}

function wireList() {
  const list = $('levels');
  // Only the left button selects and takes the focus; the right one opens the menu alone.
  list.addEventListener('mousedown', (event) => {
    if (event.button !== 0) event.preventDefault();
  });
  list.addEventListener('click', (event) => {
    if (!Page.live || event.button !== 0) return;
    const line = lineAt(event);
    if (line >= 0) Module._WebClickLine(line);
  });
  list.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (!Page.live) return;
    openMenu(lineAt(event), event.clientX, event.clientY);
  });
  // A long press of one finger opens the menu where the browser raises no contextmenu for it.
  followGestures(list, () => true, (press, touch, event) => {
    const held = performance.now() - press.time >= kLongPress &&
        Math.hypot(touch.clientX - press.x, touch.clientY - press.y) < kTapSlop;
    if (held && $('menu').hidden) {
      event.preventDefault();
      openMenu(press.line, touch.clientX, touch.clientY);
    }
  });
}

// A swipe of one finger on the board is one press of the arrow key of its main direction.
function wireSwipes() {
  const board = $('window');
  const swiping = followGestures(board, () => true, (start, touch, event) => {
    if (!Page.live) return;
    const dx = touch.clientX - start.x;
    const dy = touch.clientY - start.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < kSwipeMin) return;
    event.preventDefault();
    Module._WebSwipe(dx, dy);
  });
  board.addEventListener('touchmove', (event) => {
    if (swiping()) event.preventDefault();
  }, {passive: false});
}

// ---- The list's menu.

let menuLevel = 0;

function openMenu(line, x, y) {
  const menu = $('menu');
  const level = line >= 0 ? Module._WebMenuLevel(line) : 0;
  menuLevel = level;
  const watch = $('menu-watch');
  watch.disabled = level <= 0;
  watch.textContent = UTF8ToString(Module._WebMenuWatchLabel(line));
  $('menu-hint').disabled = !Page.canHint;
  menu.hidden = false;
  const box = menu.getBoundingClientRect();
  menu.style.left = Math.max(0, Math.min(x, window.innerWidth - box.width)) + 'px';
  menu.style.top = Math.max(0, Math.min(y, window.innerHeight - box.height)) + 'px';
  menu.querySelector('button:not(:disabled)').focus({preventScroll: true});
}

function closeMenu() {
  const menu = $('menu');
  if (menu.hidden) return;
  const hadFocus = menu.contains(document.activeElement);
  menu.hidden = true;
  if (hadFocus) document.activeElement.blur();
}

// Keys go to the open menu, never to the game: arrows move between its items, Escape closes it.
function menuKey(event) {
  const items = Array.from($('menu').querySelectorAll('button:not(:disabled)'));
  const at = items.indexOf(document.activeElement);
  if (event.key === 'Escape' || event.key === 'Tab') {
    event.preventDefault();
    closeMenu();
  } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
    items[(at + step) % items.length].focus();
  }
}

function wireMenu() {
  $('menu-help').addEventListener('click', () => {
    closeMenu();
    Module._WebOpenHelp();
  });
  $('menu-watch').addEventListener('click', () => {
    closeMenu();
    Module._WebWatchPar(menuLevel);
  });
  $('menu-about').addEventListener('click', () => {
    closeMenu();
    Module._WebOpenAbout();
  });
  $('menu-hint').addEventListener('click', () => {
    closeMenu();
    Module._WebHint();
  });
  window.addEventListener('blur', closeMenu);
  $('message').addEventListener('close', () => Page.nextMessage());
}

// ---- The buttons beside the board.

// Wires a button for mouse and touch alone: it never takes the keyboard focus, so no key can
// press it, and the described keys and Tab chain stay as they are. A button that has nothing to
// do is marked so rather than disabled, which would let a press on it take the focus away.
function wireButton(id, action) {
  const button = $(id);
  button.tabIndex = -1;
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    if (Page.live && button.getAttribute('aria-disabled') !== 'true') action();
  });
}

// Lets a button of wireButton act, or not.
function setEnabled(button, enabled) {
  button.setAttribute('aria-disabled', enabled ? 'false' : 'true');
}

function wireButtons() {
  wireButton('help-button', () => Module._WebOpenHelp());
  wireButton('about-button', () => Module._WebOpenAbout());
  wireButton('watch', () => Module._WebWatchSelected());
  wireButton('rewind', () => Module._WebRewind());
  wireButton('hint-button', () => Module._WebHint());
  wireButton('watch-slower', () => Module._WebChangeWatchSpeed(-1));
  wireButton('watch-faster', () => Module._WebChangeWatchSpeed(1));
  wireButton('daily-level', openLevelOfTheDay);
}

// The level of the day goes by the date in UTC, so that everyone plays the same one that day.
function openLevelOfTheDay() {
  const now = new Date();
  Module._WebOpenLevelOfTheDay(now.getUTCFullYear(), now.getUTCMonth() + 1, now.getUTCDate());
}

// ---- Scores to and from files.

function wireScores() {
  wireButton('export-scores', () => Module._WebExportScores());
  wireButton('import-scores', () => $('import-file').click());
  $('import-question').addEventListener('close', () => {
    Module._WebImportAnswer($('import-question').returnValue === 'replace' ? 1 : 0);
  });
  $('import-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    // A file beyond the limit is refused by its size alone; so much of it is all that counts.
    const bytes = new Uint8Array(await file.slice(0, Module._WebImportLimit()).arrayBuffer());
    const name = allocateUTF8(file.name);
    const data = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, data);
    try {
      Module._WebChooseScores(name, data, bytes.length);
    } finally {
      _free(data);
      _free(name);
    }
  });
}

// ---- The editor.

// The cells a stroke paints, by their map characters; the board's pixels under the pointer go
// to the program, which knows the cells. A stroke paints every cell along its way.
const kCellKinds = '.X*DbBA';
let stroke = null;

function paintTo(event) {
  const canvas = $('board');
  const box = canvas.getBoundingClientRect();
  const scale = canvas.width / box.width;
  const x = (event.clientX - box.left) * scale;
  const y = (event.clientY - box.top) * scale;
  const from = stroke || {x, y};
  const steps = Math.ceil(Math.hypot(x - from.x, y - from.y) / (Page.lengths.cell / 2));
  for (let i = 1; i <= Math.max(1, steps); ++i) {
    const t = steps ? i / steps : 1;
    Module._WebPaintAt(Math.floor(from.x + (x - from.x) * t), Math.floor(from.y + (y - from.y) * t));
  }
  stroke = {x, y};
}

function wireEditor() {
  const palette = $('palette');
  for (const cell of kCellKinds) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.cell = cell;
    button.id = 'cell-' + kCellKinds.indexOf(cell);
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 40;
    button.append(canvas);
    palette.append(button);
    // A brush chosen while a level plays goes back to the level being made.
    wireButton(button.id, () => {
      if (!Page.editing) Module._WebOpenEditor();
      Module._WebChooseBrush(cell.charCodeAt(0));
    });
  }
  wireButton('editor-button', () => Module._WebOpenEditor());
  wireButton('editor-try', () => Module._WebTryLevel());
  wireButton('editor-check', () => Module._WebCheckLevel());
  wireButton('editor-watch', () => Module._WebWatchCheck());
  wireButton('editor-share', () => Module._WebShareLevel());
  wireButton('editor-keep', () => Module._WebKeepLevel());
  wireButton('save-pack', () => Module._WebSavePack());
  wireButton('own-levels', () => Module._WebOwnLevels());
  wireButton('twenty-levels', () => {
    $('editor').hidden = true;
    Module._WebTwentyLevels();
  });
  wireButton('open-levels', () => $('open-file').click());
  $('open-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.slice(0, Module._WebImportLimit()).arrayBuffer());
    const data = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, data);
    try {
      Module._WebOpenLevels(data, bytes.length);
    } finally {
      _free(data);
    }
  });
  // A press, or a finger, on the board paints while the editor is open; so does its drag.
  const board = $('window');
  const editing = () => Page.live && Page.editing;
  const start = (event, point) => {
    if (!editing()) return;
    event.preventDefault();
    stroke = null;
    paintTo(point);
  };
  const move = (event, point) => {
    if (!stroke || !editing()) return;
    event.preventDefault();
    paintTo(point);
  };
  board.addEventListener('mousedown', (event) => {
    if (event.button === 0) start(event, event);
  });
  window.addEventListener('mousemove', (event) => move(event, event));
  board.addEventListener('touchstart', (event) => {
    if (event.touches.length === 1) start(event, event.touches[0]);
  }, {passive: false});
  board.addEventListener('touchmove', (event) => move(event, event.touches[0]), {passive: false});
  for (const end of ['mouseup', 'touchend', 'touchcancel'])
    window.addEventListener(end, () => {
      stroke = null;
    });
}

// ---- Fitting the board to the screen.

// Sets a custom property of the page's style to a length in CSS pixels.
function setLength(name, pixels) {
  document.documentElement.style.setProperty(`--${name}`, `${pixels}px`);
}

// Puts a length on whole device pixels, rounding down.
function devicePixels(pixels, ratio) {
  return Math.max(0, Math.floor(pixels * ratio) / ratio);
}

// The board takes the scale that the game's rule for the page gives (half device pixels while
// it fits, the nearest below one) in the room that the strip and the panel leave it: under the
// board on a screen taller than wide, beside it otherwise. It sits at the top, on whole device
// pixels; the canvas keeps the whole surface, cut to the board's own width.
function fitStage() {
  const lengths = Page.lengths;
  if (!lengths) return;
  const width = document.documentElement.clientWidth || window.innerWidth;
  const height = document.documentElement.clientHeight || window.innerHeight;
  const upright = height > width;
  const body = document.body;
  body.classList.toggle('upright', upright);
  // A short screen lying down has no room for a list line under another ten times over.
  body.classList.toggle('short', !upright && height < 640);
  setLength('side-min-width', upright ? 0 : Math.min(360, width / 3));
  const side = $('side');
  const strip = $('outcome').offsetHeight;
  let roomWidth = width;
  let roomHeight = height - strip;
  if (upright) {
    // The panel's own height, at its smallest, goes under the board.
    side.style.flex = 'none';
    setLength('board-shown-height', 0);
    roomHeight -= side.offsetHeight;
    side.style.flex = '';
  } else {
    roomWidth -= parseFloat(getComputedStyle(side).minWidth) || 0;
  }
  const ratio = window.devicePixelRatio || 1;
  const boardWidth = lengths['board-width'];
  const boardHeight = lengths['board-height'];
  const scale = Module._WebStageScale(
      Math.max(1, roomWidth), Math.max(1, roomHeight), boardWidth, boardHeight, ratio);
  const shownWidth = boardWidth * scale;
  const shownHeight = boardHeight * scale;
  const margin = upright ? devicePixels((width - shownWidth) / 2, ratio) : 0;
  setLength('canvas-width', lengths['surface-width'] * scale);
  setLength('canvas-height', lengths['surface-height'] * scale);
  setLength('board-shown-width', shownWidth);
  setLength('board-shown-height', shownHeight);
  setLength('board-margin', margin);
  // The help lies where the desktop's memo lies over the board while that leaves it room to be
  // read, and over the whole board on a small one.
  const roomy = scale >= 0.75;
  setLength('help-shown-left', margin + (roomy ? lengths['help-left'] * scale : 0));
  setLength('help-shown-top', roomy ? lengths['help-top'] * scale : 0);
  setLength('help-shown-width', roomy ? lengths['help-width'] * scale : shownWidth);
  setLength('help-shown-height', roomy ? lengths['help-height'] * scale : shownHeight);
}

// ---- window.wendeloop and the start.

window.wendeloop = {
  ready: new Promise((resolve) => {
    Page.resolveReady = resolve;
  }),
  firstPaint: undefined,
  // Runs a script in the simulator's language on the live game; returns its dumps as objects.
  run(text) {
    callWithScript(text, (script, length) => Module._WebRun(script, length));
    const dumps = [];
    for (let i = 0; i < Module._WebRunDumpCount(); ++i)
      dumps.push(JSON.parse(UTF8ToString(Module._WebRunDump(i))));
    return dumps;
  },
  // Plays a script as the simulator does, at a pace a person can follow, as the desktop's
  // --replay does, keeping no best score; {fullSpeed: true} plays it in the game's own time.
  // Any key, click or tap stops it.
  watch(text, {fullSpeed = false} = {}) {
    callWithScript(text, (script, length) => Module._WebWatch(script, length, fullSpeed));
  },
};

// Hands a script's text to the program's `call`, which answers whether the script ran to its
// end; what stopped one that did not is thrown.
function callWithScript(text, call) {
  if (!Page.live) throw new Error('the game has not started yet: wait for wendeloop.ready');
  text = String(text);
  const size = lengthBytesUTF8(text) + 1;
  const script = _malloc(size);
  stringToUTF8(text, script, size);
  let ran;
  try {
    ran = call(script, size - 1);
  } finally {
    _free(script);
  }
  if (!ran) throw new Error(UTF8ToString(Module._WebRunMessage()));
}

// A level shared as a link (#w1...) plays at once, as practice. No level's fragment is longer
// than 200 characters: a longer one is refused all the same, so only its start is handed over.
function openLinkedLevel() {
  const fragment = location.hash.slice(1, 1001);
  if (!Page.live || fragment === '') return;
  const size = lengthBytesUTF8(fragment) + 1;
  const text = _malloc(size);
  stringToUTF8(fragment, text, size);
  try {
    Module._WebOpenLink(text, size - 1);
  } finally {
    _free(text);
  }
}

function wirePage() {
  window.addEventListener('keydown', onKeyDown, true);
  window.addEventListener('mousedown', onPress, true);
  window.addEventListener('touchstart', onPress, {capture: true, passive: false});
  window.addEventListener('click', onClick, true);
  window.addEventListener('resize', fitStage);
  window.addEventListener('hashchange', openLinkedLevel);
  window.addEventListener('storage', (event) => {
    if (event.key === kScoreKey && event.newValue !== null) Page.followStoredScores();
  });
  wireList();
  wireSwipes();
  wireMenu();
  wireButtons();
  wireScores();
  wireEditor();
  fitStage();
}

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', wirePage);
} else {
  wirePage();
}
