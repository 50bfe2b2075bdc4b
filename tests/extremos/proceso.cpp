/*
 * Starts the program under test as a child, types to it and gathers what it writes, so that a test
 * can judge its output, its error text, its exit status and the time it took. Each wait turns on
 * avanzar, which in one poll sends queued input and takes in output and errors, so that neither
 * side blocks the other over a full pipe. Raw output lands in crudo_ and traducir moves it to
 * salida_. A negative descriptor means that stream is over, and the loops end on it. Input is
 * queued first, then marked for closing, and the wait for the end comes last.
 */
#include "proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

#include "llamadas.h"
#include "programa.h"

namespace {

void tuberia(int extremos[2]) {
    // With O_CLOEXEC the child keeps just the copies that dup2 makes for it. If it inherited the
    // writing end of its own input, it would never see that input end.
    exigir(pipe2(extremos, O_CLOEXEC), "pipe2");
}

// Reads what one descriptor has into `destino`; closes it at its end.
void recoger(int& descriptor, std::string& destino, std::size_t bloque) {
    char datos[65536];
    const ssize_t n = read(descriptor, datos, std::min(bloque, sizeof datos));
    if (n > 0) {
        destino.append(datos, static_cast<std::size_t>(n));
    } else if (n == 0) {
        cerrar(descriptor);
    } else if (errno != EINTR) {
        // An interrupted read takes nothing and leaves the descriptor open, so the next turn of
        // the caller's loop tries again.
        exigir(n, "read");
    }
}

// A new terminal, its echo off: gives its controlling side, and its other side in
// `lado_programa`.
int abrir_terminal(int& lado_programa) {
    const int terminal = exigir(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), "posix_openpt");
    exigir(grantpt(terminal), "grantpt");
    exigir(unlockpt(terminal), "unlockpt");
    const char* const nombre = ptsname(terminal);
    if (nombre == nullptr) {
        exigir(-1, "ptsname");
    }
    lado_programa = exigir(open(nombre, O_RDWR | O_NOCTTY | O_CLOEXEC), "open the terminal");
    termios modo{};
    exigir(tcgetattr(lado_programa, &modo), "tcgetattr");
    // Nothing here reads the controlling side, so an echo would pile up there unread. Line mode
    // stays as it was: the program still gets its input by whole lines.
    modo.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
    exigir(tcsetattr(lado_programa, TCSANOW, &modo), "tcsetattr");
    return terminal;
}

// A list of words as posix_spawn takes it: each string's own characters, as char*,
// which only a string that is not const gives, then a null pointer.
std::vector<char*> lista_de_palabras(std::vector<std::string>& palabras) {
    // The pointers lead into `palabras`, which must outlive the list and stay unchanged while it
    // is in use.
    std::vector<char*> lista;
    lista.reserve(palabras.size() + 1);
    // cppcheck-suppress constParameterReference
    const auto caracteres = [](std::string& palabra) { return palabra.data(); };
    std::transform(palabras.begin(), palabras.end(), std::back_inserter(lista), caracteres);
    lista.push_back(nullptr);
    return lista;
}

}  // namespace

// Tries the steps of abrir_terminal and gives the reason of the first that fails, or an empty text
// when a terminal can be opened. Each reason is taken before close, which could change errno.
std::string sin_terminales() {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        return std::string("posix_openpt: ") + std::strerror(errno);
    }
    std::string por_que;
    if (grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
        por_que = std::string("grantpt: ") + std::strerror(errno);
    } else if (const char* const nombre = ptsname(terminal); nombre == nullptr) {
        por_que = "ptsname gives no name";
    } else if (const int otro = open(nombre, O_RDWR | O_NOCTTY | O_CLOEXEC); otro < 0) {
        por_que = std::string(nombre) + ": " + std::strerror(errno);
    } else {
        close(otro);
    }
    close(terminal);
    return por_que;
}

Proceso::Proceso(const Arranque& arranque)
    : despacio_(arranque.leer_despacio), terminal_(arranque.entrada == Entrada::terminal) {
    // A program that stops reading must not kill the test with SIGPIPE, nor one that
    // fills its file with SIGXFSZ: each of its writes fails instead.
    ignorar(SIGPIPE, "SIGPIPE");
    ignorar(SIGXFSZ, "SIGXFSZ");
    int hacia[2];
    int desde[2];
    int diagnostico[2];
    tuberia(hacia);
    tuberia(desde);
    tuberia(diagnostico);
    int teclado = -1;
    int lado_programa = -1;

    posix_spawn_file_actions_t acciones;
    exigir_cero(posix_spawn_file_actions_init(&acciones), "posix_spawn_file_actions_init");
    // These three only note what the child is to do. It carries the actions out in the order they
    // were added, after the fork and before the program starts.
    const auto duplicar = [&acciones](int descriptor, int como) {
        exigir_cero(posix_spawn_file_actions_adddup2(&acciones, descriptor, como),
                    "posix_spawn_file_actions_adddup2");
    };
    const auto cerrar_en_hijo = [&acciones](int descriptor) {
        exigir_cero(posix_spawn_file_actions_addclose(&acciones, descriptor),
                    "posix_spawn_file_actions_addclose");
    };
    const auto abrir_en_hijo = [&acciones](int descriptor, const char* ruta, int modo) {
        exigir_cero(posix_spawn_file_actions_addopen(&acciones, descriptor, ruta, modo, 0),
                    "posix_spawn_file_actions_addopen");
    };
    switch (arranque.entrada) {
        case Entrada::tuberia_no_bloqueante:
            // The flag belongs to the open pipe, not to the descriptor, so the child's copy on its
            // standard input has it too.
            no_bloqueante(hacia[0]);
            [[fallthrough]];
        case Entrada::tuberia:
            duplicar(hacia[0], STDIN_FILENO);
            break;
        case Entrada::cerrada:
            cerrar_en_hijo(STDIN_FILENO);
            break;
        case Entrada::directorio:
            abrir_en_hijo(STDIN_FILENO, "/", O_RDONLY);
            break;
        case Entrada::terminal:
            teclado = abrir_terminal(lado_programa);
            duplicar(lado_programa, STDIN_FILENO);
            break;
    }
    switch (arranque.salida) {
        case Salida::tuberia_no_bloqueante:
            no_bloqueante(desde[1]);
            [[fallthrough]];
        case Salida::tuberia:
        // Set up like a plain pipe; what breaks it is the closing of the reading end further down,
        // before the start.
        case Salida::rota:
            duplicar(desde[1], STDOUT_FILENO);
            break;
        case Salida::cerrada:
            cerrar_en_hijo(STDOUT_FILENO);
            break;
        case Salida::llena:
            // Each write to /dev/full fails with ENOSPC, as on a full disk.
            abrir_en_hijo(STDOUT_FILENO, "/dev/full", O_WRONLY);
            break;
        case Salida::archivo_corto:
            archivo_ = archivo_sin_nombre();
            duplicar(archivo_, STDOUT_FILENO);
            break;
    }
    duplicar(diagnostico[1], STDERR_FILENO);
    if (arranque.salida != Salida::tuberia && arranque.salida != Salida::tuberia_no_bloqueante) {
        cerrar(desde[0]);  // no reader: for a broken pipe, gone before the program starts
    }

    // The child starts with SIGPIPE at its default unless the test wants it ignored
    // (this process ignores it, and an ignored signal stays ignored across exec).
    posix_spawnattr_t atributos;
    exigir_cero(posix_spawnattr_init(&atributos), "posix_spawnattr_init");
    sigset_t por_defecto;
    exigir(sigemptyset(&por_defecto), "sigemptyset");
    if (!arranque.ignorar_sigpipe) {
        exigir(sigaddset(&por_defecto, SIGPIPE), "sigaddset");
    }
    exigir_cero(posix_spawnattr_setsigdefault(&atributos, &por_defecto),
                "posix_spawnattr_setsigdefault");
    // Without this flag the set of signals above would be ignored.
    exigir_cero(posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF),
                "posix_spawnattr_setflags");

    // The first word must be a path: posix_spawn, unlike posix_spawnp, does not search PATH.
    std::vector<std::string> palabras = orden_programa;
    palabras.insert(palabras.end(), arranque.argumentos.begin(), arranque.argumentos.end());
    const std::vector<char*> argv = lista_de_palabras(palabras);
    // The child inherits the file size limit; this process writes no file meanwhile.
    std::optional<Limite<RLIMIT_FSIZE>> tope;
    if (arranque.salida == Salida::archivo_corto) {
        tope.emplace(arranque.tope_archivo);
    }
    // A library preloaded into the tests, such as libfaketime under reprotest, would
    // open a file as the program starts, on the descriptor that a test closed on purpose.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (arranque.salida == Salida::archivo_corto) {
        // An instrumented program writes its coverage counts as it exits, under the same size
        // limit. GCOV_PREFIX sends them elsewhere, and the second variable keeps gcov's complaints
        // out of the captured errors.
        variables.push_back(std::string("GCOV_PREFIX=") + cobertura_descartada);
        variables.emplace_back("GCOV_ERROR_FILE=/dev/null");
    }
    const std::vector<char*> entorno = lista_de_palabras(variables);
    // The failure comes back as the result, not in errno; it is held until the child's ends are
    // closed.
    const int error =
        posix_spawn(&pid_, argv[0], &acciones, &atributos, argv.data(), entorno.data());
    tope.reset();  // this process writes files of its own
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    // The child's ends must go from this process. While desde[1] stayed open here, reading the
    // output would never reach its end, and while hacia[0] did, writing to a program that is gone
    // would not fail.
    close(hacia[0]);
    close(desde[1]);
    close(diagnostico[1]);
    entrada_ = hacia[1];
    if (terminal_) {
        cerrar(lado_programa);
        // The program reads the terminal, so the input pipe is dropped and the typing goes to the
        // controlling side.
        cerrar(entrada_);
        entrada_ = teclado;
    }
    lectura_ = desde[0];
    lectura_errores_ = diagnostico[0];
    if (error != 0) {
        pid_ = -1;
        exigir_cero(error, ("posix_spawn " + palabras.front()).c_str());
    }
    // A blocking write of a long input could stall here while the program stalls on output that
    // nobody reads. Only this end changes: the program's own end keeps its mode.
    no_bloqueante(entrada_);
}

Proceso::~Proceso() {
    cerrar(archivo_);
    cerrar(entrada_);
    cerrar(lectura_);
    cerrar(lectura_errores_);
    // pid_ is positive only while the child has not been waited for. The wait after the kill
    // leaves no zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Proceso::encolar(const std::string& texto) {
    pendiente_.append(texto);
}

// Output that comes meanwhile is kept. If avanzar gives up, the rest stays queued for a later
// call.
void Proceso::escribir(const std::string& texto) {
    encolar(texto);
    while (entrada_ >= 0 && escrito_ < pendiente_.size() && avanzar()) {
    }
}

void Proceso::cerrar_entrada() {
    cerrar_al_vaciar_ = true;
    cerrar_si_vaciada();
}

void Proceso::cerrar_si_vaciada() {
    // A terminal stays open, since closing its controlling side would hang it up rather than end
    // the input. With text still queued, avanzar calls again after each write.
    if (cerrar_al_vaciar_ && escrito_ == pendiente_.size() && !terminal_) {
        cerrar(entrada_);
    }
}

// True means that it is worth calling again, even if a signal cut the wait short; false, that both
// outputs have ended or that nothing moved in time.
bool Proceso::avanzar() {
    if (lectura_ < 0 && lectura_errores_ < 0) {
        return false;
    }
    pollfd vigilados[3] = {{lectura_, POLLIN, 0}, {lectura_errores_, POLLIN, 0}, {-1, POLLOUT, 0}};
    // poll skips a negative descriptor. Watching an input with nothing to send would make it
    // return at once, since a pipe with room is always writable, and the patience would never run
    // out.
    if (entrada_ >= 0 && escrito_ < pendiente_.size()) {
        vigilados[2].fd = entrada_;
    }
    const int listos = poll(vigilados, 3, static_cast<int>(paciencia.count()));
    if (listos < 0 && errno == EINTR) {
        return true;
    }
    if (exigir(listos, "poll") == 0) {
        return false;  // nothing moved for `paciencia`
    }
    if (vigilados[2].revents != 0) {
        const ssize_t n =
            write(entrada_, pendiente_.data() + escrito_, pendiente_.size() - escrito_);
        if (n > 0) {
            escrito_ += static_cast<std::size_t>(n);
        } else if (errno != EAGAIN && errno != EINTR) {
            escrito_ = pendiente_.size();  // the program closed its input
        }
        cerrar_si_vaciada();
    }
    // A hang-up counts too, not just data: the read then gives 0 and the stream is closed.
    if (vigilados[0].revents != 0) {
        // Taking at most 4096 bytes a millisecond lets the pipe fill, so that a fast program meets
        // a full one.
        recoger(lectura_, crudo_, despacio_ ? 4096 : 65536);
        // Needed after the end as well: with lectura_ closed, a '\r' held back until then is let
        // through.
        traducir();
        if (despacio_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (vigilados[1].revents != 0) {
        recoger(lectura_errores_, errores_, 65536);
    }
    return true;
}

void Proceso::traducir() {
    if (!programa_windows) {
        salida_.append(crudo_);
        crudo_.clear();
        return;
    }
    // A text-mode console writes each line end as "\r\n": it reads back as "\n", and a
    // bare "\n" is a fault. A '\r' that ends what has come waits for the next byte.
    std::size_t i = 0;
    for (; i < crudo_.size(); ++i) {
        const char c = crudo_[i];
        if (c == '\r' && i + 1 == crudo_.size() && lectura_ >= 0) {
            break;
        }
        if (c == '\r' && i + 1 < crudo_.size() && crudo_[i + 1] == '\n') {
            continue;
        }
        // In "a\r\nb\n" the first '\n' follows a '\r' and passes; the second follows 'b' and is
        // noted. At i == 0 none can have come before, as a final '\r' is held in crudo_. Only the
        // first fault is kept.
        if (c == '\n' && (i == 0 || crudo_[i - 1] != '\r') && salto_suelto_.empty()) {
            salto_suelto_ = "a line end without its carriage return, after \"" +
                            salida_.substr(salida_.size() > 40 ? salida_.size() - 40 : 0) + "\"";
        }
        salida_.push_back(c);
    }
    crudo_.erase(0, i);
}

// Can return with less than `total`, if the output ends or stalls, so the caller must look at what
// came.
const std::string& Proceso::esperar_salida(std::size_t total) {
    while (lectura_ >= 0 && salida_.size() < total && avanzar()) {
    }
    return salida_;
}

void Proceso::detener_y_continuar() const {
    exigir(kill(pid_, SIGSTOP), "kill SIGSTOP");
    int estado = 0;
    // WUNTRACED makes the wait return at the stop, not at the end. Without it SIGCONT could arrive
    // before the program had stopped.
    exigir(waitpid(pid_, &estado, WUNTRACED), "waitpid");
    exigir(kill(pid_, SIGCONT), "kill SIGCONT");
}

int Proceso::esperar_fin(std::size_t maximo) {
    while ((lectura_ >= 0 || lectura_errores_ >= 0) && salida_.size() <= maximo && avanzar()) {
    }
    // Too much output or a stall leaves a stream open: the program is killed, or wait4 might never
    // return.
    const bool completo = lectura_ < 0 && lectura_errores_ < 0;
    if (!completo) {
        exigir(kill(pid_, SIGKILL), "kill SIGKILL");
    }
    int estado = 0;
    rusage uso{};
    exigir(wait4(pid_, &estado, 0, &uso), "wait4");
    // Once waited for, the number may pass to another process, which the destructor must not kill.
    pid_ = -1;
    const auto microsegundos = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    tiempo_cpu_ = microsegundos(uso.ru_utime) + microsegundos(uso.ru_stime);
    if (archivo_ >= 0) {
        // The child's copy shares its position with this descriptor, so it stands where the
        // program stopped writing.
        exigir(lseek(archivo_, 0, SEEK_SET), "lseek");
        recoger(archivo_, crudo_, 65536);  // it is small: one read, then closed
        cerrar(archivo_);
        traducir();
    }
    duracion_ = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - inicio_);
    if (!completo) {
        estado_ = -1;
    } else {
        // An exit with 3 gives 3, and a death by SIGKILL, signal 9, gives 137; -1 is kept for a
        // program stopped from here.
        estado_ = WIFSIGNALED(estado) ? 128 + WTERMSIG(estado) : WEXITSTATUS(estado);
    }
    return estado_;
}

int Proceso::terminar(std::size_t maximo) {
    cerrar_entrada();
    return esperar_fin(maximo);
}

Resultado ejecutar(const std::string& entrada, const Arranque& arranque, std::size_t maximo) {
    Proceso programa(arranque);
    // Only queued: terminar sends it while it reads, so its length does not matter.
    programa.encolar(entrada);
    const int estado = programa.terminar(maximo);
    return {programa.salida(), programa.salto_suelto(), programa.errores(), estado,
            programa.duracion()};
}
