/*
 * Runs the built program with a pipe to its input and another from its output, both served by one
 * thread. Text to send is queued, and avanzar does the moving: each call waits in poll, then
 * writes and reads what it can, so neither side blocks the other however much there is. The
 * waiting methods repeat it until their goal, the deadline or the end of the output. terminar
 * collects the exit status; the destructor kills a program still running.
 */
#include "proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

namespace {

void tuberia(int extremos[2]) {
    // extremos[0] is the end to read, [1] the end to write. O_CLOEXEC keeps them out of the
    // program, save the copies made by dup2: holding the writing end of its own input, it would
    // never see that input end.
    if (pipe2(extremos, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
}

}  // namespace

Proceso::Proceso(const std::vector<std::string>& argumentos) {
    // A program that stops reading must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int hacia[2];
    int desde[2];
    tuberia(hacia);
    tuberia(desde);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, hacia[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, desde[1], STDOUT_FILENO);
    std::vector<std::string> palabras{PRECIOS_EJECUTABLE};
    palabras.insert(palabras.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    argv.reserve(palabras.size() + 1);
    // These pointers are into the strings of palabras, which must not change from here until the
    // program is started.
    std::transform(palabras.begin(), palabras.end(), std::back_inserter(argv),
                   [](std::string& palabra) { return palabra.data(); });
    argv.push_back(nullptr);
    const int error =
        posix_spawn(&pid_, PRECIOS_EJECUTABLE, &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    // The program's ends must be closed here too: while this process held desde[1], reading would
    // never reach the end of the output.
    close(hacia[0]);
    close(desde[1]);
    entrada_ = hacia[1];
    lectura_ = desde[0];
    if (error != 0) {
        throw std::runtime_error("cannot start " PRECIOS_EJECUTABLE);
    }
    // poll promises some room, not room for everything: a blocking write of a large text could
    // stop here while the program waits for its output to be read.
    fcntl(entrada_, F_SETFL, fcntl(entrada_, F_GETFL) | O_NONBLOCK);
}

Proceso::~Proceso() {
    if (entrada_ >= 0) {
        close(entrada_);
    }
    if (lectura_ >= 0) {
        close(lectura_);
    }
    // terminar leaves pid_ at -1, so this is for a program never waited for. waitpid keeps it from
    // staying as a zombie.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Proceso::encolar(const std::string& texto) {
    // Nothing is sent yet. Bytes already sent stay in pendiente_, and escrito_ marks how far they
    // reach.
    pendiente_.append(texto);
}

void Proceso::escribir(const std::string& texto) {
    encolar(texto);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // After 30 seconds it returns without an error, and the rest stays queued.
    while (entrada_ >= 0 && escrito_ < pendiente_.size() && avanzar(fin)) {
    }
}

void Proceso::cerrar_entrada() {
    cerrar_al_vaciar_ = true;
    cerrar_si_vaciada();
}

void Proceso::cerrar_si_vaciada() {
    // Closing earlier would cut off queued text, so avanzar calls this again after each write.
    if (cerrar_al_vaciar_ && entrada_ >= 0 && escrito_ == pendiente_.size()) {
        close(entrada_);
        entrada_ = -1;
    }
}

// True means only that it is worth calling again, not that bytes moved.
bool Proceso::avanzar(std::chrono::steady_clock::time_point fin) {
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
        fin - std::chrono::steady_clock::now());
    if (resto.count() <= 0 || lectura_ < 0) {
        return false;
    }
    // poll passes over an fd of -1. Watched with nothing to send, the input would nearly always be
    // ready and the loop would spin.
    pollfd vigilados[2] = {{lectura_, POLLIN, 0}, {-1, POLLOUT, 0}};
    if (entrada_ >= 0 && escrito_ < pendiente_.size()) {
        vigilados[1].fd = entrada_;
    }
    if (poll(vigilados, 2, static_cast<int>(resto.count())) < 0) {
        return errno == EINTR;
    }
    if (vigilados[1].revents != 0) {
        const ssize_t n =
            write(entrada_, pendiente_.data() + escrito_, pendiente_.size() - escrito_);
        if (n > 0) {
            escrito_ += static_cast<std::size_t>(n);
        } else if (errno != EAGAIN && errno != EINTR) {
            // Counting the rest as written lets the waiting loops end and the input be closed.
            escrito_ = pendiente_.size();  // the program closed its input
        }
        cerrar_si_vaciada();
    }
    if (vigilados[0].revents != 0) {
        char bloque[65536];
        const ssize_t n = read(lectura_, bloque, sizeof bloque);
        if (n > 0) {
            salida_.append(bloque, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(lectura_);
            // -1 is the mark, read by the other methods, that the output has ended.
            lectura_ = -1;
        }
    }
    return true;
}

const std::string& Proceso::esperar_salida(std::size_t total, std::chrono::milliseconds limite) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    // May return less than total, at the limit or the end, or more, since blocks are read whole.
    while (salida_.size() < total && avanzar(fin)) {
    }
    return salida_;
}

int Proceso::terminar(std::chrono::milliseconds limite, std::size_t maximo) {
    cerrar_entrada();
    const auto fin = std::chrono::steady_clock::now() + limite;
    while (lectura_ >= 0 && salida_.size() <= maximo && avanzar(fin)) {
    }
    const bool completo = lectura_ < 0;
    // Past the limit or the maximum the program may still be running, and waitpid would wait for
    // it.
    if (!completo) {
        kill(pid_, SIGKILL);
    }
    int estado = 0;
    waitpid(pid_, &estado, 0);
    pid_ = -1;
    if (!completo || !WIFEXITED(estado)) {
        return -1;
    }
    return WEXITSTATUS(estado);
}

Resultado ejecutar(const std::string& entrada, std::chrono::milliseconds limite,
                   std::size_t maximo) {
    Proceso programa;
    // Queued, not sent with escribir, so that the input too goes out under this limit and this
    // maximum.
    programa.encolar(entrada);
    const int estado = programa.terminar(limite, maximo);
    return {programa.salida(), estado};
}
