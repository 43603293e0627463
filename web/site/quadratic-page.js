// The module's calls for the page (and its tests): texts in and out as
// JavaScript strings. The page's window comes with the shared shell; until
// then this only loads the module and says so.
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

// A report: its text, one line a "\n" (as the output box shows it), and its
// lines on demand.
class Report {
  constructor(text, count) {
    this.text = text;
    this.count = count;
  }
  get lines() {
    return this.count === 0 ? [] : this.text.split('\n');
  }
}

function wrapModule(module) {
  const decoder = new TextDecoder('utf-16le');
  const result = () => {
    const at = module._quadratic_result_utf16() >> 1;
    return decoder.decode(module.HEAPU16.subarray(at, at + module._quadratic_result_utf16_size()));
  };
  // The three coefficient texts as UTF-8, each with its size, for call: on
  // the module's stack, or on its heap when long (a pasted text may run to
  // megabytes, the stack has 5 MB).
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
  const report = (count) => new Report(count === 0 ? '' : result(), count);
  return {
    // The solution report, or {error} with the conversion error's message.
    solve(a, b, c) {
      const count = withTexts(a, b, c, module._quadratic_solve);
      return count < 0 ? {error: result()} : report(count);
    },
    properties(a, b, c) {
      return report(withTexts(a, b, c, module._quadratic_properties));
    },
    svg(width, height, pixelRatio = 1) {
      module._quadratic_svg(width, height, pixelRatio);
      return result();
    },
    // The browser's decimal separator, "" when it has none.
    setDecimalPoint(separator) {
      module._quadratic_set_decimal_point(separator.length > 0 ? separator.charCodeAt(0) : 0);
    },
  };
}

// The decimal separator of the browser's language.
function browserDecimalPoint() {
  const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return part ? part.value : '';
}

if (typeof window !== 'undefined') {
  window.quadraticReady = createQuadratic().then((module) => {
    const quadratic = wrapModule(module);
    quadratic.setDecimalPoint(browserDecimalPoint());
    window.addEventListener('languagechange', () => quadratic.setDecimalPoint(browserDecimalPoint()));
    window.quadratic = quadratic;
    document.getElementById('status').textContent = 'Модуль загружен.';
    return quadratic;
  });
} else {
  module.exports = {wrapModule};
}
