#ifndef PRECIOS_DESCRIPTORES_H
#define PRECIOS_DESCRIPTORES_H

#include <cstddef>

// The console's descriptors, one source file per platform: the only calls into the
// system. Both give false, with the system's error number in `error`, when the
// descriptor fails.

// Reads one block of at most `tamano` bytes, waiting until some are there or the input
// ends (then `leidos` is 0). Interrupted reads are retried.
bool leer(int descriptor, char* datos, std::size_t tamano, std::size_t& leidos, int& error);

// Writes all of `tamano` bytes: interrupted, cut short and not-yet-ready writes are
// retried until every byte is out.
bool escribir(int descriptor, const char* datos, std::size_t tamano, int& error);

#endif
