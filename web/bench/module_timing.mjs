// Solve and both reports through the page's module in node, as the page
// calls them (texts in and out as JavaScript strings, each report's text as
// the output box takes it), on the cases of the native and WebAssembly
// timing drivers; the same output as solve_timing
// (the least of 25 rounds of 200 calls).
//   node --no-experimental-fetch module_timing.mjs SITE CASES > module.tsv
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';
import {performance} from 'node:perf_hooks';
import path from 'node:path';

const [site, casesFile] = process.argv.slice(2);
const require = createRequire(import.meta.url);
const createQuadratic = require(path.resolve(site, 'quadratic.js'));
const {wrapModule} = require(path.resolve(site, 'quadratic-page.js'));
const quadratic = wrapModule(await createQuadratic());

const kRounds = 25;
const kCalls = 200;
let bytes = 0;
const once = (a, b, c) => {
  bytes += (quadratic.solve(a, b, c) ?? '').length;
  bytes += quadratic.properties(a, b, c).length;
};
const cases = readFileSync(casesFile, 'utf8')
  .split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => line.split('\t'));
// Every case a while first: V8 compiles hot code again, optimised, after a while.
for (const [a, b, c] of cases) for (let i = 0; i < 2000; ++i) once(a, b, c);
for (const [a, b, c] of cases) {
  const perCall = [];
  for (let round = 0; round < kRounds; ++round) {
    const start = performance.now();
    for (let i = 0; i < kCalls; ++i) once(a, b, c);
    perCall.push(((performance.now() - start) * 1e6) / kCalls);
  }
  console.log(`${a} ${b} ${c}\t${Math.min(...perCall).toFixed(0)}`);
}
if (bytes === 0) throw new Error('no text came back');
