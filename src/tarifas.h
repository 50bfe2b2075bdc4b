#ifndef PRECIOS_TARIFAS_H
#define PRECIOS_TARIFAS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "precios.h"

// One console of the menu: the number that chooses it, its name in the menu, a line
// shown before its quote (or none), and the terms of its quote.
struct Tarifa {
    std::uint32_t opcion;
    const char* nombre;
    const char* nota;
    Terminos terminos;
};

// NDS games are charged by the gigabyte: the prices assume 10 games to a gigabyte.
inline constexpr const char* nota_nds =
    "La NDS se cobra por GB, precios orientativos si en cada GB cupieran 10 juegos";

// The menu, in its order: a new price, or a new console, is one line here, and nothing
// else in src/ changes. The terms: {ppirata, punidad, ndescuento, jregalados}, that
// is, the charge for pirating in euros, the price per game in euros, one game free in
// every ndescuento, and the games free with pirating. HACKING.md says what else a new
// price or console asks for, and which tests fail until it is done.
// clang-format off
inline constexpr Tarifa tarifas[] = {
    {1, "PS2", nullptr,  {15, 2.0F, 5000, 1}},
    {2, "Wii", nullptr,  {20, 2.0F, 5, 2}},
    {3, "PSP", nullptr,  {10, 1.0F, 5, 1}},
    {4, "NDS", nota_nds, {20, 0.1F, 5000, 10}},
};
// clang-format on

// What the menu and the quote rely on, checked on the table as the program is built.
inline constexpr std::size_t tarifa_nombre_maximo = 40;
// The dearest price per game whose dearest quote, the highest charge and 4294967295
// games, is still exact below 2^64.
inline constexpr float punidad_maximo = 4294967296.0F;

enum class Regla {
    ninguna,
    opcion_de_una_cifra,  // 1 to 9: 0 is "Salir", and the menu shows one digit
    opcion_repetida,
    nombre_corto,  // at most tarifa_nombre_maximo characters
    ndescuento_positivo,
    punidad_valido,  // from 0 to punidad_maximo: not negative, not NaN, not infinite
};

// The first rule that a row of `tabla` breaks, row by row, or `Regla::ninguna`.
constexpr Regla regla_incumplida(const Tarifa* tabla, std::size_t cuantas) {
    for (std::size_t i = 0; i < cuantas; ++i) {
        const Tarifa& tarifa = tabla[i];
        if (tarifa.opcion < 1 || tarifa.opcion > 9) {
            return Regla::opcion_de_una_cifra;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (tabla[j].opcion == tarifa.opcion) {
                return Regla::opcion_repetida;
            }
        }
        if (tarifa.nombre == nullptr ||
            std::char_traits<char>::length(tarifa.nombre) > tarifa_nombre_maximo) {
            return Regla::nombre_corto;
        }
        if (tarifa.terminos.ndescuento == 0) {
            return Regla::ndescuento_positivo;
        }
        const float punidad = tarifa.terminos.punidad;
        // NaN fails every comparison: in this form it breaks the rule, and in the form
        // De Morgan's laws give, punidad < 0 || punidad > punidad_maximo, it would not.
        // NOLINTNEXTLINE(readability-simplify-boolean-expr)
        if (!(punidad >= 0.0F && punidad <= punidad_maximo)) {
            return Regla::punidad_valido;
        }
    }
    return Regla::ninguna;
}

template <std::size_t cuantas>
constexpr Regla regla_incumplida(const Tarifa (&tabla)[cuantas]) {
    return regla_incumplida(tabla, cuantas);
}

// The check that the build runs on a table, with a message for each rule.
template <const auto& tabla>
constexpr bool tabla_valida() {
    static_assert(regla_incumplida(tabla) != Regla::opcion_de_una_cifra,
                  "each console needs a number from 1 to 9: 0 is \"Salir\", and the menu "
                  "shows one digit");
    static_assert(regla_incumplida(tabla) != Regla::opcion_repetida,
                  "two consoles have the same number");
    static_assert(regla_incumplida(tabla) != Regla::nombre_corto,
                  "a console's name is missing or longer than 40 characters");
    static_assert(regla_incumplida(tabla) != Regla::ndescuento_positivo,
                  "a console's ndescuento is 0: one game free in every 0 cannot be");
    static_assert(regla_incumplida(tabla) != Regla::punidad_valido,
                  "a console's punidad is negative, not a number, or above 4294967296 euros, "
                  "where its dearest quote would not be exact");
    return true;
}

static_assert(tabla_valida<tarifas>());

#endif
