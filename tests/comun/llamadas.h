#ifndef PRECIOS_TESTS_LLAMADAS_H
#define PRECIOS_TESTS_LLAMADAS_H

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

// The tests' own calls into the system, which set up what a test needs. When one
// fails, nothing after it can be trusted: the test stops there, naming the call and
// its error, instead of failing later on a puzzling answer.

// For calls that give -1 and set errno. Gives `resultado`.
template <typename T>
T exigir(T resultado, const char* llamada) {
    if (resultado == T(-1)) {
        throw std::runtime_error(std::string(llamada) + ": " + std::strerror(errno));
    }
    return resultado;
}

// For calls that give the error number itself, such as posix_spawn and its helpers.
inline void exigir_cero(int error, const char* llamada) {
    if (error != 0) {
        throw std::runtime_error(std::string(llamada) + ": " + std::strerror(error));
    }
}

// For calls where a throw cannot reach the test: in a destructor, which undoes a
// setup, or on a thread of the test's own. `error` is the call's error number, 0 for
// none. The test program ends, since every test after it would run in a changed
// process.
inline void terminar_si_falla(int error, const char* llamada) {
    if (error != 0) {
        std::fprintf(stderr, "%s: %s: the tests cannot go on\n", llamada, std::strerror(error));
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// While it lives, this process's soft limit of `recurso` (an RLIMIT_ constant) is
// `valor`; children started meanwhile inherit it.
template <int recurso>
class Limite {
  public:
    explicit Limite(rlim_t valor) {
        exigir(getrlimit(recurso, &anterior_), "getrlimit");
        rlimit nuevo = anterior_;
        nuevo.rlim_cur = valor;
        exigir(setrlimit(recurso, &nuevo), "setrlimit");
    }
    ~Limite() { terminar_si_falla(setrlimit(recurso, &anterior_) == 0 ? 0 : errno, "setrlimit"); }
    Limite(const Limite&) = delete;
    Limite& operator=(const Limite&) = delete;

  private:
    rlimit anterior_{};
};

// A new, empty file with no name, open for reading and writing, in $TMPDIR or /tmp.
inline int archivo_sin_nombre() {
    const char* carpeta = std::getenv("TMPDIR");
    std::string nombre = std::string(carpeta != nullptr ? carpeta : "/tmp") + "/precios-XXXXXX";
    const int archivo = exigir(mkstemp(nombre.data()), "mkstemp");
    exigir(unlink(nombre.c_str()), "unlink");
    return archivo;
}

// Closes `descriptor`, if it is open, and marks it closed.
inline void cerrar(int& descriptor) {
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

// Sets O_NONBLOCK on the open file that `descriptor` refers to.
inline void no_bloqueante(int descriptor) {
    const int estado = exigir(fcntl(descriptor, F_GETFL), "fcntl F_GETFL");
    exigir(fcntl(descriptor, F_SETFL, estado | O_NONBLOCK), "fcntl F_SETFL");
}

// Sets SIGPIPE or SIGXFSZ to be ignored.
inline void ignorar(int senal, const char* nombre) {
    if (signal(senal, SIG_IGN) == SIG_ERR) {
        throw std::runtime_error(std::string("signal ") + nombre + ": " + std::strerror(errno));
    }
}

#endif
