// What the web page's tests share: their cases and how they are run, what the native
// program says the page must show, what the page's screen shows, and the waits, which
// end at once, with the page's own text, when the page reports a failure of its own.
'use strict';
const assert = require('assert');
const { spawnSync } = require('child_process');

// A failure that the page itself reported: the cases after it would only fail the
// same way, so none is run.
class FalloDeLaPagina extends Error {}

const casos = [];
// `opciones` goes to the runner's `preparar`; `prueba` undefined: a case skipped,
// whose name says why.
function caso(nombre, prueba, opciones = {}) {
  casos.push({ nombre, prueba, opciones });
}

// Runs the cases in order: each is given what `preparar(opciones)` makes (closed
// with its `cerrar()` afterwards), and fails if it throws or leaves anything in
// `problemas` (requests, errors of the page's script). Then `alAcabar()`; exits 0 if
// none failed.
async function correr({ preparar = async () => null, problemas = [], alAcabar = async () => null } = {}) {
  let fallos = 0;
  let hechos = 0;
  // PRECIOS_CASOS=EXPRESSION runs only the cases whose names it matches.
  const elegidos = process.env.PRECIOS_CASOS ? new RegExp(process.env.PRECIOS_CASOS) : null;
  for (const [indice, { nombre, prueba, opciones }] of casos.entries()) {
    if (elegidos && !elegidos.test(nombre)) {
      continue;
    }
    if (prueba === undefined) {
      console.log(`SKIP ${nombre}`);
      continue;
    }
    hechos += 1;
    let m = null;
    try {
      m = await preparar(opciones);
      await prueba(m);
      if (problemas.length > 0) {
        throw new Error(problemas.splice(0).join('\n'));
      }
      console.log(`ok   ${nombre}`);
    } catch (error) {
      fallos += 1;
      const otros = problemas.splice(0);
      console.log(`FAIL ${nombre}\n${error.stack}${otros.length > 0 ? `\n${otros.join('\n')}` : ''}`);
      if (error instanceof FalloDeLaPagina) {
        console.log(`the page itself failed: the ${casos.length - indice - 1} cases after it were not run`);
        break;
      }
    } finally {
      if (m) {
        await m.cerrar().catch(() => null);
      }
    }
  }
  console.log(`${hechos} cases, ${fallos} failed`);
  await alAcabar();
  process.exit(fallos === 0 ? 0 : 1);
}

// The native program's output for the same input, as text: the menu and the prices
// the page must show, from the program's own table. The program must end well.
function delNativo(nativo, entrada) {
  const hecho = spawnSync(nativo, [], { input: Buffer.from(entrada, 'utf8') });
  assert.strictEqual(hecho.status, 0, `the native program failed: ${hecho.error || hecho.stderr}`);
  return hecho.stdout.toString('utf8');
}
// The prices among lines of a screen or of the native program's output.
const preciosDe = (lineas) => lineas.filter((l) => l.startsWith('El precio es'));
// The consoles' choices in the menu's lines, in its order, whatever their numbers.
const consolasDe = (menu) =>
  menu
    .map((l) => /^(\d+)\.- /.exec(l))
    .filter((m) => m && m[1] !== '0')
    .map((m) => m[1]);

// The page's screen, as lines of text with no trailing spaces: the black box's
// lines, each page paragraph as one line, then the question being answered with the
// answer as it stands in the field, while a run goes on.
function pantallaDe(pestana) {
  return pestana.evaluate(() => {
    const lineas = [];
    const hecho = document.getElementById('hecho');
    if (!hecho) {
      return lineas;
    }
    for (const hijo of hecho.children) {
      if (hijo.tagName === 'DIV') {
        lineas.push(...hijo.textContent.slice(0, -1).split('\n'));
      } else {
        lineas.push([...hijo.childNodes].map((n) => n.textContent).join(' '));
      }
    }
    if (!document.getElementById('actual').hidden && document.getElementById('final').hidden) {
      lineas.push(
        document.getElementById('escrito').textContent + document.getElementById('respuesta').value,
      );
    }
    return lineas.map((l) => l.trimEnd());
  });
}

// The failure the page shows, if any: the text of its paragraph of a failure or of a
// browser that cannot run it. Run in the page, both to read it and to wait for it.
function falloEnLaPagina() {
  const ultimo = document.querySelector('#hecho > p:last-child');
  return ultimo && /no ha podido seguir|no puede funcionar/.test(ultimo.textContent)
    ? ultimo.textContent
    : null;
}

// Waits for `condicion(argumento)` in the page, for its failure, or for a failure
// that `vigilante.fallo` names (an error of its script), whichever comes first; the
// page's failure is thrown as a FalloDeLaPagina.
async function hasta(pestana, vigilante, condicion, argumento, limite = 20000) {
  const cancelar = new AbortController();
  const opciones = { timeout: limite, polling: 5, signal: cancelar.signal };
  const espera = pestana.waitForFunction(condicion, opciones, argumento);
  const falla = pestana.waitForFunction(falloEnLaPagina, opciones);
  let parar;
  const vigilancia = new Promise((listo) => {
    const mirar = setInterval(() => vigilante.fallo && listo(), 20);
    parar = () => clearInterval(mirar);
  });
  try {
    await Promise.race([espera, falla, vigilancia]);
  } finally {
    parar();
    cancelar.abort();
    espera.catch(() => null);
    falla.catch(() => null);
  }
  if (vigilante.fallo) {
    throw new FalloDeLaPagina(vigilante.fallo);
  }
  const fallo = await pestana.evaluate(falloEnLaPagina);
  if (fallo) {
    throw new FalloDeLaPagina(`the page failed: ${fallo}`);
  }
}

// Waits on this side, not the page's, until `condicion()` holds, looking every 20 ms;
// after `limite` ms fails, saying what `falta()` says is missing.
async function hastaQue(condicion, falta, limite = 20000) {
  const tope = Date.now() + limite;
  while (!condicion()) {
    if (Date.now() > tope) {
      throw new Error(`after ${limite} ms, ${falta()}`);
    }
    await new Promise((listo) => setTimeout(listo, 20));
  }
}

// Waits until `problemas`, a tab's log, holds the policy's refusal of each try that
// `intentos` names (by its address as the report quotes it): stopped before it left.
function rechazados(problemas, intentos) {
  const faltan = () =>
    intentos.filter((i) => !problemas.some((p) => p.includes(i) && p.includes('Content Security Policy')));
  return hastaQue(
    () => faltan().length === 0,
    () => `the log has no refusal by the policy of ${faltan().join(', ')}:\n${problemas.join('\n')}`,
  );
}

module.exports = {
  FalloDeLaPagina,
  caso,
  consolasDe,
  correr,
  delNativo,
  hasta,
  hastaQue,
  pantallaDe,
  preciosDe,
  rechazados,
};
