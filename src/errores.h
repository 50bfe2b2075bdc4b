#ifndef PRECIOS_ERRORES_H
#define PRECIOS_ERRORES_H

#include <string>

// What the console could not do.
enum class Fallo { lectura, escritura };

// The line that reports `fallo`, whose cause is the system's error number `error`:
// "precios: <what failed>: <the reason>", then one line end. Spanish without accents,
// the same text on every platform, whatever the locale.
std::string linea_de_error(Fallo fallo, int error);

// The reason alone, as that line gives it.
std::string explicar_error(int error);

#endif
