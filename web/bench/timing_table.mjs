// The table of the page's timing from the TSV files of one folder (each
// "a b c<TAB>ns" a case): native-*.tsv, wasm-*.tsv, module-*.tsv from
// alternating runs, the least of each case's figures, and chromium.tsv.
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
const native = least('native');
const wasm = least('wasm');
const module = least('module');
const chromium = new Map(read('chromium.tsv').map(([name, ns]) => [name, Number(ns)]));

const us = (ns) => (ns === undefined ? '-' : (ns / 1000).toFixed(2)).padStart(9);
const times = (x, y) => (x === undefined ? '-' : `${(x / y).toFixed(2)}x`).padStart(9);
console.log(`Solve + both reports, microseconds a call (the least round of 200 calls, 25 rounds a run, ${runs} runs):`);
console.log(
  `${'case (a b c)'.padEnd(24)}${'native'.padStart(9)}${'wasm C++'.padStart(9)}${'node'.padStart(9)}` +
    `${'Chromium'.padStart(9)}  ratios to native: wasm C++, node, Chromium`,
);
const ratios = {wasm: [], module: [], chromium: []};
for (const [name, ns] of native) {
  const row = {wasm: wasm.get(name), module: module.get(name), chromium: chromium.get(name)};
  for (const key of Object.keys(ratios)) if (row[key] !== undefined) ratios[key].push(row[key] / ns);
  console.log(
    `${name.padEnd(24)}${us(ns)}${us(row.wasm)}${us(row.module)}${us(row.chromium)}  ` +
      `${times(row.wasm, ns)}${times(row.module, ns)}${times(row.chromium, ns)}`,
  );
}
const summary = (key, label) => {
  const r = ratios[key];
  if (r.length === 0) return;
  const mean = Math.exp(r.reduce((s, x) => s + Math.log(x), 0) / r.length);
  const worst = Math.max(...r);
  console.log(
    `${label}: geometric mean ${mean.toFixed(2)}x native, worst case ${worst.toFixed(2)}x` +
      (key === 'wasm' ? '' : ` (target <= 3x${worst > 3 ? ': MISSED' : ''})`),
  );
};
summary('wasm', 'WebAssembly, the same C++');
summary('module', 'through the module in node');
summary('chromium', 'through the module in headless Chromium');
