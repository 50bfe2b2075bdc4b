// The console on a descriptor whose writes write nothing, as no ordinary descriptor
// does: this test program is linked with the linker's --wrap, so that every call to
// the system's write (the C runtime's _write on Windows) comes to the stand-in below.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "consola.h"
#include "vigia.h"

namespace {

// On `descriptor_vano`, after `escrituras_buenas` writes that work, every write
// writes nothing: just once, or for good.
std::atomic<int> descriptor_vano{-1};
std::atomic<int> escrituras_buenas{0};
std::atomic<bool> solo_una{true};

bool escribe_nada(int descriptor) {
    if (descriptor != descriptor_vano) {
        return false;
    }
    if (escrituras_buenas > 0) {
        --escrituras_buenas;
        return false;
    }
    if (solo_una) {
        descriptor_vano = -1;
    }
    return true;
}

}  // namespace

// The names that the linker's --wrap gives: the stand-in, and the real call. The C
// runtime's _write is called through its import pointer, which is the one wrapped.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming)
#ifdef _WIN32
extern "C" int (*__real___imp__write)(int descriptor, const void* datos, unsigned int longitud);
namespace {
int escribir_o_nada(int descriptor, const void* datos, unsigned int longitud) {
    return escribe_nada(descriptor) ? 0 : __real___imp__write(descriptor, datos, longitud);
}
}  // namespace
extern "C" {
int (*__wrap___imp__write)(int descriptor, const void* datos,
                           unsigned int longitud) = escribir_o_nada;
}
#else
extern "C" ssize_t __real_write(int descriptor, const void* datos, std::size_t longitud);
extern "C" ssize_t __wrap_write(int descriptor, const void* datos, std::size_t longitud) {
    return escribe_nada(descriptor) ? 0 : __real_write(descriptor, datos, longitud);
}
#endif
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)

namespace {

int tres_lineas(std::istream& /*entrada*/, std::ostream& salida) {
    salida << "uno" << std::endl << "dos" << std::endl << "tres" << std::endl;
    return 0;
}

struct Tuberia {
    int extremos[2] = {-1, -1};

    Tuberia() {
#ifdef _WIN32
        const int resultado = _pipe(extremos, 4096, _O_BINARY);
#else
        const int resultado = pipe(extremos);
#endif
        EXPECT_EQ(resultado, 0);
    }
    ~Tuberia() {
        cerrar(0);
        cerrar(1);
    }
    Tuberia(const Tuberia&) = delete;
    Tuberia& operator=(const Tuberia&) = delete;

    void cerrar(int extremo) {
        if (extremos[extremo] >= 0) {
#ifdef _WIN32
            _close(extremos[extremo]);
#else
            close(extremos[extremo]);
#endif
            extremos[extremo] = -1;
        }
    }

    std::string leer_todo() {
        cerrar(1);
        std::string texto;
        char datos[256];
        for (;;) {
#ifdef _WIN32
            const int n = _read(extremos[0], datos, sizeof datos);
#else
            const ssize_t n = read(extremos[0], datos, sizeof datos);
#endif
            if (n <= 0) {
                return texto;
            }
            texto.append(datos, static_cast<std::size_t>(n));
        }
    }
};

// The second line cannot be written: the first is out, and the dialogue stops there
// with the error, whether the next write would work or not.
TEST(EscribirNada, IsAFailureOfTheOutputOnceOrForGood) {
    for (const bool una : {true, false}) {
        SCOPED_TRACE(una ? "once" : "for good");
        const Vigia vigia;
        Tuberia entrada;
        Tuberia salida;
        entrada.cerrar(1);
        descriptor_vano = salida.extremos[1];
        escrituras_buenas = 1;
        solo_una = una;
        std::ostringstream errores;
        const int estado =
            conversar({entrada.extremos[0], salida.extremos[1]}, tres_lineas, errores);
        descriptor_vano = -1;
        EXPECT_EQ(estado, 1);
        EXPECT_EQ(errores.str(),
                  "precios: no se puede escribir en la salida: error de entrada/salida en el "
                  "dispositivo\n");
        EXPECT_EQ(salida.leer_todo(), "uno\n");
    }
}

}  // namespace
