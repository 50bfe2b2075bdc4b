#include "consola.h"

#include <cstddef>
#include <cstring>
#include <streambuf>
#include <string>

#include "descriptores.h"
#include "errores.h"

namespace {

// One read takes all that a pipe holds on Linux (64 KiB): an answer of megabytes costs
// a read for every 64 KiB of it, not one for every few bytes.
constexpr std::size_t bloque_entrada = 65536;
// Far more than the longest line or prompt of the dialogue, so that each flush, at a
// line end or before a read, is exactly one write.
constexpr std::size_t bloque_salida = 8192;

// Both blocks are in static storage, not on the stack, where their 72 KiB would not fit
// every stack: emscripten gives a program 64 KiB by default, and a thread may have
// less. Static storage is reserved when the program is loaded, so that nothing can fail
// to be had once it runs. One conversation at a time uses them.
char bufer_entrada[bloque_entrada];
char bufer_salida[bloque_salida];

// The console's input. After a failure, of its own or of the output, it gives end of
// input and never reads again.
class Lector : public std::streambuf {
  public:
    explicit Lector(int descriptor) : descriptor_(descriptor) {}

    int error() const { return error_; }

    // Drops what is buffered and reads nothing more.
    void cortar() {
        cortado_ = true;
        setg(bufer_entrada, bufer_entrada, bufer_entrada);
    }

  protected:
    int_type underflow() override {
        if (cortado_ || error_ != 0) {
            return traits_type::eof();
        }
        const Leido leido = leer(descriptor_, bufer_entrada, sizeof bufer_entrada);
        error_ = leido.error;
        if (error_ != 0 || leido.bytes == 0) {
            return traits_type::eof();
        }
        setg(bufer_entrada, bufer_entrada, bufer_entrada + leido.bytes);
        return traits_type::to_int_type(*gptr());
    }

  private:
    int descriptor_;
    int error_ = 0;
    bool cortado_ = false;
};

// The console's output: buffered until a flush, or until the buffer is full. A write
// that fails cuts the input too.
class Escritor : public std::streambuf {
  public:
    Escritor(int descriptor, Lector& lector) : descriptor_(descriptor), lector_(lector) {
        setp(bufer_salida, bufer_salida + sizeof bufer_salida);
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

    // Nearly every write fits in the buffer: one copy, instead of the base class's
    // generic loop, saves about 225 instructions a quote.
    std::streamsize xsputn(const char* texto, std::streamsize longitud) override {
        if (longitud <= epptr() - pptr()) {
            std::memcpy(pptr(), texto, static_cast<std::size_t>(longitud));
            pbump(static_cast<int>(longitud));
            return longitud;
        }
        return std::streambuf::xsputn(texto, longitud);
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
        setp(bufer_salida, bufer_salida + sizeof bufer_salida);
        error_ = escribir(descriptor_, bufer_salida, pendiente);
        if (error_ != 0) {
            lector_.cortar();
            return false;
        }
        return true;
    }

    int descriptor_;
    Lector& lector_;
    int error_ = 0;
};

// A conversation's stack holds these two and little else: a buffer moved into them
// would put its kilobytes back on every stack, the smallest included.
static_assert(sizeof(Lector) + sizeof(Escritor) < 1024,
              "the console's buffers belong in static storage, not in its streambufs");

}  // namespace

int conversar(Descriptores consola, Dialogo dialogo, std::ostream& errores) {
    Lector lector(consola.entrada);
    Escritor escritor(consola.salida, lector);
    std::istream entrada(&lector);
    std::ostream salida(&escritor);
    entrada.tie(&salida);
    const int estado = dialogo(entrada, salida);
    salida.flush();

    // A failed read comes first: after a failed write nothing more is read.
    if (lector.error() != 0) {
        errores << linea_de_error(Fallo::lectura, lector.error());
        return 1;
    }
    if (escritor.error() != 0) {
        errores << linea_de_error(Fallo::escritura, escritor.error());
        return 1;
    }
    return estado;
}
