#ifndef PRECIOS_TESTS_PROCESO_H
#define PRECIOS_TESTS_PROCESO_H

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Runs the built program as a child process with its standard input and output on
// pipes, so tests see exactly the bytes a terminal or a script would. Every wait is
// bounded in time and in bytes: a program that loops fails the test, never hangs it.
class Proceso {
  public:
    explicit Proceso(const std::vector<std::string>& argumentos = {});
    ~Proceso();
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    // Queues input for the program; it is written while later calls wait for output.
    void encolar(const std::string& texto);
    // Writes to the program's input (all of it, unless the program has stopped reading).
    void escribir(const std::string& texto);
    // Closes the program's input: from then on it reads end of input.
    void cerrar_entrada();
    // Reads output until `total` bytes have arrived in all, the output ends, or the
    // time runs out. Gives all the output received so far.
    const std::string& esperar_salida(std::size_t total, std::chrono::milliseconds limite);
    // Closes the input, reads the output to its end (at most `maximo` bytes, within
    // `limite`), and gives the exit status; -1 if the program had to be killed.
    int terminar(std::chrono::milliseconds limite, std::size_t maximo);

    const std::string& salida() const { return salida_; }

  private:
    // One round of poll: writes what is pending, reads what is there.
    bool avanzar(std::chrono::steady_clock::time_point fin);
    // Closes the input once all that was queued is written, if that was asked for.
    void cerrar_si_vaciada();

    pid_t pid_ = -1;
    int entrada_ = -1;
    int lectura_ = -1;
    std::string pendiente_;
    std::size_t escrito_ = 0;
    bool cerrar_al_vaciar_ = false;
    std::string salida_;
};

struct Resultado {
    std::string salida;
    int estado;  // the exit status, or -1 when the program was killed
};

// Runs the program on `entrada` as its whole input and collects all it prints.
// It gets at most `limite` and `maximo` bytes of output, as `Proceso::terminar`.
Resultado ejecutar(const std::string& entrada, std::chrono::milliseconds limite,
                   std::size_t maximo);

#endif
