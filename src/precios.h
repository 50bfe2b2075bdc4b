#ifndef PRECIOS_PRECIOS_H
#define PRECIOS_PRECIOS_H

#include <cstdint>
#include <istream>
#include <ostream>

// `precio` plus `cobrados` games at `punidad` each, computed exactly from the
// single-precision value of `punidad` and truncated toward zero. `punidad` must be
// finite and not negative, and the exact sum must stay below 2^64.
std::uint64_t sumar_juegos(std::uint64_t precio, std::uint32_t cobrados, float punidad);

// The price of one quote: the flat charge and the free games apply only when
// `pirata`; of the games left, one in every `ndescuento` (at least 1) is free.
std::uint64_t calcular_precio(std::uint32_t ppirata, float punidad, std::uint32_t ndescuento,
                              std::uint32_t jregalados, bool pirata, std::uint32_t juegos);

// One price quote: asks whether to pirate the console and how many games, then
// prints the price. Returns early, printing nothing more, if input ends; the
// caller sees that as a failed `entrada`.
void Precios(std::uint32_t ppirata, float punidad, std::uint32_t ndescuento,
             std::uint32_t jregalados, std::istream& entrada, std::ostream& salida);

#endif
