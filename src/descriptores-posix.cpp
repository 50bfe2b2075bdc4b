#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "descriptores.h"

namespace {

bool sin_datos_aun(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits on a non-blocking descriptor until it is ready for `evento`.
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

bool leer(int descriptor, char* datos, std::size_t tamano, std::size_t& leidos, int& error) {
    for (;;) {
        const ssize_t n = read(descriptor, datos, tamano);
        if (n >= 0) {
            leidos = static_cast<std::size_t>(n);
            return true;
        }
        if (errno != EINTR && !(sin_datos_aun(errno) && esperar(descriptor, POLLIN))) {
            error = errno;
            return false;
        }
    }
}

bool escribir(int descriptor, const char* datos, std::size_t tamano, int& error) {
    while (tamano > 0) {
        const ssize_t n = write(descriptor, datos, tamano);
        if (n > 0) {
            datos += n;
            tamano -= static_cast<std::size_t>(n);
        } else if (n == 0) {
            error = EIO;
            return false;
        } else if (errno != EINTR && !(sin_datos_aun(errno) && esperar(descriptor, POLLOUT))) {
            error = errno;
            return false;
        }
    }
    return true;
}
