// The console's stream buffers in this process, on pipes it controls.
#include "consola.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "llamadas.h"
#include "menu.h"
#include "pantallas.h"
#include "vigia.h"

namespace {

void nada(int /*senal*/) {}

// While it lives, SIGUSR1 interrupts the system call it reaches (no SA_RESTART).
class Interrupciones {
  public:
    Interrupciones() {
        struct sigaction accion = {};
        accion.sa_handler = nada;
        accion.sa_flags = 0;
        exigir(sigemptyset(&accion.sa_mask), "sigemptyset");
        exigir(sigaction(SIGUSR1, &accion, &anterior_), "sigaction");
    }
    ~Interrupciones() {
        terminar_si_falla(sigaction(SIGUSR1, &anterior_, nullptr) == 0 ? 0 : errno, "sigaction");
    }
    Interrupciones(const Interrupciones&) = delete;
    Interrupciones& operator=(const Interrupciones&) = delete;

  private:
    struct sigaction anterior_ = {};
};

// Sends SIGUSR1 to `hilo` a few times, with pauses long enough for it to block again.
void interrumpir(pthread_t hilo) {
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        terminar_si_falla(pthread_kill(hilo, SIGUSR1), "pthread_kill");
    }
}

// Waits, for at most a second, until what the pipe read by `descriptor` holds stops
// growing: its writer is then blocked, or done.
void esperar_llena(int descriptor) {
    int antes = -1;
    for (int i = 0; i < 2000; ++i) {
        int guardados = 0;
        terminar_si_falla(ioctl(descriptor, FIONREAD, &guardados) == 0 ? 0 : errno,
                          "ioctl FIONREAD");
        if (guardados == antes) {
            return;
        }
        antes = guardados;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// The console on two pipes of the test's own. The dialogue runs on the test's thread;
// the other ends of the pipes are worked from another thread, which can interrupt it.
class Consola : public ::testing::Test {
  protected:
    Consola() {
        ignorar(SIGPIPE, "SIGPIPE");
        exigir(pipe(entrada_), "pipe");
        exigir(pipe(salida_), "pipe");
    }
    ~Consola() override {
        for (int* extremo : {&entrada_[0], &entrada_[1], &salida_[0], &salida_[1]}) {
            cerrar(*extremo);
        }
    }
    Consola(const Consola&) = delete;
    Consola& operator=(const Consola&) = delete;

    // Runs `dialogo` on the console while `otro_lado` runs on another thread, which
    // sees the end of the output once the dialogue is over. Gives the exit status.
    int conversar_con(Dialogo dialogo, const std::function<void()>& otro_lado) {
        std::thread otro(otro_lado);
        const int estado = conversar({entrada_[0], salida_[1]}, dialogo, errores_);
        cerrar(salida_[1]);
        otro.join();
        return estado;
    }

    // Reads the output to its end, `bloque` bytes at most at a time, calling
    // `antes_de_leer` before each read.
    void recoger(std::size_t bloque, const std::function<void()>& antes_de_leer) {
        std::vector<char> datos(bloque);
        for (;;) {
            antes_de_leer();
            const ssize_t n = read(salida_[0], datos.data(), datos.size());
            if (n < 0) {
                terminar_si_falla(errno, "read");
            }
            if (n <= 0) {
                return;
            }
            recibido_.append(datos.data(), static_cast<std::size_t>(n));
        }
    }

    void comprobar_recibido(const std::string& esperado) const {
        EXPECT_EQ(errores_.str(), "");
        EXPECT_EQ(recibido_.size(), esperado.size());
        EXPECT_TRUE(recibido_ == esperado);
    }

    const Vigia vigia_;
    const Interrupciones interrupciones_;
    const pthread_t dialogo_ = pthread_self();
    int entrada_[2] = {-1, -1};
    int salida_[2] = {-1, -1};
    std::ostringstream errores_;
    std::string recibido_;
};

TEST_F(Consola, InterruptedReadsAndWritesAreRetried) {
    const std::string respuestas = cotizaciones(3000, "\n") + "0\n";
    const std::string esperado = pantallas(3000);
    // The dialogue is interrupted while it waits for its input, then while it waits
    // to write into the full pipe of its output.
    const auto otro_lado = [&] {
        for (std::size_t i = 0; i < respuestas.size(); i += 7000) {
            interrumpir(dialogo_);
            const std::string trozo = respuestas.substr(i, 7000);
            EXPECT_EQ(write(entrada_[1], trozo.data(), trozo.size()),
                      static_cast<ssize_t>(trozo.size()));
        }
        cerrar(entrada_[1]);
        recoger(20000, [&] {
            esperar_llena(salida_[0]);
            interrumpir(dialogo_);
        });
    };
    EXPECT_EQ(conversar_con(menu, otro_lado), 0);
    comprobar_recibido(esperado);
}

// A text far larger than a pipe's buffer, none of its lines like another.
std::string texto_grande() {
    std::string texto;
    for (int i = 0; texto.size() < 1000000; ++i) {
        texto += std::to_string(i) + '\n';
    }
    return texto;
}

int escribir_grande(std::istream& /*entrada*/, std::ostream& salida) {
    salida << texto_grande() << std::flush;
    return 0;
}

TEST_F(Consola, WritesCutShortOnANonBlockingPipeAreResumed) {
    cerrar(entrada_[1]);
    no_bloqueante(salida_[1]);
    // Reads of less than a write: each write is taken in part. The first ones also
    // interrupt the wait for room.
    const auto otro_lado = [&] {
        recoger(3000, [&] {
            if (recibido_.size() < 100000) {
                interrumpir(dialogo_);
            }
        });
    };
    EXPECT_EQ(conversar_con(escribir_grande, otro_lado), 0);
    comprobar_recibido(texto_grande());
}

// Dialogues that leave bytes in the output's buffer when they return, or write more
// than it holds while it is partly full.
int escribir_sin_vaciar(std::istream& /*entrada*/, std::ostream& salida) {
    salida << "sin vaciar";
    return 0;
}

int escribir_mas_que_el_bufer(std::istream& /*entrada*/, std::ostream& salida) {
    const std::string texto = texto_grande();
    salida.write(texto.data(), 8000);
    salida.write(texto.data() + 8000, 1000);
    return 0;
}

TEST_F(Consola, WhatIsLeftInTheBufferIsDeliveredWhenTheDialogueReturns) {
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar_con(escribir_sin_vaciar, [&] { recoger(4096, [] {}); }), 0);
    comprobar_recibido("sin vaciar");
}

TEST_F(Consola, WritesLargerThanTheRoomLeftInTheBufferArriveExactAndInOrder) {
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar_con(escribir_mas_que_el_bufer, [&] { recoger(4096, [] {}); }), 0);
    comprobar_recibido(texto_grande().substr(0, 9000));
}

// A dialogue that sees whether its flush failed.
std::atomic<bool> vaciado_fallido{false};

int vaciar_sin_lector(std::istream& /*entrada*/, std::ostream& salida) {
    salida << "x" << std::flush;
    vaciado_fallido = salida.bad();
    return 0;
}

TEST_F(Consola, AFlushThatFailsLeavesTheDialoguesStreamFailed) {
    cerrar(salida_[0]);
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar_con(vaciar_sin_lector, [] {}), 1);
    EXPECT_TRUE(vaciado_fallido);
}

int leer_sin_poder_esperar(std::istream& entrada, std::ostream& /*salida*/) {
    const Limite<RLIMIT_NOFILE> sin_descriptores(0);  // then poll fails (EINVAL)
    entrada.get();
    return 0;
}

int escribir_sin_poder_esperar(std::istream& /*entrada*/, std::ostream& salida) {
    const Limite<RLIMIT_NOFILE> sin_descriptores(0);
    salida << texto_grande() << std::flush;
    return 0;
}

// UBSan's type checks need a descriptor of their own (a pipe) the first time they see a
// type, and without one they report a false error.
#ifdef PRECIOS_SANITIZADORES
#define SIN_SANEAR() GTEST_SKIP() << "the sanitizers need descriptors of their own"
#else
#define SIN_SANEAR() static_cast<void>(0)
#endif

TEST_F(Consola, AWaitThatFailsIsAFailureOfTheInput) {
    SIN_SANEAR();
    no_bloqueante(entrada_[0]);
    // No other thread: one that started meanwhile could need a descriptor.
    EXPECT_EQ(conversar({entrada_[0], salida_[1]}, leer_sin_poder_esperar, errores_), 1);
    EXPECT_EQ(errores_.str(), "precios: no se puede leer la entrada: argumento no valido\n");
}

TEST_F(Consola, AWaitThatFailsIsAFailureOfTheOutput) {
    SIN_SANEAR();
    cerrar(entrada_[1]);
    no_bloqueante(salida_[1]);
    // Nothing is read until the dialogue is over: the pipe fills up, and the wait for
    // room fails.
    EXPECT_EQ(conversar({entrada_[0], salida_[1]}, escribir_sin_poder_esperar, errores_), 1);
    EXPECT_EQ(errores_.str(), "precios: no se puede escribir en la salida: argumento no valido\n");
}

// A dialogue that reads one character, fails to write, then counts what it can still
// read.
std::atomic<int> leidos_despues{0};

int leer_tras_fallar(std::istream& entrada, std::ostream& salida) {
    entrada.get();
    salida << "x" << std::endl;
    while (entrada.get() != std::istream::traits_type::eof()) {
        ++leidos_despues;
    }
    return 0;
}

TEST_F(Consola, AfterAFailedWriteNothingMoreIsReadNotEvenWhatIsBuffered) {
    cerrar(salida_[0]);
    const std::string texto(100, 'a');
    ASSERT_EQ(write(entrada_[1], texto.data(), texto.size()), 100);
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar_con(leer_tras_fallar, [] {}), 1);
    EXPECT_EQ(leidos_despues, 0);
    EXPECT_EQ(errores_.str(),
              "precios: no se puede escribir en la salida: la tuberia esta rota (nadie lee por el "
              "otro extremo)\n");
}

// A dialogue whose second flush fails, and which then clears its stream's state and
// writes on, once the file could take it.
int escribir_tras_fallar(std::istream& /*entrada*/, std::ostream& salida) {
    salida << "antes" << std::flush;
    {
        const Limite<RLIMIT_FSIZE> tope(5);  // the write fails (EFBIG), as on a full disk
        salida << "perdido" << std::flush;
    }
    salida.clear();
    salida << "despues" << std::endl;
    return 0;
}

TEST_F(Consola, AfterAFailedWriteNothingMoreIsWritten) {
    ignorar(SIGXFSZ, "SIGXFSZ");
    const int archivo = archivo_sin_nombre();
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar({entrada_[0], archivo}, escribir_tras_fallar, errores_), 1);
    EXPECT_EQ(errores_.str(),
              "precios: no se puede escribir en la salida: el archivo es demasiado grande\n");
    char datos[64];
    const ssize_t n = exigir(pread(archivo, datos, sizeof datos, 0), "pread");
    close(archivo);
    EXPECT_EQ(std::string(datos, static_cast<std::size_t>(n)), "antes");
}

// A conversation on a thread whose stack is as small as the smallest that emscripten
// gives a program by default, 64 KiB, or as the system's smallest where that is more
// (128 KiB on arm64), with a guard far larger below it: a frame that needs more stops
// the test at once, instead of writing over what lies below.
constexpr std::size_t pila_pequena = 65536;
constexpr std::size_t guarda_grande = 1048576;

struct EnPilaPequena {
    Descriptores consola;
    std::ostringstream* errores;
    int estado;
};

void* conversar_en_pila_pequena(void* datos) {
    auto& conversacion = *static_cast<EnPilaPequena*>(datos);
    conversacion.estado = conversar(conversacion.consola, menu, *conversacion.errores);
    return nullptr;
}

TEST_F(Consola, AWholeQuoteFitsInTheSmallestStack) {
    const std::string respuestas = cotizaciones(4, "\n") + "0\n";
    ASSERT_EQ(write(entrada_[1], respuestas.data(), respuestas.size()),
              static_cast<ssize_t>(respuestas.size()));
    cerrar(entrada_[1]);
    pthread_attr_t atributos;
    exigir_cero(pthread_attr_init(&atributos), "pthread_attr_init");
    const std::size_t pila = std::max(pila_pequena, static_cast<std::size_t>(PTHREAD_STACK_MIN));
    exigir_cero(pthread_attr_setstacksize(&atributos, pila), "pthread_attr_setstacksize");
    exigir_cero(pthread_attr_setguardsize(&atributos, guarda_grande), "pthread_attr_setguardsize");
    EnPilaPequena conversacion{{entrada_[0], salida_[1]}, &errores_, -1};
    pthread_t hilo{};
    exigir_cero(pthread_create(&hilo, &atributos, conversar_en_pila_pequena, &conversacion),
                "pthread_create");
    exigir_cero(pthread_attr_destroy(&atributos), "pthread_attr_destroy");
    // The screens fit in the pipe: the thread is done before they are read.
    exigir_cero(pthread_join(hilo, nullptr), "pthread_join");
    cerrar(salida_[1]);
    recoger(4096, [] {});
    EXPECT_EQ(conversacion.estado, 0);
    comprobar_recibido(pantallas(4));
}

// What the buffers' sizes are for, seen from outside: a read takes all that a pipe
// holds, and a flush of a whole buffer's worth of lines is one write. They are pinned
// on POSIX only (this file is not built for Windows): seeing them needs ioctl
// FIONREAD and SOCK_SEQPACKET sockets, which Windows's C runtime lacks.
std::atomic<int> guardados_tras_leer{-1};
int entrada_leida = -1;

int leer_un_caracter(std::istream& entrada, std::ostream& /*salida*/) {
    entrada.get();
    int guardados = -1;
    terminar_si_falla(ioctl(entrada_leida, FIONREAD, &guardados) == 0 ? 0 : errno,
                      "ioctl FIONREAD");
    guardados_tras_leer = guardados;
    return 0;
}

TEST_F(Consola, OneReadTakesAllThatThePipeHolds) {
    // Nearly a pipe's 64 KiB: a smaller input buffer would leave most of it unread.
    const std::string casi_llena(60000, 'x');
    ASSERT_EQ(write(entrada_[1], casi_llena.data(), casi_llena.size()),
              static_cast<ssize_t>(casi_llena.size()));
    entrada_leida = entrada_[0];
    EXPECT_EQ(conversar({entrada_[0], salida_[1]}, leer_un_caracter, errores_), 0);
    EXPECT_EQ(guardados_tras_leer, 0) << "bytes left in the pipe after reading one";
}

int escribir_8000_y_vaciar(std::istream& /*entrada*/, std::ostream& salida) {
    const std::string linea(79, 'x');
    for (int i = 0; i < 100; ++i) {
        salida << linea << '\n';
    }
    salida << std::flush;
    return 0;
}

TEST_F(Consola, AFlushOf8000BytesIsOneWrite) {
    // Each write stays a message of its own.
    int mensajes[2] = {-1, -1};
    exigir(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, mensajes), "socketpair");
    cerrar(entrada_[1]);
    EXPECT_EQ(conversar({entrada_[0], mensajes[0]}, escribir_8000_y_vaciar, errores_), 0);
    cerrar(mensajes[0]);
    std::vector<char> datos(65536);
    std::vector<ssize_t> escrituras;
    for (;;) {
        const ssize_t n = exigir(read(mensajes[1], datos.data(), datos.size()), "read");
        if (n == 0) {
            break;
        }
        escrituras.push_back(n);
    }
    cerrar(mensajes[1]);
    EXPECT_EQ(escrituras, std::vector<ssize_t>{8000});
}

}  // namespace
