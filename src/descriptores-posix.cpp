#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "descriptores.h"

namespace {

bool sin_datos_aun(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits on a non-blocking descriptor until it is ready for `evento`, for as long as
// that takes. False, with the wait's own error in errno, when the wait fails.
bool esperar(int descriptor, short evento) {
    pollfd vigilado{descriptor, evento, 0};
    while (poll(&vigilado, 1, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace

// In both loops the error reported is that of the call that failed: the read or the
// write itself, or the wait for a descriptor that was not ready.

Leido leer(int descriptor, char* datos, std::size_t longitud) {
    for (;;) {
        const ssize_t n = read(descriptor, datos, longitud);
        if (n >= 0) {
            return {static_cast<std::size_t>(n), 0};
        }
        if (errno == EINTR) {
            continue;
        }
        if (sin_datos_aun(errno) && esperar(descriptor, POLLIN)) {
            continue;
        }
        return {0, errno};
    }
}

int escribir(int descriptor, const char* datos, std::size_t longitud) {
    while (longitud > 0) {
        const ssize_t n = write(descriptor, datos, longitud);
        if (n > 0) {
            datos += n;
            longitud -= static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) {
            return EIO;  // no progress, and no error to say why
        }
        if (errno == EINTR) {
            continue;
        }
        if (sin_datos_aun(errno) && esperar(descriptor, POLLOUT)) {
            continue;
        }
        return errno;
    }
    return 0;
}
