#ifndef PRECIOS_DESCRIPTORES_H
#define PRECIOS_DESCRIPTORES_H

#include <cstddef>

// The console's descriptors, one source file per platform: the only calls into the
// system. Each gives the system's error number when the descriptor fails, 0 when not.

// What a read comes to: with no error, the bytes read, 0 at the end of the input.
struct Leido {
    std::size_t bytes;
    int error;
};

// Reads one block of at most `longitud` bytes, waiting until some are there or the
// input ends. Interrupted reads are retried.
Leido leer(int descriptor, char* datos, std::size_t longitud);

// Writes all of `longitud` bytes: interrupted, cut short and not-yet-ready writes are
// retried until every byte is out. Gives 0, or the error.
int escribir(int descriptor, const char* datos, std::size_t longitud);

#endif
