#include "consola.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <streambuf>
#include <string>

#include "descriptores.h"

namespace {

// The console's input. After a failure, of its own or of the output, it gives end of
// input and never reads again.
class Lector : public std::streambuf {
  public:
    explicit Lector(int descriptor) : descriptor_(descriptor) {}

    int error() const { return error_; }

    // Drops what is buffered and reads nothing more.
    void cortar() {
        cortado_ = true;
        setg(bloque_, bloque_, bloque_);
    }

  protected:
    int_type underflow() override {
        std::size_t leidos = 0;
        if (cortado_ || error_ != 0 ||
            !leer(descriptor_, bloque_, sizeof bloque_, leidos, error_) || leidos == 0) {
            return traits_type::eof();
        }
        setg(bloque_, bloque_, bloque_ + leidos);
        return traits_type::to_int_type(*gptr());
    }

  private:
    int descriptor_;
    int error_ = 0;
    bool cortado_ = false;
    char bloque_[65536]{};
};

// The console's output: buffered until a flush, or until the buffer is full. A write
// that fails cuts the input too.
class Escritor : public std::streambuf {
  public:
    Escritor(int descriptor, Lector& lector) : descriptor_(descriptor), lector_(lector) {
        setp(bloque_, bloque_ + sizeof bloque_);
    }

    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override {
        if (!vaciar()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return vaciar() ? 0 : -1; }

    std::streamsize xsputn(const char* texto, std::streamsize tamano) override {
        if (tamano <= epptr() - pptr()) {
            std::memcpy(pptr(), texto, static_cast<std::size_t>(tamano));
            pbump(static_cast<int>(tamano));
            return tamano;
        }
        return std::streambuf::xsputn(texto, tamano);
    }

  private:
    bool vaciar() {
        if (error_ != 0) {
            return false;
        }
        const auto pendiente = static_cast<std::size_t>(pptr() - pbase());
        if (pendiente == 0) {
            return true;
        }
        setp(bloque_, bloque_ + sizeof bloque_);
        if (!escribir(descriptor_, bloque_, pendiente, error_)) {
            lector_.cortar();
            return false;
        }
        return true;
    }

    int descriptor_;
    Lector& lector_;
    int error_ = 0;
    char bloque_[8192]{};
};

}  // namespace

std::string explicar_error(int error) {
    // The errors that a read, a write or a wait can give on a console, a file, a pipe,
    // a socket or a device. The C library's own texts follow the locale, which the
    // program never reads, so they would be English.
    switch (error) {
        case EBADF:
            return "el descriptor no esta abierto para esta operacion";
        case EISDIR:
            return "es un directorio";
        case ENOSPC:
            return "no queda espacio en el dispositivo";
#ifdef EDQUOT
        case EDQUOT:
            return "se ha agotado la cuota de disco";
#endif
        case EFBIG:
            return "el archivo ha llegado a su tamano maximo";
        case EPIPE:
            return "la tuberia esta rota: nadie lee el otro extremo";
        case ECONNRESET:
            return "el otro extremo ha cortado la conexion";
        case EIO:
            return "error de entrada/salida del dispositivo";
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
            return "el recurso no esta disponible por ahora";
        case ENOTCONN:
            return "el socket no esta conectado";
        case ETIMEDOUT:
            return "se ha agotado el tiempo de espera";
        case EROFS:
            return "el sistema de archivos es de solo lectura";
        default:
            return "error " + std::to_string(error) + " del sistema";
    }
}

int conversar(int de, int a, Dialogo dialogo, std::ostream& errores) {
    Lector lector(de);
    Escritor escritor(a, lector);
    std::istream entrada(&lector);
    std::ostream salida(&escritor);
    entrada.tie(&salida);
    const int estado = dialogo(entrada, salida);
    salida.flush();

    // A failed read comes first: after a failed write nothing more is read.
    if (lector.error() != 0) {
        errores << "precios: no se puede leer la entrada: " << explicar_error(lector.error())
                << '\n';
        return 1;
    }
    if (escritor.error() != 0) {
        errores << "precios: no se puede escribir la salida: " << explicar_error(escritor.error())
                << '\n';
        return 1;
    }
    return estado;
}
