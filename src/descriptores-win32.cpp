#include <io.h>

#include <cerrno>

#include "descriptores.h"

// The C runtime's descriptors in text mode: "\r\n" reads as "\n", a Ctrl-Z ends the
// input, and "\n" is written as "\r\n".

bool leer(int descriptor, char* datos, std::size_t tamano, std::size_t& leidos, int& error) {
    const int n = _read(descriptor, datos, static_cast<unsigned>(tamano));
    if (n < 0) {
        error = errno;
        return false;
    }
    leidos = static_cast<std::size_t>(n);
    return true;
}

bool escribir(int descriptor, const char* datos, std::size_t tamano, int& error) {
    while (tamano > 0) {
        const int n = _write(descriptor, datos, static_cast<unsigned>(tamano));
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        datos += n;
        tamano -= static_cast<std::size_t>(n);
    }
    return true;
}
