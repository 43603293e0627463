// The module's calls for the page (and its tests): texts in and out as
// JavaScript strings. The page's window comes with the shared shell; until
// then this only loads the module and says so.
'use strict';

function wrapModule(module) {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const result = () => {
    const at = module._quadratic_result();
    return decoder.decode(module.HEAPU8.subarray(at, at + module._quadratic_result_size()));
  };
  // Each text as UTF-8 on the module's stack, with its size.
  const withTexts = (texts, call) => {
    const stack = module.stackSave();
    try {
      const args = [];
      for (const text of texts) {
        const bytes = encoder.encode(text);
        const at = module.stackAlloc(bytes.length + 1);
        module.HEAPU8.set(bytes, at);
        args.push(at, bytes.length);
      }
      return call(...args);
    } finally {
      module.stackRestore(stack);
    }
  };
  const lines = (count) => (count === 0 ? [] : result().split('\n'));
  return {
    // {lines} after a solve, or {error} with the conversion error's message.
    solve(a, b, c) {
      const count = withTexts([a, b, c], module._quadratic_solve);
      return count < 0 ? {error: result()} : {lines: lines(count)};
    },
    properties(a, b, c) {
      return lines(withTexts([a, b, c], module._quadratic_properties));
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
