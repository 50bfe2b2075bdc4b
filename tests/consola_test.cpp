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
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The console on two pipes of the test's own. The dialogue runs on the test's thread;
// the other ends of the pipes are worked from another thread, which can interrupt it.
class Consola : public ::testing::Test {
  protected:
    Consola() {
        signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(pipe(entrada_), 0);
        EXPECT_EQ(pipe(salida_), 0);
    }
    ~Consola() override {
        for (int* extremo : {&entrada_[0], &entrada_[1], &salida_[0], &salida_[1]}) {
            cerrar(*extremo);
        }
    }
    Consola(const Consola&) = delete;
    Consola& operator=(const Consola&) = delete;

    static void cerrar(int& extremo) {
        if (extremo >= 0) {
            close(extremo);
            extremo = -1;
        }
    }

    // Runs `dialogo` on the console while `otro_lado` runs on another thread, which
    // sees the end of the output once the dialogue is over. Gives the exit status.
    int conversar_con(Dialogo dialogo, const std::function<void()>& otro_lado) {
        std::thread otro(otro_lado);
        const int estado = conversar(entrada_[0], salida_[1], dialogo, errores_);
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

    const Interrupciones interrupciones_;
    const pthread_t dialogo_ = pthread_self();
    int entrada_[2] = {-1, -1};
    int salida_[2] = {-1, -1};
    std::ostringstream errores_;
    std::string recibido_;
};

TEST_F(Consola, InterruptedReadsAndWritesAreRetried) {
    std::string respuestas;
    std::string esperado = pantalla;
    for (int i = 0; i < 3000; ++i) {
        respuestas += "1 s 12\n";
        esperado += quote("37") + pantalla;
    }
    respuestas += "0\n";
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
    fcntl(salida_[1], F_SETFL, fcntl(salida_[1], F_GETFL) | O_NONBLOCK);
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
              "precios: no se puede escribir la salida: la tuberia esta rota: nadie lee el otro "
              "extremo\n");
}

}  // namespace
