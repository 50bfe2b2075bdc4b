// The built program on huge and hostile input: still the exact dialogue, exit 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "pantallas.h"
#include "proceso.h"
#include "sesion.h"

namespace {

using namespace std::string_literals;

// Expected outputs do not depend on this count: a rejected line costs one repeated prompt, however
// long it is. The case of spaces and tabs uses it twice, for 10 million bytes.
constexpr std::size_t millones = 5000000;

const Tarifa& primera = tarifas[0];
const Tarifa& segunda = tarifas[1];
const Tarifa& tercera = tarifas[2];

TEST(ProgramaHostil, HugeAnswers) {
    // The sevens are too large for a number of games, so that question is asked once more and 5
    // answers it. The zeros add nothing to 12, so length alone must not make a number too large.
    const Sesion sesiones[] = {
        {"5 million digits as the games",
         opcion(segunda) + "\nn\n" + std::string(millones, '7') + "\n5\n0\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + precio(euros(segunda, false, 5)) +
             pantalla},
        {"5 million zeros before 12",
         opcion(primera) + "\ns\n" + std::string(millones, '0') + "12\n0\n",
         pantalla + cotizacion(primera, true, 12) + pantalla},
        {"5 million blank lines before an answer",
         opcion(primera) + "\n" + std::string(millones, '\n') + "s\n12\n0\n",
         pantalla + cotizacion(primera, true, 12) + pantalla},
        {"5 million spaces and tabs before the choice",
         std::string(millones, ' ') + std::string(millones, '\t') + "0\n", pantalla},
        {"a line of 5 million letters as the choice", std::string(millones, 'x') + "\n0\n",
         pantalla + pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(ProgramaHostil, OddBytes) {
    std::string cada_byte;
    cada_byte.push_back('\0');
    // The counter is an int because a one-byte type could not pass 0xFF, and the loop would not
    // end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        cada_byte.push_back(static_cast<char>(byte));
    }
    std::string entrada_bytes;
    std::string salida_bytes = pantalla;
    for (const char byte : cada_byte) {
        // Each byte makes one whole quote: it answers the yes/no question as a no, and 6 is the
        // games. NUL and the 128 high bytes give 129 quotes in one session.
        entrada_bytes += opcion(tercera) + "\n" + byte + "\n6\n";
        salida_bytes += cotizacion(tercera, false, 6) + pantalla;
    }
    // The s suffix keeps the bytes after the NUL, where a plain literal would be cut. There 12 is
    // the games, the NUL is no choice, and 34 is thrown away with its line: hence two menus before
    // the 0.
    const Sesion sesiones[] = {
        {"NUL and bytes 0x80 to 0xFF answer no", entrada_bytes + "0\n", salida_bytes},
        {"a NUL ends a number", opcion(tercera) + "\nn\n12\0 34\n0\n"s,
         pantalla + cotizacion(tercera, false, 12) + pantalla + pantalla},
        {"a byte above 0x7F ends a number", opcion(tercera) + "\nn\n6\xb5\n0\n",
         pantalla + cotizacion(tercera, false, 6) + pantalla + pantalla},
        {"a high byte cannot be a choice", "\xc3\xa9\n0\n", pantalla + pantalla},
        // First in the block that a read brings: a byte, not the end of input.
        {"a byte 0xFF first in the input", "\xff\n0\n", pantalla + pantalla},
        {"lone carriage returns separate answers", opcion(primera) + "\rs\r12\r0\r",
         pantalla + cotizacion(primera, true, 12) + pantalla},
        {"a '+' as the last byte at the games prompt", opcion(primera) + "\ns\n+",
         pantalla + nota_de(primera) + pirata + juegos + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(ProgramaHostil, TwentyThousandQuotesTypedAheadOnOneLine) {
    // Only spaces part the answers, so each menu must go on from what the last quote left on the
    // line; dropping the rest of it once would lose quotes.
    comprobar({"20,000 quotes", cotizaciones(20000, " ") + "\n0\n", pantallas(20000)});
}

}  // namespace
