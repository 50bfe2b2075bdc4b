// Starts the web page's program as if it were a console program, for the end-to-end
// suite: the page opens in headless chromium, this script's standard input goes to
// the program byte for byte as it arrives (a pipe, with no line discipline), the
// program's output and errors come out on this script's, and its exit status is this
// script's. A request from the page to anywhere fails the run, with status 125.
//
//   node tests/web/lanzador.js PAGE [ARGUMENTS...]   (the arguments go nowhere, as the
//                                                     program ignores its own)
'use strict';
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirNavegador } = require('../../scripts/navegador');

const [pagina] = process.argv.slice(2);
if (!pagina) {
  process.stderr.write('usage: node tests/web/lanzador.js PAGE [ARGUMENTS...]\n');
  process.exit(2);
}

function fallar(mensaje, estado = 125) {
  process.stderr.write(`lanzador: ${mensaje}\n`);
  process.exit(estado);
}

(async () => {
  const direccion = pathToFileURL(path.resolve(pagina)).href;
  const { navegador, pestana } = await abrirNavegador(direccion, fallar);

  let acabado = false;
  await pestana.exposeFunction('__preciosSalida', (trozos) => {
    for (const [descriptor, texto] of trozos) {
      (descriptor === 2 ? process.stderr : process.stdout).write(Buffer.from(texto, 'latin1'));
    }
  });
  await pestana.exposeFunction('__preciosFin', (estado) => {
    acabado = true;
    // Pipes and files take their writes at once: nothing is left to flush.
    navegador.process().kill('SIGKILL');
    process.exit(estado);
  });
  // The output goes out in batches: whenever the program stops to wait for input
  // (the page's next turn), at 64 KiB, and before the end. A call for each of its
  // writes would cost a round trip each. Each call waits for the one before, since
  // puppeteer may run two calls' handlers out of order.
  await pestana.evaluateOnNewDocument(() => {
    let cadena = Promise.resolve();
    let trozos = [];
    let bytes = 0;
    let programado = false;
    const latin1 = (datos) => {
      let texto = '';
      for (let i = 0; i < datos.length; i += 8192) {
        texto += String.fromCharCode.apply(null, datos.subarray(i, i + 8192));
      }
      return texto;
    };
    const vaciar = () => {
      programado = false;
      if (trozos.length > 0) {
        const listos = trozos;
        trozos = [];
        bytes = 0;
        cadena = cadena.then(() => window.__preciosSalida(listos));
      }
    };
    window.preciosTuberia = {
      salida: (descriptor, datos) => {
        const ultimo = trozos[trozos.length - 1];
        if (ultimo && ultimo[0] === descriptor) {
          ultimo[1] += latin1(datos);
        } else {
          trozos.push([descriptor, latin1(datos)]);
        }
        bytes += datos.length;
        if (bytes >= 65536) {
          vaciar();
        } else if (!programado) {
          programado = true;
          setTimeout(vaciar, 0);
        }
      },
      fin: (estado) => {
        vaciar();
        cadena = cadena.then(() => window.__preciosFin(estado));
      },
    };
  });

  // The input is handed over in order, each piece once the last is in.
  let cola = Promise.resolve();
  const encadenar = (paso) => {
    cola = cola.then(paso).catch((error) => {
      if (!acabado) {
        fallar(`the page failed: ${error.message}`);
      }
    });
  };
  encadenar(() => pestana.goto(direccion, { waitUntil: 'load' }));
  process.stdin.on('data', (trozo) => {
    const texto = trozo.toString('latin1');
    encadenar(() =>
      pestana.evaluate((t) => {
        const bytes = new Uint8Array(t.length);
        for (let i = 0; i < t.length; i += 1) {
          bytes[i] = t.charCodeAt(i);
        }
        window.preciosEntrada(bytes);
      }, texto),
    );
  });
  const terminar = () => encadenar(() => pestana.evaluate(() => window.preciosFinEntrada()));
  process.stdin.on('end', terminar);
  process.stdin.on('error', terminar);
})().catch((error) => fallar(`the browser failed: ${error.message}`));
