// The page's console: a terminal (xterm.js) with the line discipline of a Linux
// terminal, in front of the program compiled to WebAssembly (crearPrecios).
//
// What is typed is echoed and kept on the line until Enter sends it, with its line
// end; Backspace erases the last character; Ctrl+D sends the line as it stands
// without a line end or, on an empty line, ends the input; Ctrl+C ends the program at
// once. A paste is typed as it comes, each of its line ends an Enter. Arrow keys, Esc,
// function keys and other control keys put nothing into an answer: this terminal
// edits nothing but the end of its line.
//
// On a touch screen the page has keys of its own, which type through the same line
// discipline, and the system keyboard opens only when asked for.
//
// A test may set window.preciosTuberia = {salida(descriptor, bytes), fin(estado)}
// before the page loads: then the program's input is what the test hands to
// window.preciosEntrada(bytes) and window.preciosFinEntrada(), byte for byte, as a
// pipe would give it, and its output goes to the test.
'use strict';
(function () {
  const tuberia = window.preciosTuberia || null;
  const codificar = (texto) => new TextEncoder().encode(texto);
  const tactil = window.matchMedia('(pointer: coarse)').matches;

  const marco = document.getElementById('marco');
  const zona = document.getElementById('zona');
  const caja = document.getElementById('terminal');
  const teclas = document.getElementById('teclas');
  const botonTeclado = document.getElementById('teclado');
  const ayuda = document.getElementById('ayuda');
  const final = document.getElementById('final');
  const aviso = document.getElementById('aviso');
  const otraVez = document.getElementById('otra-vez');

  const terminal = new Terminal({
    cols: 80,
    rows: 24,
    convertEol: true,
    cursorBlink: true,
    // Staff who use a screen reader hear the program's output. xterm.js then leaves
    // alone the text that arrives with no key event: the page types it itself.
    screenReaderMode: true,
    scrollback: 5000,
    fontFamily: 'Consolas, "DejaVu Sans Mono", "Courier New", monospace',
    fontSize: 16,
    theme: { background: '#111111', foreground: '#e8e8e8' },
  });
  const ajuste = new FitAddon.FitAddon();
  terminal.loadAddon(ajuste);
  terminal.open(caja);
  const areaDeTexto = terminal.textarea;

  // The page takes the visible height, which a system keyboard shrinks, and the
  // terminal as many rows as that leaves it and as many columns as its box holds, up
  // to 80: on a phone a long line wraps instead of running off the screen.
  const vista = window.visualViewport || null;
  function ajustar() {
    const alto = vista ? vista.height : window.innerHeight;
    marco.style.height = `${Math.floor(alto)}px`;
    const medidas = ajuste.proposeDimensions();
    if (!medidas || !Number.isFinite(medidas.cols) || !Number.isFinite(medidas.rows)) {
      return;
    }
    const columnas = Math.max(20, Math.min(80, medidas.cols));
    const filas = Math.max(4, medidas.rows);
    if (columnas !== terminal.cols || filas !== terminal.rows) {
      terminal.resize(columnas, filas);
    }
    terminal.scrollToBottom();
    if (vista && document.activeElement === areaDeTexto && vista.height < window.innerHeight) {
      window.scrollTo(0, 0); // a system keyboard is open: the page's top at the screen's
    }
  }
  window.addEventListener('resize', ajustar);
  if (vista) {
    vista.addEventListener('resize', ajustar);
  }
  new ResizeObserver(ajustar).observe(zona);

  // The page's keys, for a touch screen: they type without moving the focus, so that
  // a system keyboard that staff opened stays open.
  let tecladoDelSistema = false;
  function ponerTeclado(abierto) {
    tecladoDelSistema = abierto;
    areaDeTexto.setAttribute('inputmode', abierto ? 'text' : 'none');
    botonTeclado.setAttribute('aria-pressed', String(abierto));
    botonTeclado.textContent = abierto ? 'Cerrar el teclado' : 'Teclado';
    teclas.classList.toggle('solo-sistema', abierto);
    // A keyboard opens only for a focus made inside the tap itself.
    areaDeTexto.blur();
    if (abierto) {
      terminal.focus();
    }
    ajustar();
  }
  if (tactil && !tuberia) {
    teclas.hidden = false;
    zona.classList.add('con-teclas');
    areaDeTexto.setAttribute('inputmode', 'none');
    ayuda.textContent =
      'Toque las teclas de Precios para contestar: el número, S o N, y después Intro. ' +
      '«Teclado» abre el del dispositivo.';
  }
  teclas.addEventListener('pointerdown', (evento) => {
    if (evento.target.closest('button')) {
      evento.preventDefault();
    }
  });
  teclas.addEventListener('click', (evento) => {
    const boton = evento.target.closest('button');
    if (!boton) {
      return;
    }
    if (boton === botonTeclado) {
      ponerTeclado(!tecladoDelSistema);
    } else {
      teclear({ intro: '\r', borrar: '\x7f' }[boton.dataset.tecla] || boton.dataset.tecla);
    }
  });

  // Text that comes with no key event (a plain insertText from an on-screen
  // keyboard, dictation or a suggestion bar) is typed here: xterm.js in screen
  // reader mode leaves it in its text area. Text that comes with a key, or from a
  // composition, xterm.js types. After keyCode 229 it types what the text area gained
  // by the time its next turn comes: what comes later, the page types.
  let tecla = null; // the key held down: 'tecla', '229' or none
  let diferenciaPendiente = false;
  let componiendo = false;
  areaDeTexto.addEventListener(
    'keydown',
    (evento) => {
      tecla = evento.keyCode === 229 ? '229' : 'tecla';
      if (tecla === '229') {
        diferenciaPendiente = true;
        setTimeout(() => (diferenciaPendiente = false), 0);
      }
    },
    true,
  );
  areaDeTexto.addEventListener('keyup', () => (tecla = null), true);
  areaDeTexto.addEventListener('blur', () => (tecla = null));
  areaDeTexto.addEventListener('compositionstart', () => (componiendo = true));
  areaDeTexto.addEventListener('compositionend', () => (componiendo = false));
  areaDeTexto.addEventListener('input', (evento) => {
    if (componiendo || evento.isComposing || tecla === 'tecla' || (tecla === '229' && diferenciaPendiente)) {
      return;
    }
    if (evento.inputType === 'insertText' && evento.data) {
      teclear(evento.data);
    } else if (evento.inputType === 'insertLineBreak' || evento.inputType === 'insertParagraph') {
      teclear('\r');
    } else if (evento.inputType === 'deleteContentBackward') {
      teclear('\x7f');
    }
  });

  // Touch scrolling through what the program wrote, which xterm.js 6.0 does not do.
  let toqueY = null;
  caja.addEventListener(
    'touchstart',
    (evento) => {
      toqueY = evento.touches.length === 1 ? evento.touches[0].clientY : null;
    },
    { passive: true, capture: true },
  );
  caja.addEventListener(
    'touchmove',
    (evento) => {
      if (toqueY === null || evento.touches.length !== 1) {
        return;
      }
      const fila = caja.querySelector('.xterm-rows > div');
      const alto = fila ? fila.getBoundingClientRect().height : 19;
      const lineas = Math.trunc((toqueY - evento.touches[0].clientY) / alto);
      if (lineas !== 0) {
        terminal.scrollLines(lineas);
        toqueY -= lineas * alto;
      }
      evento.preventDefault();
      evento.stopPropagation();
    },
    { passive: false, capture: true },
  );
  // Touching the terminal gives it the keys; on a touch screen, the system keyboard
  // only if staff asked for it.
  caja.addEventListener('click', () => terminal.focus());

  // The program's input: the bytes it has yet to read, whether it has ended, and
  // the read that waits for more. Each run has its own number: what an ended run
  // still does is ignored.
  let pendientes = new Uint8Array(0);
  let finDeEntrada = false;
  let lectura = null;
  let enMarcha = false;
  let ejecucion = 0;
  let linea = []; // the characters typed on the line, not yet sent, with their widths
  let entregas = 0; // how many times the line discipline gave the program input
  let entregado = []; // every piece of input it gave, for the tests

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
    if (!enMarcha) {
      return;
    }
    entregas += 1;
    entregado.push(bytes);
    const juntos = new Uint8Array(pendientes.length + bytes.length);
    juntos.set(pendientes);
    juntos.set(bytes, pendientes.length);
    pendientes = juntos;
    despertar();
  }

  function terminarEntrada() {
    if (!enMarcha) {
      return;
    }
    entregas += 1;
    finDeEntrada = true;
    despertar();
  }

  // Columns a character takes on the screen, as xterm.js counts them (its Unicode 6
  // table): East Asian wide characters take two, combining marks none.
  function anchura(caracter) {
    const c = caracter.codePointAt(0);
    const entre = (desde, hasta) => c >= desde && c <= hasta;
    if (
      entre(0x300, 0x36f) ||
      entre(0x1ab0, 0x1aff) ||
      entre(0x1dc0, 0x1dff) ||
      entre(0x200b, 0x200f) ||
      entre(0x20d0, 0x20ff) ||
      entre(0xfe00, 0xfe0f) ||
      entre(0xfe20, 0xfe2f)
    ) {
      return 0;
    }
    const ancho =
      entre(0x1100, 0x115f) ||
      c === 0x2329 ||
      c === 0x232a ||
      (entre(0x2e80, 0xa4cf) && c !== 0x303f) ||
      entre(0xac00, 0xd7a3) ||
      entre(0xf900, 0xfaff) ||
      entre(0xfe10, 0xfe19) ||
      entre(0xfe30, 0xfe6f) ||
      entre(0xff00, 0xff60) ||
      entre(0xffe0, 0xffe6) ||
      entre(0x20000, 0x2fffd) ||
      entre(0x30000, 0x3fffd);
    return ancho ? 2 : 1;
  }

  // A character of the line: printable, or a Tab; no other control character.
  const escribible = (caracter) => {
    const c = caracter.codePointAt(0);
    return caracter === '\t' || (c >= 0x20 && c !== 0x7f && !(c >= 0x80 && c <= 0x9f));
  };

  function teclear(datos) {
    if (!enMarcha) {
      if (datos === '\r') {
        arrancar();
      }
      return;
    }
    if (datos.startsWith('\x1b')) {
      return; // an arrow key, Esc, a function key, Alt with a key: the page owns the line
    }
    for (const caracter of datos) {
      if (caracter === '\r') {
        terminal.write('\r\n');
        entregar(codificar(linea.map((c) => c.texto).join('') + '\n'));
        linea = [];
      } else if (caracter === '\x7f' || caracter === '\b') {
        const ultimo = linea.pop();
        if (ultimo) {
          terminal.write('\b \b'.repeat(ultimo.columnas));
        }
      } else if (caracter === '\x04') {
        if (linea.length === 0) {
          terminarEntrada();
        } else {
          entregar(codificar(linea.map((c) => c.texto).join('')));
          linea = [];
        }
      } else if (caracter === '\x03') {
        interrumpir();
        return;
      } else if (escribible(caracter)) {
        // A Tab's width depends on where it stands: it is erased as one column.
        linea.push({ texto: caracter, columnas: caracter === '\t' ? 1 : anchura(caracter) });
        terminal.write(caracter);
      }
    }
  }

  function escribirPara(numero) {
    return (descriptor, bytes) => {
      if (descriptor !== 1 && descriptor !== 2) {
        return -1;
      }
      if (numero !== ejecucion || !enMarcha) {
        return 0; // a run that Ctrl+C ended
      }
      if (tuberia) {
        tuberia.salida(descriptor, bytes);
      } else {
        terminal.write(bytes);
      }
      return 0;
    };
  }

  function leerPara(numero) {
    return (descriptor, maximo) => {
      if (descriptor !== 0 || numero !== ejecucion || !enMarcha) {
        return Promise.resolve(null);
      }
      if (pendientes.length > 0 || finDeEntrada) {
        return Promise.resolve(tomar(maximo));
      }
      return new Promise((resolver) => {
        lectura = { resolver, maximo };
      });
    };
  }

  // Lines of at most `ancho` columns, broken between words.
  function envolver(texto, ancho) {
    const lineas = [];
    let actual = '';
    for (const palabra of texto.split(' ')) {
      if (actual === '') {
        actual = palabra;
      } else if (actual.length + 1 + palabra.length <= ancho) {
        actual += ` ${palabra}`;
      } else {
        lineas.push(actual);
        actual = palabra;
      }
    }
    lineas.push(actual);
    return lineas;
  }

  // The page's own lines on the terminal, in reverse video, each on a line of its own.
  function mostrar(texto, alAcabar) {
    terminal.write('', () => {
      const salto = terminal.buffer.active.cursorX === 0 ? '' : '\r\n';
      const lineas = envolver(texto, terminal.cols - 2).map((l) => `\x1b[7m ${l} \x1b[0m`);
      terminal.write(salto + lineas.join('\r\n'), alAcabar);
    });
  }

  const volver = 'Pulse Intro o el botón «Empezar de nuevo» para volver a empezar.';

  // How a run ended: its exit status, 'ctrl-c', or an error of the page itself.
  function acabar(como, detalle) {
    if (!enMarcha) {
      return;
    }
    enMarcha = false;
    lectura = null;
    if (tuberia) {
      if (como === 'fallo') {
        tuberia.salida(2, codificar(`precios: la pagina ha fallado: ${detalle}\n`));
      }
      tuberia.fin(como === 0 ? 0 : 1);
      return;
    }
    let texto;
    let breve;
    if (como === 0) {
      texto = `Precios ha terminado. ${volver}`;
      breve = 'Precios ha terminado.';
    } else if (como === 'ctrl-c') {
      texto = `Precios se ha cerrado con Ctrl+C. ${volver}`;
      breve = 'Precios se ha cerrado con Ctrl+C.';
    } else if (como === 'fallo') {
      texto =
        'Precios no ha podido seguir por un fallo de la página. Vuelva a cargarla; si ocurre ' +
        `otra vez, avise a quien se ocupe de los equipos. Detalle: ${detalle}`;
      breve = 'Precios no ha podido seguir por un fallo de la página.';
    } else {
      texto = `Precios ha terminado por un error: el mensaje de arriba dice cuál. ${volver}`;
      breve = 'Precios ha terminado por un error.';
    }
    mostrar(texto, () => {
      aviso.textContent = breve;
      final.hidden = false;
    });
  }

  function interrumpir() {
    terminal.write('^C');
    const esperando = lectura;
    acabar('ctrl-c');
    // The program's read gives up, so that it returns and lets its memory go.
    if (esperando) {
      esperando.resolver(null);
    }
  }

  function arrancar() {
    ejecucion += 1;
    const numero = ejecucion;
    pendientes = new Uint8Array(0);
    finDeEntrada = false;
    lectura = null;
    linea = [];
    entregas = 0;
    entregado = [];
    enMarcha = true;
    final.hidden = true;
    aviso.textContent = '';
    if (!tuberia) {
      terminal.write('\x1bc'); // a clean screen, after all that was written before
      if (!tactil || tecladoDelSistema) {
        terminal.focus();
      }
    }
    // What the runtime itself says goes with a failure of the page, as its detail.
    const delEntorno = [];
    const fallo = (error) => {
      if (numero === ejecucion) {
        const texto = String(error && error.message ? error.message : error);
        acabar('fallo', [...delEntorno, texto].filter((t, i, todos) => todos.indexOf(t) === i).join(' '));
      }
    };
    Promise.resolve()
      .then(() =>
        crearPrecios({
          preciosLeer: leerPara(numero),
          preciosEscribir: escribirPara(numero),
          printErr: (texto) => delEntorno.push(texto),
          print: (texto) => delEntorno.push(texto),
        }),
      )
      .then((programa) => programa.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }))
      .then((estado) => {
        if (numero === ejecucion) {
          acabar(estado);
        }
      }, fallo);
  }

  terminal.onData(teclear);
  otraVez.addEventListener('click', () => {
    if (!enMarcha) {
      arrancar();
    }
  });
  window.preciosEntrada = (bytes) => entregar(Uint8Array.from(bytes));
  window.preciosFinEntrada = terminarEntrada;
  // Whether the program waits for input that has not come, how many times input was
  // given, and every byte given: a test types when the program waits for what it
  // typed last, and reads what the program got.
  window.preciosEsperando = () => enMarcha && lectura !== null;
  window.preciosEntregas = () => entregas;
  window.preciosEntregado = () => entregado.flatMap((trozo) => Array.from(trozo));
  window.preciosTerminal = terminal;
  ajustar();
  if (!tactil) {
    terminal.focus();
  }
  arrancar();

  // As the app, served with its manifest, a service worker keeps the page for use
  // with no network.
  if (
    document.querySelector('link[rel="manifest"]') &&
    'serviceWorker' in navigator &&
    window.isSecureContext
  ) {
    navigator.serviceWorker.register('servicio.js').catch((error) => {
      ayuda.textContent = `Precios no se ha podido guardar para usarlo sin conexión: ${error.message}`;
    });
  }
})();
