// Solve and both reports through the page's module in node, on the cases of
// the native and the WebAssembly timing drivers, as the page calls them
// (texts in and out as JavaScript strings), and the table of all three.
//   node --no-experimental-fetch module_timing.mjs SITE CASES NATIVE WASM
// NATIVE and WASM: the outputs of solve_timing ("a b c<TAB>ns" a line).
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';
import {performance} from 'node:perf_hooks';
import path from 'node:path';

const [site, casesFile, nativeFile, wasmFile] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const createQuadratic = require(path.resolve(site, 'quadratic.js'));
const {wrapModule} = require(path.resolve(site, 'quadratic-page.js'));
const quadratic = wrapModule(await createQuadratic());

const cases = readFileSync(casesFile, 'utf8')
  .split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('\t'));
const timings = (file) =>
  new Map(
    readFileSync(file, 'utf8')
      .trim()
      .split('\n')
      .map((line) => line.split('\t'))
      .map(([name, ns]) => [name, Number(ns)]),
  );
const native = timings(nativeFile);
const wasm = timings(wasmFile);

const kRounds = 15;
const kCalls = 400;
let bytes = 0;
const median = (values) => values.sort((x, y) => x - y)[values.length >> 1];
const rows = [];
for (const [a, b, c] of cases) {
  const perCall = [];
  for (let round = 0; round < kRounds; ++round) {
    const start = performance.now();
    for (let i = 0; i < kCalls; ++i) {
      const solved = quadratic.solve(a, b, c);
      bytes += solved.lines ? solved.lines.length : solved.error.length;
      bytes += quadratic.properties(a, b, c).length;
    }
    perCall.push(((performance.now() - start) * 1e6) / kCalls);
  }
  const name = `${a} ${b} ${c}`;
  rows.push({name, native: native.get(name), wasm: wasm.get(name), module: median(perCall)});
}
if (bytes === 0) throw new Error('no text came back');

const us = (ns) => (ns / 1000).toFixed(2).padStart(8);
const ratio = (x, y) => `${(x / y).toFixed(2)}x`.padStart(7);
console.log('Solve + both reports, median of 15 rounds of 400 calls, microseconds a call:');
console.log(`${'case (a b c)'.padEnd(24)}  native  wasm C++  module  wasm/native  module/native`);
for (const r of rows) {
  console.log(
    `${r.name.padEnd(24)}${us(r.native)}${us(r.wasm)}${us(r.module)}${ratio(r.wasm, r.native).padStart(11)}` +
      `${ratio(r.module, r.native).padStart(14)}`,
  );
}
const geometric = (key) => Math.exp(rows.reduce((s, r) => s + Math.log(r[key] / r.native), 0) / rows.length);
const worst = Math.max(...rows.map((r) => r.module / r.native));
console.log(
  `geometric mean: wasm C++ ${geometric('wasm').toFixed(2)}x, module ${geometric('module').toFixed(2)}x native; ` +
    `worst case ${worst.toFixed(2)}x (target <= 3x${worst > 3 ? ': MISSED' : ''})`,
);
