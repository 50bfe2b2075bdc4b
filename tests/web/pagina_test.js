// The web page's terminal, in headless chromium, typed into key by key as a shop
// assistant would: its line discipline, starting again after the end, the page from a
// web server, and every session screen of README.md and LEEME.md, which must be the
// terminal's text. No request may leave the page meanwhile.
//
//   node tests/web/pagina_test.js PAGE
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirNavegador } = require('./navegador');

const pagina = path.resolve(process.argv[2] || '');
const fuentes = path.resolve(__dirname, '..', '..');
if (!process.argv[2] || !fs.existsSync(pagina)) {
  process.stderr.write('usage: node tests/web/pagina_test.js PAGE\n');
  process.exit(2);
}

let fallos = 0;
const problemas = [];
const fallar = (mensaje) => problemas.push(mensaje);

// A tab on the page, and what a shop assistant does with it.
async function abrir(direccion = pathToFileURL(pagina).href) {
  const { navegador, pestana } = await abrirNavegador(direccion, fallar);
  // Wide enough for 80 columns, as the documents' screens are.
  await pestana.setViewport({ width: 1200, height: 900 });
  await pestana.goto(direccion, { waitUntil: 'load' });
  const mesa = {
    navegador,
    pestana,
    // The terminal's text once it has drawn all it was given: its lines up to the
    // cursor's, with no trailing spaces.
    async pantalla() {
      return pestana.evaluate(async () => {
        const t = window.preciosTerminal;
        await new Promise((listo) => t.write('', listo));
        const b = t.buffer.active;
        const lineas = [];
        for (let i = 0; i <= b.baseY + b.cursorY; i += 1) {
          lineas.push(b.getLine(i).translateToString(true).trimEnd());
        }
        return lineas;
      });
    },
    // Waits until the program waits for input, or has ended, once the page has
    // given it all that was typed.
    async esperar() {
      await pestana.waitForFunction(
        (n) =>
          window.preciosEntregas() >= n &&
          (window.preciosEsperando() || !document.getElementById('otra-vez').hidden),
        { timeout: 20000, polling: 5 },
        mesa.entregas,
      );
    },
    // Input the page is to give the program: Enter, Ctrl+D, a paste of n lines.
    entregas: 0,
    async esperarArranque() {
      await pestana.waitForFunction(() => window.preciosEsperando() && window.preciosEntregas() === 0, {
        timeout: 20000,
        polling: 5,
      });
      mesa.entregas = 0;
    },
    async terminado() {
      return pestana.evaluate(() => !document.getElementById('otra-vez').hidden);
    },
    async teclas(texto) {
      await pestana.keyboard.type(texto);
    },
    async pulsar(tecla) {
      if (tecla === 'Enter') {
        mesa.entregas += 1;
      }
      await pestana.keyboard.press(tecla);
    },
    async ctrlD() {
      mesa.entregas += 1;
      await pestana.keyboard.down('Control');
      await pestana.keyboard.press('KeyD');
      await pestana.keyboard.up('Control');
    },
    async cerrar() {
      await navegador.close();
    },
  };
  await mesa.esperarArranque();
  return mesa;
}

const casos = [];
function caso(nombre, prueba) {
  casos.push({ nombre, prueba });
}

const menu = ['1.- PS2', '2.- Wii', '3.- PSP', '4.- NDS', '0.- Salir'];
const ultimas = (lineas, n) => lineas.slice(lineas.length - n);

caso('Backspace erases the last character typed', async (m) => {
  await m.teclas('3');
  await m.pulsar('Backspace');
  await m.teclas('2');
  await m.pulsar('Enter');
  await m.esperar();
  assert.deepStrictEqual(ultimas(await m.pantalla(), 2), ['Que operacion desea: 2', 'Va a piratearla(S/N):']);
});

caso('Ctrl+D on an empty line ends the input', async (m) => {
  await m.ctrlD();
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on');
  const lineas = await m.pantalla();
  assert.match(lineas[lineas.length - 1], /Precios ha terminado\. Pulse Intro/);
});

caso('Ctrl+D after text sends the text without a line end', async (m) => {
  await m.teclas('2');
  await m.pulsar('Enter');
  await m.esperar();
  await m.teclas('s');
  await m.ctrlD();
  await m.esperar();
  assert.deepStrictEqual(ultimas(await m.pantalla(), 1), ['Va a piratearla(S/N): sCuantos juegos quiere:']);
  assert.ok(!(await m.terminado()), 'the input ended');
});

caso('a paste of three quotes is typed ahead as a pipe gives it', async (m) => {
  m.entregas += 9; // its nine lines
  await m.pestana.evaluate(() => window.preciosTerminal.paste('2\ns\n12\n3\nn\n5\n1\ns\n100\n'));
  await m.esperar();
  const precios = (await m.pantalla()).filter((l) => l.startsWith('El precio es'));
  assert.deepStrictEqual(precios, ['El precio es 36 euros', 'El precio es 4 euros', 'El precio es 213 euros']);
});

caso('arrow keys, Esc and function keys put nothing into an answer', async (m) => {
  await m.teclas('2');
  for (const tecla of ['ArrowUp', 'ArrowLeft', 'Escape', 'F5', 'Home']) {
    await m.pulsar(tecla);
  }
  await m.pulsar('Enter');
  await m.esperar();
  await m.teclas('s');
  await m.pulsar('ArrowDown');
  await m.pulsar('Enter');
  await m.esperar();
  await m.teclas('12');
  await m.pulsar('Enter');
  await m.esperar();
  const lineas = await m.pantalla();
  assert.ok(lineas.includes('El precio es 36 euros'), lineas.join('\n'));
});

caso('after 0 the page offers to start again, and Enter does', async (m) => {
  await m.teclas('0');
  await m.pulsar('Enter');
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on after 0');
  await m.pestana.keyboard.press('Enter'); // to the page, not to a program
  await m.esperarArranque();
  assert.ok(!(await m.terminado()), 'no new start');
  assert.deepStrictEqual(await m.pantalla(), [...menu, 'Que operacion desea:']);
});

caso('the page is «Precios», with the coin as its icon, and carries both licences', async (m) => {
  const datos = await m.pestana.evaluate(() => ({
    titulo: document.title,
    idioma: document.documentElement.lang,
    icono: document.querySelector('link[rel=icon]').href,
    licencias: document.querySelector('details').textContent,
    lector: document.querySelectorAll('.xterm-accessibility-tree').length,
  }));
  assert.strictEqual(datos.titulo, 'Precios');
  assert.strictEqual(datos.idioma, 'es');
  // An .ico file starts with 0, 0, 1, 0: "AAABAA" in base64.
  assert.ok(datos.icono.startsWith('data:image/x-icon;base64,AAABAA'), datos.icono.slice(0, 40));
  assert.match(datos.licencias, /the precios developers/);
  assert.match(datos.licencias, /The xterm\.js authors/);
  assert.strictEqual(datos.lector, 1, 'the screen reader mode is off');
});

caso('the page\'s policy lets nothing out: a fetch, an image and a script are refused', async () => {
  const pedidas = [];
  const servidor = http.createServer((peticion, respuesta) => {
    pedidas.push(peticion.url);
    respuesta.end('');
  });
  await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
  const fuera = `http://127.0.0.1:${servidor.address().port}`;
  try {
    const m = await abrir();
    try {
      await m.pestana.evaluate(async (url) => {
        await fetch(`${url}/fetch`).catch(() => null);
        const imagen = new Image();
        imagen.src = `${url}/imagen.png`;
        const guion = document.createElement('script');
        guion.src = `${url}/guion.js`;
        document.body.appendChild(guion);
        await new Promise((listo) => setTimeout(listo, 300));
      }, fuera);
    } finally {
      await m.cerrar();
    }
  } finally {
    servidor.close();
  }
  assert.deepStrictEqual(pedidas, []);
  // What the page tried was refused before it left; the log saw each try.
  assert.ok(problemas.length >= 3, problemas.join('\n'));
  problemas.splice(0);
});

caso('the page from a web server works, and asks it for nothing more', async () => {
  const pedidas = [];
  const servidor = http.createServer((peticion, respuesta) => {
    pedidas.push(peticion.url);
    respuesta.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    respuesta.end(fs.readFileSync(pagina));
  });
  await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
  const direccion = `http://127.0.0.1:${servidor.address().port}/precios.html`;
  try {
    const m = await abrir(direccion);
    try {
      assert.deepStrictEqual(await m.pantalla(), [...menu, 'Que operacion desea:']);
    } finally {
      await m.cerrar();
    }
  } finally {
    servidor.close();
  }
  assert.deepStrictEqual(pedidas, ['/precios.html']);
});

// The documents' screens: a code block after <!-- tecleado: A | B | ... -->, each
// piece typed when the program waits, then Enter (or Ctrl+D for a piece that ends
// in ^D). The block is the terminal's last lines, or a run of them when it ends in
// "...". A screen of what an escape key types is a Linux terminal's: this page's
// terminal takes no escape keys.
function pantallasDe(documento) {
  const lineas = fs.readFileSync(path.join(fuentes, documento), 'utf8').split('\n');
  const halladas = [];
  for (let i = 0; i < lineas.length; i += 1) {
    const m = /^<!-- tecleado:(.*)-->$/.exec(lineas[i]);
    if (!m) {
      continue;
    }
    let j = i + 2; // past the line that opens the block
    const bloque = [];
    while (j < lineas.length && !lineas[j].startsWith('```')) {
      bloque.push(lineas[j].trimEnd());
      j += 1;
    }
    const piezas = m[1].trim() === '' ? [] : m[1].split(' | ').map((p) => p.trim());
    halladas.push({ nombre: `${documento}, line ${i + 1}: ${m[1].trim()}`, piezas, bloque });
  }
  return halladas;
}

for (const documento of ['README.md', 'LEEME.md']) {
  for (const { nombre, piezas, bloque } of pantallasDe(documento)) {
    if (piezas.some((p) => p.includes('^['))) {
      caso(`${nombre} (skipped: an escape key, which this terminal does not take)`, null);
      continue;
    }
    caso(nombre, async (m) => {
      for (const pieza of piezas) {
        await m.esperar();
        const conCtrlD = pieza.endsWith('^D');
        const texto = conCtrlD ? pieza.slice(0, -2) : pieza;
        await m.teclas(texto);
        if (conCtrlD) {
          await m.ctrlD();
        } else {
          await m.pulsar('Enter');
        }
      }
      await m.esperar();
      let lineas = await m.pantalla();
      if (await m.terminado()) {
        lineas = lineas.slice(0, lineas.length - 1); // the page's own line
      }
      if (bloque[bloque.length - 1] === '...') {
        const run = bloque.slice(0, -1);
        const desde = lineas.findIndex((_, k) => run.every((l, n) => lineas[k + n] === l));
        assert.ok(desde >= 0, `the block is not on the terminal:\n${lineas.join('\n')}`);
      } else {
        assert.deepStrictEqual(ultimas(lineas, bloque.length), bloque);
      }
    });
  }
}

(async () => {
  for (const { nombre, prueba } of casos) {
    if (prueba === null) {
      console.log(`SKIP ${nombre}`);
      continue;
    }
    const m = prueba.length > 0 ? await abrir() : null;
    try {
      await prueba(m);
      if (problemas.length > 0) {
        throw new Error(problemas.splice(0).join('\n'));
      }
      console.log(`ok   ${nombre}`);
    } catch (error) {
      fallos += 1;
      problemas.splice(0);
      console.log(`FAIL ${nombre}\n${error.message}`);
    } finally {
      if (m) {
        await m.cerrar();
      }
    }
  }
  console.log(`${casos.length} cases, ${fallos} failed`);
  process.exit(fallos === 0 ? 0 : 1);
})().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
