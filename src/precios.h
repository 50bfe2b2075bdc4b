#ifndef PRECIOS_PRECIOS_H
#define PRECIOS_PRECIOS_H

#include <cstdint>
#include <istream>
#include <ostream>

// The terms of one console's quote, in the order that `Precios` takes them: the flat
// charge for pirating, the price of each game charged, one game free in every
// `ndescuento` (at least 1), and the games free with pirating.
struct Terminos {
    std::uint32_t ppirata;
    float punidad;
    std::uint32_t ndescuento;
    std::uint32_t jregalados;
};

// What `cobrados` games cost at the terms' price per game, computed exactly from the
// single-precision value of `punidad` and truncated toward zero. `punidad` must be
// finite and not negative, and the exact cost below 2^64.
std::uint64_t cobrar_juegos(const Terminos& terminos, std::uint32_t cobrados);

// The price of one quote of `juegos` games: the flat charge and the free games
// apply only when `pirata`; of the games left, one in every `ndescuento` is free.
std::uint64_t calcular_precio(const Terminos& terminos, bool pirata, std::uint32_t juegos);

// One price quote: asks whether to pirate the console and how many games, then
// prints the price. Returns early, printing nothing more, if input ends; the
// caller sees that as a failed `entrada`.
void Precios(std::uint32_t ppirata, float punidad, std::uint32_t ndescuento,
             std::uint32_t jregalados, std::istream& entrada, std::ostream& salida);

#endif
