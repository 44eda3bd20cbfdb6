// Tessary's crossword player. The puzzle comes from the page's JSON block
// (written by tessary-convert); progress is kept in the browser's local
// storage under the puzzle's key. Nothing is fetched.
(function () {
  'use strict';

  var data = JSON.parse(document.getElementById('puzzle').textContent);
  var n = data.size;
  var total = n * n;
  var ACROSS = 0, DOWN = 1;
  var DIRECTION_NAMES = ['Across', 'Down'];

  // ---- The puzzle ----------------------------------------------------

  var white = [];
  for (var i = 0; i < total; i++) white.push(data.grid.charAt(i) !== '#');

  // The answers, unscrambled: see ScrambledAnswers in convert/html.h.
  var answers = (function () {
    var out = [];
    var state = parseInt(data.key.slice(-8), 16) >>> 0 || 1;
    var at = 0;
    for (var cell = 0; cell < total; cell++) {
      if (!white[cell]) {
        out.push('');
        continue;
      }
      state ^= state << 13;
      state >>>= 0;
      state ^= state >>> 17;
      state ^= state << 5;
      state >>>= 0;
      var code = parseInt(data.answers.substr(at, 4), 16) ^ (state & 0xffff);
      at += 4;
      out.push(String.fromCharCode(code));
    }
    return out;
  })();

  // Every entry, across ones first: its direction, number, clue and squares.
  var entries = [];
  var entryAt = [new Array(total).fill(-1), new Array(total).fill(-1)];
  var numberAt = new Array(total).fill(0);
  [data.across, data.down].forEach(function (list, dir) {
    list.forEach(function (e) {
      var start = e[1] * n + e[2];
      var entry = {dir: dir, number: e[0], clue: e[4], cells: [], index: entries.length};
      for (var k = 0; k < e[3]; k++) {
        var cell = start + k * (dir === ACROSS ? 1 : n);
        entry.cells.push(cell);
        entryAt[dir][cell] = entry.index;
      }
      numberAt[start] = e[0];
      entries.push(entry);
    });
  });

  // ---- Progress --------------------------------------------------------

  var letters = new Array(total).fill('');
  var pencilled = new Array(total).fill(false);
  var revealed = new Array(total).fill(false);
  var wrong = new Array(total).fill(false);
  var elapsed = 0;
  // A white square with no white neighbour is in no entry: it takes no
  // letter and counts for nothing.
  var playable = white.map(function (w, cell) {
    return entryAt[ACROSS][cell] >= 0 || entryAt[DOWN][cell] >= 0;
  });
  var current = playable.indexOf(true);
  var direction = entryAt[ACROSS][current] >= 0 ? ACROSS : DOWN;
  var pencilMode = false;
  var paused = false;
  var solved = false;

  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage turned off: the page still plays
    }
  }

  function flags(list) {
    return list.map(function (f) { return f ? '1' : '0'; }).join('');
  }

  function unflag(text) {
    var out = new Array(total).fill(false);
    if (typeof text !== 'string' || text.length !== total) return out;
    for (var i = 0; i < total; i++) out[i] = text.charAt(i) === '1' && playable[i];
    return out;
  }

  function save() {
    var store = storage();
    if (!store) return;
    try {
      store.setItem(data.key, JSON.stringify({
        version: 1, letters: letters, pencil: flags(pencilled), revealed: flags(revealed),
        wrong: flags(wrong), elapsed: elapsed, current: current, direction: direction
      }));
    } catch (e) {
      // Full or refused: the progress is only kept for this visit.
    }
  }

  function restore() {
    var store = storage();
    var saved = null;
    try {
      saved = store && JSON.parse(store.getItem(data.key) || 'null');
    } catch (e) {
      saved = null;
    }
    if (!saved || saved.version !== 1 || !Array.isArray(saved.letters) ||
        saved.letters.length !== total)
      return;
    for (var i = 0; i < total; i++) {
      var letter = saved.letters[i];
      letters[i] = playable[i] && typeof letter === 'string' && letter.length <= 2 ? letter : '';
    }
    pencilled = unflag(saved.pencil);
    revealed = unflag(saved.revealed);
    wrong = unflag(saved.wrong);
    if (typeof saved.elapsed === 'number' && saved.elapsed >= 0) elapsed = Math.floor(saved.elapsed);
    if (typeof saved.current === 'number' && playable[saved.current]) current = saved.current;
    if (saved.direction === ACROSS || saved.direction === DOWN) direction = saved.direction;
    if (entryAt[direction][current] < 0) direction = 1 - direction;
  }

  // ---- The page --------------------------------------------------------

  var gridEl = document.getElementById('grid');
  var frame = document.getElementById('grid-frame');
  var typing = document.getElementById('typing');
  var cover = document.getElementById('cover');
  var timerEl = document.getElementById('timer');
  var pauseButton = document.getElementById('pause');
  var pencilButton = document.getElementById('pencil');
  var message = document.getElementById('message');
  var currentClue = document.getElementById('current-clue');
  var announce = document.getElementById('announce');
  var cellEls = [];
  var letterEls = [];
  var clueEls = [];

  function buildGrid() {
    gridEl.style.setProperty('--n', n);
    gridEl.setAttribute('aria-label', 'Crossword grid, ' + n + ' by ' + n + ' squares');
    for (var r = 0; r < n; r++) {
      var row = document.createElement('div');
      row.className = 'row';
      row.setAttribute('role', 'row');
      for (var c = 0; c < n; c++) {
        var cell = r * n + c;
        var el = document.createElement('div');
        el.setAttribute('role', 'gridcell');
        if (white[cell]) {
          el.className = 'cell';
          el.dataset.row = r;
          el.dataset.col = c;
          el.dataset.cell = cell;
          if (numberAt[cell]) {
            var number = document.createElement('span');
            number.className = 'number';
            number.textContent = numberAt[cell];
            number.setAttribute('aria-hidden', 'true');
            el.appendChild(number);
          }
          var letter = document.createElement('span');
          letter.className = 'letter';
          letter.setAttribute('aria-hidden', 'true');
          el.appendChild(letter);
          letterEls[cell] = letter;
        } else {
          el.className = 'block';
          el.setAttribute('aria-label', 'black square');
        }
        cellEls[cell] = el;
        row.appendChild(el);
      }
      gridEl.appendChild(row);
    }
  }

  function buildClues() {
    var section = document.getElementById('clues');
    [ACROSS, DOWN].forEach(function (dir) {
      var list = document.createElement('div');
      list.className = 'clue-list';
      var heading = document.createElement('h2');
      heading.textContent = DIRECTION_NAMES[dir];
      heading.id = 'clues-' + DIRECTION_NAMES[dir].toLowerCase();
      var ol = document.createElement('ol');
      ol.setAttribute('aria-labelledby', heading.id);
      entries.forEach(function (entry) {
        if (entry.dir !== dir) return;
        var li = document.createElement('li');
        li.className = 'clue';
        li.dataset.entry = entry.index;
        li.setAttribute('role', 'button');
        li.tabIndex = -1;
        var num = document.createElement('span');
        num.className = 'clue-number';
        num.textContent = entry.number;
        var text = document.createElement('span');
        text.className = 'clue-text';
        text.textContent = entry.clue;
        li.appendChild(num);
        li.appendChild(text);
        li.setAttribute('aria-label', entryName(entry) + ': ' + entry.clue + ', ' +
                        entry.cells.length + ' letters');
        clueEls[entry.index] = li;
        ol.appendChild(li);
      });
      list.appendChild(heading);
      list.appendChild(ol);
      section.appendChild(list);
    });
  }

  function entryName(entry) {
    return entry.number + ' ' + DIRECTION_NAMES[entry.dir];
  }

  // What a screen reader says of a square: its number, its entries with
  // their clues, and its letter.
  function cellLabel(cell) {
    var parts = [numberAt[cell] ? 'Square ' + numberAt[cell]
                                : 'Row ' + (Math.floor(cell / n) + 1) + ', column ' + (cell % n + 1)];
    [ACROSS, DOWN].forEach(function (dir) {
      var e = entryAt[dir][cell];
      if (e >= 0) parts.push(entryName(entries[e]) + ': ' + entries[e].clue);
    });
    parts.push(letters[cell] ? 'letter ' + letters[cell] : 'empty');
    if (pencilled[cell] && letters[cell]) parts.push('pencilled');
    if (wrong[cell]) parts.push('marked wrong');
    if (revealed[cell]) parts.push('revealed');
    return parts.join('; ');
  }

  function drawCell(cell) {
    var el = cellEls[cell];
    letterEls[cell].textContent = letters[cell];
    el.classList.toggle('pencil', pencilled[cell] && letters[cell] !== '');
    el.classList.toggle('revealed', revealed[cell]);
    if (wrong[cell]) {
      el.dataset.wrong = 'true';
    } else {
      delete el.dataset.wrong;
    }
    el.setAttribute('aria-label', cellLabel(cell));
  }

  var marked = [];
  function drawSelection() {
    marked.forEach(function (el) { el.classList.remove('in-word', 'current', 'active', 'crossing'); });
    marked = [];
    var entry = entries[entryAt[direction][current]];
    var crossIndex = entryAt[1 - direction][current];
    entry.cells.forEach(function (cell) {
      cellEls[cell].classList.add('in-word');
      marked.push(cellEls[cell]);
    });
    cellEls[current].classList.add('current');
    marked.push(cellEls[current]);
    clueEls[entry.index].classList.add('active');
    marked.push(clueEls[entry.index]);
    scrollClueIntoView(clueEls[entry.index]);
    if (crossIndex >= 0) {
      clueEls[crossIndex].classList.add('crossing');
      marked.push(clueEls[crossIndex]);
      scrollClueIntoView(clueEls[crossIndex]);
    }
    currentClue.textContent = '';
    var label = document.createElement('strong');
    label.textContent = entry.number + (entry.dir === ACROSS ? 'A' : 'D');
    currentClue.appendChild(label);
    currentClue.appendChild(document.createTextNode(' ' + entry.clue));

    // The typing field sits on the current square, so that a phone shows
    // its keyboard there and scrolls nothing away.
    typing.style.left = (current % n) * 100 / n + '%';
    typing.style.top = Math.floor(current / n) * 100 / n + '%';
    typing.style.width = typing.style.height = 100 / n + '%';
    var said = entryName(entry) + ': ' + entry.clue + ', ' + entry.cells.length +
               ' letters. Square ' + (entry.cells.indexOf(current) + 1) + ', ' +
               (letters[current] ? 'letter ' + letters[current] : 'empty');
    typing.setAttribute('aria-label', said);
    announce.textContent = said;
  }

  // Scrolls only the clue's own list (the clue's offset parent), never the
  // page.
  function scrollClueIntoView(li) {
    var list = li.parentNode;
    if (list.scrollHeight <= list.clientHeight) return;
    var top = li.offsetTop;
    if (top < list.scrollTop) {
      list.scrollTop = top;
    } else if (top + li.offsetHeight > list.scrollTop + list.clientHeight) {
      list.scrollTop = top + li.offsetHeight - list.clientHeight;
    }
  }

  function showMessage(text, kind) {
    message.textContent = text;
    message.className = 'message' + (kind ? ' ' + kind : '');
  }

  // ---- Moving ------------------------------------------------------------

  function select(cell, dir) {
    if (!playable[cell]) return;
    current = cell;
    if (dir !== undefined) direction = dir;
    if (entryAt[direction][current] < 0) direction = 1 - direction;
    drawSelection();
    save();
  }

  function toggleDirection() {
    if (entryAt[1 - direction][current] >= 0) select(current, 1 - direction);
  }

  function currentEntry() {
    return entries[entryAt[direction][current]];
  }

  function goToEntry(index) {
    var entry = entries[index];
    var cell = entry.cells.find(function (c) { return !letters[c]; });
    select(cell === undefined ? entry.cells[0] : cell, entry.dir);
  }

  function nextEntry(step) {
    goToEntry((currentEntry().index + step + entries.length) % entries.length);
  }

  // One square on along the entry; from its last square to the next entry.
  function advance() {
    var cells = currentEntry().cells;
    var at = cells.indexOf(current);
    if (at < cells.length - 1) {
      select(cells[at + 1]);
    } else {
      nextEntry(1);
    }
  }

  // One square back along the entry; with `across`, from its first square
  // to the last of the entry before.
  function back(across) {
    var cells = currentEntry().cells;
    var at = cells.indexOf(current);
    if (at > 0) {
      select(cells[at - 1]);
    } else if (across) {
      var before = entries[(currentEntry().index - 1 + entries.length) % entries.length];
      select(before.cells[before.cells.length - 1], before.dir);
    }
  }

  // An arrow across the current direction turns to it; along it moves to
  // the next white square that way, over black ones.
  function arrow(dir, step) {
    if (dir !== direction && entryAt[dir][current] >= 0) {
      select(current, dir);
      return;
    }
    var r = Math.floor(current / n), c = current % n;
    for (;;) {
      if (dir === ACROSS) c += step; else r += step;
      if (r < 0 || r >= n || c < 0 || c >= n) return;
      if (playable[r * n + c]) break;
    }
    select(r * n + c, dir);
  }

  // ---- Changing letters -----------------------------------------------------

  function setLetter(cell, letter) {
    if (revealed[cell]) return;  // a revealed letter is the answer already
    if (letters[cell] !== letter) wrong[cell] = false;
    letters[cell] = letter;
    pencilled[cell] = pencilMode && letter !== '';
    drawCell(cell);
  }

  function afterChange() {
    drawSelection();
    judge();
    save();
  }

  function same(a, b) {
    return a.toUpperCase() === b.toUpperCase();
  }

  function typeLetter(key) {
    var upper = key.toUpperCase();
    setLetter(current, upper.length === 1 ? upper : key);
    advance();
    afterChange();
  }

  // A letter is cleared and the cursor goes back; on an empty square the
  // letter before goes.
  function backspace() {
    if (letters[current] && !revealed[current]) {
      setLetter(current, '');
      back(false);
    } else {
      back(true);
      setLetter(current, '');
    }
    afterChange();
  }

  function scope(which) {
    if (which === 'square') return [current];
    if (which === 'word') return currentEntry().cells;
    var all = [];
    for (var i = 0; i < total; i++) if (playable[i]) all.push(i);
    return all;
  }

  function check(which) {
    var found = 0;
    scope(which).forEach(function (cell) {
      if (letters[cell] && !same(letters[cell], answers[cell])) {
        wrong[cell] = true;
        found++;
        drawCell(cell);
      }
    });
    if (!solved)
      showMessage(found === 0 ? 'No wrong letters found.'
                              : found + (found === 1 ? ' wrong letter is' : ' wrong letters are') +
                                    ' marked.', found ? 'warning' : '');
    afterChange();
  }

  function reveal(which) {
    scope(which).forEach(function (cell) {
      if (letters[cell] && same(letters[cell], answers[cell]) && !pencilled[cell]) return;
      letters[cell] = answers[cell];
      revealed[cell] = true;
      pencilled[cell] = false;
      wrong[cell] = false;
      drawCell(cell);
    });
    afterChange();
  }

  function clear(which) {
    if (which === 'puzzle') {
      if (!window.confirm('Clear every letter and start the puzzle again?')) return;
      for (var i = 0; i < total; i++) {
        letters[i] = '';
        pencilled[i] = revealed[i] = wrong[i] = false;
        if (playable[i]) drawCell(i);
      }
      elapsed = 0;
      drawTimer();
      showMessage('');
    } else {
      scope('word').forEach(function (cell) { setLetter(cell, ''); });
    }
    afterChange();
  }

  // Whether the grid is full, and right: the message and the page's
  // data-solved say so.
  function judge() {
    var full = true, right = true;
    for (var i = 0; i < total; i++) {
      if (!playable[i]) continue;
      if (!letters[i]) full = false;
      else if (!same(letters[i], answers[i])) right = false;
    }
    var was = solved;
    solved = full && right;
    if (solved) {
      document.body.dataset.solved = 'true';
      var shown = revealed.filter(Boolean).length;
      if (!was)
        showMessage('Solved! Every letter is right, in ' + timeText(elapsed) +
                    (shown ? ' (' + shown + (shown === 1 ? ' square' : ' squares') + ' revealed).'
                           : '.'), 'solved');
    } else {
      delete document.body.dataset.solved;
      if (was || /solved/.test(message.className)) showMessage('');
      if (full) showMessage('The grid is full, but some letters are not right yet.', 'warning');
    }
    drawTimer();
  }

  // ---- The timer -----------------------------------------------------------

  function timeText(seconds) {
    var h = Math.floor(seconds / 3600), m = Math.floor(seconds / 60) % 60, s = seconds % 60;
    var mm = h ? (m < 10 ? '0' : '') + m : String(m);
    return (h ? h + ':' : '') + mm + ':' + (s < 10 ? '0' : '') + s;
  }

  function drawTimer() {
    timerEl.textContent = timeText(elapsed);
    timerEl.classList.toggle('stopped', paused || solved);
  }

  // Counts while the page is seen, not paused and not solved.
  setInterval(function () {
    if (paused || solved || document.visibilityState === 'hidden') return;
    elapsed++;
    drawTimer();
    if (elapsed % 5 === 0) save();
  }, 1000);

  function setPaused(on) {
    paused = on;
    document.body.classList.toggle('paused', on);
    cover.hidden = !on;
    pauseButton.textContent = on ? 'Resume' : 'Pause';
    pauseButton.setAttribute('aria-pressed', on ? 'true' : 'false');
    drawTimer();
    save();
  }

  // ---- Input ---------------------------------------------------------------

  function isLetter(key) {
    return key.length > 0 && key.length <= 2 && /^[\p{L}\p{N}]$/u.test(key);
  }

  var touch = window.matchMedia('(pointer: coarse)').matches;

  // A phone shows its keyboard when a tap focuses the field; one that is
  // focused already is focused afresh.
  function focusGrid(tapped) {
    if (tapped && touch && document.activeElement === typing) typing.blur();
    typing.focus({preventScroll: true});
  }

  function onKey(e) {
    if (paused || e.ctrlKey || e.metaKey || e.altKey) return;
    var handled = true;
    switch (e.key) {
      case 'ArrowLeft': arrow(ACROSS, -1); break;
      case 'ArrowRight': arrow(ACROSS, 1); break;
      case 'ArrowUp': arrow(DOWN, -1); break;
      case 'ArrowDown': arrow(DOWN, 1); break;
      case ' ': toggleDirection(); break;
      case 'Tab': nextEntry(e.shiftKey ? -1 : 1); break;
      case 'Backspace': backspace(); break;
      case 'Delete': setLetter(current, ''); afterChange(); break;
      default:
        if (isLetter(e.key)) typeLetter(e.key); else handled = false;
    }
    if (handled) e.preventDefault();
  }
  typing.addEventListener('keydown', onKey);
  // Keys typed with nothing focused (after a click beside the grid) go to
  // the grid too.
  document.addEventListener('keydown', function (e) {
    if (e.target !== document.body) return;
    focusGrid(false);
    onKey(e);
  });

  // Phone keyboards send letters as input, not as keys.
  typing.addEventListener('input', function () {
    var text = typing.value;
    typing.value = '';
    if (paused) return;
    Array.from(text).forEach(function (ch) {
      if (isLetter(ch)) typeLetter(ch);
    });
  });

  gridEl.addEventListener('click', function (e) {
    var el = e.target.closest('.cell');
    if (!el || paused || !playable[Number(el.dataset.cell)]) return;
    var cell = Number(el.dataset.cell);
    if (cell === current) toggleDirection(); else select(cell);
    focusGrid(true);
  });

  document.getElementById('clues').addEventListener('click', function (e) {
    var li = e.target.closest('.clue');
    if (!li || paused) return;
    goToEntry(Number(li.dataset.entry));
    focusGrid(true);
  });

  currentClue.addEventListener('click', function () {
    if (paused) return;
    toggleDirection();
    focusGrid(true);
  });

  frame.addEventListener('focusin', function () { frame.classList.add('focused'); });
  frame.addEventListener('focusout', function () { frame.classList.remove('focused'); });

  var actions = {
    'check-square': function () { check('square'); },
    'check-word': function () { check('word'); },
    'check-puzzle': function () { check('puzzle'); },
    'reveal-square': function () { reveal('square'); },
    'reveal-word': function () { reveal('word'); },
    'reveal-puzzle': function () { reveal('puzzle'); },
    'clear-word': function () { clear('word'); },
    'clear-puzzle': function () { clear('puzzle'); },
    'pause': function () { setPaused(!paused); },
    'pencil': function () {
      pencilMode = !pencilMode;
      pencilButton.setAttribute('aria-pressed', pencilMode ? 'true' : 'false');
    }
  };
  document.body.addEventListener('click', function (e) {
    var button = e.target.closest('button[data-action]');
    if (!button || !actions[button.dataset.action]) return;
    if (paused && button.dataset.action !== 'pause') return;
    actions[button.dataset.action]();
    // A phone's keyboard comes back with the next tap on a square.
    if (!paused && !touch) focusGrid(false);
  });
  document.getElementById('resume').addEventListener('click', function () {
    setPaused(false);
    focusGrid(true);
  });

  window.addEventListener('pagehide', save);

  // The largest print size whose clues fit one page under the grid: the
  // clue lists are laid out in a hidden box a column wide at each size and
  // their height shared out over the columns. Reckoned for the smaller of
  // Letter and A4 (A4's width, Letter's height), 12 mm margins.
  function choosePrintSize() {
    var pageMm = 279 - 24;
    var mm = 25.4 / 96;
    var box = document.createElement('div');
    box.className = 'print-measure';
    box.setAttribute('aria-hidden', 'true');
    var lists = document.getElementById('clues').cloneNode(true);
    lists.removeAttribute('id');
    lists.querySelectorAll('[id]').forEach(function (el) { el.removeAttribute('id'); });
    var gridSize = document.createElement('div');
    gridSize.className = 'grid-size';
    box.appendChild(gridSize);
    box.appendChild(lists);
    document.body.appendChild(box);
    var headingMm = document.querySelector('.heading').offsetHeight * mm;
    var chosen = 'tight';
    ['roomy', 'dense'].some(function (size) {
      box.dataset.print = size;
      var columns = Number(getComputedStyle(box).getPropertyValue('--print-columns'));
      var room = pageMm - headingMm - gridSize.offsetWidth * mm - 8;
      // A little over the even share: columns break between clues.
      var needed = lists.offsetHeight * mm / columns * 1.08;
      if (needed <= room) chosen = size;
      return needed <= room;
    });
    document.body.removeChild(box);
    document.body.dataset.print = chosen;
  }

  buildGrid();
  buildClues();
  restore();
  for (var cell = 0; cell < total; cell++) if (playable[cell]) drawCell(cell);
  drawSelection();
  judge();
  choosePrintSize();
  if (!touch) focusGrid(false);
})();
