// The page's console: a terminal (xterm.js) with the line discipline of a Linux
// terminal, in front of the program compiled to WebAssembly (crearPrecios).
//
// What is typed is echoed and kept on the line until Enter sends it, with its line
// end; Backspace erases the last character; Ctrl+D sends the line as it stands
// without a line end or, on an empty line, ends the input. A paste is typed as it
// comes, each of its line ends an Enter. Arrow keys, Esc, function keys and other
// control keys put nothing into an answer: this terminal edits nothing but the end
// of its line.
//
// A test may set window.preciosTuberia = {salida(descriptor, bytes), fin(estado)}
// before the page loads: then the program's input is what the test hands to
// window.preciosEntrada(bytes) and window.preciosFinEntrada(), byte for byte, as a
// pipe would give it, and its output goes to the test.
'use strict';
(function () {
  const tuberia = window.preciosTuberia || null;
  const codificar = (texto) => new TextEncoder().encode(texto);

  const fuente = 'Consolas, "DejaVu Sans Mono", "Courier New", monospace';
  const terminal = new Terminal({
    cols: 80,
    rows: 30,
    convertEol: true,
    cursorBlink: true,
    screenReaderMode: true,
    scrollback: 5000,
    fontFamily: fuente,
    fontSize: 16,
    theme: { background: '#111111', foreground: '#e8e8e8' },
  });
  const caja = document.getElementById('terminal');
  terminal.open(caja);

  // As many columns as the box holds, up to 80: on a phone a long line wraps
  // instead of running off the screen.
  function ajustar() {
    const muestra = document.createElement('span');
    muestra.style.cssText = `position: absolute; visibility: hidden; white-space: pre; font: 16px ${fuente}`;
    muestra.textContent = '0'.repeat(40);
    document.body.appendChild(muestra);
    const celda = muestra.getBoundingClientRect().width / 40;
    muestra.remove();
    const estilo = getComputedStyle(caja);
    const ancho = caja.clientWidth - parseFloat(estilo.paddingLeft) - parseFloat(estilo.paddingRight);
    const columnas = Math.max(20, Math.min(80, Math.floor(ancho / celda)));
    if (columnas !== terminal.cols) {
      terminal.resize(columnas, terminal.rows);
    }
  }
  ajustar();
  window.addEventListener('resize', ajustar);
  // On a phone, touching the terminal brings up the keyboard.
  caja.addEventListener('click', () => terminal.focus());
  caja.addEventListener('touchend', () => terminal.focus());
  terminal.focus();
  const aviso = document.getElementById('aviso');
  const otraVez = document.getElementById('otra-vez');

  // The program's input: the bytes it has yet to read, whether it has ended, and
  // the read that waits for more.
  let pendientes = new Uint8Array(0);
  let finDeEntrada = false;
  let lectura = null;
  let enMarcha = false;
  let linea = []; // the characters typed on the line, not yet sent
  let entregas = 0; // how many times the line discipline gave the program input

  function tomar(maximo) {
    const bytes = pendientes.slice(0, maximo);
    pendientes = pendientes.slice(bytes.length);
    return bytes;
  }

  function despertar() {
    if (lectura !== null && (pendientes.length > 0 || finDeEntrada)) {
      const { resolver, maximo } = lectura;
      lectura = null;
      resolver(tomar(maximo));
    }
  }

  function entregar(bytes) {
    entregas += 1;
    const juntos = new Uint8Array(pendientes.length + bytes.length);
    juntos.set(pendientes);
    juntos.set(bytes, pendientes.length);
    pendientes = juntos;
    despertar();
  }

  function terminarEntrada() {
    entregas += 1;
    finDeEntrada = true;
    despertar();
  }

  function leer(descriptor, maximo) {
    if (descriptor !== 0) {
      return Promise.resolve(null);
    }
    if (pendientes.length > 0 || finDeEntrada) {
      return Promise.resolve(tomar(maximo));
    }
    return new Promise((resolver) => {
      lectura = { resolver, maximo };
    });
  }

  function escribir(descriptor, bytes) {
    if (descriptor !== 1 && descriptor !== 2) {
      return -1;
    }
    if (tuberia) {
      tuberia.salida(descriptor, bytes);
    } else {
      terminal.write(bytes);
    }
    return 0;
  }

  function teclear(datos) {
    if (!enMarcha) {
      if (datos === '\r') {
        arrancar();
      }
      return;
    }
    if (datos.startsWith('\x1b')) {
      return; // an arrow key, Esc, a function key: the page owns the line
    }
    for (const caracter of datos) {
      if (caracter === '\r') {
        terminal.write('\r\n');
        entregar(codificar(linea.join('') + '\n'));
        linea = [];
      } else if (caracter === '\x7f' || caracter === '\b') {
        if (linea.length > 0) {
          linea.pop();
          terminal.write('\b \b');
        }
      } else if (caracter === '\x04') {
        if (linea.length === 0) {
          terminarEntrada();
        } else {
          entregar(codificar(linea.join('')));
          linea = [];
        }
      } else if (caracter >= ' ' || caracter === '\t') {
        linea.push(caracter);
        terminal.write(caracter);
      }
    }
  }

  function acabar(estado) {
    enMarcha = false;
    if (tuberia) {
      tuberia.fin(estado);
      return;
    }
    const como = estado === 0 ? '' : ` con el estado ${estado}`;
    // On a line of its own, once the terminal has drawn all the program wrote.
    terminal.write('', () => {
      const salto = terminal.buffer.active.cursorX === 0 ? '' : '\r\n';
      terminal.write(`${salto}\x1b[7m Precios ha terminado${como}. Pulse Intro para empezar de nuevo. \x1b[0m`);
      aviso.textContent = 'Precios ha terminado.';
      otraVez.hidden = false;
    });
  }

  function arrancar() {
    pendientes = new Uint8Array(0);
    finDeEntrada = false;
    lectura = null;
    linea = [];
    entregas = 0;
    enMarcha = true;
    otraVez.hidden = true;
    aviso.textContent = '';
    if (!tuberia) {
      terminal.write('\x1bc'); // a clean screen, after all that was written before
      terminal.focus();
    }
    crearPrecios({
      preciosLeer: leer,
      preciosEscribir: escribir,
      printErr: (texto) => escribir(2, codificar(texto + '\n')),
      print: () => {},
    })
      .then((programa) => programa.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }))
      .then(acabar, (error) => {
        escribir(2, codificar(`precios: ${error}\n`));
        acabar(1);
      });
  }

  terminal.onData(teclear);
  otraVez.addEventListener('click', arrancar);
  window.preciosEntrada = (bytes) => entregar(Uint8Array.from(bytes));
  window.preciosFinEntrada = terminarEntrada;
  // Whether the program waits for input that has not come, and how many times input
  // was given: a test types when the program waits for what it typed last.
  window.preciosEsperando = () => enMarcha && lectura !== null;
  window.preciosEntregas = () => entregas;
  window.preciosTerminal = terminal;
  arrancar();
})();
