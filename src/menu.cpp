#include "menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "dialogo.h"
#include "precios.h"

namespace {

constexpr std::array<LineaMenu, std::size(tarifas)> componer_menu() {
    std::array<LineaMenu, std::size(tarifas)> lineas{};
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        lineas[i] = componer_linea(tarifas[i]);
    }
    return lineas;
}

constexpr auto lineas_menu = componer_menu();

}  // namespace

int menu(std::istream& entrada, std::ostream& salida) {
    std::uint32_t opcion = 0;
    for (;;) {
        for (const LineaMenu& linea : lineas_menu) {
            salida.write(linea.texto, linea.longitud) << std::endl;
        }
        salida << "0.- Salir" << std::endl;
        salida << "Que operacion desea: ";

        const Lectura lectura = leer_numero(entrada, opcion);
        if (lectura == Lectura::ilegible) {
            descartar_linea(entrada);
            continue;
        }
        if (lectura == Lectura::agotada || opcion == 0) {
            break;
        }

        // Any other choice selects nothing and the menu comes back.
        const auto* const elegida =
            std::find_if(std::begin(tarifas), std::end(tarifas),
                         [opcion](const Tarifa& tarifa) { return tarifa.opcion == opcion; });
        if (elegida != std::end(tarifas)) {
            if (elegida->nota != nullptr) {
                salida << elegida->nota << std::endl;
            }
            const Terminos& t = elegida->terminos;
            Precios(t.ppirata, t.punidad, t.ndescuento, t.jregalados, entrada, salida);
        }
        if (!entrada) {
            break;  // the quote's answers never came
        }
    }

    // Input ran out before an answer: end the screen's last line, show nothing more.
    if (!entrada) {
        salida << std::endl;
    }
    return 0;
}
