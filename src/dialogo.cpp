#include "dialogo.h"

#include <ostream>
#include <streambuf>

namespace {

using Rasgos = std::istream::traits_type;

// The space class of the classic locale, whatever locale the stream carries.
bool es_blanco(Rasgos::int_type c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool es_fin(Rasgos::int_type c) {
    return Rasgos::eq_int_type(c, Rasgos::eof());
}

// Common start of every read: flush what is pending, then skip whitespace.
// Gives the first character of the answer, or end of file (stream then failed).
Rasgos::int_type empezar_lectura(std::istream& entrada) {
    if (std::ostream* atada = entrada.tie()) {
        atada->flush();
    }
    if (!entrada.good()) {
        entrada.setstate(std::ios::failbit);
        return Rasgos::eof();
    }
    std::streambuf& bufer = *entrada.rdbuf();
    Rasgos::int_type c = bufer.sgetc();
    while (!es_fin(c) && es_blanco(c)) {
        c = bufer.snextc();
    }
    if (es_fin(c)) {
        entrada.setstate(std::ios::eofbit | std::ios::failbit);
    }
    return c;
}

}  // namespace

Lectura leer_caracter(std::istream& entrada, char& selector) {
    const Rasgos::int_type c = empezar_lectura(entrada);
    if (es_fin(c)) {
        return Lectura::agotada;
    }
    selector = Rasgos::to_char_type(c);
    entrada.rdbuf()->sbumpc();
    return Lectura::leida;
}

Lectura leer_numero(std::istream& entrada, std::uint32_t& valor) {
    Rasgos::int_type c = empezar_lectura(entrada);
    if (es_fin(c)) {
        return Lectura::agotada;
    }
    std::streambuf& bufer = *entrada.rdbuf();
    if (c == '+') {
        c = bufer.snextc();
    }
    constexpr std::uint32_t maximo = 4294967295U;
    std::uint32_t leido = 0;
    bool hay_cifras = false;
    bool desbordado = false;
    while (!es_fin(c) && c >= '0' && c <= '9') {
        const auto cifra = static_cast<std::uint32_t>(c - '0');
        desbordado = desbordado || leido > (maximo - cifra) / 10;
        if (!desbordado) {
            leido = leido * 10 + cifra;
        }
        hay_cifras = true;
        c = bufer.snextc();
    }
    // As with formatted extraction: a number cut short by the end of input is still
    // an answer, and the next read then fails at once.
    if (es_fin(c)) {
        entrada.setstate(std::ios::eofbit);
    }
    if (!hay_cifras || desbordado) {
        return Lectura::ilegible;
    }
    valor = leido;
    return Lectura::leida;
}

void descartar_linea(std::istream& entrada) {
    if (!entrada.good()) {
        return;
    }
    std::streambuf& bufer = *entrada.rdbuf();
    for (;;) {
        const Rasgos::int_type c = bufer.sbumpc();
        if (es_fin(c)) {
            entrada.setstate(std::ios::eofbit);
            return;
        }
        if (c == '\n') {
            return;
        }
    }
}
