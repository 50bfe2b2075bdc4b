// The page's console, in front of the program compiled to WebAssembly (crearPrecios).
//
// The black box shows what the program writes. The answer being typed is the value
// of one text field, after the question, which the browser edits itself: keys,
// on-screen keyboards, suggestions, dictation, Backspace, the arrows, a selection.
// The page reads only that value: each line end in it sends the text before it,
// with the line end, to the program, and echoes it on the screen as a terminal
// does; Enter sends the whole value. On an empty answer Ctrl+D ends the input, after
// some text it sends that text without a line end; Ctrl+C ends the program at once.
//
// On a touch screen the page has keys of its own, which type into the same field,
// and the device's keyboard opens only when asked for.
//
// A test may set, before the page loads:
// - window.preciosTuberia = {salida(descriptor, bytes), fin(estado)}: then the
//   program's input is what the test hands to window.preciosEntrada(bytes) and
//   window.preciosFinEntrada(), byte for byte, as a pipe would give it, and its
//   output goes to the test;
// - window.preciosPruebas = {}: the page then fills it with what a test reads of a
//   run (see `pruebas` below). Without either, the page keeps nothing for a test.
'use strict';
(function () {
  const tuberia = window.preciosTuberia || null;
  const pruebas = window.preciosPruebas || null;
  const codificar = (texto) => new TextEncoder().encode(texto);
  const tactil = window.matchMedia('(pointer: coarse)').matches;

  const marco = document.getElementById('marco');
  const zona = document.getElementById('zona');
  const recuadro = document.getElementById('recuadro');
  const hecho = document.getElementById('hecho');
  const actual = document.getElementById('actual');
  const escrito = document.getElementById('escrito');
  const campo = document.getElementById('respuesta');
  const teclas = document.getElementById('teclas');
  const botonTeclado = document.getElementById('teclado');
  const ayuda = document.getElementById('ayuda');
  const final = document.getElementById('final');
  const aviso = document.getElementById('aviso');
  const otraVez = document.getElementById('otra-vez');
  const anuncio = document.getElementById('anuncio');

  // The page takes the visible height, which a device's keyboard or a zoom shrinks.
  const vista = window.visualViewport || null;
  function ajustar() {
    const alto = vista ? vista.height : window.innerHeight;
    marco.style.height = `${Math.floor(alto)}px`;
    if (vista && document.activeElement === campo && vista.height < window.innerHeight) {
      window.scrollTo(0, 0); // a device's keyboard is open: the page's top at the screen's
    }
    alFinal();
  }
  window.addEventListener('resize', ajustar);
  if (vista) {
    vista.addEventListener('resize', ajustar);
  }

  // The screen. What is written goes first to `porEscribir`, and onto the screen at
  // the next `volcar`: whole lines as a block of #hecho, the unfinished last line
  // (the question) in #escrito, which the field follows.
  const maximoDeLineas = 5000;
  let porEscribir = '';
  let lineaAbierta = '';
  let lineas = 0;
  const decodificadores = { 1: null, 2: null };

  function alFinal() {
    recuadro.scrollTop = recuadro.scrollHeight;
  }

  function volcar() {
    if (porEscribir === '') {
      return;
    }
    const texto = lineaAbierta + porEscribir;
    porEscribir = '';
    const corte = texto.lastIndexOf('\n');
    if (corte >= 0) {
      const bloque = document.createElement('div');
      // A block's last line end draws no line of its own.
      bloque.textContent = texto.slice(0, corte + 1);
      hecho.appendChild(bloque);
      lineas += bloque.textContent.split('\n').length - 1;
      while (lineas > maximoDeLineas && hecho.firstChild !== bloque) {
        lineas -= hecho.firstChild.textContent.split('\n').length - 1;
        hecho.firstChild.remove();
      }
    }
    lineaAbierta = texto.slice(corte + 1);
    escrito.textContent = lineaAbierta;
    alFinal();
  }

  // The unfinished line closed, so that what follows starts a line of its own.
  function cerrarLinea() {
    volcar();
    if (lineaAbierta !== '') {
      porEscribir = '\n';
      volcar();
    }
  }

  // The page's own lines in the black box: a sentence, and the technical detail
  // apart, after it.
  function mostrar(texto, detalle) {
    cerrarLinea();
    const parrafo = document.createElement('p');
    parrafo.textContent = texto;
    if (detalle) {
      const aparte = document.createElement('span');
      aparte.className = 'detalle';
      aparte.textContent = `Detalles técnicos: ${detalle}`;
      parrafo.appendChild(aparte);
    }
    hecho.appendChild(parrafo);
    alFinal();
  }

  // What a screen reader says: the question is the field's name, and what the program
  // says besides its menu and its questions (a price, a console's note, a message) is
  // announced once, when it waits again.
  let dicho = '';
  function anunciar() {
    const frases = dicho
      .split('\n')
      .slice(0, -1)
      .map((l) => l.trim())
      .filter((l) => l !== '' && !/^\d+\.- /.test(l));
    dicho = ''; // and the question, the field's name
    if (frases.length > 0) {
      const parrafo = document.createElement('p');
      parrafo.textContent = frases.join(' ');
      anuncio.appendChild(parrafo);
      while (anuncio.childNodes.length > 3) {
        anuncio.firstChild.remove();
      }
    }
  }

  // The field follows the question: its name, and the keyboard a device opens for it,
  // numbers, or letters for a yes/no question.
  let tecladoDelAparato = false;
  function prepararCampo() {
    const pregunta = lineaAbierta.trim();
    campo.setAttribute('aria-label', pregunta === '' ? 'Respuesta' : pregunta);
    const letras = /\(S\/N\):?$/.test(pregunta);
    const modo = tactil && !tecladoDelAparato ? 'none' : letras ? 'text' : 'numeric';
    if (campo.getAttribute('inputmode') !== modo) {
      campo.setAttribute('inputmode', modo);
    }
  }

  function medirCampo() {
    campo.style.height = '';
    if (campo.scrollHeight > campo.clientHeight) {
      campo.style.height = `${campo.scrollHeight}px`;
    }
  }

  // The program's input: the bytes it has yet to read, whether it has ended, and the
  // read that waits for more. Each run has its own number: what an ended run still
  // does is ignored.
  let pendientes = new Uint8Array(0);
  let finDeEntrada = false;
  let lectura = null;
  let enMarcha = false;
  let ejecucion = 0;
  let entregas = 0; // lines given, and ends of the input
  let entregado = null; // what the program was given, only for a test that asked
  let acabadas = 0;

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
    // A test counts the lines it typed: a piece without a line end (Ctrl+D) is one.
    entregas += Math.max(
      1,
      bytes.reduce((n, b) => n + (b === 10 ? 1 : 0), 0),
    );
    if (entregado) {
      entregado.push(bytes);
    }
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

  // Text typed, to the program and, as its echo, onto the screen.
  function dar(texto) {
    porEscribir += texto;
    volcar();
    entregar(codificar(texto));
  }

  // The field's value changed: whatever stands before its last line end is sent.
  function alCambiar() {
    if (!enMarcha) {
      if (campo.value !== '' && !final.hidden) {
        campo.value = ''; // after the end, only Enter does something
      }
      return;
    }
    const valor = campo.value;
    const corte = Math.max(valor.lastIndexOf('\n'), valor.lastIndexOf('\r'));
    if (corte >= 0) {
      const cursor = Math.max(0, campo.selectionEnd - (corte + 1));
      campo.value = valor.slice(corte + 1);
      campo.setSelectionRange(cursor, cursor);
      dar(valor.slice(0, corte + 1).replace(/\r\n?/g, '\n'));
    }
    medirCampo();
    alFinal();
  }

  function enviar() {
    if (!enMarcha) {
      campo.value = '';
      if (!final.hidden && !otraVez.hidden) {
        arrancar();
      }
      return;
    }
    const valor = campo.value;
    campo.value = '';
    dar(`${valor}\n`);
    medirCampo();
  }

  function ctrlD() {
    const valor = campo.value;
    if (valor === '') {
      terminarEntrada();
    } else {
      campo.value = '';
      dar(valor);
      medirCampo();
    }
  }

  // Text with line ends, a paste or a keyboard's commit, is sent at once: the page
  // puts it into the field itself, since a browser inserts it a line at a time, with
  // a layout each (seconds for a few hundred quotes).
  campo.addEventListener('beforeinput', (evento) => {
    const datos = evento.dataTransfer ? evento.dataTransfer.getData('text/plain') : evento.data;
    if (evento.cancelable && enMarcha && datos && /[\r\n]/.test(datos)) {
      evento.preventDefault();
      campo.setRangeText(datos, campo.selectionStart, campo.selectionEnd, 'end');
      alCambiar();
    }
  });
  campo.addEventListener('input', alCambiar);
  campo.addEventListener('compositionend', alCambiar);
  campo.addEventListener('keydown', (evento) => {
    if (evento.isComposing || evento.keyCode === 229 || evento.altKey || evento.metaKey) {
      return;
    }
    const letra = evento.key.length === 1 ? evento.key.toLowerCase() : '';
    if (evento.key === 'Enter' || evento.keyCode === 13) {
      evento.preventDefault();
      enviar();
    } else if (evento.ctrlKey && letra === 'd') {
      evento.preventDefault();
      ctrlD();
    } else if (evento.ctrlKey && letra === 'c' && campo.selectionStart === campo.selectionEnd) {
      evento.preventDefault();
      interrumpir();
    }
  });

  // Keys pressed where the field is not, while the program runs: the field takes
  // them, so that an attached keyboard types at once. After the end, Enter starts
  // again. Ctrl+C copies what is selected, or ends the program when nothing is.
  document.addEventListener('keydown', (evento) => {
    if (evento.target === campo || evento.defaultPrevented || evento.altKey || evento.metaKey) {
      return;
    }
    const enControl = evento.target.closest && evento.target.closest('button, summary, a, input, textarea');
    if (!enMarcha) {
      if (evento.key === 'Enter' && !enControl) {
        evento.preventDefault();
        enviar();
      }
      return;
    }
    const letra = evento.key.length === 1 ? evento.key.toLowerCase() : '';
    if (evento.ctrlKey && letra === 'c') {
      if (String(window.getSelection()) === '') {
        evento.preventDefault();
        interrumpir();
      }
    } else if (evento.ctrlKey && letra === 'd') {
      evento.preventDefault();
      ctrlD();
    } else if (
      !enControl &&
      (evento.key.length === 1 || evento.key === 'Backspace' || evento.key === 'Enter')
    ) {
      if (!evento.ctrlKey) {
        campo.focus({ preventScroll: true });
      }
    }
  });

  // The page's keys type into the field where its cursor is, without taking the
  // focus, so that a device's keyboard that staff opened stays open.
  // The grapheme breaker only when first needed: making it takes a slow phone a tenth
  // of a second.
  let segmentos;
  function borrar() {
    if (segmentos === undefined) {
      segmentos =
        typeof Intl === 'object' && Intl.Segmenter
          ? new Intl.Segmenter('es', { granularity: 'grapheme' })
          : null;
    }
    const desde = campo.selectionStart;
    const hasta = campo.selectionEnd;
    if (desde !== hasta) {
      campo.setRangeText('', desde, hasta, 'end');
    } else if (desde > 0) {
      const antes = campo.value.slice(0, desde);
      let inicio = desde - 1;
      if (segmentos) {
        for (const { index } of segmentos.segment(antes)) {
          inicio = index;
        }
      } else if (/[\udc00-\udfff]/.test(antes[desde - 1]) && desde > 1) {
        inicio = desde - 2;
      }
      campo.setRangeText('', inicio, desde, 'end');
    }
    medirCampo();
  }
  function teclear(tecla) {
    if (tecla === 'intro') {
      enviar();
    } else if (!enMarcha) {
      return;
    } else if (tecla === 'borrar') {
      borrar();
    } else {
      campo.setRangeText(tecla, campo.selectionStart, campo.selectionEnd, 'end');
      alCambiar();
    }
  }

  // The help line says how to answer with the keys on the screen: the page's, or the
  // device's keyboard once staff open it. A message put in its place stays.
  const conTeclas = tactil && !tuberia;
  let ayudaPropia = true;
  function ponerAyuda() {
    if (conTeclas && ayudaPropia) {
      ayuda.textContent = tecladoDelAparato
        ? 'Escriba la respuesta con el teclado del aparato y envíela con su tecla de enviar o con «Intro». ' +
          '«Cerrar el teclado» vuelve a las teclas de la página.'
        : 'Conteste con las teclas de la página: el número, «S» o «N», y después «Intro». ' +
          '«Teclado» abre el teclado del aparato.';
    }
  }

  // Staff ask for the device's keyboard with «Teclado»; the page's keys then give way
  // to it. The keyboard opens only for a focus given inside the tap itself. The
  // button's name says what a tap does, and so it is no toggle.
  function ponerTeclado(abierto, enfocar) {
    tecladoDelAparato = abierto;
    botonTeclado.textContent = abierto ? 'Cerrar el teclado' : 'Teclado';
    ponerAyuda();
    teclas.classList.toggle('solo-sistema', abierto);
    zona.classList.toggle('teclado-abierto', abierto);
    prepararCampo();
    if (enfocar && enMarcha) {
      campo.blur();
      campo.focus({ preventScroll: true });
    }
    ajustar();
  }
  if (conTeclas) {
    teclas.hidden = false;
    zona.classList.add('con-teclas');
    ponerAyuda();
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
      ponerTeclado(!tecladoDelAparato, true);
    } else {
      teclear(boton.dataset.tecla);
    }
  });
  // A device's keyboard closed by the device (its own key, a tap elsewhere): the
  // page's keys come back.
  campo.addEventListener('blur', () => {
    if (tactil && tecladoDelAparato) {
      setTimeout(() => {
        if (document.activeElement !== campo) {
          ponerTeclado(false, false);
        }
      }, 0);
    }
  });

  // A touch on the black box keeps the field's focus, and so the device's keyboard if
  // it is open; a click that selects nothing gives the field the focus.
  recuadro.addEventListener('pointerdown', (evento) => {
    if (evento.pointerType === 'touch' && evento.target !== campo && document.activeElement === campo) {
      evento.preventDefault();
    }
  });
  recuadro.addEventListener('click', (evento) => {
    if (enMarcha && evento.target !== campo && String(window.getSelection()) === '') {
      campo.focus({ preventScroll: true });
    }
  });

  // What the program writes, to the screen or to a test's pipe; the page shows it
  // whenever the program stops to wait.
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
        decodificadores[descriptor] = decodificadores[descriptor] || new TextDecoder();
        const texto = decodificadores[descriptor].decode(bytes, { stream: true });
        porEscribir += texto;
        dicho += texto;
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
      if (!tuberia) {
        volcar();
        anunciar();
        prepararCampo();
      }
      return new Promise((resolver) => {
        lectura = { resolver, maximo };
      });
    };
  }

  // On a touch screen the page's help says «Toque», and its key is «Intro».
  const volver = conTeclas
    ? 'Toque «Intro» o el botón «Empezar de nuevo» para volver al menú.'
    : 'Pulse Intro o el botón «Empezar de nuevo» para volver al menú.';
  const volverConIntro = conTeclas
    ? 'Toque «Intro» para volver al menú.'
    : 'Pulse Intro para volver al menú.';

  // How a run ended: its exit status, 'ctrl-c', a browser that cannot run it, or an
  // error of the page itself.
  function acabar(como, detalle) {
    if (!enMarcha) {
      return;
    }
    enMarcha = false;
    lectura = null;
    if (tuberia) {
      if (typeof como !== 'number' && como !== 'ctrl-c') {
        tuberia.salida(2, codificar(`precios: la pagina ha fallado: ${detalle}\n`));
      }
      tuberia.fin(como === 0 ? 0 : 1);
      return;
    }
    volcar();
    campo.value = '';
    medirCampo();
    let texto;
    let breve;
    let otraVezSirve = true;
    if (como === 0) {
      texto = `Precios ha terminado. ${volver}`;
      breve = 'Precios ha terminado.';
    } else if (como === 'ctrl-c') {
      texto = `Precios se ha cerrado con Ctrl+C. ${volver}`;
      breve = 'Precios se ha cerrado con Ctrl+C.';
    } else if (como === 'sin-webassembly') {
      texto =
        'Precios no puede funcionar en este navegador: le falta WebAssembly, con el que Precios ' +
        'hace sus cuentas, o lo tiene desactivado. Abra Precios en otro navegador actual (Chrome, ' +
        'Edge, Firefox o Safari), o pida a quien se ocupe de los equipos que active WebAssembly ' +
        'en los ajustes de este navegador.';
      breve = 'Precios no puede funcionar en este navegador.';
      otraVezSirve = false;
    } else if (como === 'politica') {
      texto =
        'Precios no puede funcionar en este navegador: no deja a la página usar WebAssembly, con ' +
        'el que Precios hace sus cuentas. Suele pasar con un navegador antiguo: actualícelo, o abra ' +
        'Precios en otro navegador actual (Chrome, Edge, Firefox o Safari).';
      breve = 'Precios no puede funcionar en este navegador.';
      otraVezSirve = false;
    } else if (como === 'fallo') {
      texto =
        'Precios no ha podido seguir por un fallo de la página. Vuelva a cargar la página; si el ' +
        'fallo se repite, avise a quien se ocupe de los equipos.';
      breve = 'Precios no ha podido seguir por un fallo de la página.';
      otraVezSirve = false;
    } else {
      texto = `Precios ha terminado por un error: el mensaje de arriba explica qué ha pasado. ${volver}`;
      breve = 'Precios ha terminado por un error.';
    }
    mostrar(texto, detalle);
    aviso.textContent = breve;
    otraVez.hidden = !otraVezSirve;
    // Without the button, the short line under the box would only repeat the box's
    // first sentence: it stays for a screen reader alone.
    final.classList.toggle('solo-lector', !otraVezSirve);
    final.hidden = false;
    // The field stays, empty, for the Enter that starts again; where nothing can, it
    // goes.
    if (otraVezSirve) {
      campo.setAttribute('aria-label', `${breve} ${volverConIntro}`);
      actual.classList.add('parado');
    } else {
      actual.hidden = true;
      ayuda.hidden = true;
    }
  }

  function interrumpir() {
    if (!enMarcha) {
      return;
    }
    porEscribir += `${campo.value}^C`;
    const esperando = lectura;
    acabar('ctrl-c');
    // The program's read gives up, so that it returns and lets its memory go.
    if (esperando) {
      esperando.resolver(null);
    }
  }

  // What the page needs of the browser: WebAssembly, and its policy's leave to
  // compile it ('wasm-unsafe-eval'), which a browser that does not know it refuses.
  function loQueFalta() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return { como: 'sin-webassembly', detalle: 'WebAssembly no está definido.' };
    }
    try {
      new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    } catch (error) {
      return { como: 'politica', detalle: String(error && error.message ? error.message : error) };
    }
    return null;
  }

  function arrancar(enfocar = true) {
    ejecucion += 1;
    const numero = ejecucion;
    pendientes = new Uint8Array(0);
    finDeEntrada = false;
    lectura = null;
    entregas = 0;
    entregado = pruebas ? [] : null;
    enMarcha = true;
    final.hidden = true;
    final.classList.remove('solo-lector');
    aviso.textContent = '';
    if (!tuberia) {
      hecho.textContent = '';
      porEscribir = '';
      lineaAbierta = '';
      escrito.textContent = '';
      lineas = 0;
      dicho = '';
      decodificadores[1] = null;
      decodificadores[2] = null;
      campo.value = '';
      medirCampo();
      actual.hidden = false;
      actual.classList.remove('parado');
      prepararCampo();
      if (enfocar) {
        campo.focus({ preventScroll: true });
      }
    }
    const falta = loQueFalta();
    if (falta) {
      acabar(falta.como, falta.detalle);
      return;
    }
    // The program's standard error comes a line at a time, through the runtime, which
    // also says there why it stopped: each line goes with a failure of the page, as
    // its detail, and those of main but for the runtime's own to the screen or the
    // test's pipe.
    const delEntorno = [];
    let enMain = false;
    const error = (texto) => {
      delEntorno.push(texto);
      if (numero === ejecucion && enMarcha && enMain && !texto.startsWith('Aborted(')) {
        escribirPara(numero)(2, codificar(`${texto}\n`));
      }
    };
    const fallo = (error) => {
      if (numero === ejecucion) {
        const texto = String(error && error.message ? error.message : error);
        const detalle = [...delEntorno, texto].filter((t, i, todos) => todos.indexOf(t) === i).join(' ');
        console.error(`precios: la pagina ha fallado: ${detalle}`);
        acabar('fallo', detalle);
      }
    };
    Promise.resolve()
      .then(() =>
        crearPrecios({
          preciosLeer: leerPara(numero),
          preciosEscribir: escribirPara(numero),
          printErr: error,
          print: error,
        }),
      )
      .then((programa) => {
        enMain = true;
        return programa.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
      })
      .then((estado) => {
        acabadas += 1;
        if (numero === ejecucion) {
          acabar(estado);
        }
      }, fallo);
  }

  // «Empezar de nuevo» keeps the field's focus, and so a device's keyboard.
  otraVez.addEventListener('pointerdown', (evento) => evento.preventDefault());
  otraVez.addEventListener('click', () => {
    if (!enMarcha) {
      arrancar();
    }
  });

  if (tuberia) {
    window.preciosEntrada = (bytes) => entregar(Uint8Array.from(bytes));
    window.preciosFinEntrada = terminarEntrada;
  }
  // What a test reads of a run: whether the program waits for input that has not
  // come, with all it wrote on the screen; how many times it was given input, and
  // what; how many runs have returned from main.
  if (pruebas) {
    pruebas.esperando = () => enMarcha && lectura !== null && porEscribir === '';
    pruebas.entregas = () => entregas;
    pruebas.entregado = () => {
      const trozos = entregado || [];
      const todo = new Uint8Array(trozos.reduce((n, t) => n + t.length, 0));
      trozos.reduce((desde, t) => (todo.set(t, desde), desde + t.length), 0);
      return new TextDecoder().decode(todo);
    };
    pruebas.acabadas = () => acabadas;
    pruebas.ejecuciones = () => ejecucion;
  }
  ajustar();
  arrancar(!tuberia);

  // As the app, served with its manifest from a web server, a service worker keeps
  // the page for use with no network. Opened as a file, it is the single page.
  if (
    document.querySelector('link[rel="manifest"]') &&
    'serviceWorker' in navigator &&
    window.isSecureContext &&
    /^https?:$/.test(window.location.protocol)
  ) {
    navigator.serviceWorker.register('servicio.js').catch((error) => {
      ayudaPropia = false;
      ayuda.textContent =
        'No se ha podido preparar Precios para usarlo sin conexión. Con conexión funciona; avise a ' +
        'quien se ocupe de los equipos. ';
      const aparte = document.createElement('span');
      aparte.className = 'detalle';
      aparte.textContent = `Detalles técnicos: ${error && error.message ? error.message : error}`;
      ayuda.appendChild(aparte);
    });
  }
})();
