// The console's stream buffers in this process, on pipes it controls.
#include "consola.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "menu.h"
#include "sesion.h"

namespace {

void nada(int /*senal*/) {}

// While it lives, SIGUSR1 interrupts the system call it reaches (no SA_RESTART).
class Interrupciones {
  public:
    Interrupciones() {
        struct sigaction accion {};
        accion.sa_handler = nada;
        sigemptyset(&accion.sa_mask);
        accion.sa_flags = 0;
        sigaction(SIGUSR1, &accion, &anterior_);
    }
    ~Interrupciones() { sigaction(SIGUSR1, &anterior_, nullptr); }
    Interrupciones(const Interrupciones&) = delete;
    Interrupciones& operator=(const Interrupciones&) = delete;

  private:
    struct sigaction anterior_ {};
};

// Sends SIGUSR1 to `hilo` a few times, with pauses long enough for it to block again.
void interrumpir(pthread_t hilo) {
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        pthread_kill(hilo, SIGUSR1);
    }
}

// Waits, for at most a second, until what the pipe read by `descriptor` holds stops
// growing: its writer is then blocked, or done.
void esperar_llena(int descriptor) {
    int antes = -1;
    for (int i = 0; i < 2000; ++i) {
        int guardados = 0;
        if (ioctl(descriptor, FIONREAD, &guardados) != 0 || guardados == antes) {
            return;
        }
        antes = guardados;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

TEST(Consola, InterruptedReadsAndWritesAreRetried) {
    const Interrupciones interrupciones;
    int entrada[2];
    int salida[2];
    ASSERT_EQ(pipe(entrada), 0);
    ASSERT_EQ(pipe(salida), 0);
    std::string respuestas;
    std::string esperado = pantalla;
    for (int i = 0; i < 3000; ++i) {
        respuestas += "1 s 12\n";
        esperado += quote("37") + pantalla;
    }
    respuestas += "0\n";

    // The other thread interrupts the dialogue while it waits for its input, then
    // while it waits to write into the full pipe of its output.
    const pthread_t dialogo = pthread_self();
    std::string recibido;
    std::thread otro([&] {
        for (std::size_t i = 0; i < respuestas.size(); i += 7000) {
            interrumpir(dialogo);
            const std::string trozo = respuestas.substr(i, 7000);
            EXPECT_EQ(write(entrada[1], trozo.data(), trozo.size()),
                      static_cast<ssize_t>(trozo.size()));
        }
        close(entrada[1]);
        char bloque[20000];
        for (;;) {
            esperar_llena(salida[0]);
            interrumpir(dialogo);
            const ssize_t n = read(salida[0], bloque, sizeof bloque);
            if (n <= 0) {
                break;
            }
            recibido.append(bloque, static_cast<std::size_t>(n));
        }
    });
    std::ostringstream errores;
    const int estado = conversar(entrada[0], salida[1], menu, errores);
    close(salida[1]);
    otro.join();
    close(entrada[0]);
    close(salida[0]);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(errores.str(), "");
    EXPECT_EQ(recibido.size(), esperado.size());
    EXPECT_TRUE(recibido == esperado);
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

TEST(Consola, WritesCutShortOnANonBlockingPipeAreResumed) {
    const Interrupciones interrupciones;
    int entrada[2];
    int salida[2];
    ASSERT_EQ(pipe(entrada), 0);
    ASSERT_EQ(pipe(salida), 0);
    close(entrada[1]);
    fcntl(salida[1], F_SETFL, fcntl(salida[1], F_GETFL) | O_NONBLOCK);
    const pthread_t dialogo = pthread_self();
    std::string recibido;
    std::thread otro([&] {
        char bloque[3000];  // less than a write: each write is taken in part
        for (;;) {
            if (recibido.size() < 100000) {
                interrumpir(dialogo);  // into the wait for room as well
            }
            const ssize_t n = read(salida[0], bloque, sizeof bloque);
            if (n <= 0) {
                break;
            }
            recibido.append(bloque, static_cast<std::size_t>(n));
        }
    });
    std::ostringstream errores;
    const int estado = conversar(entrada[0], salida[1], escribir_grande, errores);
    close(salida[1]);
    otro.join();
    close(entrada[0]);
    close(salida[0]);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(errores.str(), "");
    const std::string esperado = texto_grande();
    EXPECT_EQ(recibido.size(), esperado.size());
    EXPECT_TRUE(recibido == esperado);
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

TEST(Consola, AfterAFailedWriteNothingMoreIsReadNotEvenWhatIsBuffered) {
    signal(SIGPIPE, SIG_IGN);
    int entrada[2];
    int salida[2];
    ASSERT_EQ(pipe(entrada), 0);
    ASSERT_EQ(pipe(salida), 0);
    close(salida[0]);
    const std::string texto(100, 'a');
    ASSERT_EQ(write(entrada[1], texto.data(), texto.size()), 100);
    close(entrada[1]);
    std::ostringstream errores;
    EXPECT_EQ(conversar(entrada[0], salida[1], leer_tras_fallar, errores), 1);
    close(entrada[0]);
    close(salida[1]);
    EXPECT_EQ(leidos_despues, 0);
    EXPECT_EQ(errores.str(), std::string("precios: no se puede escribir la salida: ") +
                                 std::strerror(EPIPE) + "\n");
}

}  // namespace
