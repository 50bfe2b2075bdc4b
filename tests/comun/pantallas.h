#ifndef PRECIOS_TESTS_PANTALLAS_H
#define PRECIOS_TESTS_PANTALLAS_H

// The dialogue's texts, byte for byte, as the user sees them, with the menu, the notes
// and the prices taken from the program's table of consoles: a new price or a new
// console changes them all at once.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "precios.h"
#include "tarifas.h"

// The menu with its prompt, composed here apart from the program's own composition.
inline std::string componer_pantalla() {
    std::string texto;
    for (const Tarifa& tarifa : tarifas) {
        texto += std::to_string(tarifa.opcion) + ".- " + tarifa.nombre + "\n";
    }
    return texto + "0.- Salir\nQue operacion desea: ";
}

inline const std::string pantalla = componer_pantalla();
inline const std::string pirata = "Va a piratearla(S/N): ";
inline const std::string juegos = "Cuantos juegos quiere: ";

// The empty line, the price line and the empty line that end a quote.
inline std::string precio(const std::string& euros) {
    return "\nEl precio es " + euros + " euros\n\n";
}

// Both questions of a quote answered at once, and its price.
inline std::string preguntas_y_precio(const std::string& euros) {
    return pirata + juegos + precio(euros);
}

// What is typed to choose `tarifa`.
inline std::string opcion(const Tarifa& tarifa) {
    return std::to_string(tarifa.opcion);
}

// The line that comes before the quote of `tarifa`, or nothing.
inline std::string nota_de(const Tarifa& tarifa) {
    return tarifa.nota != nullptr ? std::string(tarifa.nota) + "\n" : std::string();
}

// What the program charges for `cuantos` games of `tarifa`, pirated or not.
inline std::string euros(const Tarifa& tarifa, bool piratear, std::uint32_t cuantos) {
    return std::to_string(calcular_precio(tarifa.terminos, piratear, cuantos));
}

// What a quote of `tarifa` shows once it is chosen, with both answers typed ahead:
// its note, both prompts and the price.
inline std::string cotizacion(const Tarifa& tarifa, bool piratear, std::uint32_t cuantos) {
    return nota_de(tarifa) + preguntas_y_precio(euros(tarifa, piratear, cuantos));
}

// The first console of the table with a note, or none.
inline const Tarifa* con_nota() {
    const Tarifa* const tarifa = std::find_if(std::begin(tarifas), std::end(tarifas),
                                              [](const Tarifa& t) { return t.nota != nullptr; });
    return tarifa == std::end(tarifas) ? nullptr : tarifa;
}

// The smallest choice that selects no console (0 aside).
inline std::uint32_t opcion_sin_consola() {
    std::uint32_t numero = 1;
    while (std::any_of(std::begin(tarifas), std::end(tarifas),
                       [numero](const Tarifa& t) { return t.opcion == numero; })) {
        ++numero;
    }
    return numero;
}

// `veces` quotes typed ahead, each console in turn, pirated, with 12 games, each
// quote followed by `separador`.
inline std::string cotizaciones(int veces, const std::string& separador) {
    std::string texto;
    for (int i = 0; i < veces; ++i) {
        texto += opcion(tarifas[i % std::size(tarifas)]) + " s 12" + separador;
    }
    return texto;
}

// The screens those quotes bring: the first menu, then each quote and the menu after it.
inline std::string pantallas(int veces) {
    std::string texto = pantalla;
    for (int i = 0; i < veces; ++i) {
        texto += cotizacion(tarifas[i % std::size(tarifas)], true, 12) + pantalla;
    }
    return texto;
}

#endif
