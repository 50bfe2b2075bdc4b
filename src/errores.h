#ifndef PRECIOS_ERRORES_H
#define PRECIOS_ERRORES_H

#include <string>

// The reason for the system's error number `error`, in Spanish without accents, as
// the error line gives it: the same text on every platform, whatever the locale.
std::string explicar_error(int error);

#endif
