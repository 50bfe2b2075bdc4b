#ifndef PRECIOS_CONSOLA_H
#define PRECIOS_CONSOLA_H

#include <istream>
#include <ostream>

// A dialogue over a console's input and output; gives the exit status.
using Dialogo = int (*)(std::istream& entrada, std::ostream& salida);

// A console's two descriptors: the one its dialogue reads, and the one it writes.
struct Descriptores {
    int entrada;
    int salida;
};

// Runs `dialogo` on `consola`, with the input tied to the output. Interrupted reads
// and writes are retried, non-blocking descriptors are waited for, and every byte
// written reaches the output once, in order. A read that fails is the end of the
// input. A write that fails ends the input at once, so nothing more is read, and
// nothing more is written either, even if the dialogue clears its stream's state
// and writes on: what reaches the output never has a hole in its middle. Either
// failure is reported on `errores` as one line, "precios: <what failed>: <the
// reason>", and gives status 1; otherwise the status is the one `dialogo` gives. Its
// buffers are the program's own, in static storage: one conversation at a time.
int conversar(Descriptores consola, Dialogo dialogo, std::ostream& errores);

#endif
