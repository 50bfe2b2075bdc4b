#ifndef PRECIOS_MENU_H
#define PRECIOS_MENU_H

#include <array>
#include <cstddef>
#include <istream>
#include <ostream>

#include "tarifas.h"

// A console's line of the menu, "1.- PS2", put together as the program is built, so
// that the menu costs no more than lines written whole. Its number has one digit, as
// the table's check requires.
struct LineaMenu {
    char texto[4 + tarifa_nombre_maximo];
    std::streamsize longitud;
};

constexpr LineaMenu componer_linea(const Tarifa& tarifa) {
    LineaMenu linea{{static_cast<char>('0' + tarifa.opcion), '.', '-', ' '}, 4};
    for (const char* c = tarifa.nombre; *c != '\0'; ++c) {
        linea.texto[linea.longitud++] = *c;
    }
    return linea;
}

// The longest line that the table's check allows, composed as the program is built:
// a line that would not fit is a write out of bounds, which stops the build.
constexpr std::array<char, tarifa_nombre_maximo + 1> nombre_mas_largo() {
    std::array<char, tarifa_nombre_maximo + 1> nombre{};
    for (std::size_t i = 0; i < tarifa_nombre_maximo; ++i) {
        nombre[i] = 'x';
    }
    return nombre;
}
inline constexpr auto nombre_de_prueba = nombre_mas_largo();
static_assert(componer_linea({9, nombre_de_prueba.data(), nullptr, {}}).longitud ==
                  4 + tarifa_nombre_maximo,
              "the menu's longest line does not fit in LineaMenu");

// The whole dialogue: shows the menu of consoles and runs one quote per choice
// until the choice 0 or the end of input (then one line end is written).
// Gives the exit status, always 0.
int menu(std::istream& entrada, std::ostream& salida);

#endif
