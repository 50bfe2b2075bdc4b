#ifndef PRECIOS_TESTS_SESION_H
#define PRECIOS_TESTS_SESION_H

#include <string>

#include "proceso.h"

// The dialogue's texts, byte for byte, as the user sees them: `pantalla` is the menu
// with its prompt.
inline const std::string pantalla =
    "1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue operacion desea: ";
inline const std::string pirata = "Va a piratearla(S/N): ";
inline const std::string juegos = "Cuantos juegos quiere: ";
inline const std::string nota =
    "La NDS se cobra por GB, precios orientativos si en cada GB cupieran 10 juegos\n";

// The empty line, the price line and the empty line that end a quote.
inline std::string precio(const std::string& euros) {
    return "\nEl precio es " + euros + " euros\n\n";
}

// Both questions of a quote answered at once, and its price.
inline std::string preguntas_y_precio(const std::string& euros) {
    return pirata + juegos + precio(euros);
}

// `veces` quotes typed ahead, each console in turn, pirated, with 12 games, each
// quote followed by `separador`.
std::string cotizaciones(int veces, const std::string& separador);
// The screens those quotes bring: the first menu, then each quote and the menu after it.
std::string pantallas(int veces);

struct Sesion {
    const char* nombre;
    std::string entrada;
    std::string salida;
};

// Runs the built program on the session's input and checks that it prints exactly
// the session's output, nothing on standard error, and exits with status 0. Huge
// outputs are compared without printing them: their sizes, and where they part.
void comprobar(const Sesion& sesion, const Arranque& arranque = {});

// Checks that the program printed exactly `esperada`, with a Windows program's line
// ends all "\r\n".
void comprobar_salida(const Proceso& programa, const std::string& esperada);

#endif
