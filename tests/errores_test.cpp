// The reasons the error line gives, the same on every platform.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "errores.h"

namespace {

// The table uses the errno names, not their numbers, because the values differ between platforms
// while the text expected for each one does not.
TEST(ExplicarError, GivesASpanishReasonForEachErrorOfAConsole) {
    struct Caso {
        int error;
        const char* razon;
    };
    const Caso casos[] = {
        {EBADF, "el descriptor no esta abierto para esta operacion"},
        {EISDIR, "es un directorio"},
        {ENOSPC, "no queda espacio en el dispositivo"},
#ifdef EDQUOT
        {EDQUOT, "se ha agotado la cuota de disco"},
#endif
        {EFBIG, "el archivo no puede crecer mas"},
        {EPIPE, "la tuberia esta rota: nadie lee el otro extremo"},
        {ECONNRESET, "el otro extremo ha cortado la conexion"},
        {EIO, "error de entrada/salida del dispositivo"},
        {EACCES, "permiso denegado"},
        {EPERM, "operacion no permitida"},
        {EINVAL, "argumento no valido"},
        {ENXIO, "el dispositivo no existe o no esta disponible"},
        {ENODEV, "el dispositivo no admite esta operacion"},
        {ENOMEM, "no hay memoria suficiente"},
        {EFAULT, "direccion de memoria no valida"},
        {EAGAIN, "el recurso no esta disponible por ahora"},
        {ENOTCONN, "el socket no esta conectado"},
        {ETIMEDOUT, "se ha agotado el tiempo de espera"},
        {EROFS, "el sistema de archivos es de solo lectura"},
    };
    for (const Caso& caso : casos) {
        // EXPECT_EQ lets the loop go on after a failure, so the trace is what tells which error
        // number a failed comparison belongs to.
        SCOPED_TRACE(caso.error);
        EXPECT_EQ(explicar_error(caso.error), caso.razon);
    }
}

TEST(ExplicarError, NamesTheNumberOfAnyOtherError) {
    // EDOM is a real errno value that the table above leaves out, so it must get the general text;
    // its number is taken from the macro because the platform sets it.
    EXPECT_EQ(explicar_error(EDOM), "error " + std::to_string(EDOM) + " del sistema");
    EXPECT_EQ(explicar_error(0), "error 0 del sistema");
    // The sign is kept, and a number far above the usual errno values gets the same form.
    EXPECT_EQ(explicar_error(-7), "error -7 del sistema");
    EXPECT_EQ(explicar_error(99999), "error 99999 del sistema");
}

// Every text is plain ASCII, like the dialogue's.
TEST(ExplicarError, WritesNoAccentsOrOtherNonAsciiCharacters) {
    // The range takes in a negative number, zero and low errno values, so both the specific
    // reasons and the general text pass through the check. From space to '~' is printable ASCII,
    // which also rules out tabs and line feeds.
    for (int error = -1; error < 200; ++error) {
        for (const char c : explicar_error(error)) {
            EXPECT_TRUE(c >= ' ' && c <= '~') << error;
        }
    }
}

}  // namespace
