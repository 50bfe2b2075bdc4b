// Prices worked out exactly, in decimal, from the table of consoles alone: none of the
// program's arithmetic. What the pinned prices, and the figures the documents quote,
// are made from (precios_cuentas), and what checks those figures.
#ifndef PRECIOS_TESTS_CUENTAS_H
#define PRECIOS_TESTS_CUENTAS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tarifas.h"

namespace cuentas {

// A number that is not negative, exactly: `cifras` (decimal digits) / 10^`escala`.
struct Decimal {
    std::string cifras;
    int escala;
};

// What stands before the decimals: a point in English, a comma in Spanish.
enum class Marca { punto, coma };
char caracter(Marca marca);

// The exact value of a float that is finite and not negative.
Decimal exacto(float valor);
// The exact cost of `cobrados` games at the terms' price per game.
Decimal coste(const Terminos& terminos, std::uint64_t cobrados);
// The exact value of ppirata (if pirated) + the games charged at punidad.
Decimal suma(const Terminos& terminos, bool pirata, std::uint32_t juegos);

// The whole part, and the value rounded half up to `decimales`, with `marca` before
// the decimals.
std::string entero(const Decimal& valor);
std::string redondeado(const Decimal& valor, int decimales, Marca marca);

// One quote's steps: the games left after the free ones of pirating, the games free by
// the discount, the games charged.
struct Pasos {
    std::uint64_t restantes;
    std::uint64_t descuento;
    std::uint64_t cobrados;
};
Pasos pasos(const Terminos& terminos, bool pirata, std::uint32_t juegos);

// The price printed: the exact sum, truncated toward zero.
std::string precio(const Terminos& terminos, bool pirata, std::uint32_t juegos);

// A price per game as the documents write it: two decimals, or as many more as it
// needs to read back as the same float, with `marca` before them.
std::string por_juego(float punidad, Marca marca);

// The price per game 5 cents dearer or cheaper, as a maintainer would write it: from
// its value in cents. None where it would go below 0 or above the dearest allowed.
enum class Sentido { arriba, abajo };
std::optional<float> cinco_centimos(float punidad, Sentido sentido);

// One step of one term, up and down: the charge by a euro, the price per game by 5
// cents, the games given with pirating by one, the games in each discount by one.
struct Paso {
    std::string descripcion;
    Terminos terminos;
};
std::vector<Paso> pasos_de_un_termino(const Terminos& terminos);

// A quote of the table's: the console's choice, pirated or not, the games.
struct Caso {
    std::uint32_t opcion;
    bool pirata;
    std::uint32_t juegos;
    std::string motivo;  // why it is pinned
};
std::string respuestas(const Caso& caso);

const Tarifa* tarifa_de(std::uint32_t opcion);

// The quotes to pin: for each console a few plain ones, then, chosen from many, the
// fewest that some step of each term moves, the first count of games that double
// precision would get wrong, if any, and the dearest quote.
std::vector<Caso> casos_a_fijar();

// The first count of games, not pirated, whose price a sum in double precision would
// get wrong, and what it would give; false if none does.
bool primer_error_en_doble(const Terminos& terminos, std::uint32_t& juegos, std::string& doble);

}  // namespace cuentas

#endif
