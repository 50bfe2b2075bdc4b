// The check that the table of consoles passes as the program is built, on small
// tables made up for the tests.
#include "tarifas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

const std::string nombre_mas_largo(tarifa_nombre_maximo, 'x');
const std::string nombre_demasiado_largo(tarifa_nombre_maximo + 1, 'x');

Tarifa consola(std::uint32_t opcion, const char* nombre = "PS2", float punidad = 2.0F,
               std::uint32_t ndescuento = 5) {
    return {opcion, nombre, nullptr, {15, punidad, ndescuento, 1}};
}

TEST(ReglaIncumplida, NamesTheFirstRuleThatATableBreaks) {
    struct Caso {
        const char* nombre;
        std::vector<Tarifa> tabla;
        Regla regla;
    };
    const float infinito = std::numeric_limits<float>::infinity();
    const Caso casos[] = {
        {"the shop's table", {std::begin(tarifas), std::end(tarifas)}, Regla::ninguna},
        {"no console at all", {}, Regla::ninguna},
        {"every option from 1 to 9",
         {consola(9), consola(1), consola(2), consola(3), consola(4), consola(5), consola(6),
          consola(7), consola(8)},
         Regla::ninguna},
        {"an option of 0", {consola(1), consola(0)}, Regla::opcion_de_una_cifra},
        {"an option of 10", {consola(10)}, Regla::opcion_de_una_cifra},
        {"an option used twice", {consola(1), consola(2), consola(1)}, Regla::opcion_repetida},
        {"an option used twice in a row",
         {consola(1), consola(2), consola(2)},
         Regla::opcion_repetida},
        {"a bad row in last place",
         {consola(1), consola(2), consola(3), consola(4, "NDS", 0.1F, 0)},
         Regla::ndescuento_positivo},
        {"a name of the longest length", {consola(1, nombre_mas_largo.c_str())}, Regla::ninguna},
        {"a name one character longer",
         {consola(1), consola(2, nombre_demasiado_largo.c_str())},
         Regla::nombre_corto},
        {"no name", {consola(1, nullptr)}, Regla::nombre_corto},
        {"an ndescuento of 0", {consola(1, "PS2", 2.0F, 0)}, Regla::ndescuento_positivo},
        {"an ndescuento of 1", {consola(1, "PS2", 2.0F, 1)}, Regla::ninguna},
        {"games given away", {consola(1, "PS2", 0.0F)}, Regla::ninguna},
        {"the dearest punidad", {consola(1, "PS2", punidad_maximo)}, Regla::ninguna},
        {"a negative punidad", {consola(1, "PS2", -3.0F)}, Regla::punidad_valido},
        {"the float above the dearest",
         {consola(1, "PS2", std::nextafter(punidad_maximo, infinito))},
         Regla::punidad_valido},
        {"an infinite punidad", {consola(1, "PS2", infinito)}, Regla::punidad_valido},
        {"a punidad that is no number",
         {consola(1, "PS2", std::numeric_limits<float>::quiet_NaN())},
         Regla::punidad_valido},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(regla_incumplida(caso.tabla.data(), caso.tabla.size()), caso.regla);
    }
}

// The dearest quote that the table's check allows is still exact: every game but one
// charged at the dearest price, and the highest charge.
TEST(ReglaIncumplida, TheDearestQuoteAllowedIsExact) {
    constexpr std::uint32_t maximo = 4294967295U;
    EXPECT_EQ(calcular_precio({maximo, punidad_maximo, maximo, 0}, true, maximo - 1),
              18446744069414584319U);
}

}  // namespace
