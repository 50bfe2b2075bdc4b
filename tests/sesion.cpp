/*
 * Runs the program on a session's input and holds its exit status, error output and standard
 * output to what is expected. Tests that drive a `Proceso` step by step use the smaller check,
 * once its output has ended.
 */
#include "sesion.h"

#include <gtest/gtest.h>

#include <cstddef>

void comprobar(const Sesion& sesion, const Arranque& arranque) {
    SCOPED_TRACE(sesion.nombre);
    // A little more output than expected is enough to show a program that loops.
    const Resultado resultado = ejecutar(sesion.entrada, arranque, sesion.salida.size() + 4096);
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
    // Stops at the first different byte or at the end of the shorter text: "ab" against "abc"
    // gives 2, which fails below because it is not both sizes.
    while (i < salida.size() && i < sesion.salida.size() && salida[i] == sesion.salida[i]) {
        ++i;
    }
    EXPECT_TRUE(i == salida.size() && i == sesion.salida.size())
        << "outputs part at byte " << i << ": \"" << salida.substr(i, 80) << "\" instead of \""
        << sesion.salida.substr(i, 80) << "\"";
}

void comprobar_salida(const Proceso& programa, const std::string& esperada) {
    EXPECT_EQ(programa.salida(), esperada);
    EXPECT_EQ(programa.salto_suelto(), "");
}
