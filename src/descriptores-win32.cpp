#include <io.h>

#include <cerrno>

#include "descriptores.h"

// The C runtime's descriptors in text mode: "\r\n" reads as "\n", a Ctrl+Z ends the
// input, and "\n" is written as "\r\n".

Leido leer(int descriptor, char* datos, std::size_t longitud) {
    const int n = _read(descriptor, datos, static_cast<unsigned>(longitud));
    if (n < 0) {
        return {0, errno};
    }
    return {static_cast<std::size_t>(n), 0};
}

int escribir(int descriptor, const char* datos, std::size_t longitud) {
    while (longitud > 0) {
        const int n = _write(descriptor, datos, static_cast<unsigned>(longitud));
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO;  // no progress, and no error to say why
        }
        datos += n;
        longitud -= static_cast<std::size_t>(n);
    }
    return 0;
}
