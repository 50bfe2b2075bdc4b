// The web page's terminal, in headless chromium, used as a shop assistant uses it:
// typed into key by key, by taps on the page's keys on an emulated phone or tablet,
// and by every way an on-screen keyboard gives text (through the DevTools
// protocol). After each step it checks what the screen shows and what the program
// read; the native program, given the same bytes, says what the prices must be. Also:
// the layout at each size, starting again after the end, the page from a web server,
// its policy, and every session screen of README.md and LEEME.md, which must be the
// terminal's text. No request may leave the page meanwhile. Screenshots go to the
// folder given, to be looked at.
//
//   node tests/web/pagina_test.js PAGE NATIVE_PROGRAM [SCREENSHOTS_FOLDER]
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirNavegador, pantallaDe: deLaPantalla } = require('./navegador');

const [paginaDada, nativo, carpetaPantallazos] = process.argv.slice(2);
const pagina = path.resolve(paginaDada || '');
const fuentes = path.resolve(__dirname, '..', '..');
if (!paginaDada || !fs.existsSync(pagina) || !nativo || !fs.existsSync(nativo)) {
  process.stderr.write('usage: node tests/web/pagina_test.js PAGE NATIVE_PROGRAM [SCREENSHOTS_FOLDER]\n');
  process.exit(2);
}
if (carpetaPantallazos) {
  fs.mkdirSync(carpetaPantallazos, { recursive: true });
}

let fallos = 0;
const problemas = [];
const fallar = (mensaje) => problemas.push(mensaje);

// The native program's output for the same input: the menu and the prices the page
// must show, from the program's own table.
function delNativo(entrada) {
  const hecho = spawnSync(nativo, [], { input: Buffer.from(entrada, 'utf8') });
  assert.strictEqual(hecho.status, 0, `the native program failed: ${hecho.stderr}`);
  return hecho.stdout.toString('utf8');
}
// The page's own lines at the end of a run, trimmed.
function avisoDe(lineas) {
  const desde = lineas.findIndex((l) => /^ Precios (ha terminado|se ha cerrado|no ha podido)/.test(l));
  return desde < 0 ? [] : lineas.slice(desde).map((l) => l.trim());
}
const preciosDe = (lineas) => lineas.filter((l) => l.startsWith('El precio es'));
const preguntas = ['Que operacion desea: ', 'Va a piratearla(S/N): ', 'Cuantos juegos quiere: '];
// The screen of answers typed one line each, each taken whole by the question it
// answers: the native program's output with each answer echoed after its question.
function pantallaDe(respuestas) {
  const salida = delNativo(respuestas.map((r) => `${r}\n`).join(''));
  let pantalla = '';
  // The program is still waiting: no line end after its last prompt.
  let resto = salida.replace(/: \n$/, ': ');
  for (const respuesta of respuestas) {
    const donde = Math.min(...preguntas.map((p) => resto.indexOf(p)).map((i) => (i < 0 ? Infinity : i)));
    const pregunta = preguntas.find((p) => resto.startsWith(p, donde));
    pantalla += `${resto.slice(0, donde + pregunta.length)}${respuesta}\n`;
    resto = resto.slice(donde + pregunta.length);
  }
  return (pantalla + resto).split('\n').map((l) => l.trimEnd());
}
const menu = delNativo('0\n').split('\n');
menu.push(menu.pop().trimEnd()); // its prompt, as the screen shows it
// The consoles' choices, whatever their numbers: the tests choose the first two, and
// the last (which may have a note).
const opciones = menu
  .map((l) => /^(\d+)\.- /.exec(l))
  .filter((m) => m && m[1] !== '0')
  .map((m) => m[1]);
const [una, otra] = opciones;
const ultima = opciones[opciones.length - 1];

const tamanos = {
  telefono: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  escritorio: { width: 1200, height: 900 },
};

// A tab on the page, and what a shop assistant does with it.
async function abrir(opciones = {}) {
  const direccion = opciones.direccion || pathToFileURL(pagina).href;
  const { navegador, pestana } = await abrirNavegador(direccion, fallar);
  // Wide enough for 80 columns, as the documents' screens are, unless told.
  await pestana.setViewport(opciones.vista || tamanos.escritorio);
  if (opciones.antes) {
    await opciones.antes(pestana);
  }
  await pestana.goto(direccion, { waitUntil: 'load' });
  const cdp = await pestana.createCDPSession();
  const mesa = {
    navegador,
    pestana,
    cdp,
    pantalla: () => deLaPantalla(pestana),
    async ultimas(n) {
      const lineas = await mesa.pantalla();
      return lineas.slice(Math.max(0, lineas.length - n));
    },
    // What the program has read so far, as text.
    async leido() {
      return Buffer.from(await pestana.evaluate(() => window.preciosEntregado())).toString('utf8');
    },
    // Waits until the program waits for input, or has ended, once the page has
    // given it all that was typed.
    async esperar() {
      await pestana.waitForFunction(
        (n) =>
          window.preciosEntregas() >= n &&
          (window.preciosEsperando() || !document.getElementById('final').hidden),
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
      return pestana.evaluate(() => !document.getElementById('final').hidden);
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
    async conCtrl(tecla) {
      await pestana.keyboard.down('Control');
      await pestana.keyboard.press(tecla);
      await pestana.keyboard.up('Control');
    },
    async ctrlD() {
      mesa.entregas += 1;
      await mesa.conCtrl('KeyD');
    },
    // Lines answered with Enter, each once the program waits for it.
    async responder(...respuestas) {
      for (const respuesta of respuestas) {
        await mesa.esperar();
        await mesa.teclas(respuesta);
        await mesa.pulsar('Enter');
      }
      await mesa.esperar();
    },
    // A tap on one of the page's keys, by what it types: 'intro', 'borrar' or its
    // character.
    async tocar(tecla) {
      const boton = await pestana.$(`#teclas button[data-tecla="${tecla}"]`);
      const caja = await boton.boundingBox();
      if (tecla === 'intro') {
        mesa.entregas += 1;
      }
      await pestana.touchscreen.tap(caja.x + caja.width / 2, caja.y + caja.height / 2);
    },
    async pantallazo(nombre) {
      if (carpetaPantallazos) {
        await pestana.screenshot({ path: path.join(carpetaPantallazos, `${nombre}.png`) });
      }
    },
    async cerrar() {
      await navegador.close();
    },
  };
  await mesa.esperarArranque();
  return mesa;
}

const casos = [];
// opciones: how to open the page (abrir's), or null for a case that opens its own.
function caso(nombre, prueba, opciones = {}) {
  casos.push({ nombre, prueba, opciones });
}

// The line discipline, step by step: after each step, what the screen's last line
// shows; at the end, what the program read. Keys are puppeteer's; 'texto' is typed
// key by key, except characters with no key (an emoji), which come as text.
const pasos = {
  texto: (m, t) => m.teclas(t),
  tecla: (m, t) => m.pulsar(t),
  ctrlD: (m) => m.ctrlD(),
  ctrl: (m, t) => m.conCtrl(t),
};
const disciplina = [
  {
    nombre: 'Backspace erases the last character typed, on the screen too',
    pasos: [
      ['texto', `${otra}${otra}`, `Que operacion desea: ${otra}${otra}`],
      ['tecla', 'Backspace', `Que operacion desea: ${otra}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${otra}\n`,
  },
  {
    nombre: 'Backspace on an empty line leaves the prompt alone',
    pasos: [
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${una}\n`,
  },
  {
    // An emoji is two UTF-16 units; 漢 takes two columns.
    nombre: 'Backspace erases a pasted emoji whole, and a wide character from both its columns',
    pasos: [
      ['texto', '\u{1F600}漢', 'Que operacion desea: \u{1F600}漢'],
      ['tecla', 'Backspace', 'Que operacion desea: \u{1F600}'],
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${una}\n`,
  },
  {
    nombre: 'Ctrl+D after text sends it without a line end, and clears the line',
    pasos: [
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
      ['texto', 's', 'Va a piratearla(S/N): s'],
      ['ctrlD', '', 'Va a piratearla(S/N): sCuantos juegos quiere:'],
      ['texto', '12', 'Va a piratearla(S/N): sCuantos juegos quiere: 12'],
      ['tecla', 'Enter', 'Que operacion desea:'],
    ],
    leido: `${una}\ns12\n`,
  },
  {
    nombre: 'Ctrl+D after digits gives them with no line end: the number goes on',
    pasos: [
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
      ['texto', 's', 'Va a piratearla(S/N): s'],
      ['tecla', 'Enter', 'Cuantos juegos quiere:'],
      ['texto', '12', 'Cuantos juegos quiere: 12'],
      ['ctrlD', '', 'Cuantos juegos quiere: 12'],
      ['texto', '3', 'Cuantos juegos quiere: 123'],
      ['tecla', 'Enter', 'Que operacion desea:'],
    ],
    leido: `${una}\ns\n123\n`,
  },
  {
    nombre: 'arrow keys, Esc, function keys and control keys put nothing into an answer',
    pasos: [
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'ArrowUp', `Que operacion desea: ${una}`],
      ['tecla', 'ArrowLeft', `Que operacion desea: ${una}`],
      ['tecla', 'Escape', `Que operacion desea: ${una}`],
      // F1 to F4 are ESC O P to ESC O S; F5 and the rest, ESC [ ... ~
      ['tecla', 'F1', `Que operacion desea: ${una}`],
      ['tecla', 'F4', `Que operacion desea: ${una}`],
      ['tecla', 'F5', `Que operacion desea: ${una}`],
      ['tecla', 'Home', `Que operacion desea: ${una}`],
      ['ctrl', 'KeyA', `Que operacion desea: ${una}`],
      ['ctrl', 'KeyE', `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
      ['texto', 's', 'Va a piratearla(S/N): s'],
      ['tecla', 'F2', 'Va a piratearla(S/N): s'],
      ['tecla', 'Enter', 'Cuantos juegos quiere:'],
    ],
    leido: `${una}\ns\n`,
  },
];
for (const { nombre, pasos: lista, leido } of disciplina) {
  caso(nombre, async (m) => {
    for (const [paso, dato, linea] of lista) {
      if (paso === 'tecla' && dato === 'Enter') {
        await m.pulsar('Enter');
        await m.esperar();
      } else if (paso === 'ctrlD') {
        await m.ctrlD();
        await m.esperar();
      } else {
        await pasos[paso](m, dato);
      }
      assert.deepStrictEqual(await m.ultimas(1), [linea], `after ${paso} ${JSON.stringify(dato)}`);
    }
    assert.strictEqual(await m.leido(), leido);
  });
}

caso('Ctrl+D on an empty line ends the input', async (m) => {
  await m.ctrlD();
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on');
  const lineas = await m.pantalla();
  assert.deepStrictEqual(lineas.slice(0, lineas.length - avisoDe(lineas).length), [...menu]);
  assert.match(avisoDe(lineas).join(' '), /^Precios ha terminado\. Pulse Intro/);
});

caso('Ctrl+C ends the program at once, as on a terminal; Enter starts it again', async (m) => {
  await m.responder(una);
  await m.teclas('s');
  await m.conCtrl('KeyC');
  await m.pestana.waitForFunction(() => !document.getElementById('final').hidden, { timeout: 20000 });
  const lineas = await m.pantalla();
  assert.ok(lineas.includes('Va a piratearla(S/N): s^C'), lineas.join('\n'));
  assert.match(avisoDe(lineas).join(' '), /^Precios se ha cerrado con Ctrl\+C\. Pulse Intro/);
  assert.strictEqual(await m.leido(), `${una}\n`, 'the line cut short reached the program');
  await m.pestana.keyboard.press('Enter');
  await m.esperarArranque();
  assert.deepStrictEqual(await m.pantalla(), menu);
});

caso('a paste of three quotes is typed ahead as a pipe gives it', async (m) => {
  const entrada = `${una}\ns\n12\n${otra}\nn\n5\n${una}\ns\n100\n`;
  m.entregas += 9; // its nine lines
  await m.pestana.evaluate((t) => window.preciosTerminal.paste(t), entrada);
  await m.esperar();
  assert.deepStrictEqual(preciosDe(await m.pantalla()), preciosDe(delNativo(entrada).split('\n')));
  assert.strictEqual(await m.leido(), entrada);
});

caso('a paste of more than the program reads at once (64 KiB) loses nothing', async (m) => {
  const entrada = `${una}\n${' '.repeat(100000)}s\n12\n`;
  m.entregas += 3;
  await m.pestana.evaluate((t) => window.preciosTerminal.paste(t), entrada);
  await m.esperar();
  assert.deepStrictEqual(preciosDe(await m.pantalla()), preciosDe(delNativo(entrada).split('\n')));
  assert.ok(!(await m.terminado()), 'the program ended');
});

caso('after 0 only Enter starts again, with nothing of the run before', async (m) => {
  // A paste goes on after its 0: the rest belongs to the run that ended.
  m.entregas += 2;
  await m.pestana.evaluate((t) => window.preciosTerminal.paste(t), `0\n${una}\ns\n12\n`);
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on after 0');
  const alAcabar = await m.pantalla();
  for (const tecla of ['5', 's', 'Space', 'ArrowUp']) {
    await m.pestana.keyboard.press(tecla);
  }
  assert.ok(await m.terminado(), 'a key other than Enter started it again');
  assert.deepStrictEqual(await m.pantalla(), alAcabar);
  await m.pestana.keyboard.press('Enter'); // to the page, not to a program
  await m.esperarArranque();
  assert.deepStrictEqual(await m.pantalla(), menu);
  assert.strictEqual(await m.leido(), '');
  // The end of input is the old run's too.
  await m.ctrlD();
  await m.esperar();
  assert.ok(await m.terminado());
  await m.pestana.click('#otra-vez');
  await m.esperarArranque();
  await m.responder(una, 's', '12');
  assert.deepStrictEqual(await m.ultimas(13), pantallaDe([una, 's', '12']).slice(-13));
});

caso(
  "the end's line wraps between words on a phone",
  async (m) => {
    await m.tocar('0');
    await m.tocar('intro');
    await m.esperar();
    assert.ok(await m.terminado());
    const aviso = avisoDe(await m.pantalla());
    const columnas = await m.pestana.evaluate(() => window.preciosTerminal.cols);
    assert.ok(aviso.length > 1 && aviso.every((l) => l.length <= columnas), aviso.join('\n'));
    assert.strictEqual(
      aviso.join(' '),
      'Precios ha terminado. Pulse Intro o el botón «Empezar de nuevo» para volver a empezar.',
    );
    await m.pantallazo('telefono-390x844-final');
    await m.tocar('intro');
    await m.esperarArranque();
  },
  { vista: tamanos.telefono },
);

// Every way an on-screen keyboard gives text, for each answer of a whole quote, with
// Enter as a key: the program gets the characters shown, once.
const formas = {
  'key events': (m, texto) => m.teclas(texto),
  'keyCode 229, then the text': async (m, texto) => {
    const tecla = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: 'Unidentified', code: '' };
    await m.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...tecla });
    await m.cdp.send('Input.insertText', { text: texto });
    await m.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...tecla });
  },
  'a composition that grows, is erased in part, replaced, then committed': async (m, texto) => {
    const componer = (t) =>
      m.cdp.send('Input.imeSetComposition', { text: t, selectionStart: t.length, selectionEnd: t.length });
    await componer('x');
    await componer('xy');
    await componer('x'); // Backspace inside the composition
    await componer(texto);
    await m.cdp.send('Input.insertText', { text: texto });
  },
  'a plain insertText, with no key event': (m, texto) => m.cdp.send('Input.insertText', { text: texto }),
  'a paste': (m, texto) =>
    m.pestana.evaluate((t) => {
      const datos = new DataTransfer();
      datos.setData('text/plain', t);
      document.activeElement.dispatchEvent(
        new ClipboardEvent('paste', { clipboardData: datos, bubbles: true }),
      );
    }, texto),
};
for (const [forma, dar] of Object.entries(formas)) {
  for (const [vista, opciones] of [
    ['a PC', {}],
    ['a phone', { vista: tamanos.telefono }],
  ]) {
    caso(
      `on ${vista}, ${forma}: the program gets the characters shown, once`,
      async (m) => {
        await m.pestana.focus('.xterm-helper-textarea');
        const respuestas = [una, 's', '12'];
        for (const respuesta of respuestas) {
          await m.esperar();
          await dar(m, respuesta);
          // What was given is on the line, once, before Enter.
          await m.pestana.waitForFunction(
            (r) => {
              const t = window.preciosTerminal;
              const b = t.buffer.active;
              return b
                .getLine(b.baseY + b.cursorY)
                .translateToString(true)
                .trimEnd()
                .endsWith(`: ${r}`);
            },
            { timeout: 5000, polling: 10 },
            respuesta,
          );
          await new Promise((listo) => setTimeout(listo, 50)); // room for a second copy
          await m.pulsar('Enter');
        }
        await m.esperar();
        assert.strictEqual(await m.leido(), `${una}\ns\n12\n`);
        const esperada = pantallaDe(respuestas);
        assert.deepStrictEqual(await m.ultimas(esperada.length), esperada);
      },
      opciones,
    );
  }
}

caso(
  "on a phone, a whole quote by taps on the page's keys, with no system keyboard",
  async (m) => {
    const estado = () =>
      m.pestana.evaluate(() => ({
        teclas: !document.getElementById('teclas').hidden,
        modo: document.querySelector('.xterm-helper-textarea').getAttribute('inputmode'),
      }));
    assert.deepStrictEqual(await estado(), { teclas: true, modo: 'none' });
    const respuestas = [una, 's', '12'];
    for (const respuesta of respuestas) {
      await m.esperar();
      for (const caracter of respuesta) {
        await m.tocar(caracter);
      }
      await m.tocar('intro');
    }
    await m.tocar(otra[0]);
    await m.tocar('borrar');
    await m.esperar();
    assert.deepStrictEqual(await m.pantalla(), pantallaDe(respuestas));
    assert.strictEqual(await m.leido(), `${una}\ns\n12\n`);
    await m.pantallazo('telefono-390x844-presupuesto');
    // Staff who want the system keyboard ask for it; the page's keys then give way.
    const teclado = await (await m.pestana.$('#teclado')).boundingBox();
    await m.pestana.touchscreen.tap(teclado.x + teclado.width / 2, teclado.y + teclado.height / 2);
    const abierto = await m.pestana.evaluate(() => ({
      modo: document.activeElement.getAttribute('inputmode'),
      enfoque: document.activeElement.classList.contains('xterm-helper-textarea'),
      digitos: getComputedStyle(document.querySelector('#teclas button[data-tecla="1"]')).display,
    }));
    assert.deepStrictEqual(abierto, { modo: 'text', enfoque: true, digitos: 'none' });
  },
  { vista: tamanos.telefono },
);

caso('a PC shows no page keys', async (m) => {
  assert.ok(await m.pestana.evaluate(() => document.getElementById('teclas').hidden));
  await m.pantallazo('escritorio-1200x900');
});

// Each size, portrait and landscape: keys of at least 44 px, nothing to scroll
// sideways, and after a quote its price and the prompt inside the visible part of the
// screen, not under the keys.
const pantallas = [
  [360, 640],
  [390, 844],
  [412, 915],
  [820, 1180],
  [1180, 820],
];
const giradas = pantallas.filter(([a, b]) => a < b).map(([a, b]) => [b, a]);
const todas = [...new Set([...pantallas, ...giradas].map((p) => p.join('x')))].map((p) =>
  p.split('x').map(Number),
);
for (const [ancho, alto] of todas) {
  const vista = { width: ancho, height: alto, isMobile: true, hasTouch: true };
  caso(
    `the layout at ${ancho}x${alto}, by touch`,
    async (m) => {
      for (const respuesta of [ultima, 'n', '25']) {
        await m.esperar();
        for (const caracter of respuesta) {
          await m.tocar(caracter);
        }
        await m.tocar('intro');
      }
      await m.esperar();
      const medidas = await m.pestana.evaluate(async () => {
        const t = window.preciosTerminal;
        await new Promise((listo) => t.write('', listo));
        const b = t.buffer.active;
        const filas = document.querySelectorAll('.xterm-rows > div');
        const lineas = [];
        for (let i = 0; i < t.rows; i += 1) {
          lineas.push(b.getLine(b.viewportY + i).translateToString(true));
        }
        const rect = (e) => {
          const r = e.getBoundingClientRect();
          return { x: r.x, y: r.y, ancho: r.width, alto: r.height };
        };
        const precio = lineas.findIndex((l) => l.startsWith('El precio es'));
        return {
          teclas: [...document.querySelectorAll('#teclas button')].map(rect),
          precio: precio < 0 ? null : rect(filas[precio]),
          lineas,
          pregunta: rect(filas[b.baseY + b.cursorY - b.viewportY]),
          anchoPagina: document.documentElement.scrollWidth,
          vista: { alto: window.visualViewport.height, ancho: window.visualViewport.width },
        };
      });
      assert.ok(medidas.anchoPagina <= ancho, `the page is ${medidas.anchoPagina} px wide`);
      for (const tecla of medidas.teclas) {
        assert.ok(tecla.ancho >= 44 && tecla.alto >= 44, `a key of ${tecla.ancho}x${tecla.alto} px`);
      }
      assert.ok(medidas.precio, `the price is not on the screen:\n${medidas.lineas.join('\n')}`);
      for (const [que, fila] of [
        ['price', medidas.precio],
        ['prompt', medidas.pregunta],
      ]) {
        assert.ok(
          fila.y >= 0 && fila.y + fila.alto <= medidas.vista.alto,
          `the ${que} is out of view: ${fila.y}`,
        );
        assert.ok(
          fila.x >= 0 && fila.x + fila.ancho <= medidas.vista.ancho + 1,
          `the ${que} runs off the side`,
        );
        for (const tecla of medidas.teclas) {
          const encima =
            fila.x < tecla.x + tecla.ancho &&
            tecla.x < fila.x + fila.ancho &&
            fila.y < tecla.y + tecla.alto &&
            tecla.y < fila.y + fila.alto;
          assert.ok(!encima, `the ${que} is under a key`);
        }
      }
      await m.pantallazo(`tactil-${ancho}x${alto}`);
    },
    { vista },
  );
}

caso(
  'a system keyboard that shrinks the visible part leaves the prompt and the price in view',
  async (m) => {
    await m.pestana.tap('#terminal');
    await m.responder(una, 's', '12');
    const teclado = await (await m.pestana.$('#teclado')).boundingBox();
    await m.pestana.touchscreen.tap(teclado.x + teclado.width / 2, teclado.y + teclado.height / 2);
    // The keyboard takes the screen's lower half: the visible part is what is left.
    await m.pestana.setViewport({ ...tamanos.telefono, height: 420 });
    await new Promise((listo) => setTimeout(listo, 200));
    const visto = await m.pestana.evaluate(async () => {
      const t = window.preciosTerminal;
      await new Promise((listo) => t.write('', listo));
      const b = t.buffer.active;
      const lineas = [];
      for (let i = 0; i < t.rows; i += 1) {
        lineas.push(
          b
            .getLine(b.viewportY + i)
            .translateToString(true)
            .trimEnd(),
        );
      }
      const caja = document.getElementById('terminal').getBoundingClientRect();
      return { lineas, abajo: caja.bottom, alto: window.visualViewport.height };
    });
    assert.ok(visto.abajo <= visto.alto, `the terminal ends at ${visto.abajo} of ${visto.alto} px`);
    assert.ok(
      visto.lineas.some((l) => l.startsWith('El precio es')),
      visto.lineas.join('\n'),
    );
    assert.strictEqual(visto.lineas.filter((l) => l !== '').pop(), menu[menu.length - 1]);
    await m.pantallazo('telefono-390x420-teclado-del-sistema');
  },
  { vista: tamanos.telefono },
);

caso(
  'a drag on the terminal scrolls back through what the program wrote',
  async (m) => {
    await m.pestana.tap('#terminal');
    await m.responder('9', '9', '9', '9', '9', '9', '9');
    const inicio = await m.pestana.evaluate(async () => {
      const t = window.preciosTerminal;
      await new Promise((listo) => t.write('', listo));
      return t.buffer.active.viewportY;
    });
    assert.ok(inicio > 0, 'nothing to scroll');
    const caja = await (await m.pestana.$('#terminal')).boundingBox();
    const x = caja.x + caja.width / 2;
    const punto = (y) => [{ x, y }];
    await m.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: punto(caja.y + 20) });
    for (let y = caja.y + 40; y <= caja.y + 200; y += 20) {
      await m.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: punto(y) });
    }
    await m.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const despues = await m.pestana.evaluate(() => window.preciosTerminal.buffer.active.viewportY);
    assert.ok(despues < inicio, `the terminal did not scroll: ${inicio} -> ${despues}`);
  },
  { vista: tamanos.telefono },
);

caso('the screen reader mode reads what the program writes', async (m) => {
  await m.responder(una, 's', '12');
  // The tree is drawn with the screen, at the browser's next frame.
  const precio = preciosDe(pantallaDe([una, 's', '12']))[0];
  await m.pestana
    .waitForFunction(
      (p) => document.querySelector('.xterm-accessibility-tree').textContent.includes(p),
      {
        timeout: 5000,
      },
      precio,
    )
    .catch(() => assert.fail(`the screen reader's tree lacks «${precio}»`));
});

caso('the page is «Precios», with the coin as its icon, and carries the licences', async (m) => {
  const datos = await m.pestana.evaluate(() => ({
    titulo: document.title,
    idioma: document.documentElement.lang,
    icono: document.querySelector('link[rel=icon]').href,
    licencias: document.querySelector('details').textContent,
  }));
  assert.strictEqual(datos.titulo, 'Precios');
  assert.strictEqual(datos.idioma, 'es');
  // An .ico file starts with 0, 0, 1, 0: "AAABAA" in base64.
  assert.ok(datos.icono.startsWith('data:image/x-icon;base64,AAABAA'), datos.icono.slice(0, 40));
  assert.match(datos.licencias, /the precios developers/);
  assert.match(datos.licencias, /The xterm\.js authors/);
  assert.match(datos.licencias, /addon-fit \d+\.\d+\.\d+/);
});

caso(
  'with JavaScript off, the page says so in Spanish',
  async (m) => {
    const texto = await m.pestana.evaluate(() => document.body.innerText);
    assert.match(texto, /Precios necesita JavaScript/);
    await m.pantallazo('sin-javascript');
  },
  { sinPrograma: true, antes: (p) => p.setJavaScriptEnabled(false) },
);

caso(
  "a failure of the page itself is told in Spanish, with the browser's text as the detail",
  async (m) => {
    const lineas = (await m.pantalla()).join(' ');
    assert.match(lineas, /Precios no ha podido seguir por un fallo de la página\. Vuelva a cargarla/);
    assert.match(lineas, /Detalle: .*\S/);
    assert.match(
      await m.pestana.evaluate(() => document.getElementById('aviso').textContent),
      /no ha podido seguir/,
    );
    await m.pantallazo('fallo-de-la-pagina');
    problemas.splice(0); // the page's own report of the failure
  },
  {
    sinPrograma: true,
    antes: (p) =>
      p.evaluateOnNewDocument(() => {
        delete window.WebAssembly;
      }),
  },
);

caso(
  "the page's policy lets nothing out: a fetch, an image, a script, a frame, a font, a sound",
  async () => {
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
          const marco = document.createElement('iframe');
          marco.src = `${url}/marco.html`;
          document.body.appendChild(marco);
          const estilo = document.createElement('style');
          estilo.textContent = `@font-face { font-family: f; src: url(${url}/letra.woff2); } body { font-family: f; }`;
          document.head.appendChild(estilo);
          document.fonts.load('16px f').catch(() => null);
          const sonido = new Audio(`${url}/sonido.ogg`);
          sonido.play().catch(() => null);
          await new Promise((listo) => setTimeout(listo, 500));
        }, fuera);
      } finally {
        await m.cerrar();
      }
    } finally {
      servidor.close();
    }
    assert.deepStrictEqual(pedidas, []);
    // What the page tried was refused before it left; the log saw each try.
    assert.ok(problemas.length >= 6, problemas.join('\n'));
    problemas.splice(0);
  },
  null,
);

caso(
  'the page from a web server works, and asks it for nothing more',
  async () => {
    const pedidas = [];
    const servidor = http.createServer((peticion, respuesta) => {
      pedidas.push(peticion.url);
      respuesta.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      respuesta.end(fs.readFileSync(pagina));
    });
    await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
    const direccion = `http://127.0.0.1:${servidor.address().port}/precios.html`;
    try {
      const m = await abrir({ direccion });
      try {
        assert.deepStrictEqual(await m.pantalla(), menu);
      } finally {
        await m.cerrar();
      }
    } finally {
      servidor.close();
    }
    assert.deepStrictEqual(pedidas, ['/precios.html']);
  },
  null,
);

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
      caso(`${nombre} (skipped: an escape key, which this terminal does not take)`, undefined);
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
        lineas = lineas.slice(0, lineas.length - avisoDe(lineas).length); // the page's own lines
      }
      if (bloque[bloque.length - 1] === '...') {
        const run = bloque.slice(0, -1);
        const desde = lineas.findIndex((_, k) => run.every((l, n) => lineas[k + n] === l));
        assert.ok(desde >= 0, `the block is not on the terminal:\n${lineas.join('\n')}`);
      } else {
        assert.deepStrictEqual(lineas.slice(Math.max(0, lineas.length - bloque.length)), bloque);
      }
    });
  }
}

(async () => {
  for (const { nombre, prueba, opciones } of casos) {
    if (prueba === undefined) {
      console.log(`SKIP ${nombre}`);
      continue;
    }
    let m = null;
    try {
      if (opciones !== null) {
        if (opciones.sinPrograma) {
          const { navegador, pestana } = await abrirNavegador(pathToFileURL(pagina).href, fallar);
          await pestana.setViewport(tamanos.escritorio);
          await opciones.antes(pestana);
          await pestana.goto(pathToFileURL(pagina).href, { waitUntil: 'load' });
          await new Promise((listo) => setTimeout(listo, 500));
          m = await sinPrograma(navegador, pestana);
        } else {
          m = await abrir(opciones);
        }
      }
      await prueba(m);
      if (problemas.length > 0) {
        throw new Error(problemas.splice(0).join('\n'));
      }
      console.log(`ok   ${nombre}`);
    } catch (error) {
      fallos += 1;
      problemas.splice(0);
      console.log(`FAIL ${nombre}\n${error.stack}`);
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

// A tab where the program does not start: only the screen and closing it.
async function sinPrograma(navegador, pestana) {
  return {
    pestana,
    pantalla: () => deLaPantalla(pestana),
    async pantallazo(nombre) {
      if (carpetaPantallazos) {
        await pestana.screenshot({ path: path.join(carpetaPantallazos, `${nombre}.png`) });
      }
    },
    async cerrar() {
      await navegador.close();
    },
  };
}
