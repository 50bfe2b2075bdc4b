// The built program on huge and hostile input: still the exact dialogue, exit 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "proceso.h"

namespace {

using namespace std::string_literals;

// Written out here rather than taken from the program's table, so a change to a console's name or
// number makes these tests fail.
const std::string menu = "1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue operacion desea: ";
const std::string pirata = "Va a piratearla(S/N): ";
const std::string juegos = "Cuantos juegos quiere: ";
const std::string nota =
    "La NDS se cobra por GB, precios orientativos si en cada GB cupieran 10 juegos\n";

// The leading line break ends the line on which the questions stand.
std::string precio(const std::string& euros) {
    return "\nEl precio es " + euros + " euros\n\n";
}

// A quote in which each question is asked once. The note is not in it: a console that has one
// needs it put before.
std::string quote(const std::string& euros) {
    return pirata + juegos + precio(euros);
}

constexpr std::size_t millones = 5000000;

// salida is the whole output, from the first menu on.
struct Sesion {
    const char* nombre;
    std::string entrada;
    std::string salida;
};

// Compares without printing megabytes: the sizes and where the outputs part.
void comprobar(const Sesion& sesion) {
    SCOPED_TRACE(sesion.nombre);
    // The output may pass the expected size by 4096 bytes; beyond that the program is killed and
    // its status is -1, so an endless loop fails soon.
    const Resultado resultado =
        ejecutar(sesion.entrada, std::chrono::seconds(60), sesion.salida.size() + 4096);
    EXPECT_EQ(resultado.estado, 0);
    const std::string& salida = resultado.salida;
    // ASSERT, not EXPECT: the loop below bounds i by salida alone, and would read past the end of
    // a shorter expected text.
    ASSERT_EQ(salida.size(), sesion.salida.size());
    std::size_t i = 0;
    while (i < salida.size() && salida[i] == sesion.salida[i]) {
        ++i;
    }
    EXPECT_EQ(i, salida.size()) << "outputs part at byte " << i << ": \"" << salida.substr(i, 80)
                                << "\" instead of \"" << sesion.salida.substr(i, 80) << "\"";
}

// The 5 million sevens are refused and the games asked for again, hence the second question; 5 Wii
// games then cost 8. Leading zeros do not make a number too large: it is still 12.
TEST(EntradaHostil, HugeAnswers) {
    const Sesion sesiones[] = {
        {"5 million digits as the games", "2\nn\n" + std::string(millones, '7') + "\n5\n0\n",
         menu + pirata + juegos + juegos + precio("8") + menu},
        {"5 million zeros before 12", "1\ns\n" + std::string(millones, '0') + "12\n0\n",
         menu + quote("37") + menu},
        {"5 million blank lines before an answer",
         "1\n" + std::string(millones, '\n') + "s\n12\n0\n", menu + quote("37") + menu},
        {"5 million spaces and tabs before the choice",
         std::string(millones, ' ') + std::string(millones, '\t') + "0\n", menu},
        {"a line of 5 million letters as the choice", std::string(millones, 'x') + "\n0\n",
         menu + menu},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(EntradaHostil, OddBytes) {
    std::string cada_byte;
    // push_back because a NUL in a plain literal would end the string there.
    cada_byte.push_back('\0');
    // An int, since a char cannot count from 0x80 up to 0xFF and then pass it.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        cada_byte.push_back(static_cast<char>(byte));
    }
    std::string entrada_bytes;
    std::string salida_bytes = menu;
    for (const char byte : cada_byte) {
        // Console 3, the byte as the answer, 6 games: one in five is free, so 5 are charged at 1
        // euro. Over the 129 bytes this makes 129 quotes in one run.
        entrada_bytes += std::string("3\n") + byte + "\n6\n";
        salida_bytes += quote("5") + menu;
    }
    // Where a number is cut short, what follows it is refused as the next choice: hence two menus
    // in a row. The s suffix keeps the NUL inside its literal.
    const Sesion sesiones[] = {
        {"NUL and bytes 0x80 to 0xFF answer no", entrada_bytes + "0\n", salida_bytes},
        {"a NUL ends a number", "3\nn\n12\0 34\n0\n"s, menu + quote("10") + menu + menu},
        {"a byte above 0x7F ends a number", "3\nn\n6\xb5\n0\n", menu + quote("5") + menu + menu},
        {"a high byte cannot be a choice", "\xc3\xa9\n0\n", menu + menu},
        {"lone carriage returns separate answers", "1\rs\r12\r0\r", menu + quote("37") + menu},
        {"a '+' as the last byte at the games prompt", "1\ns\n+",
         menu + pirata + juegos + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

// Answers are parted by spaces alone, so one line feeds 80,000 of them across all the prompts.
TEST(EntradaHostil, TwentyThousandQuotesTypedAheadOnOneLine) {
    const char* const precios[] = {"37", "36", "19", "20"};  // each console, pirated, 12 games
    std::string entrada;
    std::string salida = menu;
    for (int i = 0; i < 20000; ++i) {
        const int consola = 1 + i % 4;
        entrada += std::to_string(consola) + " s 12 ";
        salida += (consola == 4 ? nota : "") + quote(precios[i % 4]) + menu;
    }
    comprobar({"20,000 quotes", entrada + "\n0\n", salida});
}

}  // namespace
