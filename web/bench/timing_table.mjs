// The table of the page's timing from the TSV files of one folder (each
// "a b c<TAB>ns" a case): native-*.tsv (the desktop's way: the reports'
// lines joined), nativebox-*.tsv (the page's way natively: each command's
// text for the output box, in UTF-16), wasm-*.tsv (the page's way as
// WebAssembly), module-*.tsv (through the module in node) from alternating
// runs, the least of each case's figures, and chromium.tsv (through the
// module in the page).
//   node timing_table.mjs DIR
import {readFileSync, readdirSync} from 'node:fs';
import path from 'node:path';

const dir = process.argv[2];
const read = (file) =>
  readFileSync(path.join(dir, file), 'utf8')
    .trim()
    .split('\n')
    .map((line) => line.split('\t'));
const least = (side) => {
  const best = new Map();
  for (const file of readdirSync(dir).filter((f) => f.startsWith(`${side}-`) && f.endsWith('.tsv')))
    for (const [name, ns] of read(file)) best.set(name, Math.min(best.get(name) ?? Infinity, Number(ns)));
  return best;
};
const runs = readdirSync(dir).filter((f) => f.startsWith('native-')).length;
const sides = {
  native: least('native'),
  nativebox: least('nativebox'),
  wasm: least('wasm'),
  module: least('module'),
  chromium: new Map(read('chromium.tsv').map(([name, ns]) => [name, Number(ns)])),
};

const us = (ns) => (ns === undefined ? '-' : (ns / 1000).toFixed(2)).padStart(9);
console.log(`Solve + both reports, microseconds a call (the least round of 200 calls, 25 rounds a run, ${runs} runs):`);
console.log(
  `${'case (a b c)'.padEnd(24)}${'desktop'.padStart(9)}${'box'.padStart(9)}${'wasm box'.padStart(9)}` +
    `${'node'.padStart(9)}${'Chromium'.padStart(9)}`,
);
for (const [name, ns] of sides.native) {
  const row = ['nativebox', 'wasm', 'module', 'chromium'].map((side) => us(sides[side].get(name)));
  console.log(`${name.padEnd(24)}${us(ns)}${row.join('')}`);
}
// Geometric mean and worst case of side / base over the cases.
const summary = (side, base, label, target) => {
  const r = [];
  for (const [name, ns] of sides[base]) if (sides[side].has(name)) r.push(sides[side].get(name) / ns);
  if (r.length === 0) return;
  const mean = Math.exp(r.reduce((s, x) => s + Math.log(x), 0) / r.length);
  const worst = Math.max(...r);
  console.log(
    `${label}: geometric mean ${mean.toFixed(2)}x, worst case ${worst.toFixed(2)}x` +
      (target ? ` (target <= ${target}x${worst > target ? ': MISSED' : ''})` : ''),
  );
};
console.log('"desktop": the reports\' lines joined natively (x87), as the desktop program builds them;');
console.log('"box": the same C++ the page runs, natively: each command\'s text for the output box, in UTF-16.');
summary('nativebox', 'native', 'The box texts natively / the desktop\'s lines');
summary('wasm', 'nativebox', 'The box texts as WebAssembly / natively, the same C++');
summary('module', 'nativebox', 'Through the module in node / the same C++ natively', 3);
summary('chromium', 'nativebox', 'Through the module in the page (Chromium) / the same C++ natively', 3);
summary('chromium', 'native', 'Through the module in the page (Chromium) / the desktop\'s lines natively', 3);
