// A puzzle whose clues hold curly quotes, dashes and an ellipsis goes into
// Tessary's data folder and out again as .puz with tessary-convert, as a
// user would; puzjs, the .puz reader of a web solving program, must show
// every clue as plain text, not garbled. The project's own reader takes the
// file back too.
// Usage: node read_export.js TESSARY-CONVERT WORK-FOLDER
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const Puz = require('puzjs');

const [convert, work] = process.argv.slice(2);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const env = { ...process.env, XDG_DATA_HOME: path.join(work, 'data') };
const run = (...args) => execFileSync(convert, args, { env, cwd: work, encoding: 'utf8' });

// A 15 x 15 grid, blackened where row and column both leave 3 after
// division by 4, as the converter's tests build it.
const size = 15;
const solution = [];
for (let r = 0; r < size; r++) {
  solution.push([]);
  for (let c = 0; c < size; c++)
    solution[r].push(r % 4 === 3 && c % 4 === 3 ? '#' : String.fromCharCode(65 + ((r * 7 + c * 3) % 26)));
}
const open = (r, c) => r >= 0 && r < size && c >= 0 && c < size && solution[r][c] !== '#';

// Each kind of character, and what every reader shows for it.
const kinds = [
  ['\u201cCurly\u201d', '"Curly"'],
  ['it\u2019s \u2018single\u2019', "it's 'single'"],
  ['en \u2013 dash', 'en - dash'],
  ['em\u2014dash', 'em--dash'],
  ['and so on\u2026', 'and so on...'],
  ['caf\u00e9 na\u00efve', 'caf\u00e9 na\u00efve'],  // ISO-8859-1 has these: kept
];
const across = [], down = [], expectedAcross = {}, expectedDown = {};
let number = 0;
for (let r = 0; r < size; r++) {
  for (let c = 0; c < size; c++) {
    if (!open(r, c)) continue;
    const a = !open(r, c - 1) && open(r, c + 1);
    const d = !open(r - 1, c) && open(r + 1, c);
    if (!a && !d) continue;
    number++;
    const [written, shown] = kinds[number % kinds.length];
    if (a) {
      across.push([number, `${written} ${number}A`]);
      expectedAcross[number] = `${shown} ${number}A`;
    }
    if (d) {
      down.push([number, `${written} ${number}D`]);
      expectedDown[number] = `${shown} ${number}D`;
    }
  }
}
const ipuz = {
  version: 'http://ipuz.org/v2',
  kind: ['http://ipuz.org/crossword#1'],
  dimensions: { width: size, height: size },
  title: 'The \u201cDash\u201d \u2013 Test',
  puzzle: solution.map((row) => row.map((cell) => (cell === '#' ? '#' : 0))),
  solution,
  clues: { Across: across, Down: down },
};
fs.writeFileSync(path.join(work, 'in.ipuz'), JSON.stringify(ipuz));
run('import', 'in.ipuz', 'DASH');
const notes = run('export', 'DASH.txt', 'out.puz');

const bytes = fs.readFileSync(path.join(work, 'out.puz'));
assert.strictEqual(bytes.toString('latin1', 0x18, 0x1b), '1.3', 'the file stays version 1.3');
const read = Puz.decode(bytes);
assert.strictEqual(read.meta.title, 'The "Dash" - Test');
let checked = 0;
for (const [list, expected] of [[read.clues.across, expectedAcross], [read.clues.down, expectedDown]]) {
  for (const n of Object.keys(expected)) {
    assert.strictEqual(list[n], expected[n], `clue ${n}`);
    checked++;
  }
}
assert.strictEqual(checked, across.length + down.length);
// Each kind replaced is named once.
for (const name of ['U+201C', 'U+201D', 'U+2018', 'U+2019', 'U+2013', 'U+2014', 'U+2026'])
  assert.strictEqual(notes.split(name).length - 1, 1, `${name} named once in:\n${notes}`);

// The project's own reader: the .puz comes back in, clues as puzjs showed them.
run('import', 'out.puz', 'BACK');
run('export', 'BACK.txt', 'back.ipuz');
const back = JSON.parse(fs.readFileSync(path.join(work, 'back.ipuz'), 'utf8'));
for (const [n, text] of back.clues.Across) assert.strictEqual(text, expectedAcross[n]);
for (const [n, text] of back.clues.Down) assert.strictEqual(text, expectedDown[n]);
console.log(`puzjs read ${checked} clues of the exported .puz as plain text`);
