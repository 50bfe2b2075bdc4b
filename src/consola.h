#ifndef PRECIOS_CONSOLA_H
#define PRECIOS_CONSOLA_H

#include <istream>
#include <ostream>
#include <string>

// A dialogue over a console's input and output; gives the exit status.
using Dialogo = int (*)(std::istream& entrada, std::ostream& salida);

// Runs `dialogo` on the console made of the descriptors `de` (input) and `a` (output),
// with the input tied to the output. Interrupted reads and writes are retried,
// non-blocking descriptors are waited for, and every byte written reaches `a` once.
// A read that fails is the end of the input; a write that fails also ends the input
// at once, so nothing more is read. Either failure is reported on `errores` as one
// line, "precios: <what failed>: <the reason>", and gives status 1; otherwise the
// status is the one `dialogo` gives.
int conversar(int de, int a, Dialogo dialogo, std::ostream& errores);

// The reason for the system's error number `error`, in Spanish without accents, as
// the error line gives it: the same text on every platform, whatever the locale.
std::string explicar_error(int error);

#endif
