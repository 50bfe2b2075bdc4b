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

// The menu, in its order. To change a price, or to add a console, change one line.
// The terms: {ppirata, punidad, ndescuento, jregalados}, that is, the charge for
// pirating in euros, the price per game in euros, one game free in every ndescuento
// (at least 1), and the games free with pirating.
inline constexpr Tarifa tarifas[] = {
    {1, "PS2", nullptr, {15, 2.0F, 5000, 1}},
    {2, "Wii", nullptr, {20, 2.0F, 5, 2}},
    {3, "PSP", nullptr, {10, 1.0F, 5, 1}},
    {4, "NDS", nota_nds, {20, 0.1F, 5000, 10}},
};

// What the menu and the quote rely on, checked as the program is built.
inline constexpr std::size_t tarifa_nombre_maximo = 40;

constexpr bool tarifas_validas() {
    constexpr std::size_t cuantas = sizeof tarifas / sizeof tarifas[0];
    for (std::size_t i = 0; i < cuantas; ++i) {
        const Tarifa& tarifa = tarifas[i];
        const bool nombre_corto =
            std::char_traits<char>::length(tarifa.nombre) <= tarifa_nombre_maximo;
        if (tarifa.opcion == 0 || !nombre_corto || tarifa.terminos.ndescuento == 0) {
            return false;
        }
        for (std::size_t j = i + 1; j < cuantas; ++j) {
            if (tarifas[j].opcion == tarifa.opcion) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tarifas_validas(),
              "every console needs a number of its own other than 0 (\"Salir\"), a name of at "
              "most 40 characters, and an ndescuento of at least 1");

#endif
