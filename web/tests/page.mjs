// The page in headless Chromium (the system's chromium, driven by
// puppeteer-core), as a user meets it: typing into the fields, pressing the
// buttons, reading the output box, the error box, graph panels and their
// pixels, the accessibility tree, a phone's screen, a reload with the
// network gone. Then the page's figures, printed and not checked: its size,
// Solve and both reports through the module, first paint.
//   node tests/page.mjs SITE [CASES TIMING.tsv [SCREENSHOT.png]]
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {gzipSync} from 'node:zlib';
import {after, before, describe, test} from 'node:test';
import puppeteer from 'puppeteer-core';

import {decodePng} from './png.mjs';
import {chromiumPath, serveSite} from './support.mjs';

const [site, casesFile, timingFile, screenshotFile] = process.argv.slice(2);
if (!site) throw new Error('usage: node tests/page.mjs SITE [CASES TIMING.tsv [SCREENSHOT.png]]');

// Every line followed by a line break, as the desktop's box holds them.
const box = (lines) => lines.map((line) => `${line}\n`).join('');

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
const kDefaultsProperties = [
  'Свойства функции  y = -1 x^2 + 6 x -5 :',
  '',
  '   1. Область определения:  R',
  '',
  '   2. Область значений:  ( - ~ ; 4 ]',
  '',
  '   3. Нули функции:',
  '        x1 = 1',
  '        x2 = 5',
  '',
  '   4. Промежутки знакопостоянства функции:',
  '        y > 0, при x  ( 1 ; 5 )',
  '        y < 0, при x  ( - ~ ; 1 )U( 5 ; + ~ )',
  '',
  '   5. Промежутки возрастания (убывания) функции:',
  '        функция возрастает:  ( - ~ ; 3 ]',
  '        функция убывает:  [ 3; + ~ )',
  '',
  '   6. Четность (нечетность) функции:',
  '        функция не является ни четной, ни нечетной',
];

// What the Linux graph window says of the defaults' picture, one a line.
const kDefaultsWords = [
  'y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает в точках А и В, ' +
    'ось Y в точке ( 0, -5 )',
  'Вершина С ( 3, 4 )',
  'Корень А ( 1, 0 )',
  'Корень В ( 5, 0 )',
];

async function launch(extraArgs = [], userDataDir) {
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
  return puppeteer.launch({executablePath: chromiumPath(), headless: true, args, userDataDir});
}

let server;
let url;
const browsers = [];
async function browserFor(args = []) {
  const browser = await launch(args);
  browsers.push(browser);
  return browser;
}

// A fresh page of the site (its own context), loaded, in the given locale
// and viewport.
async function openPage(browser, {locale, viewport = {width: 1280, height: 1024}} = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  if (locale) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', {locale});
  }
  await page.setViewport(viewport);
  await page.goto(url, {waitUntil: 'load'});
  await page.evaluate(() => window.quadraticReady);
  return page;
}

// Types into a coefficient box as a user does: into the box, all of its
// text selected (a graph panel may lie over it: by the keyboard).
async function typeInto(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}
// Presses a button by the keyboard: a graph panel may lie over it.
async function press(page, id) {
  await page.focus(`#${id}`);
  await page.keyboard.press('Space');
}
async function setTexts(page, [a, b, c]) {
  await typeInto(page, 'Edit1', a);
  await typeInto(page, 'Edit2', b);
  await typeInto(page, 'Edit3', c);
}
const boxText = (page) => page.$eval('#RichEdit1', (e) => e.value);
// The error box as Chromium's accessibility tree has it: {name, description}.
async function errorBoxNode(page) {
  const session = await page.createCDPSession();
  try {
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    const dialog = nodes.find((n) => !n.ignored && n.role?.value === 'dialog' && n.name?.value === 'quadratic');
    return dialog && {name: dialog.name.value, description: dialog.description?.value};
  } finally {
    await session.detach();
  }
}

before(async () => {
  server = await serveSite(site);
  url = `http://127.0.0.1:${server.address().port}/`;
});
// The figures need the server; then everything goes.
after(async () => {
  for (const browser of browsers) await browser.close();
  await figures();
  server?.close();
});

describe('the main window', () => {
  test('as designed: places, start texts, Edit1 focused with its text selected, the tab order', async () => {
    const page = await openPage(await browserFor());
    const state = await page.evaluate(() => {
      const client = document.querySelector('#Form1 .client').getBoundingClientRect();
      const rect = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left - client.left, r.top - client.top, r.width, r.height];
      };
      const e = document.getElementById('Edit1');
      return {
        client: [client.width, client.height],
        edit1: rect('Edit1'),
        box: rect('RichEdit1'),
        button3: rect('Button3'),
        label6: rect('Label6').slice(0, 2),
        texts: ['Edit1', 'Edit2', 'Edit3'].map((id) => document.getElementById(id).value),
        focused: document.activeElement.id,
        selected: [e.selectionStart, e.selectionEnd],
        output: document.getElementById('RichEdit1').value,
        wrap: getComputedStyle(document.getElementById('RichEdit1')).whiteSpace,
        overflow: getComputedStyle(document.getElementById('RichEdit1')).overflow,
      };
    });
    assert.deepEqual(state.client, [648, 428]);
    assert.deepEqual(state.edit1, [56, 96, 65, 28]);
    assert.deepEqual(state.box, [168, 96, 449, 233]);
    assert.deepEqual(state.button3, [512, 360, 105, 41]);
    assert.deepEqual(state.label6, [432, 16]);
    assert.deepEqual(state.texts, ['-1', '6', '-5']);
    assert.equal(state.focused, 'Edit1');
    assert.deepEqual(state.selected, [0, 2]);
    assert.equal(state.output, '');
    assert.equal(state.wrap, 'pre');
    assert.equal(state.overflow, 'scroll');
    const order = [];
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['Edit2', 'Edit3', 'Button1', 'Button2', 'Button3', 'RichEdit1', 'Button4', '']);
    assert.deepEqual(page.errors, []);
  });

  // Each row: the locale, the texts typed, the button, and the box's text
  // (whole) or lines it must hold.
  const rows = [
    {locale: null, texts: ['-1', '6', '-5'], button: 'Button1', whole: box(kDefaultsSolution)},
    {locale: null, texts: ['-1', '6', '-5'], button: 'Button4', whole: box(kDefaultsProperties)},
    {locale: null, texts: ['0', 'x', ''], button: 'Button1', whole: 'Ошибка! а = 0\n'},
    {
      locale: null,
      texts: ['1', '6', '-1'],
      button: 'Button1',
      holds: ['        x1 = 0.162277660168379', '        x2 = -6.16227766016838'],
    },
    {
      locale: 'ru-RU',
      texts: ['1', '6', '-1'],
      button: 'Button1',
      holds: ['        x1 = 0,162277660168379', '        x2 = -6,16227766016838'],
    },
    {
      locale: 'ru-RU',
      texts: ['1', '1', '1'],
      button: 'Button4',
      before: 'Button1',
      holds: ['   2. Область значений:  [ 0,75; + ~ )', '        функция возрастает:  [ -0,5; + ~ )'],
    },
    {locale: 'ru-RU', texts: ['0,5', '1', '1'], button: 'Button1', holds: ['        y0 = 0,5']},
    {locale: 'ru-RU', texts: ['-1', '6', '-5'], button: 'Button1', whole: box(kDefaultsSolution)},
  ];
  for (const locale of [null, 'ru-RU']) {
    test(`typed texts and pressed buttons under "${locale ? ',' : '.'}"`, async () => {
      const browser = await browserFor(locale ? ['--accept-lang=ru-RU,ru'] : []);
      const page = await openPage(browser, {locale});
      const mark = await page.evaluate(
        () => new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal').value,
      );
      assert.equal(mark, locale ? ',' : '.');
      for (const row of rows.filter((r) => r.locale === locale)) {
        await setTexts(page, row.texts);
        if (row.before) await page.click(`#${row.before}`);
        await page.click(`#${row.button}`);
        const text = await boxText(page);
        const name = `${row.texts.join(' ')} ${row.button}`;
        if (row.whole) assert.equal(text, row.whole, name);
        for (const line of row.holds ?? []) assert.ok(text.split('\n').includes(line), `${name}: ${line}\n${text}`);
      }
    });
  }

  test('the decimal mark is read again on languagechange', async () => {
    const page = await openPage(await browserFor());
    await setTexts(page, ['1', '6', '-1']);
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'language', {get: () => 'ru-RU', configurable: true});
      window.dispatchEvent(new Event('languagechange'));
    });
    await page.click('#Button1');
    assert.ok((await boxText(page)).includes('x1 = 0,162277660168379'));
  });

  test("the program's lines are not undoable; the user's own typing is", async () => {
    const page = await openPage(await browserFor());
    await page.click('#RichEdit1');
    await page.keyboard.type('mine');
    await page.click('#Button1');
    await page.click('#RichEdit1');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    assert.equal(await boxText(page), box(kDefaultsSolution));
    const view = await page.$eval('#RichEdit1', (e) => [e.scrollTop, e.scrollLeft]);
    assert.deepEqual(view, [0, 0], 'the first line in view');
    await page.keyboard.type('x');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    assert.equal(await boxText(page), box(kDefaultsSolution));
  });
});

describe('the error box', () => {
  test('"abc": a modal box titled quadratic, the message with its full stop; Enter and Esc close it', async () => {
    const page = await openPage(await browserFor());
    await page.click('#Button1');
    await page.click('#Button2'); // a panel, which must repaint while the box is up
    await setTexts(page, ['abc', '6', '-5']);
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    const shown = await page.evaluate(() => ({
      open: document.getElementById('ErrorBox').open,
      modal: document.getElementById('ErrorBox').matches(':modal'),
      title: document.getElementById('ErrorName').textContent,
      text: document.getElementById('ErrorText').textContent,
      icon: !!document.querySelector('#ErrorBox svg.icon'),
      ok: document.activeElement.id,
    }));
    assert.deepEqual(shown, {
      open: true,
      modal: true,
      title: 'quadratic',
      text: "'abc' is not a valid floating point value.",
      icon: true,
      ok: 'ErrorOk',
    });
    // A screen reader hears which box was refused, as on Linux.
    assert.deepEqual(await errorBoxNode(page), {name: 'quadratic', description: 'Коэффициент a: не число'});
    assert.equal(await boxText(page), box(kDefaultsSolution), 'the box keeps what it showed');
    // No command starts while the box is up.
    await page.evaluate(() => document.getElementById('Button4').click());
    assert.equal(await boxText(page), box(kDefaultsSolution));
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#ErrorBox', (e) => e.open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1', 'focus back where it was');

    // 2 and abc: a is stored, and the panel shows it while the box is up.
    await setTexts(page, ['2', 'abc', '-5']);
    await press(page, 'Button1');
    const during = await page.evaluate(() => ({
      open: document.getElementById('ErrorBox').open,
      words: document.querySelector('.panel').getAttribute('aria-description').split('\n')[0],
    }));
    assert.equal(during.open, true);
    assert.match(during.words, /^y = 2 x в квадрате \+ 6 x -5: ветви параболы направлены вверх,/);
    assert.equal((await errorBoxNode(page)).description, 'Коэффициент b: не число');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#ErrorBox', (e) => e.open), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');

    // A pasted text of 2 MB: shortened by the shell's rule, not measured whole.
    await page.$eval('#Edit1', (e) => (e.value = '1'.repeat(2 << 20) + 'x'));
    await press(page, 'Button1');
    const long = await page.evaluate(() => {
      const view = document.getElementById('ErrorView');
      const text = view.hidden ? document.getElementById('ErrorText').textContent : view.value;
      return {length: text.length, end: text.slice(text.lastIndexOf('\n'))};
    });
    assert.ok(long.length < 400, `${long.length} characters shown`);
    assert.equal(long.end, `\n(the whole message has ${(2 << 20) + 1 + 39} characters)`);
    await page.keyboard.press('Enter');
  });
});

// The literal world rectangles of the picture rows, and the pixel of a world
// point in a picture of width x height (top row 0), as OpenGL maps it.
// Points on the axes and on the bare background, away from every label and
// caption, as the desktop's picture test reads them.
const kPictures = {
  defaults: {
    texts: ['-1', '6', '-5'],
    view: [-9, 15, -10, 14],
    dots: [[3, 4], [1, 0], [5, 0]],
    xAxis: [-5.5, 7.5, 11.5],
    yAxis: [-6.5, -3.5, 8.5],
    background: [[-8.5, -9.5], [12.5, -7.5], [-6.5, 11.5], [10.5, 10.5]],
  },
  noRoots: {
    texts: ['1', '2', '5'],
    view: [-11, 11, -10, 18],
    dots: [[-1, 4], [0, 5], [1, 8]],
    xAxis: [-5.5, 7.5, 9.5],
    yAxis: [-6.5, -3.5, 12.5],
    background: [[-8.5, -9.5], [9.5, -7.5], [-6.5, 11.5], [8.5, 15.5]],
  },
};
const mapper = ([left, right, bottom, top], width, height) => (x, y) => ({
  x: (((x - left) * 2) / (right - left) / 2) * width,
  y: height - (((y - bottom) * 2) / (top - bottom) / 2) * height,
});
const near = (pixel, colour, tolerance = 2) => pixel.every((c, i) => Math.abs(c - colour[i]) <= tolerance);
const kGreen = [0, 255, 0];
const kWhite = [255, 255, 255];
const kBackground = [128, 128, 191];
// White, or the grid's blue over it.
const onAxis = (p) => p[2] >= 250 && p[1] >= 120;

async function panelPicture(page, panel) {
  const client = await panel.$('.client');
  return decodePng(Buffer.from(await client.screenshot({encoding: 'base64'}), 'base64'));
}

describe('graph panels', () => {
  test('places from the generator: (6, 0), (43, 278), (143, 88), (34, 103); Выход starts it again', async () => {
    const page = await openPage(await browserFor());
    const places = async () =>
      page.$$eval('.panel', (panels) => panels.map((p) => [p.offsetLeft, p.offsetTop]));
    for (let i = 0; i < 4; ++i) await press(page, 'Button2');
    assert.deepEqual(await places(), [
      [6, 0],
      [43, 278],
      [143, 88],
      [34, 103],
    ]);
    const panel = await page.evaluate(() => {
      const p = document.querySelector('.panel');
      return {caption: p.querySelector('.bar .name').textContent, client: [p.querySelector('.client').offsetWidth, p.querySelector('.client').offsetHeight]};
    });
    assert.deepEqual(panel, {caption: 'График квадратичной функции', client: [807, 692]});
    // A panel opened before a Solve shows the new function.
    await press(page, 'Button1');
    const words = await page.$$eval('.panel', (ps) => ps.map((p) => p.getAttribute('aria-description')));
    for (const w of words) assert.equal(w, kDefaultsWords.join('\n'));
    // A panel closes by its button.
    const first = (await page.$$('.panel .close'))[3];
    await first.click();
    assert.equal((await places()).length, 3);

    // Exit: every panel closed, the record and the generator as at start, a notice.
    await press(page, 'Button3');
    const ended = await page.evaluate(() => ({
      panels: document.querySelectorAll('.panel').length,
      notice: !document.getElementById('Notice').hidden,
      window: !document.getElementById('Fit').hidden,
      focused: document.activeElement.id,
    }));
    assert.deepEqual(ended, {panels: 0, notice: true, window: false, focused: 'Restart'});
    await page.click('#Restart');
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.id, document.getElementById('Edit2').value]),
      ['Edit1', '6'],
    );
    await page.click('#Button4');
    assert.equal((await boxText(page)).split('\n')[0], 'Свойства функции  y = -1 x^2 :', 'the record zero-filled');
    await press(page, 'Button2');
    assert.deepEqual(await places(), [[6, 0]], 'the generator from its start');
  });

  for (const [name, row] of Object.entries(kPictures)) {
    test(`the picture of ${row.texts.join(', ')}: dots, axes, grid and background where the Linux program draws them`, async () => {
      const page = await openPage(await browserFor());
      await setTexts(page, row.texts);
      await page.click('#Button1');
      await page.click('#Button2');
      const image = await panelPicture(page, await page.$('.panel'));
      assert.deepEqual([image.width, image.height], [807, 692]);
      const at = mapper(row.view, 807, 692);
      const pixel = (x, y) => image.at(Math.floor(x), Math.floor(y));
      const expect = (p, colour, what, tolerance) =>
        assert.ok(near(pixel(p.x, p.y), colour, tolerance), `${what} at ${p.x}, ${p.y}: ${pixel(p.x, p.y)}`);
      for (const [x, y] of row.dots) expect(at(x, y), kGreen, `dot (${x}, ${y})`);
      // The axes off their middles, where the grid's dashes run.
      for (const x of row.xAxis) {
        const p = at(x, 0);
        expect({x: p.x, y: Math.floor(p.y) - 1}, kWhite, `x axis at ${x}`);
      }
      for (const y of row.yAxis) {
        const p = at(0, y);
        expect({x: Math.floor(p.x) + 2, y: p.y}, kWhite, `y axis at ${y}`);
      }
      for (const [x, y] of row.background) expect(at(x, y), kBackground, `background (${x}, ${y})`);
      // The dashed grid: 12 pixels on, 4 off from each line's first point
      // (the left end of a horizontal line), on the row the line covers most.
      const horizontal = at(0, row.view[2] + 2);
      const rowY = Math.floor(horizontal.y);
      let on = 0;
      let off = 0;
      for (let column = 2; column < 60; ++column) {
        const along = (column + 0.5) % 16;
        const p = image.at(column, rowY);
        const bluish = p[0] < 80 && p[2] > 220;
        if (along > 1 && along < 11) {
          assert.ok(bluish, `grid dash at column ${column}, row ${rowY}: ${p}`);
          ++on;
        } else if (along > 12.5 && along < 15.5) {
          assert.ok(near(p, kBackground), `grid gap at column ${column}: ${p}`);
          ++off;
        }
      }
      assert.ok(on > 20 && off > 5);
    });
  }

  test('sharp at devicePixelRatio 2: the 5-pixel axis 10 device pixels wide, the dots 12', async () => {
    const page = await openPage(await browserFor(), {viewport: {width: 1280, height: 1024, deviceScaleFactor: 2}});
    await page.click('#Button1');
    await page.click('#Button2');
    const image = await panelPicture(page, await page.$('.panel'));
    assert.deepEqual([image.width, image.height], [1614, 1384]);
    const at = mapper(kPictures.defaults.view, 1614, 1384);
    const p = at(-5.5, 0);
    const column = Math.floor(p.x);
    let from = Math.floor(p.y);
    let to = from;
    const axis = (y) => onAxis(image.at(column, y));
    while (axis(from - 1)) --from;
    while (axis(to + 1)) ++to;
    assert.ok(Math.abs(to - from + 1 - 10) <= 1, `axis ${to - from + 1} device pixels`);
    const dot = at(3, 4);
    let left = Math.floor(dot.x);
    let right = left;
    const green = (x) => near(image.at(x, Math.floor(dot.y)), kGreen, 8);
    while (green(left - 1)) --left;
    while (green(right + 1)) ++right;
    assert.ok(Math.abs(right - left + 1 - 12) <= 2, `dot ${right - left + 1} device pixels`);
  });

  test('copy and save the picture: Ctrl+C, Ctrl+S and the right-click menu', async () => {
    const browser = await browserFor();
    const page = await openPage(browser);
    await browser.defaultBrowserContext(); // the page's own context below
    await page.browserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.click('#Button1');
    await page.click('#Button2');
    // A save dialog that hands back a file of the chosen name.
    await page.evaluate(() => {
      window.saved = [];
      window.showSaveFilePicker = async (options) => {
        const name = window.nextName ?? options.suggestedName;
        return {
          name,
          createWritable: async () => {
            const parts = [];
            return {
              write: async (blob) => parts.push(new Uint8Array(await blob.arrayBuffer())),
              close: async () => window.saved.push({name, bytes: Array.from(parts[0].slice(0, 8))}),
            };
          },
        };
      };
    });
    await page.focus('.panel');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    const copied = await page.waitForFunction(
      async () => {
        try {
          const [item] = await navigator.clipboard.read();
          if (!item?.types.includes('image/png')) return false;
          const bitmap = await createImageBitmap(await item.getType('image/png'));
          return [bitmap.width, bitmap.height];
        } catch {
          return false;
        }
      },
      {timeout: 5000},
    );
    assert.deepEqual(await copied.jsonValue(), [807, 692]);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.saved.length === 1);
    await page.evaluate(() => (window.nextName = 'graph.svg'));
    await page.click('.panel .client', {button: 'right'});
    const entries = await page.$$eval('.menu [role=menuitem] span', (s) => s.map((e) => e.textContent));
    assert.deepEqual(entries, ['Копировать рисунок', 'Сохранить рисунок…']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.saved.length === 2);
    const saved = await page.evaluate(() => window.saved);
    assert.equal(saved[0].name, 'График.png');
    assert.deepEqual(saved[0].bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.equal(saved[1].name, 'graph.svg');
    assert.equal(String.fromCharCode(...saved[1].bytes), '<?xml ve');

    // A file that cannot be written: the shell's words in the error box,
    // which describes it by its message.
    await page.evaluate(() => {
      window.showSaveFilePicker = async () => ({
        name: 'full.png',
        createWritable: async () => {
          throw new Error('no room');
        },
      });
    });
    await page.focus('.panel');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('ErrorBox').open);
    const failure = 'Не удалось сохранить рисунок в файл full.png: no room.';
    assert.equal(await page.$eval('#ErrorText', (e) => e.textContent), failure);
    assert.deepEqual(await errorBoxNode(page), {name: 'quadratic', description: failure});
    await page.keyboard.press('Enter');

    // A browser without a save dialog: the page's own, the shell's title,
    // first name and types; a name without an ending takes the chosen type's.
    await page.evaluate(() => {
      delete window.showSaveFilePicker;
      window.downloads = [];
      HTMLAnchorElement.prototype.click = function () {
        window.downloads.push(this.download);
      };
    });
    await page.focus('.panel');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyS');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('SaveBox').open);
    const dialog = await page.evaluate(() => ({
      title: document.getElementById('SaveName').textContent,
      name: document.getElementById('SaveFile').value,
      types: [...document.getElementById('SaveType').options].map((o) => o.textContent),
    }));
    assert.deepEqual(dialog, {
      title: 'Сохранить рисунок',
      name: 'График.png',
      types: ['Рисунок PNG (*.png)', 'Рисунок SVG (*.svg)'],
    });
    await page.$eval('#SaveFile', (e) => (e.value = 'график'));
    await page.select('#SaveType', 'svg');
    await page.click('#SaveBox button[value=save]');
    await page.waitForFunction(() => window.downloads.length === 1);
    assert.deepEqual(await page.evaluate(() => window.downloads), ['график.svg']);
  });
});

describe('accessibility', () => {
  test("the desktop's names; a panel named by its caption and described by its captions' words; results announced", async () => {
    const page = await openPage(await browserFor());
    await page.click('#Button1');
    await page.click('#Button2');
    await new Promise((resolve) => setTimeout(resolve, 200));
    const session = await page.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    const named = nodes
      .filter((n) => !n.ignored)
      .map((n) => ({role: n.role?.value, name: n.name?.value, description: n.description?.value}));
    const has = (role, name) => named.some((n) => n.role === role && n.name === name);
    for (const name of ['Коэффициент a', 'Коэффициент b', 'Коэффициент c', 'Результат'])
      assert.ok(has('textbox', name), name);
    for (const name of ['Решение', 'График', 'Выход', 'Свойства']) assert.ok(has('button', name), name);
    assert.ok(named.some((n) => n.name === 'y = ax² + bx + c'), 'the formula by its name');
    assert.ok(!named.some((n) => n.role === 'StaticText' && n.name === '2'), 'the small 2 left off');
    const panel = named.find((n) => n.role === 'dialog' && n.name === 'График квадратичной функции');
    assert.ok(panel, 'the panel by its caption');
    // Chromium's tree reads the description's line breaks as blanks; the
    // page holds them, and each caption is a text of its own.
    assert.equal(panel.description, kDefaultsWords.join(' '));
    assert.equal(await page.$eval('.panel', (p) => p.getAttribute('aria-description')), kDefaultsWords.join('\n'));
    for (const caption of kDefaultsWords) assert.ok(has('StaticText', caption), caption);
    assert.ok(has('region', 'Квадратичная функция'), 'the main window by its caption');
    const live = named.find((n) => n.role === 'status');
    assert.ok(live, 'a live region');
    assert.equal(await page.$eval('#Live', (e) => e.textContent), 'Решение готово. x1 = 1 и x2 = 5');
    await press(page, 'Button4');
    await page.waitForFunction(() => document.getElementById('Live').textContent.startsWith('Свойства'));
    assert.equal(
      await page.$eval('#Live', (e) => e.textContent),
      'Свойства готовы. Свойства функции  y = -1 x в квадрате + 6 x -5 :',
    );
  });
});

test('a phone of 360 x 640: the window scaled to fit, nothing cut, touch works', async () => {
  const page = await openPage(await browserFor(), {
    viewport: {width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
  });
  const fit = await page.evaluate(() => {
    const r = document.getElementById('Form1').getBoundingClientRect();
    return {left: r.left, right: r.right, width: document.documentElement.scrollWidth};
  });
  assert.ok(fit.left >= 0 && fit.right <= 360.5, JSON.stringify(fit));
  assert.ok(fit.width <= 360, `page ${fit.width} wide`);
  await page.tap('#Button1');
  assert.equal(await boxText(page), box(kDefaultsSolution));
  await page.tap('#Button2');
  const panel = await page.$eval('.panel', (p) => {
    const r = p.getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom];
  });
  assert.ok(panel[0] >= 0 && panel[1] >= 0 && panel[2] <= 360.5 && panel[3] <= 640.5, JSON.stringify(panel));
  assert.equal(await page.$eval('#Label1', (e) => e.textContent), 'Квадратичная функция', 'texts unchanged');
});

test('a reload with the network cut after the first visit', async () => {
  const profile = mkdtempSync(path.join(tmpdir(), 'quadratic-profile-'));
  const own = await serveSite(site);
  const ownUrl = `http://127.0.0.1:${own.address().port}/`;
  const browser = await launch([], profile);
  try {
    const page = await browser.newPage();
    await page.goto(ownUrl, {waitUntil: 'load'});
    await page.evaluate(async () => {
      await window.quadraticReady;
      await navigator.serviceWorker.ready;
    });
    own.close();
    own.closeAllConnections?.();
    await page.reload({waitUntil: 'load'});
    await page.evaluate(() => window.quadraticReady);
    await page.click('#Button1');
    assert.equal(await boxText(page), box(kDefaultsSolution));
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
});

// --- The page's figures, printed, not checked -------------------------------

async function figures() {
  if (!casesFile || !timingFile) return;
  // The whole page as a browser fetches it, each file gzip -9.
  let raw = 0;
  let packed = 0;
  const rows = [];
  for (const file of readdirSync(site).sort()) {
    const bytes = readFileSync(path.join(site, file));
    const gz = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    rows.push(`  ${file.padEnd(22)} ${String(bytes.length).padStart(7)} bytes, ${String(gz).padStart(6)} gzip -9`);
  }
  console.log('The page, file by file:');
  console.log(rows.join('\n'));
  console.log(
    `The whole page: ${raw} bytes, ${packed} gzip -9 = ${(packed / 1024).toFixed(1)} KB (target <= 150 KB${packed > 150 * 1024 ? ': MISSED' : ''})`,
  );

  // First paint from this local server in a fresh headless browser, the
  // median of seven.
  const paints = [];
  for (let run = 0; run < 7; ++run) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.goto(url, {waitUntil: 'load'});
      paints.push(
        await page.evaluate(
          () =>
            new Promise((resolve) => {
              new PerformanceObserver((list) => {
                const paint = list.getEntriesByName('first-contentful-paint')[0];
                if (paint) resolve(paint.startTime);
              }).observe({type: 'paint', buffered: true});
              setTimeout(() => resolve(NaN), 5000);
            }),
        ),
      );
    } finally {
      await browser.close();
    }
  }
  paints.sort((a, b) => a - b);
  const median = paints[3];
  console.log(
    `First contentful paint, fresh headless Chromium, local server: median ${median.toFixed(0)} ms of 7 ` +
      `(${paints[0].toFixed(0)}-${paints[6].toFixed(0)}) (target <= 500 ms${median > 500 ? ': MISSED' : ''})`,
  );

  // Solve and both reports through the module in the page: the least of
  // three fresh browsers a case (others share this machine).
  const cases = readFileSync(casesFile, 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
  const least = cases.map(() => Infinity);
  for (let run = 0; run < 3; ++run) {
    const browser = await launch();
    try {
      const page = await openPage(browser);
      const times = await page.evaluate((all) => {
        const once = (a, b, c) => {
          window.quadratic.solve(a, b, c);
          window.quadratic.properties(a, b, c);
        };
        for (const [a, b, c] of all) for (let i = 0; i < 2000; ++i) once(a, b, c);
        return all.map(([a, b, c]) => {
          let best = Infinity;
          for (let round = 0; round < 25; ++round) {
            const start = performance.now();
            for (let i = 0; i < 200; ++i) once(a, b, c);
            best = Math.min(best, ((performance.now() - start) * 1e6) / 200);
          }
          return best;
        });
      }, cases);
      times.forEach((ns, k) => (least[k] = Math.min(least[k], ns)));
    } finally {
      await browser.close();
    }
  }
  writeFileSync(timingFile, cases.map(([a, b, c], k) => `${a} ${b} ${c}\t${least[k].toFixed(0)}\n`).join(''));

  if (screenshotFile) {
    const browser = await launch();
    try {
      const page = await openPage(browser, {viewport: {width: 1280, height: 760}});
      await page.click('#Button1');
      await page.click('#Button2');
      await page.$eval('.panel', (p) => {
        p.style.left = '520px';
        p.style.top = '30px';
        p.style.transform = 'scale(0.9)';
      });
      await page.$eval('#Page', () => {}).catch(() => {});
      await page.evaluate(() => {
        document.getElementById('page').style.justifyContent = 'flex-start';
        document.getElementById('page').style.paddingLeft = '24px';
      });
      await page.screenshot({path: screenshotFile});
      console.log(`Screenshot: ${screenshotFile}`);
    } finally {
      await browser.close();
    }
  }
}
