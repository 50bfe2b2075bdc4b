#include "precios.h"

#include <cmath>

#include "dialogo.h"

std::uint64_t cobrar_juegos(const Terminos& terminos, std::uint32_t cobrados) {
    // punidad = mantisa * 2^exponente, with a whole mantisa of at most 24 bits, so
    // cobrados * mantisa fits in 56 bits and the rest is an exact shift.
    int exponente = 0;
    const float fraccion = std::frexp(terminos.punidad, &exponente);
    const auto mantisa = static_cast<std::uint64_t>(std::ldexp(fraccion, 24));
    exponente -= 24;
    const std::uint64_t producto = cobrados * mantisa;
    if (producto == 0) {
        return 0;  // nothing charged, or a price of 0: any exponent would do
    }
    if (exponente >= 0) {
        return producto << exponente;
    }
    if (exponente <= -64) {
        return 0;
    }
    return producto >> -exponente;
}

std::uint64_t calcular_precio(const Terminos& terminos, bool pirata, std::uint32_t juegos) {
    std::uint32_t precio = 0;
    if (pirata) {
        precio = terminos.ppirata;
        juegos = juegos > terminos.jregalados ? juegos - terminos.jregalados : 0;
    }
    // The price so far is whole: truncating the games' cost alone truncates the sum.
    const std::uint32_t cobrados = juegos - juegos / terminos.ndescuento;
    return precio + cobrar_juegos(terminos, cobrados);
}

void Precios(std::uint32_t ppirata, float punidad, std::uint32_t ndescuento,
             std::uint32_t jregalados, std::istream& entrada, std::ostream& salida) {
    salida << "Va a piratearla(S/N): ";
    char selector = 0;
    if (leer_caracter(entrada, selector) == Lectura::agotada) {
        return;
    }
    const bool pirata = selector == 's' || selector == 'S';

    std::uint32_t juegos = 0;
    for (;;) {
        salida << "Cuantos juegos quiere: ";
        const Lectura lectura = leer_numero(entrada, juegos);
        if (lectura == Lectura::leida) {
            break;
        }
        if (lectura == Lectura::agotada) {
            return;
        }
        descartar_linea(entrada);
    }

    const std::uint64_t precio =
        calcular_precio({ppirata, punidad, ndescuento, jregalados}, pirata, juegos);
    salida << std::endl;
    salida << "El precio es " << precio << " euros" << std::endl;
    salida << std::endl;
}
