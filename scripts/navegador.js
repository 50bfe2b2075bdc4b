// Headless chromium (Debian's, never a download) with tabs on the web page, for the
// page's tests, its launcher for the end-to-end suite and the benchmark. Whatever a
// tab asks for that is not the page itself, data it holds or what `permitida`
// allows, and any error of its script or its console, goes to `fallar`.
'use strict';
const puppeteer = require('puppeteer-core');

const chromium = process.env.PRECIOS_CHROMIUM || '/usr/bin/chromium';

function lanzar() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // A loaded machine may take long over a call; the callers' own limits come first.
    protocolTimeout: 900000,
    // DevTools over a pipe, not a socket: chromium, in a process group of its own,
    // ends when the pipe closes, and so with this process, even when it is killed
    // (a test that timed out).
    pipe: true,
    // As root, chromium runs only without its sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-extensions'],
  });
}

// A tab, watched as said above, in `contexto` or in a context of its own (no cookie,
// store or worker of another tab; but the browser's own context is the only one
// where an app can be installed). `permitida(url)` says which requests besides the
// page itself may leave it.
async function abrirPestana(navegador, direccion, fallar, permitida = () => false, contexto = null) {
  contexto = contexto || (await navegador.createBrowserContext());
  const pestana = await contexto.newPage();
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
  return { contexto, pestana };
}

// A browser with one such tab.
async function abrirNavegador(direccion, fallar, permitida) {
  const navegador = await lanzar();
  const { pestana } = await abrirPestana(navegador, direccion, fallar, permitida);
  return { navegador, pestana };
}

module.exports = { abrirNavegador, abrirPestana, chromium, lanzar };
