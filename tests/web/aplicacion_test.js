// The app, as a shop's tablet gets it: its folder served by a static web server on
// 127.0.0.1 (a secure context), opened in headless chromium. Chromium finds it
// installable; its manifest and icons are as they must be; after one visit a service
// worker controls the page; with the network cut, a reload still opens Precios and a
// quote is the native program's; the next version served at the same address
// replaces it, store and all; and no request goes anywhere but that server.
//
//   node tests/web/aplicacion_test.js APP_FOLDER NATIVE_PROGRAM
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { abrirNavegador, pantallaDe } = require('./navegador');

const [carpetaDada, nativo] = process.argv.slice(2);
if (
  !carpetaDada ||
  !fs.existsSync(path.join(carpetaDada, 'index.html')) ||
  !nativo ||
  !fs.existsSync(nativo)
) {
  process.stderr.write('usage: node tests/web/aplicacion_test.js APP_FOLDER NATIVE_PROGRAM\n');
  process.exit(2);
}

const tipos = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// The server: the folder it serves can change (the next version), and the network
// can be cut (every connection dropped).
const servido = { carpeta: path.resolve(carpetaDada), cortado: false, pedidas: [] };
const servidor = http.createServer((peticion, respuesta) => {
  if (servido.cortado) {
    peticion.socket.destroy();
    return;
  }
  const ruta = decodeURIComponent(new URL(peticion.url, 'http://x').pathname);
  servido.pedidas.push(ruta);
  const archivo = path.join(servido.carpeta, ruta.endsWith('/') ? `${ruta}index.html` : ruta);
  if (!archivo.startsWith(servido.carpeta) || !fs.existsSync(archivo)) {
    respuesta.writeHead(404);
    respuesta.end();
    return;
  }
  respuesta.writeHead(200, { 'Content-Type': tipos[path.extname(archivo)] || 'application/octet-stream' });
  respuesta.end(fs.readFileSync(archivo));
});

const version = /<h1>Precios ([^<]+)<\/h1>/.exec(
  fs.readFileSync(path.join(carpetaDada, 'index.html'), 'utf8'),
)[1];
// The next version: the same folder, its version one more wherever it stands.
function siguienteVersion() {
  const partes = version.split('.').map(Number);
  partes[2] += 1;
  const proxima = partes.join('.');
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'precios-siguiente-'));
  for (const nombre of fs.readdirSync(servido.carpeta)) {
    let contenido = fs.readFileSync(path.join(servido.carpeta, nombre));
    if (/\.(html|js|webmanifest)$/.test(nombre)) {
      contenido = contenido.toString('utf8').split(version).join(proxima);
    }
    fs.writeFileSync(path.join(carpeta, nombre), contenido);
  }
  return { carpeta, proxima };
}

function delNativo(entrada) {
  return spawnSync(nativo, [], { input: entrada }).stdout.toString('utf8').split('\n');
}
// A quote of the menu's first console, whatever its number.
const [una] = delNativo('0\n')
  .map((l) => /^(\d+)\.- /.exec(l))
  .filter((m) => m && m[1] !== '0')
  .map((m) => m[1]);
const respuestas = [una, 's', '12'];
const preciosDe = (lineas) => lineas.filter((l) => l.startsWith('El precio es'));

let fallos = 0;
let casos = 0;
const problemas = [];
async function caso(nombre, prueba) {
  casos += 1;
  try {
    await prueba();
    if (problemas.length > 0) {
      throw new Error(problemas.splice(0).join('\n'));
    }
    console.log(`ok   ${nombre}`);
  } catch (error) {
    fallos += 1;
    problemas.splice(0);
    console.log(`FAIL ${nombre}\n${error.stack}`);
  }
}

(async () => {
  await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
  const origen = `http://127.0.0.1:${servidor.address().port}`;
  const direccion = `${origen}/`;
  const { navegador, pestana } = await abrirNavegador(
    direccion,
    (m) => problemas.push(m),
    (url) => url.startsWith(`${origen}/`),
  );
  const cdp = await pestana.createCDPSession();
  const abrirPrecios = async () => {
    await pestana.goto(direccion, { waitUntil: 'load' });
    await pestana.waitForFunction(() => window.preciosEsperando && window.preciosEsperando(), {
      timeout: 20000,
    });
  };
  const titulo = () => pestana.evaluate(() => document.querySelector('h1').textContent);
  try {
    await abrirPrecios();

    await caso('Chromium finds the app installable', async () => {
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepStrictEqual(installabilityErrors, []);
    });

    await caso("the manifest's fields, and its icons as the PNG files they say", async () => {
      const { errors, data } = await cdp.send('Page.getAppManifest');
      assert.deepStrictEqual(errors, []);
      const manifiesto = JSON.parse(data);
      for (const [campo, valor] of Object.entries({
        name: 'Precios',
        short_name: 'Precios',
        lang: 'es',
        start_url: './',
        scope: './',
        display: 'standalone',
      })) {
        assert.strictEqual(manifiesto[campo], valor, campo);
      }
      assert.match(manifiesto.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifiesto.background_color, /^#[0-9a-f]{6}$/);
      const medidas = await pestana.evaluate(async (iconos) => {
        const vistas = [];
        for (const icono of iconos) {
          const bytes = new Uint8Array(await (await fetch(icono.src)).arrayBuffer());
          const vista = new DataView(bytes.buffer);
          const firma = Array.from(bytes.slice(0, 8)).join(',');
          vistas.push({ ...icono, firma, ancho: vista.getUint32(16), alto: vista.getUint32(20) });
        }
        return vistas;
      }, manifiesto.icons);
      for (const icono of medidas) {
        assert.strictEqual(icono.type, 'image/png');
        assert.strictEqual(icono.firma, '137,80,78,71,13,10,26,10', `${icono.src} is not a PNG`);
        assert.strictEqual(`${icono.ancho}x${icono.alto}`, icono.sizes, icono.src);
      }
      const tamanos = medidas.map((i) => i.sizes);
      assert.ok(tamanos.includes('192x192') && tamanos.includes('512x512'), tamanos.join(' '));
      assert.ok(
        medidas.some((i) => i.purpose.split(' ').includes('maskable')),
        'no maskable icon',
      );
    });

    await caso('after one visit a service worker controls the page, and its store holds it', async () => {
      await pestana.evaluate(() => navigator.serviceWorker.ready);
      await abrirPrecios();
      const estado = await pestana.evaluate(async () => ({
        controlada: navigator.serviceWorker.controller !== null,
        almacenes: await caches.keys(),
      }));
      assert.deepStrictEqual(estado, { controlada: true, almacenes: [`precios-${version}`] });
    });

    await caso('with the network cut, a reload opens Precios and a quote is right', async () => {
      servido.cortado = true;
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: true,
        latency: 0,
        downloadThroughput: -1,
        uploadThroughput: -1,
      });
      try {
        await abrirPrecios();
        assert.strictEqual(await titulo(), `Precios ${version}`);
        await pestana.focus('.xterm-helper-textarea');
        for (const respuesta of respuestas) {
          await pestana.waitForFunction(() => window.preciosEsperando(), { timeout: 20000 });
          await pestana.keyboard.type(respuesta);
          await pestana.keyboard.press('Enter');
        }
        await pestana.waitForFunction(() => window.preciosEsperando() && window.preciosEntregas() === 3, {
          timeout: 20000,
        });
        const lineas = await pantallaDe(pestana);
        const entrada = respuestas.map((r) => `${r}\n`).join('');
        assert.deepStrictEqual(preciosDe(lineas), preciosDe(delNativo(entrada)));
      } finally {
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false,
          latency: 0,
          downloadThroughput: -1,
          uploadThroughput: -1,
        });
        servido.cortado = false;
      }
    });

    await caso('the next version at the same address replaces the old one within two reloads', async () => {
      const { carpeta, proxima } = siguienteVersion();
      servido.carpeta = carpeta;
      for (let recarga = 0; recarga < 2 && (await titulo()) !== `Precios ${proxima}`; recarga += 1) {
        await abrirPrecios();
        // The browser looks for a new worker at each visit; this waits for that look
        // to end, and for the new worker, if any, to take over.
        await pestana.evaluate(async () => {
          const registro = await navigator.serviceWorker.getRegistration();
          await registro.update();
          const nuevo = registro.installing || registro.waiting;
          if (nuevo) {
            await new Promise((listo) => {
              nuevo.addEventListener('statechange', () => nuevo.state === 'activated' && listo());
            });
          }
        });
        await abrirPrecios();
      }
      assert.strictEqual(await titulo(), `Precios ${proxima}`);
      const guardado = await pestana.evaluate(async () => {
        const almacenes = await caches.keys();
        const pagina = await caches.match('index.html');
        return { almacenes, titulo: /<h1>([^<]+)<\/h1>/.exec(await pagina.text())[1] };
      });
      assert.deepStrictEqual(guardado, { almacenes: [`precios-${proxima}`], titulo: `Precios ${proxima}` });
      fs.rmSync(carpeta, { recursive: true });
    });

    await caso('no request went anywhere but the server it came from', async () => {
      // Another server on this machine is another origin: the policy refuses the
      // page's tries to reach it, each of which the tab's log reports.
      const vistas = [];
      const otro = http.createServer((peticion, respuesta) => {
        vistas.push(peticion.url);
        respuesta.end('');
      });
      await new Promise((listo) => otro.listen(0, '127.0.0.1', listo));
      const fuera = `http://127.0.0.1:${otro.address().port}`;
      try {
        await pestana.evaluate(async (url) => {
          await fetch(`${url}/fetch`).catch(() => null);
          const imagen = new Image();
          imagen.src = `${url}/imagen.png`;
          const marco = document.createElement('iframe');
          marco.src = `${url}/marco.html`;
          document.body.appendChild(marco);
          await new Promise((listo) => setTimeout(listo, 500));
        }, fuera);
      } finally {
        otro.close();
      }
      assert.deepStrictEqual(vistas, []);
      assert.ok(problemas.length >= 3, problemas.join('\n'));
      problemas.splice(0);
      // The app's own server saw only the app's own files.
      const propios = new Set([
        '/',
        '/index.html',
        '/manifest.webmanifest',
        '/servicio.js',
        '/icono-192.png',
        '/icono-512.png',
        '/icono-512-enmascarable.png',
      ]);
      assert.deepStrictEqual(
        servido.pedidas.filter((r) => !propios.has(r)),
        [],
      );
    });
  } finally {
    await navegador.close();
    servidor.close();
  }
  console.log(`${casos} cases, ${fallos} failed`);
  process.exit(fallos === 0 ? 0 : 1);
})().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
