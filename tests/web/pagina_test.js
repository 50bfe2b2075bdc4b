// The web page, in headless chromium, used as a shop assistant uses it: typed into
// key by key, by taps on the page's keys on an emulated phone or tablet, and by every
// way an on-screen keyboard, a suggestion, dictation or a paste gives text (through
// the DevTools protocol, or as the events a keyboard fires in one task). After each
// step it checks what the screen shows and what the program read; the native
// program, given the same bytes, says what the prices must be. Also: the layout at
// each size, the focus, the screen reader's view, starting again after the end, the
// page from a web server, its policy, a browser that cannot run it, and every session
// screen of README.md and LEEME.md, which must be the page's text. No request may
// leave the page meanwhile. Screenshots go to the folder given, to be looked at.
//
//   node tests/web/pagina_test.js PAGE NATIVE_PROGRAM [SCREENSHOTS_FOLDER]
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');
const { abrirPestana, lanzar } = require('../../scripts/navegador');
const {
  caso,
  consolasDe,
  correr,
  delNativo,
  hasta,
  pantallaDe: deLaPantalla,
  preciosDe,
  rechazados,
} = require('./casos');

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

const problemas = [];
const fallar = (mensaje) => problemas.push(mensaje);

// The page's own lines at the end of a run.
function avisoDe(lineas) {
  const desde = lineas.findIndex((l) =>
    /^Precios (ha terminado|se ha cerrado|no ha podido|no puede)/.test(l),
  );
  return desde < 0 ? [] : lineas.slice(desde);
}
const preguntas = ['Que operacion desea: ', 'Va a piratearla(S/N): ', 'Cuantos juegos quiere: '];
// The screen of answers typed one line each, each taken whole by the question it
// answers: the native program's output with each answer echoed after its question.
function pantallaDe(respuestas) {
  const salida = delNativo(nativo, respuestas.map((r) => `${r}\n`).join(''));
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
const menu = delNativo(nativo, '0\n').split('\n');
menu.push(menu.pop().trimEnd()); // its prompt, as the screen shows it
// The consoles' choices, whatever their numbers: the tests choose the first two, and
// the last (which may have a note).
const opciones = consolasDe(menu);
const [una, otra] = opciones;
const ultima = opciones[opciones.length - 1];
const quote = [una, 's', '12'];
// What the program reads of the quote answered a line at a time.
const quoteLeido = quote.map((r) => `${r}\n`).join('');
const precioDe = (respuestas) => preciosDe(pantallaDe(respuestas))[0];

const tamanos = {
  telefono: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  tableta: { width: 820, height: 1180, isMobile: true, hasTouch: true },
  escritorio: { width: 1200, height: 900 },
};

let navegador = null;

// A tab on the page, and what a shop assistant does with it. opciones: direccion
// (the page's file by default), vista (a PC's screen by default), antes(pestana,
// contexto) before the page loads, sinPruebas (the page as shipped, with nothing
// asked for the tests), sinPrograma (a page where the program does not start).
async function abrir(opciones = {}) {
  const direccion = opciones.direccion || pathToFileURL(pagina).href;
  const vigilante = { fallo: null };
  const { contexto, pestana } = await abrirPestana(navegador, direccion, (mensaje) => {
    fallar(mensaje);
    if (/^the page's script failed|la pagina ha fallado/.test(mensaje)) {
      vigilante.fallo = mensaje;
    }
  });
  await pestana.setViewport(opciones.vista || tamanos.escritorio);
  if (!opciones.sinPruebas) {
    await pestana.evaluateOnNewDocument(() => {
      window.preciosPruebas = {};
    });
  }
  if (opciones.antes) {
    await opciones.antes(pestana, contexto);
  }
  await pestana.goto(direccion, { waitUntil: 'load' });
  const cdp = await pestana.createCDPSession();
  const mesa = {
    pestana,
    contexto,
    cdp,
    vigilante,
    pantalla: () => deLaPantalla(pestana),
    async ultimas(n) {
      const lineas = await mesa.pantalla();
      return lineas.slice(Math.max(0, lineas.length - n));
    },
    // What the program has been given so far, as text.
    leido: () => pestana.evaluate(() => window.preciosPruebas.entregado()),
    hasta: (condicion, argumento, limite) => hasta(pestana, vigilante, condicion, argumento, limite),
    // Lines the page is to give the program (an Enter, a line of a paste, a Ctrl+D).
    entregas: 0,
    // Waits until the program waits for input, or has ended, once the page has given
    // it all that was typed.
    esperar: () =>
      mesa.hasta(
        (n) =>
          window.preciosPruebas.entregas() >= n &&
          (window.preciosPruebas.esperando() || !document.getElementById('final').hidden),
        mesa.entregas,
      ),
    async esperarArranque() {
      await mesa.hasta(() => window.preciosPruebas.esperando() && window.preciosPruebas.entregas() === 0);
      mesa.entregas = 0;
    },
    terminado: () => pestana.evaluate(() => !document.getElementById('final').hidden),
    teclas: (texto) => pestana.keyboard.type(texto),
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
    // A tap on the middle of what `selector` finds.
    async tocarEn(selector) {
      const caja = await (await pestana.$(selector)).boundingBox();
      await pestana.touchscreen.tap(caja.x + caja.width / 2, caja.y + caja.height / 2);
    },
    // A tap on one of the page's keys, by what it types: 'intro', 'borrar' or its
    // character.
    async tocar(tecla) {
      if (tecla === 'intro') {
        mesa.entregas += 1;
      }
      await mesa.tocarEn(`#teclas button[data-tecla="${tecla}"]`);
    },
    // The field's state: the focus, the keyboard it asks a device for, its name.
    campo: () =>
      pestana.evaluate(() => {
        const c = document.getElementById('respuesta');
        return {
          enfocado: document.activeElement === c,
          modo: c.getAttribute('inputmode'),
          nombre: c.getAttribute('aria-label'),
          valor: c.value,
        };
      }),
    async pantallazo(nombre) {
      if (carpetaPantallazos) {
        await pestana.screenshot({ path: path.join(carpetaPantallazos, `${nombre}.png`) });
      }
    },
    cerrar: () => contexto.close(),
  };
  if (!opciones.sinPrograma) {
    await mesa.esperarArranque();
  }
  return mesa;
}

// What the screen shows after a whole quote given one answer at a time: the answers
// the program read, and the prices of the native program for those bytes.
async function comprobarPresupuesto(m, leido) {
  assert.strictEqual(await m.leido(), leido);
  const lineas = await m.pantalla();
  assert.deepStrictEqual(
    preciosDe(lineas),
    preciosDe(delNativo(nativo, leido).split('\n')),
    lineas.join('\n'),
  );
  if (leido === quoteLeido) {
    const esperada = pantallaDe(quote);
    assert.deepStrictEqual(lineas.slice(-esperada.length), esperada);
  }
}

// ---------------------------------------------------------------------------------
// Editing an answer: after each step, what the screen's last line shows; at the end,
// what the program read. Keys are puppeteer's; 'texto' is typed key by key, except
// characters with no key (an emoji), which come as text.
const pasos = {
  texto: (m, t) => m.teclas(t),
  tecla: (m, t) => m.pulsar(t),
  ctrlD: (m) => m.ctrlD(),
  ctrl: (m, t) => m.conCtrl(t),
};
const edicion = [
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
    nombre: 'Backspace on an empty answer leaves the question alone',
    pasos: [
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${una}\n`,
  },
  {
    // An emoji is two UTF-16 units; 👍🏽 is one character of two code points.
    nombre: 'Backspace erases an emoji whole, one with a skin tone too, and a wide character',
    pasos: [
      ['texto', '\u{1F600}漢\u{1F44D}\u{1F3FD}', 'Que operacion desea: \u{1F600}漢\u{1F44D}\u{1F3FD}'],
      ['tecla', 'Backspace', 'Que operacion desea: \u{1F600}漢'],
      ['tecla', 'Backspace', 'Que operacion desea: \u{1F600}'],
      ['tecla', 'Backspace', 'Que operacion desea:'],
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${una}\n`,
  },
  {
    nombre: 'the arrows move inside the answer, and what is typed goes where the cursor is',
    pasos: [
      ['texto', '12', 'Que operacion desea: 12'],
      ['tecla', 'ArrowLeft', 'Que operacion desea: 12'],
      ['texto', '3', 'Que operacion desea: 132'],
      ['tecla', 'Home', 'Que operacion desea: 132'],
      ['texto', '4', 'Que operacion desea: 4132'],
      ['tecla', 'End', 'Que operacion desea: 4132'],
      ['tecla', 'ArrowLeft', 'Que operacion desea: 4132'],
      ['tecla', 'Backspace', 'Que operacion desea: 412'],
      ['tecla', 'Enter', 'Que operacion desea:'],
    ],
    leido: '412\n',
  },
  {
    nombre: 'Esc, function keys and control keys put nothing into an answer',
    pasos: [
      ['texto', una, `Que operacion desea: ${una}`],
      ['tecla', 'Escape', `Que operacion desea: ${una}`],
      ['tecla', 'F1', `Que operacion desea: ${una}`],
      ['tecla', 'F5', `Que operacion desea: ${una}`],
      ['ctrl', 'KeyE', `Que operacion desea: ${una}`],
      ['tecla', 'Enter', 'Va a piratearla(S/N):'],
    ],
    leido: `${una}\n`,
  },
  {
    nombre: 'Ctrl+D after text sends it without a line end, and empties the answer',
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
];
for (const { nombre, pasos: lista, leido } of edicion) {
  caso(nombre, async (m) => {
    for (const [paso, dato, linea] of lista) {
      await pasos[paso](m, dato);
      if ((paso === 'tecla' && dato === 'Enter') || paso === 'ctrlD') {
        await m.esperar();
      }
      assert.deepStrictEqual(await m.ultimas(1), [linea], `after ${paso} ${JSON.stringify(dato)}`);
    }
    assert.strictEqual(await m.leido(), leido);
  });
}

caso('Ctrl+D on an empty answer ends the input', async (m) => {
  await m.ctrlD();
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on');
  const lineas = await m.pantalla();
  assert.deepStrictEqual(lineas.slice(0, lineas.length - avisoDe(lineas).length), [...menu]);
  assert.match(avisoDe(lineas).join(' '), /^Precios ha terminado\. Pulse Intro/);
});

caso('Ctrl+C ends the program at once, frees it, and nothing of it is written after', async (m) => {
  await m.responder(una);
  await m.teclas('s');
  await m.conCtrl('KeyC');
  await m.hasta(() => !document.getElementById('final').hidden);
  // The program's read gave up, and its main returned.
  await m.hasta(
    () => window.preciosPruebas.acabadas() === window.preciosPruebas.ejecuciones(),
    undefined,
    5000,
  );
  const lineas = await m.pantalla();
  assert.ok(lineas.includes('Va a piratearla(S/N): s^C'), lineas.join('\n'));
  assert.match(avisoDe(lineas).join(' '), /^Precios se ha cerrado con Ctrl\+C\. Pulse Intro/);
  assert.strictEqual(await m.leido(), `${una}\n`, 'the answer cut short reached the program');
  // Nothing is to come, so there is nothing to wait for: a while for a stray write to
  // show. A loaded machine could only hide one, never fail the case.
  await new Promise((listo) => setTimeout(listo, 300));
  assert.deepStrictEqual(await m.pantalla(), lineas, 'the run wrote after its end');
  await m.pestana.keyboard.press('Enter');
  await m.esperarArranque();
  assert.deepStrictEqual(await m.pantalla(), menu);
});

caso('Ctrl+C with text selected on the screen copies it, and the program goes on', async (m) => {
  await m.pestana.evaluate(() => {
    const rango = document.createRange();
    rango.selectNodeContents(document.querySelector('#hecho > div'));
    window.getSelection().removeAllRanges();
    window.getSelection().addRange(rango);
    document.getElementById('respuesta').blur();
  });
  await m.conCtrl('KeyC');
  assert.ok(!(await m.terminado()), 'Ctrl+C over a selection ended the program');
  await m.responder(...quote);
  await comprobarPresupuesto(m, quoteLeido);
});

caso('Ctrl+C with part of the answer selected copies it, and the program goes on', async (m) => {
  await m.teclas(`${una}${una}`);
  await m.pestana.evaluate(() => document.getElementById('respuesta').setSelectionRange(0, 1));
  await m.conCtrl('KeyC');
  assert.ok(!(await m.terminado()), 'Ctrl+C over a selection in the answer ended the program');
  assert.deepStrictEqual(await m.ultimas(1), [`Que operacion desea: ${una}${una}`]);
  await m.pulsar('End');
  await m.pulsar('Backspace');
  await m.pulsar('Enter');
  await m.esperar();
  assert.strictEqual(await m.leido(), `${una}\n`);
});

// A paste, or a keyboard that commits text with line ends (its clipboard, a macro):
// each line end an Enter, as a pipe gives it.
const pegar = async (m, texto) => {
  const sesion = await navegador.target().createCDPSession();
  await sesion.send('Browser.grantPermissions', {
    permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
    browserContextId: m.contexto.id,
  });
  await sesion.detach();
  await m.pestana.evaluate((t) => navigator.clipboard.writeText(t), texto);
  const tecla = { windowsVirtualKeyCode: 86, key: 'v', code: 'KeyV', modifiers: 2 };
  await m.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...tecla, commands: ['paste'] });
  await m.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...tecla });
};
const comprometer = (m, texto) => m.cdp.send('Input.insertText', { text: texto });
const lineasDe = (texto) => texto.split('\n').length - 1;

for (const [como, dar] of [
  ['a paste', pegar],
  ['a keyboard that commits them at once', comprometer],
]) {
  caso(`five quotes in one piece of text, by ${como}, give five prices`, async (m) => {
    const entrada = [una, otra, ultima, una, otra]
      .map((c, i) => `${c}\n${i % 2 ? 'n' : 's'}\n${i * 7}\n`)
      .join('');
    m.entregas += lineasDe(entrada);
    await dar(m, entrada);
    await m.esperar();
    assert.strictEqual(await m.leido(), entrada);
    const lineas = await m.pantalla();
    assert.strictEqual(preciosDe(lineas).length, 5, lineas.join('\n'));
    assert.deepStrictEqual(preciosDe(lineas), preciosDe(delNativo(nativo, entrada).split('\n')));
    assert.strictEqual((await m.campo()).valor, '', 'the field keeps text already sent');
  });
}

// The screen of answers pasted at once at the menu, as a terminal shows them: the
// paste's echo after the first question, then the questions it answered, side by
// side, and the price.
function pegadaDe(entrada) {
  const salida = delNativo(nativo, entrada).replace(/: \n$/, ': ');
  const corte = salida.indexOf(preguntas[0]) + preguntas[0].length;
  return `${salida.slice(0, corte)}${entrada}${salida.slice(corte)}`.split('\n').map((l) => l.trimEnd());
}

caso(
  'text with line ends pasted over a selection replaces it, and shows as a terminal shows it',
  async (m) => {
    await m.teclas('99');
    await m.pestana.evaluate(() => document.getElementById('respuesta').select());
    m.entregas += 3;
    await pegar(m, quoteLeido);
    await m.esperar();
    assert.strictEqual(await m.leido(), quoteLeido);
    const lineas = await m.pantalla();
    assert.deepStrictEqual(lineas, pegadaDe(quoteLeido));
    assert.ok(lineas.includes('Va a piratearla(S/N): Cuantos juegos quiere:'), lineas.join('\n'));
  },
);

caso('500 quotes committed at once give 500 prices, and the page answers at once after', async (m) => {
  const entrada = Array.from(
    { length: 500 },
    (_, i) => `${opciones[i % opciones.length]}\ns\n${i % 97}\n`,
  ).join('');
  m.entregas += lineasDe(entrada);
  const antes = Date.now();
  await comprometer(m, `${entrada}${una}`);
  await m.esperar();
  const ms = Date.now() - antes;
  assert.strictEqual(await m.leido(), entrada);
  assert.deepStrictEqual(preciosDe(await m.pantalla()), preciosDe(delNativo(nativo, entrada).split('\n')));
  // What followed the last line end is the answer being typed.
  assert.deepStrictEqual(await m.ultimas(1), [`Que operacion desea: ${una}`]);
  console.log(`     (500 quotes at once: ${ms} ms to the next question)`);
  await m.responder('', 's', '12');
  assert.deepStrictEqual(await m.ultimas(1), ['Que operacion desea:']);
});

caso('a paste of more than the program reads at once (64 KiB) loses nothing', async (m) => {
  const entrada = `${una}\n${' '.repeat(100000)}s\n12\n`;
  m.entregas += 3;
  await comprometer(m, entrada);
  await m.esperar();
  assert.deepStrictEqual(preciosDe(await m.pantalla()), preciosDe(delNativo(nativo, entrada).split('\n')));
  assert.ok(!(await m.terminado()), 'the program ended');
});

caso('after 0 only Enter starts again, with nothing of the run before', async (m) => {
  // A paste goes on after its 0: the rest belongs to the run that ended.
  m.entregas += 4;
  await comprometer(m, `0\n${una}\ns\n12\n`);
  await m.esperar();
  assert.ok(await m.terminado(), 'the program goes on after 0');
  const alAcabar = await m.pantalla();
  for (const tecla of ['5', 's', 'Space', 'ArrowUp', 'Backspace']) {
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
  assert.ok((await m.campo()).enfocado, 'the field has not the focus after «Empezar de nuevo»');
  await m.responder(...quote);
  assert.deepStrictEqual(await m.ultimas(13), pantallaDe(quote).slice(-13));
});

// ---------------------------------------------------------------------------------
// Every way a keyboard gives an answer, as real on-screen keyboards, suggestions,
// dictation and input methods do, with the Enter each gives: for each answer of a
// whole quote the program gets what the screen shows, once, and the price on the
// screen is the native program's.
const tecla229 = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: 'Unidentified', code: '' };
async function con229(m, accion) {
  await m.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...tecla229 });
  await accion();
  await m.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...tecla229 });
}
const insertar = (m, texto) => m.cdp.send('Input.insertText', { text: texto });
const componer = (m, texto, reemplazo) =>
  m.cdp.send('Input.imeSetComposition', {
    text: texto,
    selectionStart: texto.length,
    selectionEnd: texto.length,
    ...(reemplazo ? { replacementStart: reemplazo[0], replacementEnd: reemplazo[1] } : {}),
  });
const intro = (m) => m.pulsar('Enter');
const borrarConExec = (m) => m.pestana.evaluate(() => document.execCommand('delete'));
// Events as a keyboard fires them in one task, on the field, with the value it
// leaves: ['tecla', type, keyCode], ['composicion', type, data], ['valor', text] (the
// cursor at its end), ['elegir', from, to] (a selection), ['entrada', type,
// inputType, data, isComposing], ['borrar'] (the browser's own Backspace).
function enUnaTarea(m, pasos) {
  return m.pestana.evaluate((lista) => {
    const campo = document.getElementById('respuesta');
    for (const [que, a, b, c, d] of lista) {
      if (que === 'tecla') {
        const key = b === 13 ? 'Enter' : 'Unidentified';
        campo.dispatchEvent(new KeyboardEvent(a, { key, keyCode: b, bubbles: true, cancelable: true }));
      } else if (que === 'composicion') {
        campo.dispatchEvent(new CompositionEvent(a, { data: b, bubbles: true }));
      } else if (que === 'valor') {
        campo.value = a;
        campo.setSelectionRange(a.length, a.length);
      } else if (que === 'elegir') {
        campo.setSelectionRange(a, b);
      } else if (que === 'entrada') {
        campo.dispatchEvent(
          new InputEvent(a, {
            inputType: b,
            data: c === undefined ? null : c,
            isComposing: !!d,
            bubbles: true,
          }),
        );
      } else if (que === 'borrar') {
        document.execCommand('delete');
      }
    }
  }, pasos);
}
const valorDe = (m) => m.pestana.evaluate(() => document.getElementById('respuesta').value);
const hablado = (r) => ({ s: 'si', n: 'no' })[r] || `numero ${r}`;

// name, how one answer r is given with its Enter, and what the program reads of it.
const formas = [
  ['key events, Enter a key', async (m, r) => (await m.teclas(r), intro(m))],
  [
    'keyCode 229 and the text, a key at a time',
    async (m, r) => {
      for (const c of r) {
        await con229(m, () => insertar(m, c));
      }
      await intro(m);
    },
  ],
  [
    'keyCode 229 and the text a key at a time, and Enter, sent back to back with no wait',
    async (m, r) => {
      const enviar = (orden) => m.cdp.send('Input.dispatchKeyEvent', orden);
      const envios = [];
      for (const c of r) {
        envios.push(
          enviar({ type: 'rawKeyDown', ...tecla229 }),
          insertar(m, c),
          enviar({ type: 'keyUp', ...tecla229 }),
        );
      }
      const introTecla = { windowsVirtualKeyCode: 13, key: 'Enter', code: 'Enter' };
      m.entregas += 1;
      envios.push(
        enviar({ type: 'rawKeyDown', ...introTecla }),
        enviar({ type: 'char', text: '\r', ...introTecla }),
        enviar({ type: 'keyUp', ...introTecla }),
      );
      await Promise.all(envios);
    },
  ],
  [
    'each key a composition that grows, committed, then Enter',
    async (m, r) => {
      for (let i = 1; i <= r.length; i += 1) {
        await con229(m, () => componer(m, r.slice(0, i)));
      }
      await insertar(m, r);
      await intro(m);
    },
  ],
  [
    'Enter while the word is still being composed',
    async (m, r) => {
      for (let i = 1; i <= r.length; i += 1) {
        await con229(m, () => componer(m, r.slice(0, i)));
      }
      await intro(m);
    },
  ],
  [
    'the commit and Enter in one burst: keyCode 229, the text, a line break',
    async (m, r) => {
      for (let i = 1; i <= r.length; i += 1) {
        await con229(m, () => componer(m, r.slice(0, i)));
      }
      m.entregas += 1;
      await con229(m, async () => {
        await insertar(m, r);
        const v = await valorDe(m);
        await enUnaTarea(m, [
          ['entrada', 'beforeinput', 'insertLineBreak'],
          ['valor', `${v}\n`],
          ['entrada', 'input', 'insertLineBreak'],
        ]);
      });
    },
  ],
  [
    'every key a composition, and Enter a line break, each in one task',
    async (m, r) => {
      for (let i = 1; i <= r.length; i += 1) {
        await enUnaTarea(m, [
          ['tecla', 'keydown', 229],
          ...(i === 1 ? [['composicion', 'compositionstart', '']] : []),
          ['composicion', 'compositionupdate', r.slice(0, i)],
          ['valor', r.slice(0, i)],
          ['entrada', 'input', 'insertCompositionText', r.slice(0, i), true],
          ['tecla', 'keyup', 229],
        ]);
      }
      m.entregas += 1;
      await enUnaTarea(m, [
        ['tecla', 'keydown', 229],
        ['composicion', 'compositionend', r],
        ['entrada', 'beforeinput', 'insertLineBreak'],
        ['valor', `${r}\n`],
        ['entrada', 'input', 'insertLineBreak'],
        ['tecla', 'keyup', 229],
      ]);
    },
  ],
  [
    'letters, then a composition over the finished word',
    async (m, r) => {
      for (const c of r) {
        await con229(m, () => insertar(m, c));
      }
      await enUnaTarea(m, [
        ['composicion', 'compositionstart', ''],
        ['composicion', 'compositionupdate', r],
        ['composicion', 'compositionend', r],
      ]);
      await intro(m);
    },
  ],
  [
    'letters, then the typed word composed again in place and committed',
    async (m, r) => {
      for (const c of r) {
        await con229(m, () => insertar(m, c));
      }
      await con229(m, () => componer(m, r, [0, r.length]));
      await insertar(m, r);
      await intro(m);
    },
  ],
  [
    'a suggestion commits the word, then a space',
    async (m, r) => {
      await con229(m, () => insertar(m, r));
      await con229(m, () => insertar(m, ' '));
      await intro(m);
    },
    (r) => `${r} `,
  ],
  [
    'a suggestion commits the word and a space, with no key',
    async (m, r) => (await insertar(m, `${r} `), intro(m)),
    (r) => `${r} `,
  ],
  [
    'a suggestion tapped over the selected partial word, then a space',
    async (m, r) => {
      await m.teclas(r[0]);
      await enUnaTarea(m, [
        ['elegir', 0, 1],
        ['entrada', 'beforeinput', 'insertText', r],
        ['valor', r],
        ['entrada', 'input', 'insertText', r],
        ['entrada', 'beforeinput', 'insertText', ' '],
        ['valor', `${r} `],
        ['entrada', 'input', 'insertText', ' '],
      ]);
      await intro(m);
    },
    (r) => `${r} `,
  ],
  ...[
    ['a suggestion or an autocorrection as insertReplacementText', 'insertReplacementText'],
    ['a suggestion as insertText with no data', 'insertText'],
  ].map(([nombre, tipo]) => [
    nombre,
    async (m, r) => {
      await m.teclas(r === '12' ? '1' : 'x');
      await enUnaTarea(m, [
        ['elegir', 0, 1],
        ['entrada', 'beforeinput', tipo],
        ['valor', r],
        ['entrada', 'input', tipo],
      ]);
      await intro(m);
    },
  ]),
  [
    'a capital put in by replacing the letter typed',
    async (m, r) => {
      await con229(m, () => insertar(m, r));
      await con229(m, () => componer(m, r.toUpperCase(), [0, r.length]));
      await insertar(m, r.toUpperCase());
      await intro(m);
    },
    (r) => r.toUpperCase(),
  ],
  [
    'Backspace as keyCode 229 and deleteContentBackward',
    async (m, r) => {
      for (const c of `${r}9`) {
        await con229(m, () => insertar(m, c));
      }
      await con229(m, () => borrarConExec(m));
      await intro(m);
    },
  ],
  [
    'Backspace as deleteContentBackward with no key',
    async (m, r) => {
      for (const c of `${r}9`) {
        await insertar(m, c);
      }
      await borrarConExec(m);
      await intro(m);
    },
  ],
  [
    'Backspace that composes the typed word again, one letter shorter',
    async (m, r) => {
      for (const c of `${r}9`) {
        await con229(m, () => insertar(m, c));
      }
      await con229(m, () => componer(m, r, [0, r.length + 1]));
      await con229(m, () => insertar(m, r));
      await intro(m);
    },
  ],
  [
    'Backspace inside a composition',
    async (m, r) => {
      await componer(m, r);
      await componer(m, `${r}9`);
      await componer(m, r);
      await insertar(m, r);
      await intro(m);
    },
  ],
  [
    'Enter as keyCode 229 and a line break, in one task',
    async (m, r) => {
      for (const c of r) {
        await con229(m, () => insertar(m, c));
      }
      m.entregas += 1;
      await enUnaTarea(m, [
        ['tecla', 'keydown', 229],
        ['entrada', 'beforeinput', 'insertLineBreak'],
        ['valor', `${r}\n`],
        ['entrada', 'input', 'insertLineBreak'],
        ['tecla', 'keyup', 229],
      ]);
    },
  ],
  ...['insertLineBreak', 'insertParagraph'].map((tipo) => [
    `Enter as ${tipo} with no key`,
    async (m, r) => {
      await insertar(m, r);
      m.entregas += 1;
      await enUnaTarea(m, [
        ['entrada', 'beforeinput', tipo],
        ['valor', `${r}\n`],
        ['entrada', 'input', tipo],
      ]);
    },
  ]),
  ['Enter as a line end in the committed text', async (m, r) => ((m.entregas += 1), insertar(m, `${r}\n`))],
  [
    'Enter as a line end in the text of a keyCode 229',
    async (m, r) => ((m.entregas += 1), con229(m, () => insertar(m, `${r}\n`))),
  ],
  [
    'dictation: its guesses composed, then the answer',
    async (m, r) => {
      const dicho = hablado(r);
      await componer(m, dicho.slice(0, 2));
      await componer(m, dicho);
      await componer(m, r);
      await insertar(m, r);
      await intro(m);
    },
  ],
  [
    'dictation: the spoken word, then its revision',
    async (m, r) => {
      const dicho = hablado(r);
      await insertar(m, dicho);
      await enUnaTarea(m, [
        ['elegir', 0, dicho.length],
        ['entrada', 'beforeinput', 'insertReplacementText'],
        ['valor', r],
        ['entrada', 'input', 'insertReplacementText'],
      ]);
      await intro(m);
    },
  ],
  [
    'a key, then a composition for the rest',
    async (m, r) => {
      await m.teclas(r[0]);
      if (r.length > 1) {
        await con229(m, () => componer(m, r.slice(1)));
        await insertar(m, r.slice(1));
      }
      await intro(m);
    },
  ],
  [
    'two keyCode 229 keys down before either is up, in one task',
    async (m, r) => {
      const pasosDe = [];
      for (let i = 1; i <= r.length; i += 1) {
        pasosDe.push(
          ['tecla', 'keydown', 229],
          ['valor', r.slice(0, i)],
          ['entrada', 'input', 'insertText', r[i - 1]],
        );
      }
      await enUnaTarea(m, [...pasosDe, ...[...r].map(() => ['tecla', 'keyup', 229])]);
      await intro(m);
    },
  ],
  [
    'the last commit and Enter (keyCode 13) in one task',
    async (m, r) => {
      await insertar(m, r.slice(0, -1));
      m.entregas += 1;
      await enUnaTarea(m, [
        ['tecla', 'keydown', 229],
        ['valor', r],
        ['entrada', 'input', 'insertText', r.slice(-1)],
        ['tecla', 'keyup', 229],
        ['tecla', 'keydown', 13],
        ['tecla', 'keyup', 13],
      ]);
    },
  ],
  ...['\u{1F600}', '\u{1F44D}\u{1F3FD}'].map((emoji) => [
    `an emoji (${emoji}) typed, then erased by one keyCode 229 Backspace`,
    async (m, r) => {
      await con229(m, () => insertar(m, r));
      await con229(m, () => insertar(m, emoji));
      await con229(m, () => borrarConExec(m));
      await intro(m);
    },
  ]),
  [
    'the double-space period: one key takes the space away and puts ". "',
    async (m, r) => {
      await con229(m, () => insertar(m, r));
      await con229(m, () => insertar(m, ' '));
      await enUnaTarea(m, [
        ['tecla', 'keydown', 229],
        ['entrada', 'beforeinput', 'deleteContentBackward'],
        ['valor', r],
        ['entrada', 'input', 'deleteContentBackward'],
        ['entrada', 'beforeinput', 'insertText', '. '],
        ['valor', `${r}. `],
        ['entrada', 'input', 'insertText', '. '],
        ['tecla', 'keyup', 229],
      ]);
      await intro(m);
    },
    (r) => `${r}. `,
  ],
];

for (const [forma, dar, comoSeLee = (r) => r] of formas) {
  for (const [donde, vista] of [
    ['a PC', tamanos.escritorio],
    ['a phone', tamanos.telefono],
  ]) {
    caso(
      `on ${donde}, ${forma}: the program gets what the screen shows, once`,
      async (m) => {
        if (vista.hasTouch) {
          await m.tocarEn('#teclado'); // the device's keyboard, as staff open it
        }
        let leido = '';
        for (const respuesta of quote) {
          await m.esperar();
          await dar(m, respuesta);
          leido += `${comoSeLee(respuesta)}\n`;
          await m.esperar();
          // What was sent stands on the screen after its question, once.
          const lineas = await m.pantalla();
          assert.ok(
            lineas.some((l) => l.endsWith(`: ${comoSeLee(respuesta)}`.trimEnd())),
            `«${comoSeLee(respuesta)}» is not on the screen:\n${lineas.join('\n')}`,
          );
        }
        await comprobarPresupuesto(m, leido);
        assert.strictEqual((await m.campo()).valor, '');
      },
      { vista },
    );
  }
}

// ---------------------------------------------------------------------------------
// Touch screens: the page's keys, the device's keyboard, the focus.

caso(
  "on a phone, a whole quote by taps on the page's keys, with no device's keyboard",
  async (m) => {
    const estado = () =>
      m.pestana.evaluate(() => ({
        teclas: !document.getElementById('teclas').hidden,
        modo: document.getElementById('respuesta').getAttribute('inputmode'),
      }));
    assert.deepStrictEqual(await estado(), { teclas: true, modo: 'none' });
    for (const respuesta of quote) {
      await m.esperar();
      for (const caracter of respuesta) {
        await m.tocar(caracter);
        assert.ok((await m.campo()).enfocado, 'a tapped key took the focus');
      }
      await m.tocar('intro');
    }
    await m.tocar(otra[0]);
    await m.tocar('borrar');
    await m.esperar();
    assert.deepStrictEqual(await m.pantalla(), pantallaDe(quote));
    assert.strictEqual(await m.leido(), quoteLeido);
    await m.pantallazo('telefono-390x844-presupuesto');
  },
  { vista: tamanos.telefono },
);

caso(
  "the page's keys type where the cursor is, over what is selected; ⌫ erases a whole emoji with a skin tone",
  async (m) => {
    const elegir = (desde, hasta) =>
      m.pestana.evaluate(
        (a, b) => document.getElementById('respuesta').setSelectionRange(a, b),
        desde,
        hasta,
      );
    await m.tocar('1');
    await m.tocar('2');
    await elegir(1, 1);
    await m.tocar('3');
    assert.strictEqual((await m.campo()).valor, '132');
    await elegir(0, 3);
    await m.tocar('4');
    assert.strictEqual((await m.campo()).valor, '4');
    await m.tocar('borrar');
    await comprometer(m, `${una}\u{1F44D}\u{1F3FD}`);
    await m.tocar('borrar');
    assert.strictEqual((await m.campo()).valor, una);
    await comprometer(m, '99');
    await elegir(1, 3);
    await m.tocar('borrar');
    assert.strictEqual((await m.campo()).valor, una);
    await m.tocar('intro');
    await m.esperar();
    assert.strictEqual(await m.leido(), `${una}\n`);
  },
  { vista: tamanos.telefono },
);

for (const [nombre, vista] of [
  ['a phone', tamanos.telefono],
  ['a tablet', tamanos.tableta],
]) {
  caso(
    `on ${nombre} with nothing tapped, an attached keyboard quotes at once`,
    async (m) => {
      assert.deepStrictEqual(await m.campo(), {
        enfocado: true,
        modo: 'none',
        nombre: 'Que operacion desea:',
        valor: '',
      });
      await m.responder(...quote);
      await comprobarPresupuesto(m, quoteLeido);
      // Dictation, or a keyboard's own text, with nothing tapped either.
      await insertar(m, una);
      await m.pulsar('Enter');
      await m.esperar();
      assert.deepStrictEqual(await m.ultimas(1), ['Va a piratearla(S/N):']);
      // Ctrl+C too.
      await m.conCtrl('KeyC');
      await m.hasta(() => !document.getElementById('final').hidden);
    },
    { vista },
  );
}

caso(
  'a key pressed while the focus is elsewhere goes to the answer, and Ctrl+D too',
  async (m) => {
    await m.pestana.evaluate(() => {
      document.getElementById('respuesta').blur();
      document.querySelector('summary').focus();
      document.querySelector('summary').blur();
    });
    assert.ok(!(await m.campo()).enfocado);
    await m.responder(...quote);
    await comprobarPresupuesto(m, quoteLeido);
    // Ctrl+D too.
    await m.pestana.evaluate(() => document.getElementById('respuesta').blur());
    await m.ctrlD();
    await m.esperar();
    assert.ok(await m.terminado(), 'Ctrl+D elsewhere did not end the input');
  },
  { vista: tamanos.telefono },
);

caso(
  "«Teclado» opens the device's keyboard, for each question the one it needs; tapped again, the page's keys are back",
  async (m) => {
    const digitos = () =>
      m.pestana.evaluate(
        () => getComputedStyle(document.querySelector('#teclas button[data-tecla="1"]')).display !== 'none',
      );
    const atributos = () =>
      m.pestana.evaluate(() => {
        const c = document.getElementById('respuesta');
        return ['autocapitalize', 'autocorrect', 'spellcheck', 'enterkeyhint', 'autocomplete'].map(
          (a) => `${a}=${c.getAttribute(a)}`,
        );
      });
    // The help line and the button say how to answer with the keys on the screen.
    const guia = () =>
      m.pestana.evaluate(() => {
        const boton = document.getElementById('teclado');
        return {
          ayuda: document.getElementById('ayuda').textContent,
          boton: boton.textContent,
          pulsado: boton.getAttribute('aria-pressed'),
        };
      });
    const conLasTeclas = {
      ayuda:
        'Conteste con las teclas de la página: el número, «S» o «N», y después «Intro». ' +
        '«Teclado» abre el teclado del aparato.',
      boton: 'Teclado',
      pulsado: null,
    };
    assert.deepStrictEqual(await guia(), conLasTeclas);
    await m.tocarEn('#teclado');
    assert.deepStrictEqual(await m.campo(), {
      enfocado: true,
      modo: 'numeric',
      nombre: 'Que operacion desea:',
      valor: '',
    });
    assert.ok(!(await digitos()), "the page's digits are still there");
    // A button whose name changes is no toggle: a screen reader would say «Cerrar el
    // teclado, pulsado».
    assert.deepStrictEqual(await guia(), {
      ayuda:
        'Escriba la respuesta con el teclado del aparato y envíela con su tecla de enviar o con «Intro». ' +
        '«Cerrar el teclado» vuelve a las teclas de la página.',
      boton: 'Cerrar el teclado',
      pulsado: null,
    });
    assert.deepStrictEqual(await atributos(), [
      'autocapitalize=off',
      'autocorrect=off',
      'spellcheck=false',
      'enterkeyhint=send',
      'autocomplete=off',
    ]);
    await m.pantallazo('telefono-390x844-teclado-del-aparato');
    await m.responder(una);
    assert.deepStrictEqual((await m.campo()).modo, 'text');
    assert.deepStrictEqual((await m.campo()).nombre, 'Va a piratearla(S/N):');
    await m.responder('s');
    assert.deepStrictEqual((await m.campo()).modo, 'numeric');
    // A phone's number pad may have no Enter: the page's stays.
    await m.teclas('12');
    await m.tocar('intro');
    await m.esperar();
    await comprobarPresupuesto(m, quoteLeido);
    await m.tocarEn('#teclado');
    assert.ok(await digitos(), "the page's keys are not back");
    assert.deepStrictEqual(await guia(), conLasTeclas);
    assert.deepStrictEqual(await m.campo(), {
      enfocado: true,
      modo: 'none',
      nombre: 'Que operacion desea:',
      valor: '',
    });
  },
  { vista: tamanos.telefono },
);

caso(
  "with the device's keyboard open, «Empezar de nuevo» gives the focus back to the answer",
  async (m) => {
    await m.tocarEn('#teclado');
    await m.teclas('0');
    await m.pulsar('Enter');
    await m.esperar();
    assert.ok(await m.terminado());
    await m.tocarEn('#otra-vez');
    await m.esperarArranque();
    assert.deepStrictEqual(await m.campo(), {
      enfocado: true,
      modo: 'numeric',
      nombre: 'Que operacion desea:',
      valor: '',
    });
    await m.responder(...quote);
    await comprobarPresupuesto(m, quoteLeido);
  },
  { vista: tamanos.telefono },
);

caso(
  "the device's keyboard closed by the device itself gives the page's keys back",
  async (m) => {
    await m.tocarEn('#teclado');
    await m.tocarEn('h1'); // a tap elsewhere: the field loses the focus
    await m.hasta(() => document.getElementById('teclado').textContent === 'Teclado');
    assert.match(
      await m.pestana.evaluate(() => document.getElementById('ayuda').textContent),
      /^Conteste con las teclas de la página/,
    );
    await m.tocarEn('#recuadro');
    assert.deepStrictEqual((await m.campo()).modo, 'none');
    assert.ok((await m.campo()).enfocado, 'a tap on the black box does not give the answer the focus');
    await m.tocar(una);
    await m.tocar('intro');
    await m.esperar();
    assert.deepStrictEqual(await m.ultimas(1), ['Va a piratearla(S/N):']);
  },
  { vista: tamanos.telefono },
);

caso(
  "the end's line wraps between words on a phone, with no letter alone on a line",
  async (m) => {
    await m.tocar('0');
    await m.tocar('intro');
    await m.esperar();
    assert.ok(await m.terminado());
    const aviso = avisoDe(await m.pantalla());
    // On a touch screen the page says «Toque», as its help does, and names its key.
    assert.deepStrictEqual(aviso, [
      'Precios ha terminado. Toque «Intro» o el botón «Empezar de nuevo» para volver al menú.',
    ]);
    assert.deepStrictEqual(
      await m.pestana.evaluate(() => ({
        nombre: document.getElementById('respuesta').getAttribute('aria-label'),
        breve: document.getElementById('final').getBoundingClientRect().height > 1,
      })),
      { nombre: 'Precios ha terminado. Toque «Intro» para volver al menú.', breve: true },
    );
    const visto = await m.pestana.evaluate(() => {
      const parrafo = document.querySelector('#hecho > p');
      const filas = new Map();
      const texto = parrafo.firstChild;
      for (const palabra of texto.textContent.matchAll(/\S+/g)) {
        const rango = document.createRange();
        rango.setStart(texto, palabra.index);
        rango.setEnd(texto, palabra.index + palabra[0].length);
        const cajas = [...rango.getClientRects()];
        if (new Set(cajas.map((c) => Math.round(c.top))).size > 1) {
          return { partida: palabra[0] };
        }
        const fila = Math.round(cajas[0].top);
        filas.set(fila, [...(filas.get(fila) || []), palabra[0]]);
      }
      return { filas: [...filas.values()].map((f) => f.join(' ')) };
    });
    assert.ok(!visto.partida, `«${visto.partida}» is broken across lines`);
    assert.ok(visto.filas.length > 1, 'it does not wrap');
    for (const fila of visto.filas) {
      assert.ok(fila.length > 1, `a line of one letter: ${visto.filas.join(' / ')}`);
    }
    await m.pantallazo('telefono-390x844-final');
    await m.tocar('intro');
    await m.esperarArranque();
  },
  { vista: tamanos.telefono },
);

caso(
  'a PC shows no page keys, a click on the box gives the answer the keys, and the box holds 80 columns on a wide screen',
  async (m) => {
    assert.ok(await m.pestana.evaluate(() => document.getElementById('teclas').hidden));
    await m.pantallazo('escritorio-1200x900');
    // A click on the box, anywhere, and the keys type the answer.
    await m.pestana.evaluate(() => document.getElementById('respuesta').blur());
    const caja = await (await m.pestana.$('#recuadro')).boundingBox();
    await m.pestana.mouse.click(caja.x + caja.width / 2, caja.y + caja.height - 20);
    assert.ok((await m.campo()).enfocado, 'a click on the box does not give the answer the focus');
    await m.responder(...quote);
    await comprobarPresupuesto(m, quoteLeido);
    await m.pantallazo('escritorio-1200x900-presupuesto');
    await m.pestana.setViewport({ width: 1920, height: 1080 });
    const columnas = await m.pestana.evaluate(() => {
      const caja = document.getElementById('recuadro');
      const prueba = document.createElement('span');
      prueba.textContent = '0'.repeat(100);
      caja.appendChild(prueba);
      const ancho = prueba.getBoundingClientRect().width / 100;
      prueba.remove();
      const estilo = getComputedStyle(caja);
      return (caja.clientWidth - parseFloat(estilo.paddingLeft) - parseFloat(estilo.paddingRight)) / ancho;
    });
    assert.ok(columnas >= 80 && columnas < 81, `${columnas} columns`);
  },
);

// Each size, portrait and landscape: keys of at least 44 px, nothing to scroll
// sideways, no word of the program broken across lines, and after a quote its price
// and the question inside the visible part of the screen, not under the keys.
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
// Where the price, the question and the keys are, and the words of the program
// broken across lines.
const medir = (m) =>
  m.pestana.evaluate(() => {
    const rect = (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x, y: r.y, ancho: r.width, alto: r.height };
    };
    const partidas = [];
    const lineas = [];
    for (const bloque of document.querySelectorAll('#hecho > div')) {
      const texto = bloque.firstChild;
      for (const palabra of texto.textContent.matchAll(/\S+/g)) {
        const rango = document.createRange();
        rango.setStart(texto, palabra.index);
        rango.setEnd(texto, palabra.index + palabra[0].length);
        const cajas = [...rango.getClientRects()];
        if (new Set(cajas.map((c) => Math.round(c.top))).size > 1) {
          partidas.push(palabra[0]);
        }
        if (palabra[0] === 'precio' && texto.textContent.slice(palabra.index - 3, palabra.index) === 'El ') {
          lineas.push(rect(rango));
        }
      }
    }
    const caja = document.getElementById('recuadro').getBoundingClientRect();
    const dentro = (r) => r && { ...r, visible: r.y >= caja.top - 1 && r.y + r.alto <= caja.bottom + 1 };
    return {
      teclas: [...document.querySelectorAll('#teclas button')].filter((b) => b.offsetParent).map(rect),
      precio: dentro(lineas.pop() || null),
      pregunta: dentro(rect(document.getElementById('actual'))),
      campo: rect(document.getElementById('respuesta')),
      partidas,
      anchoPagina: document.documentElement.scrollWidth,
      vista: { alto: window.visualViewport.height, ancho: window.visualViewport.width },
    };
  });
function comprobarMedidas(medidas, ancho) {
  assert.ok(medidas.anchoPagina <= ancho, `the page is ${medidas.anchoPagina} px wide`);
  assert.deepStrictEqual(medidas.partidas, [], 'words broken across lines');
  for (const tecla of medidas.teclas) {
    assert.ok(tecla.ancho >= 44 && tecla.alto >= 44, `a key of ${tecla.ancho}x${tecla.alto} px`);
  }
  assert.ok(medidas.precio, 'the price is not on the screen');
  for (const [que, fila] of [
    ['price', medidas.precio],
    ['question', medidas.pregunta],
  ]) {
    assert.ok(fila.visible, `the ${que} is scrolled out of the black box`);
    assert.ok(
      fila.y >= 0 && fila.y + fila.alto <= medidas.vista.alto,
      `the ${que} is out of view: ${fila.y}`,
    );
    assert.ok(fila.x >= 0 && fila.x + fila.ancho <= medidas.vista.ancho + 1, `the ${que} runs off the side`);
    for (const tecla of medidas.teclas) {
      const encima =
        fila.x < tecla.x + tecla.ancho &&
        tecla.x < fila.x + fila.ancho &&
        fila.y < tecla.y + tecla.alto &&
        tecla.y < fila.y + fila.alto;
      assert.ok(!encima, `the ${que} is under a key`);
    }
  }
}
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
      comprobarMedidas(await medir(m), ancho);
      await m.pantallazo(`tactil-${ancho}x${alto}`);
    },
    { vista },
  );
}

// Waits until the visible part of the screen is `alto` px high, and the page has
// taken that height.
const ajustada = (m, alto) =>
  m.hasta(
    (a) =>
      window.visualViewport.height === a &&
      Math.abs(document.getElementById('marco').getBoundingClientRect().height - a) < 1,
    alto,
  );

caso(
  "a device's keyboard that leaves 360x330 cuts nothing, and the lines wrap again when it closes",
  async (m) => {
    await m.tocarEn('#teclado');
    await m.responder(ultima, 'n');
    await m.teclas('25');
    // The keyboard takes the screen's lower part: the visible part is what is left.
    await m.pestana.setViewport({ width: 360, height: 330, isMobile: true, hasTouch: true });
    await ajustada(m, 330);
    const medidas = await medir(m);
    await m.pantallazo('telefono-360x330-teclado-del-aparato');
    assert.deepStrictEqual(medidas.partidas, [], 'words broken across lines');
    assert.ok(medidas.pregunta.visible, 'the question is scrolled out of the black box');
    assert.ok(
      medidas.pregunta.y + medidas.pregunta.alto <= medidas.vista.alto,
      'the question is under the keyboard',
    );
    assert.ok(medidas.pregunta.x >= 0 && medidas.campo.x + medidas.campo.ancho <= 360, 'the answer is cut');
    assert.ok(medidas.campo.ancho >= 40, `the answer is ${medidas.campo.ancho} px wide`);
    assert.deepStrictEqual(await m.ultimas(1), ['Cuantos juegos quiere: 25']);
    await m.tocar('intro');
    await m.esperar();
    await m.pestana.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true });
    await ajustada(m, 640);
    const despues = await medir(m);
    comprobarMedidas(despues, 360);
  },
  { vista: { width: 360, height: 640, isMobile: true, hasTouch: true } },
);

caso(
  'under a pinch zoom of 2, the page takes the visible height, not the layout height',
  async (m) => {
    await m.cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
    await m.hasta(() => Math.abs(window.visualViewport.height - 422) < 1);
    await m.hasta(
      () =>
        Math.abs(
          document.getElementById('marco').getBoundingClientRect().height - window.visualViewport.height,
        ) < 1,
      undefined,
      5000,
    );
  },
  { vista: tamanos.telefono },
);

caso(
  'a drag on the black box scrolls it by as much as the finger moves, and never the page',
  async (m) => {
    await m.responder('9', '9', '9', '9', '9', '9', '9', '9', '9');
    const antes = await m.pestana.evaluate(() => ({
      caja: document.getElementById('recuadro').scrollTop,
      pagina: window.scrollY,
    }));
    assert.ok(antes.caja > 300, 'nothing to scroll');
    const caja = await (await m.pestana.$('#recuadro')).boundingBox();
    const x = caja.x + caja.width / 2;
    // A finger put down, moved down by `distancia` px, held still (no fling), lifted;
    // then the scroll it made, if any, once it has ended.
    const arrastrar = async (distancia) => {
      await m.pestana.evaluate(() => {
        const caja = document.getElementById('recuadro');
        const visto = { desplazado: false, acabado: false, parar: new AbortController() };
        if (window.arrastre) {
          window.arrastre.parar.abort();
        }
        window.arrastre = visto;
        for (const donde of [caja, document]) {
          const opciones = { signal: visto.parar.signal };
          donde.addEventListener('scroll', () => (visto.desplazado = true), opciones);
          donde.addEventListener('scrollend', () => (visto.acabado = true), opciones);
        }
      });
      const punto = (y) => [{ x, y }];
      const desde = distancia > 0 ? caja.y + 40 : caja.y + caja.height - 40;
      await m.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: punto(desde) });
      for (let paso = 1; paso <= 10; paso += 1) {
        await m.cdp.send('Input.dispatchTouchEvent', {
          type: 'touchMove',
          touchPoints: punto(desde + (distancia * paso) / 10),
        });
      }
      // The finger's pace is what is tested here: held still for a while, it leaves
      // with no speed, and so no fling. A loaded machine only holds it longer.
      for (let quieto = 0; quieto < 5; quieto += 1) {
        await new Promise((listo) => setTimeout(listo, 30));
        await m.cdp.send('Input.dispatchTouchEvent', {
          type: 'touchMove',
          touchPoints: punto(desde + distancia),
        });
      }
      await m.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      // The scroll's last steps reach the page by the frames after the finger's; a
      // scroll ends with its scrollend.
      await m.pestana.evaluate(
        () => new Promise((listo) => requestAnimationFrame(() => requestAnimationFrame(listo))),
      );
      await m.hasta(() => window.arrastre.acabado || !window.arrastre.desplazado);
      return m.pestana.evaluate(() => ({
        caja: document.getElementById('recuadro').scrollTop,
        pagina: window.scrollY,
      }));
    };
    // At the bottom of the box, a drag up scrolls neither it nor the page.
    assert.deepStrictEqual(await arrastrar(-200), antes);
    const despues = await arrastrar(200);
    assert.strictEqual(despues.pagina, 0, 'the page scrolled');
    // The first few pixels tell a drag from a tap.
    const movido = antes.caja - despues.caja;
    assert.ok(movido > 170 && movido <= 200, `it scrolled ${movido} px for a drag of 200`);
    // At the top of the box, a drag further does not scroll the page either.
    let ahora = despues;
    for (let vez = 0; vez < 10 && ahora.caja > 0; vez += 1) {
      ahora = await arrastrar(caja.height - 80);
    }
    assert.deepStrictEqual(await arrastrar(200), { caja: 0, pagina: 0 });
  },
  { vista: tamanos.telefono },
);

// ---------------------------------------------------------------------------------
// A screen reader: the field named by its question; the program's lines on the page
// to be read; each price announced once; the page's end told.
caso("a screen reader hears the question as the answer's name, and each price once", async (m) => {
  const arbol = async () => (await m.pestana.accessibility.snapshot({ interestingOnly: false })) || {};
  const nodos = (n, todos = []) => {
    todos.push(n);
    for (const h of n.children || []) {
      nodos(h, todos);
    }
    return todos;
  };
  const campo = async () => nodos(await arbol()).filter((n) => n.role === 'textbox');
  assert.deepStrictEqual(
    (await campo()).map((n) => n.name),
    ['Que operacion desea:'],
  );
  assert.ok(
    nodos(await arbol()).some((n) => n.name === menu[0]),
    "the menu is not in the screen reader's tree",
  );
  await m.responder(una);
  assert.deepStrictEqual(
    (await campo()).map((n) => n.name),
    ['Va a piratearla(S/N):'],
  );
  await m.responder('s', '12');
  await m.responder(...quote);
  const precio = precioDe(quote);
  const dicho = await m.pestana.evaluate(() => ({
    vivo: document.getElementById('anuncio').getAttribute('aria-live'),
    frases: [...document.getElementById('anuncio').children].map((p) => p.textContent),
    otrasVivas: [...document.querySelectorAll('[aria-live], [role=log], [role=status]')]
      .filter((e) => e.id !== 'anuncio' && e.id !== 'aviso')
      .map((e) => e.id),
  }));
  assert.deepStrictEqual(dicho, { vivo: 'polite', frases: [precio, precio], otrasVivas: [] });
  const enElArbol = nodos(await arbol()).filter((n) => n.name === precio).length;
  assert.ok(enElArbol >= 2, `the price is ${enElArbol} times in the tree`);
  await m.teclas('0');
  await m.pulsar('Enter');
  await m.esperar();
  assert.deepStrictEqual(
    await m.pestana.evaluate(() => document.getElementById('aviso').textContent),
    'Precios ha terminado.',
  );
});

// ---------------------------------------------------------------------------------
// The page as a whole.

caso('the page is «Precios», with the coin as its icon, and carries its licence', async (m) => {
  const datos = await m.pestana.evaluate(() => ({
    titulo: document.title,
    idioma: document.documentElement.lang,
    icono: document.querySelector('link[rel=icon]').href,
    licencias: document.querySelector('details').textContent,
  }));
  assert.strictEqual(datos.titulo, 'Precios');
  assert.strictEqual(datos.idioma, 'es-ES');
  // An .ico file starts with 0, 0, 1, 0: "AAABAA" in base64.
  assert.ok(datos.icono.startsWith('data:image/x-icon;base64,AAABAA'), datos.icono.slice(0, 40));
  assert.match(datos.licencias, /the precios developers/);
});

caso(
  'the page as shipped keeps nothing for a test: no global of its own but the program',
  async (m) => {
    await m.hasta(() => document.getElementById('escrito').textContent.startsWith('Que operacion'));
    const globales = await m.pestana.evaluate(() =>
      Object.getOwnPropertyNames(window).filter((n) => /^precios|^crearPrecios$/i.test(n)),
    );
    assert.deepStrictEqual(globales, ['crearPrecios']);
    await m.teclas(una);
    await m.pulsar('Enter');
    await m.hasta(() => document.getElementById('escrito').textContent.startsWith('Va a piratearla'));
  },
  { sinPruebas: true, sinPrograma: true },
);

caso(
  'with JavaScript off, the page says so in Spanish',
  async (m) => {
    const texto = await m.pestana.evaluate(() => document.body.innerText);
    assert.match(texto, /Precios necesita JavaScript/);
    // Nothing that tells how to answer, and no empty box to answer in.
    assert.doesNotMatch(texto, /Intro|respuesta|Ctrl/);
    assert.ok(
      await m.pestana.evaluate(() => document.getElementById('recuadro').getClientRects().length === 0),
      'the black box shows',
    );
    await m.pantallazo('sin-javascript');
  },
  { sinPrograma: true, antes: (p) => p.setJavaScriptEnabled(false) },
);

// A browser that cannot run the program: what is missing and what to do, the
// technical detail apart, and no advice to reload or to start again.
function comprobarQueFalta(lineas, que) {
  const aviso = avisoDe(lineas).join(' ');
  assert.match(aviso, /^Precios no puede funcionar en este navegador: /);
  assert.match(aviso, que);
  assert.match(aviso, /[Aa]bra Precios en otro navegador actual \(Chrome, Edge, Firefox o Safari\)/);
  assert.match(aviso, /\. Detalles técnicos: \S/);
  assert.doesNotMatch(aviso, /cargar|Empezar de nuevo|Intro/);
}
caso(
  'a browser without WebAssembly is told what is missing and what to do',
  async (m) => {
    await m.pestana.waitForFunction(() => !document.getElementById('final').hidden, { timeout: 20000 });
    comprobarQueFalta(await m.pantalla(), /le falta WebAssembly/);
    const final = await m.pestana.evaluate(() => ({
      aviso: document.getElementById('aviso').textContent,
      otraVez: document.getElementById('otra-vez').hidden,
      campo: document.getElementById('actual').hidden,
      visible: document.getElementById('final').getBoundingClientRect().height > 1,
    }));
    assert.deepStrictEqual(final, {
      aviso: 'Precios no puede funcionar en este navegador.',
      otraVez: true,
      campo: true,
      // the box's first sentence, under it again: only for a screen reader
      visible: false,
    });
    await m.pantallazo('sin-webassembly');
  },
  {
    sinPrograma: true,
    antes: (p) =>
      p.evaluateOnNewDocument(() => {
        delete window.WebAssembly;
      }),
  },
);

// The page from a web server on 127.0.0.1; `cabeceras` for its answer.
async function servir(cabeceras, prueba) {
  const pedidas = [];
  const servidor = http.createServer((peticion, respuesta) => {
    pedidas.push(peticion.url);
    respuesta.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', ...cabeceras });
    respuesta.end(fs.readFileSync(pagina));
  });
  await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
  try {
    await prueba(`http://127.0.0.1:${servidor.address().port}/precios.html`);
  } finally {
    servidor.close();
  }
  return pedidas;
}

caso(
  'a browser whose policy does not let the page compile WebAssembly is told so',
  () =>
    servir({ 'Content-Security-Policy': "script-src 'unsafe-inline'" }, async (direccion) => {
      const m = await abrir({ direccion, sinPrograma: true });
      try {
        await m.pestana.waitForFunction(() => !document.getElementById('final').hidden, { timeout: 20000 });
        comprobarQueFalta(await m.pantalla(), /no deja a la página usar WebAssembly/);
      } finally {
        await m.cerrar();
      }
      // The browser's report of what its policy refused, if any, and that only.
      const otros = problemas
        .splice(0)
        .filter((p) => !/Content Security Policy/.test(p) || !/WebAssembly|wasm/i.test(p));
      assert.deepStrictEqual(otros, []);
    }),
  null,
);

caso(
  "a failure of the page itself is told in Spanish, with the browser's text apart",
  async (m) => {
    await m.pestana.waitForFunction(() => !document.getElementById('final').hidden, { timeout: 20000 });
    const aviso = avisoDe(await m.pantalla()).join(' ');
    assert.match(
      aviso,
      /^Precios no ha podido seguir por un fallo de la página\. Vuelva a cargar la página; si el fallo se repite, avise/,
    );
    assert.match(aviso, /\. Detalles técnicos: .*un fallo de prueba/);
    assert.deepStrictEqual(
      await m.pestana.evaluate(() => ({
        aviso: document.getElementById('aviso').textContent,
        visible: document.getElementById('final').getBoundingClientRect().height > 1,
      })),
      { aviso: 'Precios no ha podido seguir por un fallo de la página.', visible: false },
    );
    await m.pantallazo('fallo-de-la-pagina');
    // The page's own report of the failure in the console, once, and nothing else.
    const propios = problemas.splice(0);
    const otros = propios.filter(
      (p) => !/^the page says: precios: la pagina ha fallado: .*un fallo de prueba/.test(p),
    );
    assert.strictEqual(propios.length - otros.length, 1, propios.join('\n'));
    assert.deepStrictEqual(otros, []);
  },
  {
    sinPrograma: true,
    antes: (p) =>
      p.evaluateOnNewDocument(() => {
        WebAssembly.instantiate = () => Promise.reject(new Error('un fallo de prueba'));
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
          marco.src = `${url}/`;
          document.body.appendChild(marco);
          const estilo = document.createElement('style');
          estilo.textContent = `@font-face { font-family: f; src: url(${url}/letra.woff2); } body { font-family: f; }`;
          document.head.appendChild(estilo);
          document.fonts.load('16px f').catch(() => null);
          const sonido = new Audio(`${url}/sonido.ogg`);
          sonido.play().catch(() => null);
        }, fuera);
        // Each try is refused before it leaves, and the log reports it; a frame's
        // report names its address's origin alone.
        await rechazados(problemas, [
          ...['fetch', 'imagen.png', 'guion.js', 'letra.woff2', 'sonido.ogg'].map((a) => `${fuera}/${a}`),
          `'${fuera}/'`,
        ]);
      } finally {
        await m.cerrar();
      }
    } finally {
      servidor.close();
    }
    assert.deepStrictEqual(pedidas, []);
    // Those tries are all the log may hold.
    const otros = problemas.splice(0).filter((p) => !p.includes(fuera));
    assert.deepStrictEqual(otros, []);
  },
  null,
);

caso(
  'the page from a web server works, and asks it for nothing more',
  async () => {
    const pedidas = await servir({}, async (direccion) => {
      const m = await abrir({ direccion });
      try {
        assert.deepStrictEqual(await m.pantalla(), menu);
        await m.responder(...quote);
        await comprobarPresupuesto(m, quoteLeido);
      } finally {
        await m.cerrar();
      }
    });
    assert.deepStrictEqual(pedidas, ['/precios.html']);
  },
  null,
);

// The documents' screens: a code block after <!-- tecleado: A | B | ... -->, each
// piece typed when the program waits, then Enter (or Ctrl+D for a piece that ends
// in ^D). The block is the screen's last lines, or a run of them when it ends in
// "...". A screen of what an escape key types is a Linux terminal's: in the page's
// answer, the arrows move the cursor.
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
      caso(`${nombre} (skipped: an escape key, which the page's answer takes as an editing key)`, undefined);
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
        assert.ok(desde >= 0, `the block is not on the screen:\n${lineas.join('\n')}`);
      } else {
        assert.deepStrictEqual(lineas.slice(Math.max(0, lineas.length - bloque.length)), bloque);
      }
    });
  }
}

(async () => {
  navegador = await lanzar();
  await correr({
    preparar: (opciones) => (opciones === null ? null : abrir(opciones)),
    problemas,
    alAcabar: () => navegador.close(),
  });
})().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
