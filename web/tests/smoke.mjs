// Smoke test of the page in headless Chromium (the system's chromium, driven
// by puppeteer-core): the page loads its module, the defaults' solution
// comes back line for line under ".", and under a Russian browser language
// Intl gives "," and the module writes it. With a cases file, also times
// Solve and both reports through the module in the page (printed, not
// asserted) into a TSV for scripts/web.
//   node tests/smoke.mjs SITE [CASES TIMING.tsv]
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {after, before, test} from 'node:test';
import puppeteer from 'puppeteer-core';

const [site, casesFile, timingFile] = process.argv.slice(2);
if (!site) throw new Error('usage: node tests/smoke.mjs SITE [CASES TIMING.tsv]');

const kDefaultsSolution = [
  'Задание:',
  '     Построить график функции',
  '     y = -1 x^2 + 6 x -5',
  '',
  'Решение:',
  '     1. Находим корни квадратного уравнения:',
  '        -1 x^2 + 6 x -5 = 0',
  '        x1 = 1',
  '        x2 = 5',
  '        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )',
  '',
  '     2. Находим вершину параболы:',
  '        x0 = 3',
  '        y0 = 4',
  '        Вершиной параболы служит точка: С ( 3, 4 )',
  '',
];

const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// The site's files on 127.0.0.1, a free port.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium from CHROMIUM or the PATH; users' browsers live in many places.
function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

async function launch(extraArgs = []) {
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    ...extraArgs,
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromium(), headless: true, args});
}

// A page of the site with the module loaded, in the given locale.
async function openPage(browser, locale) {
  const page = await browser.newPage();
  if (locale) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', {locale});
  }
  await page.goto(url, {waitUntil: 'load'});
  await page.evaluate(() => window.quadraticReady);
  return page;
}

// Solve and both reports in a fresh browser: every case a while first (V8
// compiles hot code again, optimised, after a while), then the least of 25
// rounds of 200 calls a case, in ns a call.
async function timeInBrowser(cases) {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    return await page.evaluate((all) => {
      const once = (a, b, c) => {
        window.quadratic.solve(a, b, c);
        window.quadratic.properties(a, b, c);
      };
      for (const [a, b, c] of all) for (let i = 0; i < 2000; ++i) once(a, b, c);
      return all.map(([a, b, c]) => {
        let least = Infinity;
        for (let round = 0; round < 25; ++round) {
          const start = performance.now();
          for (let i = 0; i < 200; ++i) once(a, b, c);
          least = Math.min(least, ((performance.now() - start) * 1e6) / 200);
        }
        return least;
      });
    }, cases);
  } finally {
    await browser.close();
  }
}

let server;
let url;
before(async () => {
  server = await serve(path.resolve(site));
  url = `http://127.0.0.1:${server.address().port}/`;
});
// The timing, printed by scripts/web and not checked: the least of three
// browsers a case (others share this machine, and one browser may run
// slower throughout than the next).
after(async () => {
  if (casesFile && timingFile) {
    const cases = readFileSync(casesFile, 'utf8')
      .split('\n')
      .filter((line) => line && !line.startsWith('#'))
      .map((line) => line.split('\t'));
    const least = cases.map(() => Infinity);
    for (let run = 0; run < 3; ++run) {
      (await timeInBrowser(cases)).forEach((ns, k) => (least[k] = Math.min(least[k], ns)));
    }
    writeFileSync(timingFile, cases.map(([a, b, c], k) => `${a} ${b} ${c}\t${least[k].toFixed(0)}\n`).join(''));
  }
  server.close();
});

test('the defaults give their 16 solution lines under "."', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    const result = await page.evaluate(() => ({
      point: new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal').value,
      // A pasted text of 2 MB goes in through the module's heap, not its stack.
      long: window.quadratic.solve('1'.repeat(2 << 20) + 'x', '6', '-5').error?.length,
      solved: window.quadratic.solve('-1', '6', '-5').lines,
    }));
    assert.equal(result.point, '.');
    assert.equal(result.long, (2 << 20) + 1 + "'' is not a valid floating point value".length);
    assert.deepEqual(result.solved, kDefaultsSolution);
  } finally {
    await browser.close();
  }
});

test('a Russian browser language gives "," to Intl and to the module', async () => {
  const browser = await launch(['--accept-lang=ru-RU,ru']);
  try {
    const page = await openPage(browser, 'ru-RU');
    const result = await page.evaluate(() => ({
      language: navigator.language,
      point: new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal').value,
      solved: window.quadratic.solve('1', '6', '-1').lines,
      refused: window.quadratic.solve('0.5', '1', '1'),
    }));
    assert.equal(result.language, 'ru-RU');
    assert.equal(result.point, ',');
    assert.ok(result.solved.includes('        x1 = 0,162277660168379'), result.solved.join('\n'));
    assert.deepEqual(result.refused, {error: "'0.5' is not a valid floating point value"});
  } finally {
    await browser.close();
  }
});
