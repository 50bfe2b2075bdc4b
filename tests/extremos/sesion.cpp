#include "sesion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace {

// A program that gave no byte at all did not start, or hung before its first write:
// its launcher's words, its status and the wait tell which.
void informar_si_mudo(const Resultado& resultado, const std::string& esperada) {
    if (resultado.salida.empty() && !esperada.empty()) {
        ADD_FAILURE() << "the program gave no byte: status " << resultado.estado
                      << (resultado.estado == -1 ? " (killed, since nothing moved)" : "")
                      << " after " << resultado.duracion.count() << " ms; on standard error: \""
                      << resultado.errores << "\"";
    }
}

}  // namespace

void comprobar(const Sesion& sesion, const Arranque& arranque) {
    SCOPED_TRACE(sesion.nombre);
    // A little more output than expected is enough to show a program that loops.
    const Resultado resultado = ejecutar(sesion.entrada, arranque, sesion.salida.size() + 4096);
    informar_si_mudo(resultado, sesion.salida);
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.salto_suelto, "");
    const std::string& salida = resultado.salida;
    constexpr std::size_t legible = 4096;
    if (salida.size() < legible && sesion.salida.size() < legible) {
        EXPECT_EQ(salida, sesion.salida);
        return;
    }
    EXPECT_EQ(salida.size(), sesion.salida.size());
    std::size_t i = 0;
    while (i < salida.size() && i < sesion.salida.size() && salida[i] == sesion.salida[i]) {
        ++i;
    }
    EXPECT_TRUE(i == salida.size() && i == sesion.salida.size())
        << "outputs part at byte " << i << ": \"" << salida.substr(i, 80) << "\" instead of \""
        << sesion.salida.substr(i, 80) << "\"";
}

void comprobar_salida(const Proceso& programa, const std::string& esperada) {
    informar_si_mudo({programa.salida(), programa.salto_suelto(), programa.errores(),
                      programa.estado_final(), programa.duracion()},
                     esperada);
    EXPECT_EQ(programa.salida(), esperada);
    EXPECT_EQ(programa.salto_suelto(), "");
}
