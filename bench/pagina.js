// The web page's figures, in headless chromium: its size, the time from opening it
// to the first prompt (on a PC, and on a phone whose processor is slowed 4 times, as
// a cheap phone's is), and a session handed over at once, whose output must be the
// native program's, byte for byte, with the time of each. Exits 1 when the page is
// over 1 MiB or loses or changes a byte; times are only reported.
//
//   node bench/pagina.js PAGE SESSION NATIVE_PROGRAM
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirPestana, lanzar } = require('../scripts/navegador');

const [pagina, sesion, nativo] = process.argv.slice(2);
let fallos = 0;
const linea = (nombre, valor, meta = '') =>
  console.log(`  ${nombre.padEnd(42)} ${String(valor).padStart(12)}${meta ? `   (${meta})` : ''}`);
const mediana = (valores) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];

// The time from the navigation to the program's first wait for input, as the page
// counts it, in a new context each time: nothing the browser kept from a load before.
async function apertura(navegador, direccion, vista, lentitud, problemas) {
  const { contexto, pestana } = await abrirPestana(navegador, direccion, (m) => problemas.push(m));
  try {
    await pestana.setViewport(vista);
    const cdp = await pestana.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: lentitud });
    await pestana.evaluateOnNewDocument(() => {
      window.preciosPruebas = {};
    });
    await pestana.goto(direccion, { waitUntil: 'load' });
    // Polled from inside the page, at once, so that the wait adds nothing to it.
    return await pestana.evaluate(
      () =>
        new Promise((listo) => {
          const mirar = () =>
            window.preciosPruebas.esperando && window.preciosPruebas.esperando()
              ? listo(performance.now())
              : setTimeout(mirar, 0);
          mirar();
        }),
    );
  } finally {
    await contexto.close();
  }
}

(async () => {
  const tamano = fs.statSync(pagina).size;
  const cumple = tamano <= 1048576;
  fallos += cumple ? 0 : 1;
  linea('page size (bytes)', tamano, `target <= 1048576: ${cumple ? 'met' : 'MISSED'}`);

  const direccion = pathToFileURL(path.resolve(pagina)).href;
  const problemas = [];
  const navegador = await lanzar();
  const { pestana } = await abrirPestana(navegador, direccion, (m) => problemas.push(m));
  try {
    for (const [nombre, vista, lentitud, objetivo] of [
      ['first prompt on a PC (ms)', { width: 1200, height: 900 }, 1, 500],
      [
        'first prompt, phone, CPU 4x slower (ms)',
        { width: 390, height: 844, isMobile: true, hasTouch: true },
        4,
        1000,
      ],
    ]) {
      const veces = [];
      for (let i = 0; i < 5; i += 1) {
        veces.push(await apertura(navegador, direccion, vista, lentitud, problemas));
      }
      const ms = mediana(veces);
      linea(
        nombre,
        ms.toFixed(0),
        `median of 5, target <= ${objetivo}: ${ms <= objetivo ? 'met' : 'missed'}, only reported; ` +
          `each: ${veces.map((v) => v.toFixed(0)).join(' ')}`,
      );
    }

    // The session at once, through the page's pipe; then the native program on it.
    const entrada = fs.readFileSync(sesion);
    await pestana.evaluateOnNewDocument(() => {
      window.preciosSalida = [];
      window.preciosTuberia = {
        salida: (descriptor, bytes) => {
          if (descriptor === 1) {
            for (const byte of bytes) {
              window.preciosSalida.push(byte);
            }
          }
        },
        fin: (estado) => {
          window.preciosEstado = estado;
        },
      };
    });
    await pestana.goto(direccion, { waitUntil: 'load' });
    const { ms, salida } = await pestana.evaluate(async (texto) => {
      const bytes = Uint8Array.from(texto, (c) => c.charCodeAt(0));
      const inicio = performance.now();
      window.preciosEntrada(bytes);
      window.preciosFinEntrada();
      while (window.preciosEstado === undefined) {
        await new Promise((listo) => setTimeout(listo, 1));
      }
      const ms = performance.now() - inicio;
      let salida = '';
      for (let i = 0; i < window.preciosSalida.length; i += 8192) {
        salida += String.fromCharCode(...window.preciosSalida.slice(i, i + 8192));
      }
      return { ms, salida };
    }, entrada.toString('latin1'));
    const inicio = process.hrtime.bigint();
    const esperada = execFileSync(nativo, { input: entrada, maxBuffer: 1 << 26 });
    const msNativo = Number(process.hrtime.bigint() - inicio) / 1e6;
    const igual = Buffer.from(salida, 'latin1').equals(esperada);
    fallos += igual ? 0 : 1;
    linea(
      'output bytes, the page / native',
      `${salida.length} / ${esperada.length}`,
      igual ? 'the same bytes' : 'DIFFERENT',
    );
    linea(
      'time in the page / native (ms)',
      `${ms.toFixed(0)} / ${msNativo.toFixed(0)}`,
      `${(ms / msNativo).toFixed(1)} times; the page's from the input handed over`,
    );
  } finally {
    await navegador.close();
  }
  if (problemas.length > 0) {
    console.log(`  the page: ${problemas.join('; ')}`);
    fallos += 1;
  }
  process.exit(fallos === 0 ? 0 : 1);
})().catch((error) => {
  console.log(`  the page could not be measured: ${error.message}`);
  process.exit(1);
});
