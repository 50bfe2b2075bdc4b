// The app, as a shop's tablet gets it: its folder served by a static web server on
// 127.0.0.1 (a secure context), whose answers the browser may keep for an hour,
// opened in headless chromium. Chromium finds it installable; its manifest and icons
// are as they must be; on the first visit a service worker takes the page over; with
// the network cut, a reload, and an address with a query, still open Precios and a
// quote is the native program's; the next version served at the same address
// replaces it, store and all; served from a folder of the server, it works there;
// served without its worker's script, it says so in Spanish and still works;
// opened as a file, it is the single page and says nothing alarming; its index.html
// is the single page with the app's lines; and no request goes anywhere but that
// server.
//
//   node tests/web/aplicacion_test.js APP_FOLDER PAGE NATIVE_PROGRAM
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirPestana, lanzar } = require('../../scripts/navegador');
const { caso, consolasDe, correr, delNativo, hasta, pantallaDe, preciosDe, rechazados } = require('./casos');

const [carpetaDada, paginaDada, nativo] = process.argv.slice(2);
if (
  !carpetaDada ||
  !fs.existsSync(path.join(carpetaDada, 'index.html')) ||
  !paginaDada ||
  !fs.existsSync(paginaDada) ||
  !nativo ||
  !fs.existsSync(nativo)
) {
  process.stderr.write('usage: node tests/web/aplicacion_test.js APP_FOLDER PAGE NATIVE_PROGRAM\n');
  process.exit(2);
}

const tipos = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// A server: the folder it serves can change (the next version), under the root or
// under a folder of its own (`prefijo`), and the network can be cut (every
// connection dropped). Every answer may be kept an hour by the browser.
function servidorDe(prefijo) {
  const servido = { carpeta: path.resolve(carpetaDada), prefijo, cortado: false, pedidas: [] };
  servido.servidor = http.createServer((peticion, respuesta) => {
    if (servido.cortado) {
      peticion.socket.destroy();
      return;
    }
    const ruta = decodeURIComponent(new URL(peticion.url, 'http://x').pathname);
    servido.pedidas.push(ruta);
    const dentro = ruta.startsWith(prefijo) ? ruta.slice(prefijo.length - 1) : null;
    const archivo =
      dentro && path.join(servido.carpeta, dentro.endsWith('/') ? `${dentro}index.html` : dentro);
    if (!archivo || !archivo.startsWith(servido.carpeta) || !fs.existsSync(archivo)) {
      respuesta.writeHead(404);
      respuesta.end();
      return;
    }
    respuesta.writeHead(200, {
      'Content-Type': tipos[path.extname(archivo)] || 'application/octet-stream',
      'Cache-Control': 'max-age=3600',
    });
    respuesta.end(fs.readFileSync(archivo));
  });
  return servido;
}
const servido = servidorDe('/');
const enCarpeta = servidorDe('/precios/');
// The app without its worker's script: a server that lost a file.
const sinServicio = servidorDe('/');
const escuchar = async (s) => {
  await new Promise((listo) => s.servidor.listen(0, '127.0.0.1', listo));
  return `http://127.0.0.1:${s.servidor.address().port}`;
};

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

// A quote of the menu's first console, whatever its number.
const [una] = consolasDe(delNativo(nativo, '0\n').split('\n'));
const respuestas = [una, 's', '12'];

const problemas = [];
let navegador;
let origen;
let origenCarpeta;
let origenSinServicio;
// A tab of the browser's own context, watched, which asks the page for what a test
// reads; `servidoPor` may be cut off from the network.
async function pestanaNueva(direccion, servidoPor = servido) {
  const vigilante = { fallo: null };
  const { pestana } = await abrirPestana(
    navegador,
    direccion,
    (m) => {
      problemas.push(m);
      if (/^the page's script failed|la pagina ha fallado/.test(m)) {
        vigilante.fallo = m;
      }
    },
    (url) =>
      url.startsWith(`${origen}/`) ||
      url.startsWith(`${origenCarpeta}/precios/`) ||
      url.startsWith(`${origenSinServicio}/`),
    navegador.defaultBrowserContext(),
  );
  await pestana.evaluateOnNewDocument(() => {
    window.preciosPruebas = {};
  });
  const cdp = await pestana.createCDPSession();
  const esperar = (condicion, argumento) => hasta(pestana, vigilante, condicion, argumento);
  return {
    pestana,
    cdp,
    esperar,
    cerrar: () => pestana.close(),
    // Opens `en`, and waits for the program to wait for its first answer.
    async abrir(en = direccion) {
      await pestana.goto(en, { waitUntil: 'load' });
      await esperar(() => window.preciosPruebas.esperando && window.preciosPruebas.esperando());
    },
    titulo: () => pestana.evaluate(() => document.querySelector('h1').textContent),
    ayuda: () => pestana.evaluate(() => document.getElementById('ayuda').textContent),
    // A quote typed, and its price on the screen against the native program's.
    async presupuesto() {
      for (const respuesta of respuestas) {
        await esperar(() => window.preciosPruebas.esperando());
        await pestana.keyboard.type(respuesta);
        await pestana.keyboard.press('Enter');
      }
      await esperar(() => window.preciosPruebas.esperando() && window.preciosPruebas.entregas() === 3);
      const entrada = respuestas.map((r) => `${r}\n`).join('');
      assert.deepStrictEqual(
        preciosDe(await pantallaDe(pestana)),
        preciosDe(delNativo(nativo, entrada).split('\n')),
      );
    },
    // The network cut, from the server and in the tab, while `prueba` runs.
    async sinRed(prueba) {
      servidoPor.cortado = true;
      const red = (offline) =>
        cdp.send('Network.emulateNetworkConditions', {
          offline,
          latency: 0,
          downloadThroughput: -1,
          uploadThroughput: -1,
        });
      await cdp.send('Network.enable');
      await red(true);
      try {
        await prueba();
      } finally {
        await red(false);
        servidoPor.cortado = false;
      }
    },
  };
}

let tablet;

caso('Chromium finds the app installable', async () => {
  const { installabilityErrors } = await tablet.cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
});

caso("the manifest's fields, and its icons as the PNG files they say", async () => {
  const { errors, data } = await tablet.cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(errors, []);
  const manifiesto = JSON.parse(data);
  for (const [campo, valor] of Object.entries({
    name: 'Precios',
    short_name: 'Precios',
    lang: 'es-ES',
    start_url: './',
    scope: './',
    display: 'standalone',
  })) {
    assert.strictEqual(manifiesto[campo], valor, campo);
  }
  assert.match(manifiesto.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifiesto.background_color, /^#[0-9a-f]{6}$/);
  const medidas = await tablet.pestana.evaluate(async (iconos) => {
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

caso('on the first visit a service worker takes the page over, and its store holds it', async () => {
  // No reload: the worker claims the page it was registered from.
  await tablet.esperar(() => navigator.serviceWorker.controller !== null);
  const estado = await tablet.pestana.evaluate(async () => ({
    almacenes: await caches.keys(),
    guardados: (await (await caches.open((await caches.keys())[0])).keys()).map(
      (r) => new URL(r.url).pathname,
    ),
  }));
  assert.deepStrictEqual(estado.almacenes, [`precios-${version}`]);
  for (const archivo of ['/', '/index.html', '/manifest.webmanifest', '/icono-192.png']) {
    assert.ok(estado.guardados.includes(archivo), `the store lacks ${archivo}: ${estado.guardados}`);
  }
});

caso('with the network cut, a reload opens Precios and a quote is right', () =>
  tablet.sinRed(async () => {
    await tablet.abrir();
    assert.strictEqual(await tablet.titulo(), `Precios ${version}`);
    await tablet.presupuesto();
  }),
);

caso('with the network cut, an address with a query opens Precios too', () =>
  tablet.sinRed(async () => {
    await tablet.abrir(`${origen}/?desde=icono`);
    assert.strictEqual(await tablet.titulo(), `Precios ${version}`);
    await tablet.presupuesto();
  }),
);

caso('the next version at the same address replaces the old one within two reloads', async () => {
  const { carpeta, proxima } = siguienteVersion();
  servido.carpeta = carpeta;
  try {
    for (let recarga = 0; recarga < 2 && (await tablet.titulo()) !== `Precios ${proxima}`; recarga += 1) {
      await tablet.abrir();
      // The browser looks for a new worker at each visit; this waits for that look
      // to end, and for the new worker, if any, to take over.
      await tablet.pestana.evaluate(async () => {
        const registro = await navigator.serviceWorker.getRegistration();
        await registro.update();
        const nuevo = registro.installing || registro.waiting;
        if (nuevo) {
          await new Promise((listo) => {
            nuevo.addEventListener('statechange', () => nuevo.state === 'activated' && listo());
          });
        }
      });
      await tablet.abrir();
    }
    assert.strictEqual(await tablet.titulo(), `Precios ${proxima}`);
    const guardado = await tablet.pestana.evaluate(async () => {
      const almacenes = await caches.keys();
      const pagina = await caches.match('index.html');
      return { almacenes, titulo: /<h1>([^<]+)<\/h1>/.exec(await pagina.text())[1] };
    });
    assert.deepStrictEqual(guardado, { almacenes: [`precios-${proxima}`], titulo: `Precios ${proxima}` });
  } finally {
    servido.carpeta = path.resolve(carpetaDada);
    fs.rmSync(carpeta, { recursive: true });
  }
});

caso('no request went anywhere but the server it came from', async () => {
  // Another server on this machine is another origin: the policy refuses the page's
  // tries to reach it, each of which the tab's log reports.
  const vistas = [];
  const otro = http.createServer((peticion, respuesta) => {
    vistas.push(peticion.url);
    respuesta.end('');
  });
  await new Promise((listo) => otro.listen(0, '127.0.0.1', listo));
  const fuera = `http://127.0.0.1:${otro.address().port}`;
  // In a tab of their own, closed after them, so that no late report of theirs is
  // seen by a case after this one.
  const intenta = await pestanaNueva(`${origen}/`);
  try {
    await intenta.abrir();
    await intenta.pestana.evaluate(async (url) => {
      await fetch(`${url}/fetch`).catch(() => null);
      const imagen = new Image();
      imagen.src = `${url}/imagen.png`;
      const marco = document.createElement('iframe');
      marco.src = `${url}/`;
      document.body.appendChild(marco);
    }, fuera);
    // A frame's report names its address's origin alone.
    await rechazados(problemas, [`${fuera}/fetch`, `${fuera}/imagen.png`, `'${fuera}/'`]);
  } finally {
    await intenta.cerrar();
    otro.close();
  }
  assert.deepStrictEqual(vistas, []);
  // Those tries are all the log may hold.
  const otros = problemas.splice(0).filter((p) => !p.includes(fuera));
  assert.deepStrictEqual(otros, []);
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

caso('served from a folder of a server, the app keeps itself there and works offline', async () => {
  const otra = await pestanaNueva(`${origenCarpeta}/precios/`, enCarpeta);
  try {
    await otra.abrir();
    await otra.esperar(() => navigator.serviceWorker.controller !== null);
    const registro = await otra.pestana.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { alcance: r.scope, guion: r.active.scriptURL };
    });
    assert.deepStrictEqual(registro, {
      alcance: `${origenCarpeta}/precios/`,
      guion: `${origenCarpeta}/precios/servicio.js`,
    });
    const { installabilityErrors } = await otra.cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    await otra.sinRed(async () => {
      await otra.abrir();
      await otra.presupuesto();
    });
    assert.deepStrictEqual(
      enCarpeta.pedidas.filter((r) => !r.startsWith('/precios/')),
      [],
    );
  } finally {
    await otra.cerrar();
  }
});

caso(
  'a worker that cannot be registered is told in the help line, which stays, and Precios works',
  async () => {
    const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'precios-sin-servicio-'));
    fs.cpSync(servido.carpeta, carpeta, { recursive: true });
    fs.rmSync(path.join(carpeta, 'servicio.js'));
    sinServicio.carpeta = carpeta;
    const rota = await pestanaNueva(`${origenSinServicio}/`, sinServicio);
    try {
      await rota.pestana.setViewport({ width: 820, height: 1180, isMobile: true, hasTouch: true });
      await rota.abrir();
      const dice =
        'No se ha podido preparar Precios para usarlo sin conexión. Con conexión funciona; avise ' +
        'a quien se ocupe de los equipos. ';
      await rota.esperar((texto) => document.getElementById('ayuda').textContent.startsWith(texto), dice);
      assert.match(await rota.ayuda(), /^No se .* equipos\. Detalles técnicos: \S/);
      // The page's keys, and the device's keyboard opened and closed, leave it there.
      for (let vez = 0; vez < 2; vez += 1) {
        const caja = await (await rota.pestana.$('#teclado')).boundingBox();
        await rota.pestana.touchscreen.tap(caja.x + caja.width / 2, caja.y + caja.height / 2);
        assert.ok((await rota.ayuda()).startsWith(dice), await rota.ayuda());
      }
      await rota.presupuesto();
    } finally {
      await rota.cerrar();
      fs.rmSync(carpeta, { recursive: true });
    }
    // The browser's report of the missing script, and that only.
    const otros = problemas.splice(0).filter((p) => !/servicio\.js|ServiceWorker|404/.test(p));
    assert.deepStrictEqual(otros, []);
  },
);

caso('opened as a file, the app is the single page: no worker, nothing alarming, a quote', async () => {
  const indice = pathToFileURL(path.resolve(carpetaDada, 'index.html')).href;
  const archivo = await pestanaNueva(indice);
  try {
    await archivo.abrir();
    await archivo.presupuesto();
    const visto = await archivo.pestana.evaluate(async () => ({
      // A file has no origin that a worker could be registered for.
      registros: await navigator.serviceWorker.getRegistrations().then(
        (r) => r.length,
        () => 0,
      ),
      texto: document.body.innerText,
    }));
    assert.strictEqual(visto.registros, 0);
    assert.strictEqual(
      await archivo.ayuda(),
      'Escriba cada respuesta y pulse Intro. Para terminar, elija 0 en el menú.',
    );
    assert.doesNotMatch(visto.texto, /sin conexión|scheme|http|Detalles técnicos/);
    // The browser's own try at the manifest, which a file may not load, is in its
    // log only: that, and nothing else.
    const otros = problemas
      .splice(0)
      .filter((p) => !/manifest|Failed to load resource: net::ERR_FAILED/.test(p));
    assert.deepStrictEqual(otros, []);
  } finally {
    await archivo.cerrar();
  }
});

caso("the app's index.html is the single page, with the app's head and policy", () => {
  const indice = fs.readFileSync(path.join(carpetaDada, 'index.html'), 'utf8');
  const unica = fs.readFileSync(paginaDada, 'utf8');
  const politica = (html) => /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(html)[1];
  assert.match(politica(indice), /manifest-src 'self'; worker-src 'self'/);
  assert.doesNotMatch(politica(unica), /'self'/);
  const sinLoPropio = indice
    .replace(politica(indice), politica(unica))
    .replace(
      '\n<link rel="manifest" href="manifest.webmanifest">\n<meta name="theme-color" content="#2b2b2b">',
      '',
    );
  assert.ok(sinLoPropio === unica, 'index.html is not the page that was built with it');
});

(async () => {
  navegador = await lanzar();
  origen = await escuchar(servido);
  origenCarpeta = await escuchar(enCarpeta);
  origenSinServicio = await escuchar(sinServicio);
  tablet = await pestanaNueva(`${origen}/`);
  await tablet.pestana.setViewport({ width: 820, height: 1180, isMobile: true, hasTouch: true });
  await tablet.abrir();
  await correr({
    problemas,
    alAcabar: async () => {
      await navegador.close();
      servido.servidor.close();
      enCarpeta.servidor.close();
      sinServicio.servidor.close();
    },
  });
})().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
