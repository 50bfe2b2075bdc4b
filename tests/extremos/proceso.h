#ifndef PRECIOS_TESTS_PROCESO_H
#define PRECIOS_TESTS_PROCESO_H

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "programa.h"

// What the program's standard input is.
enum class Entrada {
    tuberia,                // a pipe from the test
    tuberia_no_bloqueante,  // the same pipe, with O_NONBLOCK set on the program's end
    cerrada,                // descriptor 0 closed
    directorio,             // a directory opened for reading
    terminal,               // a terminal without echo, that the test types into: each
                            // line, and what comes before a Ctrl+D (\x04), is one read
};

// What the program's standard output is.
enum class Salida {
    tuberia,                // a pipe to the test
    tuberia_no_bloqueante,  // the same pipe, with O_NONBLOCK set on the program's end
    cerrada,                // descriptor 1 closed
    llena,                  // /dev/full
    rota,                   // a pipe whose reader has already gone
    archivo_corto,          // a new file that may grow to `tope_archivo` bytes, no more
};

struct Arranque {
    Entrada entrada = Entrada::tuberia;
    Salida salida = Salida::tuberia;
    bool ignorar_sigpipe = false;  // otherwise SIGPIPE is at its default, as from a shell
    bool leer_despacio = false;    // output read 4 KiB at a time, with a pause between reads
    std::size_t tope_archivo = 0;  // for `archivo_corto`: then writes fail with EFBIG
    std::vector<std::string> argumentos;
};

// How long a wait goes on while nothing moves: no byte written to the program, and
// none read from it. A program that hangs, or spins without a word, fails the test
// this long after it stopped.
inline constexpr std::chrono::milliseconds paciencia{programa_paciencia_ms};

// Runs the built program as a child process, its standard error always on a pipe, so
// tests see exactly the bytes a terminal or a script would. Every wait is bounded by
// `paciencia` and in bytes: a program that loops fails the test, never hangs it.
class Proceso {
  public:
    explicit Proceso(const Arranque& arranque = {});
    ~Proceso();
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    // Queues input for the program; it is written while later calls wait for output.
    void encolar(const std::string& texto);
    // Writes to the program's input (all of it, unless the program has stopped reading).
    void escribir(const std::string& texto);
    // Closes the program's input once all that was queued is written: from then on
    // it reads end of input. A terminal stays open: its input ends with a Ctrl+D.
    void cerrar_entrada();
    // Reads output until `total` bytes have arrived in all, the output ends, or nothing
    // moves for `paciencia`. Gives all the output received so far.
    const std::string& esperar_salida(std::size_t total);
    // Stops the program (SIGSTOP) and waits until it is stopped; then continues it.
    void detener_y_continuar() const;
    // Reads the output and standard error to their end (at most `maximo` bytes of
    // output, and until nothing moves for `paciencia`) and gives the exit status: 128 +
    // the signal's number for a program killed by a signal, -1 if the test had to kill
    // it. The input is left open unless `cerrar_entrada` was called.
    int esperar_fin(std::size_t maximo);
    // Closes the input, then `esperar_fin`.
    int terminar(std::size_t maximo);

    const std::string& salida() const { return salida_; }
    // The first fault in the form of a Windows program's output, a line end that is
    // not "\r\n", with what came before it; empty when there is none.
    const std::string& salto_suelto() const { return salto_suelto_; }
    const std::string& errores() const { return errores_; }
    // The processor time, user and system, that the program used: known once
    // `esperar_fin` has given its status.
    std::chrono::microseconds tiempo_cpu() const { return tiempo_cpu_; }
    // Once `esperar_fin` has given it: the status, and the time from the start.
    int estado_final() const { return estado_; }
    std::chrono::milliseconds duracion() const { return duracion_; }

  private:
    // One round of poll: writes what is pending, reads what is there. False when
    // nothing moved for `paciencia`, or nothing is left to read.
    bool avanzar();
    void cerrar_si_vaciada();
    // Moves what has arrived in `crudo_` to `salida_`, with a Windows program's line
    // ends read back as "\n".
    void traducir();

    pid_t pid_ = -1;
    int archivo_ = -1;  // `archivo_corto`, read back once the program is over
    int entrada_ = -1;
    int lectura_ = -1;
    int lectura_errores_ = -1;
    bool despacio_ = false;
    bool terminal_ = false;
    std::string pendiente_;
    std::size_t escrito_ = 0;
    bool cerrar_al_vaciar_ = false;
    std::string crudo_;  // output not yet read back
    std::string salto_suelto_;
    std::string salida_;
    std::string errores_;
    std::chrono::microseconds tiempo_cpu_{0};
    std::chrono::steady_clock::time_point inicio_ = std::chrono::steady_clock::now();
    int estado_ = -1;
    std::chrono::milliseconds duracion_{0};
};

struct Resultado {
    std::string salida;
    std::string salto_suelto;  // as `Proceso::salto_suelto` gives it
    std::string errores;
    int estado;  // as `Proceso::esperar_fin` gives it
    std::chrono::milliseconds duracion;
};

// Runs the program, started as `arranque` says, on `entrada` as its whole input and
// collects all it prints, at most `maximo` bytes of output, as `Proceso::terminar`.
Resultado ejecutar(const std::string& entrada, const Arranque& arranque, std::size_t maximo);

// Why this machine can give no pseudo-terminal (a build chroot or a container
// without /dev/pts), or empty when it can.
std::string sin_terminales();

#endif
