// The web page's figures, in headless chromium: its size, the time from opening it
// to the first prompt, and a session handed over at once, whose output must be the
// native program's, byte for byte, with the time of each. Exits 1 when the page is
// over 1 MiB or loses or changes a byte; times are only reported.
//
//   node bench/pagina.js PAGE SESSION NATIVE_PROGRAM
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirNavegador } = require('../tests/web/navegador');

const [pagina, sesion, nativo] = process.argv.slice(2);
let fallos = 0;
const linea = (nombre, valor, meta = '') =>
  console.log(`  ${nombre.padEnd(42)} ${String(valor).padStart(12)}${meta ? `   (${meta})` : ''}`);

(async () => {
  const tamano = fs.statSync(pagina).size;
  const cumple = tamano <= 1048576;
  fallos += cumple ? 0 : 1;
  linea('page size (bytes)', tamano, `target <= 1048576: ${cumple ? 'met' : 'MISSED'}`);

  const direccion = pathToFileURL(path.resolve(pagina)).href;
  const problemas = [];
  const { navegador, pestana } = await abrirNavegador(direccion, (m) => problemas.push(m));
  try {
    // Opening to the first prompt, as the page itself counts from its navigation.
    const aperturas = [];
    for (let i = 0; i < 5; i += 1) {
      await pestana.goto(direccion, { waitUntil: 'load' });
      await pestana.waitForFunction(() => window.preciosEsperando(), { polling: 1 });
      aperturas.push(await pestana.evaluate(() => performance.now()));
    }
    aperturas.sort((a, b) => a - b);
    const mediana = aperturas[2];
    linea(
      'opening to the first prompt (ms, median of 5)',
      mediana.toFixed(0),
      `target <= 500: ${mediana <= 500 ? 'met' : 'missed'}, only reported`,
    );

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
