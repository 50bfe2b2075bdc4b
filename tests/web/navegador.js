// Headless chromium (Debian's, never a download) with one tab on the web page, for
// the launcher and the page's tests. Whatever the page asks for that is not the page
// itself, data it holds or what `permitida` allows, or any error of its script, goes
// to `fallar`.
'use strict';
const puppeteer = require('puppeteer-core');

const chromium = process.env.PRECIOS_CHROMIUM || '/usr/bin/chromium';

// `permitida(url)` says which requests besides the page itself may leave it.
async function abrirNavegador(direccion, fallar, permitida = () => false) {
  const navegador = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // A loaded machine may take long over a call; the tests' own limits come first.
    protocolTimeout: 900000,
    // As root, chromium runs only without its sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
  });
  const pestana = await navegador.newPage();
  pestana.on('request', (peticion) => {
    const url = peticion.url();
    if (url !== direccion && !url.startsWith('data:') && !permitida(url)) {
      fallar(`the page asked for ${url}`);
    }
  });
  pestana.on('pageerror', (error) => fallar(`the page's script failed: ${error.message}`));
  pestana.on('console', (mensaje) => {
    if (mensaje.type() === 'error') {
      fallar(`the page says: ${mensaje.text().slice(0, 300)}`);
    }
  });
  return { navegador, pestana };
}

// The terminal's text once it has drawn all it was given: its lines up to the
// cursor's, with no trailing spaces; none where the page has no terminal.
function pantallaDe(pestana) {
  return pestana.evaluate(async () => {
    const t = window.preciosTerminal;
    if (!t) {
      return [];
    }
    await new Promise((listo) => t.write('', listo));
    const b = t.buffer.active;
    const lineas = [];
    for (let i = 0; i <= b.baseY + b.cursorY; i += 1) {
      lineas.push(b.getLine(i).translateToString(true).trimEnd());
    }
    return lineas;
  });
}

module.exports = { abrirNavegador, chromium, pantallaDe };
