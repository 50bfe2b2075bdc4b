// The error line, the same on every platform.
#include "errores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

namespace {

// Every error that a read, a write or a wait can give on a console, a file, a pipe,
// a socket or a device.
const int de_una_consola[] = {
    EBADF,  EISDIR, ENOSPC, EFBIG,  EPIPE,  ECONNRESET, EIO,      EACCES,    EPERM,
    EINVAL, ENXIO,  ENODEV, ENOMEM, EFAULT, EAGAIN,     ENOTCONN, ETIMEDOUT, EROFS,
#ifdef EDQUOT
    EDQUOT,
#endif
};

std::string sin_explicar(int error) {
    return "error " + std::to_string(error) + " del sistema";
}

TEST(ExplicarError, EachErrorOfAConsoleHasAReasonOfItsOwn) {
    std::set<std::string> vistas;
    for (const int error : de_una_consola) {
        SCOPED_TRACE(error);
        const std::string razon = explicar_error(error);
        EXPECT_NE(razon, sin_explicar(error));
        EXPECT_TRUE(vistas.insert(razon).second) << "\"" << razon << "\" is another's too";
    }
}

TEST(ExplicarError, NamesTheNumberOfAnyOtherError) {
    for (const int error : {EDOM, ECHILD, 0, -7, 99999}) {
        EXPECT_EQ(explicar_error(error), sin_explicar(error));
    }
}

// Like the dialogue, every text is plain ASCII: no accents, no control characters.
TEST(ExplicarError, WritesNoAccentsOrOtherNonAsciiCharacters) {
    for (int error = -1; error < 200; ++error) {
        for (const char c : explicar_error(error)) {
            EXPECT_TRUE(c >= ' ' && c <= '~') << error;
        }
    }
}

TEST(LineaDeError, SaysWhatFailedThenWhyOnOneLine) {
    struct Caso {
        Fallo fallo;
        const char* que;
    };
    const Caso casos[] = {
        {Fallo::lectura, "precios: no se puede leer la entrada: "},
        {Fallo::escritura, "precios: no se puede escribir en la salida: "},
    };
    for (const Caso& caso : casos) {
        for (const int error : {EBADF, ENOSPC, EDOM}) {
            const std::string linea = linea_de_error(caso.fallo, error);
            EXPECT_EQ(linea, caso.que + explicar_error(error) + "\n");
            EXPECT_EQ(std::count(linea.begin(), linea.end(), '\n'), 1) << linea;
        }
    }
}

}  // namespace
