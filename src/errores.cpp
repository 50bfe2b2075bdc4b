#include "errores.h"

#include <cerrno>

std::string linea_de_error(Fallo fallo, int error) {
    const char* const que = fallo == Fallo::lectura ? "no se puede leer la entrada"
                                                    : "no se puede escribir en la salida";
    return std::string("precios: ") + que + ": " + explicar_error(error) + '\n';
}

std::string explicar_error(int error) {
    // The errors that a read, a write or a wait can give on a console, a file, a pipe,
    // a socket or a device. The C library's own texts follow the locale, which the
    // program never reads, so they would be English.
    switch (error) {
        case EBADF:  // closed, or open only the other way
            return "no esta abierta para esa operacion";
        case EISDIR:
            return "es una carpeta";
        case ENOSPC:
            return "no queda espacio en el dispositivo";
#ifdef EDQUOT
        case EDQUOT:
            return "se ha agotado la cuota de disco";
#endif
        case EFBIG:
            return "el archivo es demasiado grande";
        case EPIPE:
            return "la tuberia esta rota (nadie lee por el otro extremo)";
        case ECONNRESET:
            return "el otro extremo ha cortado la conexion";
        case EIO:
            return "error de entrada/salida en el dispositivo";
        case EACCES:
            return "permiso denegado";
        case EPERM:
            return "operacion no permitida";
        case EINVAL:
            return "argumento no valido";
        case ENXIO:
            return "el dispositivo no existe o no esta disponible";
        case ENODEV:
            return "el dispositivo no admite esta operacion";
        case ENOMEM:
            return "no hay memoria suficiente";
        case EFAULT:
            return "direccion de memoria no valida";
        case EAGAIN:
            return "el recurso no esta disponible en este momento";
        case ENOTCONN:
            return "no hay conexion con el otro extremo";
        case ETIMEDOUT:
            return "se ha agotado el tiempo de espera";
        case EROFS:
            return "el sistema de archivos es de solo lectura";
        default:
            return "error " + std::to_string(error) + " del sistema";
    }
}
