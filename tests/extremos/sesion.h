#ifndef PRECIOS_TESTS_SESION_H
#define PRECIOS_TESTS_SESION_H

#include <string>

#include "pantallas.h"
#include "proceso.h"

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
