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
const { abrirNavegador } = require('./navegador');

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
  await pestana.exposeFunction('__preciosSalida', (descriptor, texto) => {
    (descriptor === 2 ? process.stderr : process.stdout).write(Buffer.from(texto, 'latin1'));
  });
  await pestana.exposeFunction('__preciosFin', (estado) => {
    acabado = true;
    // Pipes and files take their writes at once: nothing is left to flush.
    navegador.process().kill('SIGKILL');
    process.exit(estado);
  });
  await pestana.evaluateOnNewDocument(() => {
    const latin1 = (bytes) => {
      let texto = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        texto += String.fromCharCode.apply(null, bytes.slice(i, i + 8192));
      }
      return texto;
    };
    window.preciosTuberia = {
      salida: (descriptor, bytes) => window.__preciosSalida(descriptor, latin1(bytes)),
      fin: (estado) => window.__preciosFin(estado),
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
