// The check that the table of consoles passes as the program is built, on small
// tables made up for the tests; and that the shop's pinned prices keep their promise.
#include "tarifas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "cuentas.h"
#include "tarifas_fijadas.h"

namespace {

const std::string nombre_mas_largo(tarifa_nombre_maximo, 'x');
const std::string nombre_demasiado_largo(tarifa_nombre_maximo + 1, 'x');

Tarifa consola(std::uint32_t opcion, const char* nombre = "Consola", float punidad = 2.0F,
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
         {consola(1), consola(2), consola(3), consola(4, "Otra", 0.1F, 0)},
         Regla::ndescuento_positivo},
        {"a name of the longest length", {consola(1, nombre_mas_largo.c_str())}, Regla::ninguna},
        {"a name one character longer",
         {consola(1), consola(2, nombre_demasiado_largo.c_str())},
         Regla::nombre_corto},
        {"no name", {consola(1, nullptr)}, Regla::nombre_corto},
        {"an ndescuento of 0", {consola(1, "Consola", 2.0F, 0)}, Regla::ndescuento_positivo},
        {"an ndescuento of 1", {consola(1, "Consola", 2.0F, 1)}, Regla::ninguna},
        {"games given away", {consola(1, "Consola", 0.0F)}, Regla::ninguna},
        {"the dearest punidad", {consola(1, "Consola", punidad_maximo)}, Regla::ninguna},
        {"a negative punidad", {consola(1, "Consola", -3.0F)}, Regla::punidad_valido},
        {"the float above the dearest",
         {consola(1, "Consola", std::nextafter(punidad_maximo, infinito))},
         Regla::punidad_valido},
        {"an infinite punidad", {consola(1, "Consola", infinito)}, Regla::punidad_valido},
        {"a punidad that is no number",
         {consola(1, "Consola", std::numeric_limits<float>::quiet_NaN())},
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

// Where a step of a term can move a quote, if anywhere: at every count up to three
// discounts past the games given and a thousand more, for a price per game small
// enough to need them (four million counts at most, a second's work); around the first
// few counts where a game more is free, with the discount as it is or a step away, and
// with the games given or a step away, however far; and at the most games there can be.
bool algun_precio_se_mueve(const Terminos& antes, const Terminos& despues) {
    constexpr std::uint64_t maximo = std::numeric_limits<std::uint32_t>::max();
    const auto mueve = [&](std::uint64_t juegos) {
        if (juegos > maximo) {
            return false;
        }
        const auto cuenta = static_cast<std::uint32_t>(juegos);
        return calcular_precio(despues, true, cuenta) != calcular_precio(antes, true, cuenta) ||
               calcular_precio(despues, false, cuenta) != calcular_precio(antes, false, cuenta);
    };
    const std::uint64_t ndescuento = antes.ndescuento;
    const std::uint64_t jregalados = antes.jregalados;
    const std::uint64_t seguidas =
        std::min(std::uint64_t{1} << 22, 3 * (ndescuento + jregalados) + 1000);
    for (std::uint64_t juegos = 0; juegos <= seguidas; ++juegos) {
        if (mueve(juegos)) {
            return true;
        }
    }
    std::vector<std::uint64_t> sueltas{maximo};
    for (const std::uint64_t descuento : {ndescuento - 1, ndescuento, ndescuento + 1}) {
        for (const std::uint64_t regalados : {jregalados - 1, jregalados, jregalados + 1}) {
            for (std::uint64_t vez = 1; vez <= 3; ++vez) {
                // Unsigned, a step below 0 wraps round: to a count tried already, or to
                // one past the most games, which is not tried.
                const std::uint64_t juegos = vez * descuento + regalados;
                sueltas.insert(sueltas.end(), {juegos - 1, juegos, juegos + 1});
            }
        }
    }
    return std::any_of(sueltas.begin(), sueltas.end(), mueve);
}

// The pinned prices (tarifas_fijadas.h) are only a guard if a change of the table
// changes one of them: each step of each term of each console, up or down, must move
// the price of some pinned case of that console, as the program works it out now and
// after the step, whatever the pins say. A step that moves no quote at all (free games
// when nothing is charged) needs none.
TEST(TarifasDeLaTienda, EachStepOfEachTermMovesAPinnedPrice) {
    for (const Tarifa& tarifa : tarifas) {
        SCOPED_TRACE(std::string("the ") + tarifa.nombre);
        struct Fijado {
            bool pirata;
            std::uint32_t juegos;
        };
        std::vector<Fijado> fijados;
        for (const CasoFijado& caso : casos_fijados) {
            char* resto = nullptr;
            if (std::strtoul(caso.respuestas, &resto, 10) == tarifa.opcion) {
                const bool pirata = resto[1] == 's';
                fijados.push_back(
                    {pirata, static_cast<std::uint32_t>(std::strtoul(resto + 2, nullptr, 10))});
            }
        }
        EXPECT_FALSE(fijados.empty()) << "no pinned case quotes the " << tarifa.nombre
                                      << ": pin its prices with scripts/arreglar.sh --fijar";
        for (const cuentas::Paso& paso : cuentas::pasos_de_un_termino(tarifa.terminos)) {
            const bool mueve_uno =
                std::any_of(fijados.begin(), fijados.end(), [&](const Fijado& f) {
                    return calcular_precio(paso.terminos, f.pirata, f.juegos) !=
                           calcular_precio(tarifa.terminos, f.pirata, f.juegos);
                });
            EXPECT_TRUE(mueve_uno || !algun_precio_se_mueve(tarifa.terminos, paso.terminos))
                << "no pinned price of the " << tarifa.nombre << " moves with " << paso.descripcion
                << ": pin them again with scripts/arreglar.sh --fijar";
        }
    }
}

}  // namespace
