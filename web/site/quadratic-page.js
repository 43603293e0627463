// The page's front end: it moves text in and out of the controls that
// index.html lays out from the design table, and draws what the module
// gives back. Every rule (the commands, the places of graph panels, the
// error box's text, the decimal mark, the picture and its captions) is the
// module's: the shared shell and plot, compiled to WebAssembly.
'use strict';

// A string's UTF-8 bytes into bytes from at (room for 3 a UTF-16 unit), a
// lone surrogate as U+FFFD as TextEncoder writes it; returns their count.
// TextEncoder costs a microsecond or more a call whatever the size; a
// coefficient text is a few bytes.
function stringToUtf8(text, bytes, at) {
  let n = at;
  for (let i = 0; i < text.length; ++i) {
    let point = text.charCodeAt(i);
    if (point >= 0xd800 && point <= 0xdfff) {
      const next = text.charCodeAt(i + 1);
      if (point <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
        point = 0x10000 + ((point - 0xd800) << 10) + (next - 0xdc00);
        ++i;
      } else {
        point = 0xfffd;
      }
    }
    if (point < 0x80) {
      bytes[n++] = point;
    } else if (point < 0x800) {
      bytes[n++] = 0xc0 | (point >> 6);
      bytes[n++] = 0x80 | (point & 0x3f);
    } else if (point < 0x10000) {
      bytes[n++] = 0xe0 | (point >> 12);
      bytes[n++] = 0x80 | ((point >> 6) & 0x3f);
      bytes[n++] = 0x80 | (point & 0x3f);
    } else {
      bytes[n++] = 0xf0 | (point >> 18);
      bytes[n++] = 0x80 | ((point >> 12) & 0x3f);
      bytes[n++] = 0x80 | ((point >> 6) & 0x3f);
      bytes[n++] = 0x80 | (point & 0x3f);
    }
  }
  return n - at;
}

// The module's calls as JavaScript functions, texts in and out as strings.
function wrapModule(module) {
  const decoder = new TextDecoder('utf-16le');
  // The module's one text, `units` long; its memory may have grown since.
  const text = (units) => {
    if (units <= 0) return '';
    const at = module._quadratic_text() >> 1;
    return decoder.decode(module.HEAPU16.subarray(at, at + units));
  };
  const numbers = (count) => {
    const at = module._quadratic_numbers() >> 2;
    return Array.from(module.HEAP32.subarray(at, at + count));
  };
  // Texts as UTF-8, each with its size, for call: on the module's stack, or
  // on its heap when long (a pasted text may run to megabytes, the stack has
  // 5 MB). Three texts without an array between: a command makes no garbage
  // here.
  const kStackBytes = 64 * 1024;
  const withTexts = (a, b, c, call) => {
    const bytes = 3 * (a.length + b.length + c.length) + 1;
    const onStack = bytes <= kStackBytes;
    const stack = module.stackSave();
    const at = onStack ? module.stackAlloc(bytes) : module._malloc(bytes);
    try {
      const heap = module.HEAPU8;
      const aSize = stringToUtf8(a, heap, at);
      const bSize = stringToUtf8(b, heap, at + aSize);
      const cSize = stringToUtf8(c, heap, at + aSize + bSize);
      return call(at, aSize, at + aSize, bSize, at + aSize + bSize, cSize);
    } finally {
      if (onStack) module.stackRestore(stack);
      else module._free(at);
    }
  };
  const withUtf16 = (string, call) => {
    const stack = module.stackSave();
    try {
      const at = module.stackAlloc(2 * string.length + 2);
      for (let i = 0; i < string.length; ++i) module.HEAPU16[(at >> 1) + i] = string.charCodeAt(i);
      return call(at, string.length);
    } finally {
      module.stackRestore(stack);
    }
  };
  return {
    // The output box's whole text, or null when a text does not convert
    // (then errorBox() tells why).
    solve(a, b, c) {
      const units = withTexts(a, b, c, module._quadratic_solve);
      return units < 0 ? null : text(units);
    },
    properties(a, b, c) {
      return text(withTexts(a, b, c, module._quadratic_properties));
    },
    // What a screen reader is told after solve() or properties() filled
    // the box, right after that call.
    announcement(properties) {
      return text(module._quadratic_announcement(properties ? 1 : 0));
    },
    // Where the next graph panel's frame goes, kept inside the viewport.
    nextGraphPlace(client, frame, area) {
      module._quadratic_next_graph_place(client.width, client.height, frame.width, frame.height, area.width, area.height);
      const [left, top] = numbers(2);
      return {left, top};
    },
    exit() {
      module._quadratic_exit();
    },
    // The browser's decimal separator, "" when it has none.
    setDecimalPoint(separator) {
      withUtf16(separator, module._quadratic_set_decimal_point);
    },
    // How the page measures for the error box: fits(units, anywhere, width,
    // height), units a Uint16Array of the text.
    measureWith(fits) {
      module.fits = fits;
    },
    setError(message) {
      withTexts(message, '', '', (at, size) => module._quadratic_set_error(at, size));
    },
    // The shell's words for a picture not saved to `path`, for the error box.
    setSaveFailure(path, reason) {
      withTexts(path, reason, '', (at, size, reasonAt, reasonSize) =>
        module._quadratic_set_save_failure(at, size, reasonAt, reasonSize),
      );
    },
    // The error box's content for the last error: {text, view, width, height,
    // description}, the description '' when the message is its own.
    errorBox(width, height) {
      const content = text(module._quadratic_error_box(width, height));
      const [form, areaWidth, areaHeight] = numbers(3);
      const description = text(module._quadratic_error_description());
      return {text: content, view: form === 1, width: areaWidth, height: areaHeight, description};
    },
    // A picture's file name with the chosen type's ending when it has none,
    // and whether that name asks for SVG: {name, svg}.
    pictureFile(name, chosenSvg) {
      const chosen = chosenSvg ? 1 : 0;
      const named = text(withTexts(name, '', '', (at, size) => module._quadratic_picture_file(at, size, chosen)));
      return {name: named, svg: numbers(1)[0] === 1};
    },
    titleSetting(label1Width, label5Width) {
      return module._quadratic_title_setting(label1Width, label5Width);
    },
    glyphCharacters() {
      return text(module._quadratic_glyph_characters());
    },
    captionFontFamily() {
      return text(module._quadratic_caption_font_family());
    },
    captionFontPixels(ratio) {
      return module._quadratic_caption_font_pixels(ratio);
    },
    setGlyphMetrics(advances, ascent, descent, lineHeight, fontPixels) {
      const stack = module.stackSave();
      try {
        const at = module.stackAlloc(4 * advances.length);
        module.HEAP32.set(advances, at >> 2);
        module._quadratic_set_glyph_metrics(at, ascent, descent, lineHeight, fontPixels);
      } finally {
        module.stackRestore(stack);
      }
    },
    picture(width, height, ratio) {
      return text(module._quadratic_picture(width, height, ratio));
    },
    pictureDescription(width, height, ratio) {
      return text(module._quadratic_picture_description(width, height, ratio));
    },
  };
}

// The decimal separator of the browser's language.
function browserDecimalPoint() {
  const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part ? part.value : '';
}

function startPage(quadratic) {
  const $ = (id) => document.getElementById(id);
  const form = $('Form1');
  const client = form.querySelector('.client');
  const [edit1, edit2, edit3] = ['Edit1', 'Edit2', 'Edit3'].map($);
  const box = $('RichEdit1');
  const live = $('Live');
  const errorBox = $('ErrorBox');
  const panels = new Set();
  let topmost = 1;

  const setDecimalPoint = () => quadratic.setDecimalPoint(browserDecimalPoint());
  setDecimalPoint();
  window.addEventListener('languagechange', setDecimalPoint);

  // The long titles narrowed where the page's face runs wider than the
  // design's, as the desktop narrows its stand-in.
  const measure = document.createElement('canvas').getContext('2d');
  const widthIn = (element) => {
    measure.font = getComputedStyle(element).font;
    return Math.round(measure.measureText(element.textContent).width);
  };
  const setting = quadratic.titleSetting(widthIn($('Label1')), widthIn($('Label5')));
  if (setting < 100) {
    for (const title of form.querySelectorAll('.title')) title.style.transform = `scaleX(${setting / 100})`;
  }

  // A graph panel's frame and client size, as the page lays them out.
  const newPanel = () => $('GraphPanel').content.firstElementChild.cloneNode(true);
  const [kFrame, kGraph] = (() => {
    const panel = newPanel();
    panel.style.visibility = 'hidden';
    document.body.append(panel);
    const client = panel.querySelector('.client');
    const sizes = [
      {width: panel.offsetWidth, height: panel.offsetHeight},
      {width: client.offsetWidth, height: client.offsetHeight},
    ];
    panel.remove();
    return sizes;
  })();

  // Small screens: the main window and the panels scale down to fit.
  let panelFit = 1;
  const fit = () => {
    const root = document.documentElement.style;
    const {clientWidth: width, clientHeight: height} = document.documentElement;
    root.setProperty('--fit', String(Math.min(1, width / form.offsetWidth)));
    panelFit = Math.min(1, width / kFrame.width, height / kFrame.height);
    root.setProperty('--panel-fit', String(panelFit));
  };
  fit();
  window.addEventListener('resize', fit);

  // --- The output box and the live region --------------------------------

  // The program's text replaces the box's whole value, which also clears
  // its undo history: the user's own typing is undone, the program's is not.
  // The first line in view, the caret before it; the live region says the
  // result is ready and what matters in it, as the Linux window does.
  const show = (value, properties) => {
    const said = quadratic.announcement(properties);
    box.value = value;
    box.setSelectionRange(0, 0);
    box.scrollTop = 0;
    box.scrollLeft = 0;
    live.textContent = '';
    setTimeout(() => (live.textContent = said), 50);
  };

  // --- The error box --------------------------------------------------------

  const errorText = $('ErrorText');
  const errorView = $('ErrorView');
  const measurer = $('Measure');
  // The page's half of the box's rule: whether a text fits the area in the
  // box's font, wrapped at blanks or anywhere. The module decides.
  quadratic.measureWith((units, anywhere, width, height) => {
    measurer.style.width = `${width}px`;
    measurer.style.overflowWrap = anywhere ? 'anywhere' : 'normal';
    measurer.textContent = new TextDecoder('utf-16le').decode(units);
    const fits = measurer.scrollHeight <= height && (anywhere || measurer.scrollWidth <= width);
    measurer.textContent = '';
    return fits;
  });
  let beforeError = null;
  const showError = () => {
    const content = quadratic.errorBox(window.innerWidth, window.innerHeight);
    errorText.hidden = content.view;
    errorView.hidden = !content.view;
    if (content.view) {
      errorView.value = content.text;
      errorView.style.width = `${content.width + 20}px`;
      errorView.style.height = `${content.height}px`;
      errorText.textContent = '';
    } else {
      errorText.textContent = content.text;
      errorText.style.maxWidth = `${content.width}px`;
    }
    // A refused box is described by the shell's words, any other message by itself.
    $('ErrorWhy').textContent = content.description;
    errorBox.setAttribute('aria-describedby', content.description ? 'ErrorWhy' : 'ErrorText ErrorView');
    beforeError = document.activeElement;
    errorBox.showModal();
    $('ErrorOk').focus();
  };
  const showMessage = (message) => {
    quadratic.setError(message);
    showError();
  };
  $('ErrorOk').addEventListener('click', () => errorBox.close());
  errorBox.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      errorBox.close();
    }
  });
  errorBox.addEventListener('close', () => {
    if (beforeError && beforeError.isConnected) beforeError.focus();
    beforeError = null;
  });

  // --- Graph panels -----------------------------------------------------------

  const ratio = () => window.devicePixelRatio || 1;
  const glyphCharacters = quadratic.glyphCharacters();
  const captionFamily = quadratic.captionFontFamily();
  // The caption font as the SVG draws it, at the device's pixels: each
  // code's advance, the extents above and below the baseline and the line.
  const measureGlyphs = () => {
    const pixels = quadratic.captionFontPixels(ratio());
    measure.font = `${pixels}px ${captionFamily}`;
    const advances = new Int32Array(255);
    for (let code = 0; code < 255; ++code) {
      const c = glyphCharacters.charCodeAt(code);
      if (c !== 0) advances[code] = Math.round(measure.measureText(String.fromCharCode(c)).width);
    }
    const extent = measure.measureText('0');
    const line = document.createElement('span');
    line.style.cssText = `position:absolute;visibility:hidden;font:${pixels}px ${captionFamily};line-height:normal`;
    line.textContent = '0';
    document.body.append(line);
    const lineHeight = Math.round(line.getBoundingClientRect().height);
    line.remove();
    quadratic.setGlyphMetrics(
      advances,
      Math.round(extent.fontBoundingBoxAscent),
      Math.round(extent.fontBoundingBoxDescent),
      lineHeight,
      pixels,
    );
  };
  measureGlyphs();

  // Every panel shows the record as it stands: after every Solve, and when
  // the screen's pixel ratio changes.
  const paintPanels = () => {
    if (panels.size === 0) return;
    const svg = quadratic.picture(kGraph.width, kGraph.height, ratio());
    const words = quadratic.pictureDescription(kGraph.width, kGraph.height, ratio());
    for (const panel of panels) paint(panel, svg, words);
  };
  const paint = (panel, svg, words) => {
    panel.querySelector('.client').innerHTML = svg;
    panel.setAttribute('aria-description', words);
    const list = panel.querySelector('.words');
    list.replaceChildren(
      ...words.split('\n').map((caption) => {
        const p = document.createElement('p');
        p.textContent = caption;
        return p;
      }),
    );
  };
  const watchRatio = () => {
    const query = window.matchMedia(`(resolution: ${ratio()}dppx)`);
    query.addEventListener(
      'change',
      () => {
        measureGlyphs();
        paintPanels();
        watchRatio();
      },
      {once: true},
    );
  };
  watchRatio();

  // The picture as PNG at the panel's device pixels, or as SVG.
  const svgBlob = () =>
    new Blob([quadratic.picture(kGraph.width, kGraph.height, ratio())], {type: 'image/svg+xml'});
  const pngBlob = async () => {
    const url = URL.createObjectURL(svgBlob());
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext('2d').drawImage(image, 0, 0);
      return await new Promise((resolve, reject) =>
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('нет рисунка'))), 'image/png'),
      );
    } finally {
      URL.revokeObjectURL(url);
    }
  };
  const copyPicture = async () => {
    try {
      if (!navigator.clipboard?.write || typeof ClipboardItem === 'undefined')
        throw new Error('браузер не даёт доступа к буферу обмена');
      await navigator.clipboard.write([new ClipboardItem({'image/png': pngBlob()})]);
    } catch (error) {
      showMessage(`Рисунок не скопирован: ${error.message}`);
    }
  };
  const writeFile = async (handle, svg) => {
    const writable = await handle.createWritable();
    await writable.write(svg ? svgBlob() : await pngBlob());
    await writable.close();
  };
  const download = async (name, svg) => {
    const url = URL.createObjectURL(svg ? svgBlob() : await pngBlob());
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  };
  // The save dialog's first name and file types, as the page was written
  // from the shell's.
  const saveFile = $('SaveFile');
  const saveType = $('SaveType');
  const kMimeTypes = {png: 'image/png', svg: 'image/svg+xml'};
  const savePicture = async () => {
    let name = '';
    try {
      if (window.showSaveFilePicker) {
        const handle = await window.showSaveFilePicker({
          suggestedName: saveFile.defaultValue,
          types: [...saveType.options].map((option) => ({
            description: option.dataset.name,
            accept: {[kMimeTypes[option.value]]: [option.dataset.ending]},
          })),
        });
        name = handle.name;
        await writeFile(handle, quadratic.pictureFile(name, false).svg);
        return;
      }
      const saveBox = $('SaveBox');
      const chosen = await new Promise((resolve) => {
        saveBox.returnValue = '';
        saveBox.addEventListener('close', () => resolve(saveBox.returnValue), {once: true});
        saveBox.showModal();
      });
      if (chosen !== 'save') return;
      name = saveFile.value.trim();
      if (!name) return;
      // A name without an ending takes the chosen type's.
      const file = quadratic.pictureFile(name, saveType.value === 'svg');
      name = file.name;
      await download(name, file.svg);
    } catch (error) {
      if (error.name === 'AbortError') return;
      quadratic.setSaveFailure(name, error.message);
      showError();
    }
  };

  // The right-click menu of a panel, as the desktop's.
  const pictureCommands = {copy: copyPicture, save: savePicture};
  const menuEntries = [...$('PictureMenu').content.firstElementChild.children].map((item) => ({
    key: item.dataset.key,
    action: pictureCommands[item.dataset.command],
  }));
  const openMenu = (panel, x, y) => {
    closeMenu();
    const menu = $('PictureMenu').content.firstElementChild.cloneNode(true);
    for (const item of menu.children) {
      const action = pictureCommands[item.dataset.command];
      item.addEventListener('click', () => {
        closeMenu(panel);
        action();
      });
    }
    menu.addEventListener('keydown', (event) => {
      const items = [...menu.children];
      const at = items.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
      } else if (event.key === 'Enter' || event.key === ' ') {
        document.activeElement.click();
      } else if (event.key === 'Escape' || event.key === 'Tab') {
        closeMenu(panel);
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
    document.body.append(menu);
    const box = menu.getBoundingClientRect();
    menu.style.left = `${Math.max(0, Math.min(x, window.innerWidth - box.width))}px`;
    menu.style.top = `${Math.max(0, Math.min(y, window.innerHeight - box.height))}px`;
    menu.firstChild.focus();
  };
  const closeMenu = (returnTo) => {
    for (const menu of document.querySelectorAll('.menu')) menu.remove();
    if (returnTo?.isConnected) returnTo.focus();
  };
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest?.('.menu')) closeMenu();
  });

  const raise = (panel) => {
    panel.style.zIndex = String(++topmost);
  };
  const closePanel = (panel) => {
    panels.delete(panel);
    panel.remove();
  };
  // A panel moves by its title bar: pointer, finger or pen.
  const movable = (panel) => {
    const bar = panel.querySelector('.bar');
    bar.addEventListener('pointerdown', (event) => {
      if (event.target.closest('button') || event.button !== 0) return;
      const from = {x: event.clientX, y: event.clientY, left: panel.offsetLeft, top: panel.offsetTop};
      bar.setPointerCapture(event.pointerId);
      const move = (e) => {
        const left = from.left + e.clientX - from.x;
        const top = from.top + e.clientY - from.y;
        // The title bar stays in reach.
        panel.style.left = `${Math.min(Math.max(left, 40 - panel.offsetWidth), window.innerWidth - 40)}px`;
        panel.style.top = `${Math.min(Math.max(top, 0), window.innerHeight - 20)}px`;
      };
      const end = () => {
        bar.removeEventListener('pointermove', move);
        bar.removeEventListener('pointerup', end);
        bar.removeEventListener('pointercancel', end);
      };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', end);
      bar.addEventListener('pointercancel', end);
    });
  };
  const openPanel = () => {
    const panel = newPanel();
    const frame = {width: Math.round(kFrame.width * panelFit), height: Math.round(kFrame.height * panelFit)};
    const place = quadratic.nextGraphPlace(
      {width: client.offsetWidth, height: client.offsetHeight},
      frame,
      {width: window.innerWidth, height: window.innerHeight},
    );
    panel.style.left = `${place.left}px`;
    panel.style.top = `${place.top}px`;
    panel.querySelector('.close').addEventListener('click', () => closePanel(panel));
    panel.addEventListener('pointerdown', () => raise(panel));
    panel.addEventListener('focusin', () => raise(panel));
    panel.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      const keyboard = event.button !== 2 || (event.clientX === 0 && event.clientY === 0);
      const at = panel.querySelector('.client').getBoundingClientRect();
      openMenu(panel, keyboard ? at.left + 8 : event.clientX, keyboard ? at.top + 8 : event.clientY);
    });
    panel.addEventListener('keydown', (event) => {
      if (event.target.closest('.menu')) return;
      // A menu entry's key with Ctrl, by its letter or, under a layout
      // without Latin letters (Russian, say), by the key that carries it.
      const latin = /^[a-z]$/i.test(event.key);
      const entry =
        (event.ctrlKey || event.metaKey) &&
        menuEntries.find(({key}) => (latin ? event.key.toUpperCase() === key : event.code === `Key${key}`));
      if (entry) entry.action();
      else if (event.target === panel && event.key.startsWith('Arrow')) {
        // From the keyboard a panel moves by ten pixels a press, one with Shift.
        const step = event.shiftKey ? 1 : 10;
        const dx = {ArrowLeft: -step, ArrowRight: step}[event.key] || 0;
        const dy = {ArrowUp: -step, ArrowDown: step}[event.key] || 0;
        panel.style.left = `${panel.offsetLeft + dx}px`;
        panel.style.top = `${Math.max(0, panel.offsetTop + dy)}px`;
      } else return;
      event.preventDefault();
    });
    movable(panel);
    panels.add(panel);
    raise(panel);
    document.body.append(panel);
    paint(
      panel,
      quadratic.picture(kGraph.width, kGraph.height, ratio()),
      quadratic.pictureDescription(kGraph.width, kGraph.height, ratio()),
    );
    panel.focus();
    return panel;
  };

  // --- The four commands --------------------------------------------------

  const commands = {
    solve() {
      const value = quadratic.solve(edit1.value, edit2.value, edit3.value);
      // The record may have changed even when a text was refused (a before b).
      paintPanels();
      if (value === null) showError();
      else show(value, false);
    },
    properties() {
      show(quadratic.properties(edit1.value, edit2.value, edit3.value), true);
    },
    graph() {
      openPanel();
    },
    exit() {
      for (const panel of [...panels]) closePanel(panel);
      quadratic.exit();
      document.getElementById('Fit').hidden = true;
      $('Notice').hidden = false;
      $('Restart').focus();
    },
  };
  for (const button of form.querySelectorAll('button[data-command]')) {
    const command = commands[button.dataset.command];
    button.addEventListener('click', () => {
      // Nothing starts while the error box is up.
      if (!errorBox.open) command();
    });
  }
  // Start again: the window as a new run shows it.
  $('Restart').addEventListener('click', () => {
    for (const edit of [edit1, edit2, edit3]) edit.value = edit.defaultValue;
    box.value = box.defaultValue;
    $('Notice').hidden = true;
    document.getElementById('Fit').hidden = false;
    edit1.focus();
    edit1.select();
  });

  return {openPanel, panels};
}

if (typeof window !== 'undefined') {
  window.quadraticReady = createQuadratic().then((module) => {
    const quadratic = wrapModule(module);
    window.quadratic = quadratic;
    window.quadraticPage = startPage(quadratic);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => {});
    return quadratic;
  });
} else {
  module.exports = {wrapModule};
}
