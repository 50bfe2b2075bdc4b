/*
 * Tests the quote inside this process, without starting the program. cotizar feeds Precios from a
 * string stream, gathers what it prints in a SalidaAcotada, and the whole dialogue is compared,
 * prompts included. The arithmetic is then tested by itself: calcular_precio with terms and a
 * count of games, sumar_juegos with games already known to be charged. Those two take the extreme
 * values, where 32 bits or double precision would not do.
 */
#include "precios.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "acotada.h"
#include "sesion.h"

namespace {

// In the order in which Precios and calcular_precio take them. Wii, pirated, 12 games: 12 - 2
// given = 10, less one in five = 8, at 2 euros = 16, plus 20 = 36.
struct Terminos {
    // Charged once, and only when pirated: 0 PS2 games cost 15 then.
    std::uint32_t ppirata;
    // A float on purpose of the tests: 0.1F is a little more than a tenth, and the expected prices
    // count that excess.
    float punidad;
    // One game in this many is free. At 5000 it does not show in small quotes, only in the huge
    // counts below.
    std::uint32_t ndescuento;
    // Taken off before the discount, and only when pirated. With fewer games than this, none is
    // charged.
    std::uint32_t jregalados;
};

constexpr Terminos ps2{15, 2.0F, 5000, 1};
constexpr Terminos wii{20, 2.0F, 5, 2};
constexpr Terminos psp{10, 1.0F, 5, 1};
constexpr Terminos nds{20, 0.1F, 5000, 10};

// Takes the stream from the caller, who can then look at the state in which the dialogue left it.
std::string cotizar(const Terminos& t, std::istringstream& entrada) {
    SalidaAcotada bufer(1 << 16);
    std::ostream salida(&bufer);
    // A buffer that refuses more text sets badbit, which now throws: a dialogue that never ends
    // fails the test instead of running on.
    salida.exceptions(std::ios::badbit);
    Precios(t.ppirata, t.punidad, t.ndescuento, t.jregalados, entrada, salida);
    return bufer.texto();
}

std::string cotizar(const Terminos& t, const std::string& respuestas) {
    std::istringstream entrada(respuestas);
    return cotizar(t, entrada);
}

// precio is the text printed, in whole euros: 25 NDS games not pirated come to 2.5 and show as
// "2".
struct CasoCotizacion {
    Terminos terminos;
    std::string respuestas;
    std::string precio;
};

TEST(Precios, QuotesEveryConsoleWithAndWithoutPirating) {
    const CasoCotizacion casos[] = {
        {ps2, "s\n12\n", "37"},
        {ps2, "n\n12\n", "24"},
        {ps2, "s\n0\n", "15"},
        {wii, "S\n12\n", "36"},
        {wii, "s\n2\n", "20"},
        {wii, "n\n5\n", "8"},
        {wii, "n\n12\n", "20"},
        {psp, "s\n1\n", "10"},
        {psp, "s\n6\n", "14"},
        {psp, "n\n100\n", "80"},
        {nds, "s\n10\n", "20"},
        {nds, "s\n25\n", "21"},
        {nds, "s\n100\n", "29"},
        {nds, "n\n9\n", "0"},
        {nds, "n\n10\n", "1"},
        {nds, "n\n25\n", "2"},
        // Only 's' and 'S' are a yes.
        {psp, "y\n6\n", "5"},
        {psp, "Y\n6\n", "5"},
        {psp, "1\n6\n", "5"},
        // Fewer games than the free ones: the flat charge alone; without pirating
        // the free games do not apply.
        {wii, "s\n1\n", "20"},
        {wii, "n\n0\n", "0"},
        {wii, "n\n1\n", "2"},
    };
    for (const CasoCotizacion& caso : casos) {
        SCOPED_TRACE("terms " + std::to_string(caso.terminos.ppirata) + ", answers \"" +
                     caso.respuestas + "\"");
        EXPECT_EQ(cotizar(caso.terminos, caso.respuestas), pirata + juegos + precio(caso.precio));
    }
}

TEST(Precios, AsksForTheGamesAgainUntilANumberCanBeRead) {
    // The 'i' of "si" is left behind and cannot be a number; the line is dropped.
    EXPECT_EQ(cotizar(psp, "si\n12\n"), pirata + juegos + juegos + precio("19"));
    // Four lines are refused: -3, +, 4294967296 (one above the 32-bit maximum) and x, so the
    // question appears five times. The 7 goes with its line and is not taken as an answer.
    EXPECT_EQ(cotizar(psp, "n\n-3\n+\n4294967296 7\nx\n3\n"),
              pirata + juegos + juegos + juegos + juegos + juegos + precio("3"));
}

// Blank input is no answer, so the first question stays alone. A refused number is asked for again
// once, and then the input is over.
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
        EXPECT_EQ(cotizar(wii, entrada), caso.salida);
        // No price was given, and the failed stream is how a caller can tell.
        EXPECT_TRUE(entrada.fail());
    }
}

TEST(Precios, AnswerCutByEndOfInputStillGetsItsPrice) {
    std::istringstream entrada("s 12");
    EXPECT_EQ(cotizar(ps2, entrada), pirata + juegos + precio("37"));
    // Reading "12" up to the end of the input sets eofbit but not failbit, and fail() does not
    // count eofbit.
    EXPECT_FALSE(entrada.fail());
}

// The price needs 64 bits: 4294967295 games at 2 euros pass 32 bits even after the discount.
struct CasoPrecio {
    Terminos terminos;
    bool pirata;
    std::uint32_t juegos;
    std::uint64_t precio;
};

// In the first row 738345168 / 5000 = 147669 games are free and 738197499 charged; at the float's
// 0.1 that is just under 73819751, close enough for a double to round up.
TEST(CalcularPrecio, IsExactForHugeCountsAndPricesAbove32Bits) {
    const CasoPrecio casos[] = {
        // Double precision would give 73819751 here.
        {nds, false, 738345168, 73819750},     {nds, false, 4294967295U, 429410836},
        {ps2, false, 4294967295U, 8588216604}, {wii, true, 4294967295U, 6871947690},
        {ps2, true, 4294967295U, 8588216617},  {wii, true, 0, 20},
    };
    for (const CasoPrecio& caso : casos) {
        SCOPED_TRACE(caso.juegos);
        EXPECT_EQ(
            calcular_precio(caso.terminos.ppirata, caso.terminos.punidad, caso.terminos.ndescuento,
                            caso.terminos.jregalados, caso.pirata, caso.juegos),
            caso.precio);
    }
}

TEST(SumarJuegos, UsesTheExactSinglePrecisionPriceAndTruncates) {
    struct Caso {
        std::uint64_t precio;
        std::uint32_t cobrados;
        float punidad;
        std::uint64_t total;
    };
    // Shifting a 64-bit value by 64 is undefined in C++, so 0x1p-41F and its neighbour 0x1p-40F
    // stand on either side of that limit. The last row passes 32 bits in both the product and the
    // sum.
    const Caso casos[] = {
        {20, 15, 0.1F, 21},                  // 21.5000000224 is never rounded up
        {0, 3, 0.75F, 2},                    // 2.25
        {0, 4294967295U, 1.5F, 6442450942},  // 6442450942.5
        {0, 4294967295U, 0.1F, 429496735},   // 429496735.9 after the float's excess
        {0, 10, 0.1F, 1},                    // 1.0000000149
        {0, 9, 0.1F, 0},                     // 0.9000000134
        {7, 0, 0.1F, 7},
        {5, 4294967295U, 0.0F, 5},
        {5, 1000, 1e-30F, 5},            // far below one euro
        {5, 4294967295U, 0x1p-41F, 5},   // its mantissa shifted by exactly 64 bits
        {5, 4294967295U, 0x1p-40F, 5},   // by 63 bits
        {9, 0, 1e30F, 9},                // no games at a price far above 2^64
        {0, 3, 67108864.0F, 201326592},  // 2^26 euros a game: no fraction at all
        {4294967295U, 4294967295U, 2.0F, 12884901885},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.cobrados) + " at " + std::to_string(caso.punidad));
        EXPECT_EQ(sumar_juegos(caso.precio, caso.cobrados, caso.punidad), caso.total);
    }
}

}  // namespace
