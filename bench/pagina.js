// The web page's figures, in headless chromium: its size, the time from opening it
// to the first prompt (on a PC, and on a phone whose processor is slowed 4 times, as
// a cheap phone's is), and a session handed over at once, whose output, errors and
// exit status must be the native program's, byte for byte, with the time of each.
// Exits 1 when the page is over 1 MiB, loses or changes a byte, or fails: at once when
// it shows its failure or its script fails, after 30 s without a first prompt or 60 s
// without the session's end. Times are only reported.
//
//   node bench/pagina.js PAGE SESSION NATIVE_PROGRAM
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirPestana, lanzar } = require('../scripts/navegador');
const { hasta } = require('../tests/web/casos');

const [pagina, sesion, nativo] = process.argv.slice(2);
let fallos = 0;
const linea = (nombre, valor, meta = '') =>
  console.log(`  ${nombre.padEnd(42)} ${String(valor).padStart(12)}${meta ? `   (${meta})` : ''}`);
const mediana = (valores) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];

const problemas = [];
// What the tabs report goes to `problemas`; an error of the page's script also ends
// the wait of `vigilante`'s tab at once.
const vigilar = (vigilante) => (mensaje) => {
  problemas.push(mensaje);
  if (/^the page's script failed|la pagina ha fallado/.test(mensaje)) {
    vigilante.fallo = mensaje;
  }
};

// The time from the navigation to the program's first wait for input, as the page
// counts it, in a new context each time: nothing the browser kept from a load before.
async function apertura(navegador, direccion, vista, lentitud) {
  const vigilante = { fallo: null };
  const { contexto, pestana } = await abrirPestana(navegador, direccion, vigilar(vigilante));
  try {
    await pestana.setViewport(vista);
    const cdp = await pestana.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: lentitud });
    await pestana.evaluateOnNewDocument(() => {
      window.preciosPruebas = {};
    });
    await pestana.goto(direccion, { waitUntil: 'load' });
    // Polled from inside the page, at once, so that the wait adds nothing to the time;
    // the wait for it ends when the page fails, or after 30 s with no prompt.
    await pestana.evaluate(() => {
      const mirar = () =>
        window.preciosPruebas.esperando && window.preciosPruebas.esperando()
          ? (window.preciosPrimera = performance.now())
          : setTimeout(mirar, 0);
      mirar();
    });
    try {
      await hasta(pestana, vigilante, () => window.preciosPrimera !== undefined, undefined, 30000);
    } catch (error) {
      throw error.name === 'TimeoutError' ? new Error('no first prompt within 30 s') : error;
    }
    return await pestana.evaluate(() => window.preciosPrimera);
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
  const navegador = await lanzar();
  const vigilante = { fallo: null };
  const { pestana } = await abrirPestana(navegador, direccion, vigilar(vigilante));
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
        veces.push(await apertura(navegador, direccion, vista, lentitud));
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
      window.preciosSalida = { 1: [], 2: [] };
      window.preciosTuberia = {
        salida: (descriptor, bytes) => {
          for (const byte of bytes) {
            window.preciosSalida[descriptor].push(byte);
          }
        },
        fin: (estado) => {
          window.preciosEstado = estado;
        },
      };
    });
    await pestana.goto(direccion, { waitUntil: 'load' });
    await pestana.evaluate((texto) => {
      const bytes = Uint8Array.from(texto, (c) => c.charCodeAt(0));
      window.preciosInicio = performance.now();
      window.preciosEntrada(bytes);
      window.preciosFinEntrada();
      const mirar = () =>
        window.preciosEstado === undefined ? setTimeout(mirar, 1) : (window.preciosFin = performance.now());
      mirar();
    }, entrada.toString('latin1'));
    try {
      await hasta(pestana, vigilante, () => window.preciosFin !== undefined, undefined, 60000);
    } catch (error) {
      throw error.name === 'TimeoutError' ? new Error('the session did not end within 60 s') : error;
    }
    const { ms, estado, salida, errores } = await pestana.evaluate(() => {
      const texto = (bytes) => {
        let hecho = '';
        for (let i = 0; i < bytes.length; i += 8192) {
          hecho += String.fromCharCode(...bytes.slice(i, i + 8192));
        }
        return hecho;
      };
      return {
        ms: window.preciosFin - window.preciosInicio,
        estado: window.preciosEstado,
        salida: texto(window.preciosSalida[1]),
        errores: texto(window.preciosSalida[2]),
      };
    });
    const inicio = process.hrtime.bigint();
    const nativa = spawnSync(nativo, { input: entrada, maxBuffer: 1 << 26 });
    const msNativo = Number(process.hrtime.bigint() - inicio) / 1e6;
    if (nativa.error) {
      throw nativa.error;
    }
    const igual =
      Buffer.from(salida, 'latin1').equals(nativa.stdout) &&
      Buffer.from(errores, 'latin1').equals(nativa.stderr) &&
      estado === nativa.status;
    fallos += igual ? 0 : 1;
    linea(
      'output bytes, the page / native',
      `${salida.length} / ${nativa.stdout.length}`,
      igual
        ? 'the same bytes, errors and status'
        : `DIFFERENT; status ${estado} / ${nativa.status}, errors: ${errores.trim() || 'none'} / ` +
            `${nativa.stderr.toString('latin1').trim() || 'none'}`,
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
  const otros = problemas.filter((p) => !error.message.includes(p));
  if (otros.length > 0) {
    console.log(`  the page: ${otros.join('; ')}`);
  }
  process.exit(1);
});
