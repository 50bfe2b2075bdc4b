#include "precios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "acotada.h"
#include "pantallas.h"

namespace {

// Terms made up for the tests, not the menu's: each rule of the quote changes at
// least one of the prices below. The menu's own tariffs are checked end to end.
constexpr Terminos enteros{100, 3.0F, 4, 2};
constexpr Terminos fraccion{5, 0.75F, 1000, 0};
constexpr Terminos todo_gratis{5, 3.0F, 1, 0};

std::string cotizar(const Terminos& t, std::istringstream& entrada) {
    SalidaAcotada bufer(1 << 16);
    std::ostream salida(&bufer);
    salida.exceptions(std::ios::badbit);
    Precios(t.ppirata, t.punidad, t.ndescuento, t.jregalados, entrada, salida);
    return bufer.texto();
}

std::string cotizar(const Terminos& t, const std::string& respuestas) {
    std::istringstream entrada(respuestas);
    return cotizar(t, entrada);
}

struct CasoCotizacion {
    Terminos terminos;
    std::string respuestas;
    std::string precio;
};

TEST(Precios, QuotesByEachRule) {
    const CasoCotizacion casos[] = {
        // The charge and the free games only with pirating, and never below 0 games.
        {enteros, "s\n0\n", "100"},
        {enteros, "s\n2\n", "100"},
        {enteros, "s\n3\n", "103"},
        {enteros, "n\n3\n", "9"},
        {enteros, "n\n0\n", "0"},
        // One in every 4 free, counted on what is left after the free games:
        // 13 - 2 = 11, 2 of them free. Counted first, it would be 3 free.
        {enteros, "s\n13\n", "127"},
        {enteros, "S\n13\n", "127"},
        {enteros, "n\n13\n", "30"},
        {enteros, "n\n4\n", "9"},
        {todo_gratis, "n\n10\n", "0"},
        // Cut to whole euros, never rounded up: 2.25, 5 + 2.25, 0.75.
        {fraccion, "n\n3\n", "2"},
        {fraccion, "s\n3\n", "7"},
        {fraccion, "n\n1\n", "0"},
        // Only 's' and 'S' are a yes.
        {enteros, "y\n3\n", "9"},
        {enteros, "Y\n3\n", "9"},
        {enteros, "1\n3\n", "9"},
        {enteros, "-\n3\n", "9"},
    };
    for (const CasoCotizacion& caso : casos) {
        SCOPED_TRACE("terms " + std::to_string(caso.terminos.ppirata) + ", answers \"" +
                     caso.respuestas + "\"");
        EXPECT_EQ(cotizar(caso.terminos, caso.respuestas), pirata + juegos + precio(caso.precio));
    }
}

TEST(Precios, AsksForTheGamesAgainUntilANumberCanBeRead) {
    // The 'i' of "si" is left behind and cannot be a number; the line is dropped.
    EXPECT_EQ(cotizar(enteros, "si\n13\n"), pirata + juegos + juegos + precio("127"));
    EXPECT_EQ(cotizar(enteros, "n\n-3\n+\n4294967296 7\nx\n3\n"),
              pirata + juegos + juegos + juegos + juegos + juegos + precio("9"));
}

TEST(Precios, StopsWithoutAPriceWhenInputEnds) {
    struct Caso {
        std::string respuestas;
        std::string salida;
    };
    const Caso casos[] = {
        {"", pirata},
        {"\n\n  ", pirata},
        {"s\n", pirata + juegos},
        {"s\nabc", pirata + juegos + juegos},
        {"s 99999999999", pirata + juegos + juegos},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE("answers \"" + caso.respuestas + "\"");
        std::istringstream entrada(caso.respuestas);
        EXPECT_EQ(cotizar(enteros, entrada), caso.salida);
        EXPECT_TRUE(entrada.fail());
    }
}

TEST(Precios, AnswerCutByEndOfInputStillGetsItsPrice) {
    std::istringstream entrada("s 13");
    EXPECT_EQ(cotizar(enteros, entrada), pirata + juegos + precio("127"));
    EXPECT_FALSE(entrada.fail());
}

struct CasoPrecio {
    Terminos terminos;
    bool pirata;
    std::uint32_t juegos;
    std::uint64_t precio;
};

TEST(CalcularPrecio, IsExactAtTheLimitsOf32Bits) {
    constexpr std::uint32_t maximo = 4294967295U;
    constexpr Terminos grandes{maximo, 2.0F, maximo, 0};
    constexpr Terminos regalados{7, 2.0F, 5, maximo};
    constexpr Terminos decima{0, 0.1F, 5000, 10};
    const CasoPrecio casos[] = {
        // The charge and the games each near 2^32, the sum far above it.
        {grandes, true, maximo, 12884901883},
        {grandes, false, maximo, 8589934588},
        {grandes, true, 0, maximo},
        // Every count is below the free games.
        {regalados, true, maximo, 7},
        {regalados, false, 10, 16},
        // 738345168 - 147669 games at 0.1 (single precision): double precision
        // would give 73819751.
        {decima, false, 738345168, 73819750},
        {decima, false, maximo, 429410836},
    };
    for (const CasoPrecio& caso : casos) {
        SCOPED_TRACE(caso.juegos);
        EXPECT_EQ(calcular_precio(caso.terminos, caso.pirata, caso.juegos), caso.precio);
    }
}

TEST(CobrarJuegos, UsesTheExactSinglePrecisionPriceAndTruncates) {
    struct Caso {
        std::uint32_t cobrados;
        float punidad;
        std::uint64_t total;
    };
    const Caso casos[] = {
        {15, 0.1F, 1},                    // 1.5000000224 is never rounded up
        {3, 0.75F, 2},                    // 2.25
        {4294967295U, 1.5F, 6442450942},  // 6442450942.5
        {4294967295U, 0.1F, 429496735},   // 429496735.9 after the float's excess
        {10, 0.1F, 1},                    // 1.0000000149
        {9, 0.1F, 0},                     // 0.9000000134
        {738197499, 0.1F, 73819750},      // double precision would give 73819751
        {0, 0.1F, 0},
        {4294967295U, 0.0F, 0},
        {1000, 1e-30F, 0},            // far below one euro
        {4294967295U, 0x1p-41F, 0},   // its mantissa shifted by exactly 64 bits
        {4294967295U, 0x1p-40F, 0},   // by 63 bits
        {0, 1e30F, 0},                // no games at a price far above 2^64
        {3, 67108864.0F, 201326592},  // 2^26 euros a game: no fraction at all
        {4294967295U, 2.0F, 8589934590},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.cobrados) + " at " + std::to_string(caso.punidad));
        EXPECT_EQ(cobrar_juegos({0, caso.punidad, 1, 0}, caso.cobrados), caso.total);
    }
}

}  // namespace
