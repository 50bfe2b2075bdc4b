#include "menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <iterator>
#include <string>

#include "dialogo.h"
#include "precios.h"
#include "tarifas.h"

namespace {

// A console's line of the menu, "1.- Consola", put together as the program is built, so
// that the menu costs no more than lines written whole. Its number has one digit, as
// the table's check requires.
struct LineaMenu {
    char texto[4 + tarifa_nombre_maximo];
    std::streamsize longitud;
};

constexpr LineaMenu componer_linea(const Tarifa& tarifa) {
    LineaMenu linea{{static_cast<char>('0' + tarifa.opcion), '.', '-', ' '}, 4};
    for (const char* c = tarifa.nombre; *c != '\0'; ++c) {
        linea.texto[linea.longitud++] = *c;
    }
    return linea;
}

// The composer checked as the program is built, on consoles made up for it: for every
// number that the table's check allows, with a short name and with the longest one,
// the line is the number, ".- " and the name. A line that would not fit is a write out
// of bounds, which stops the build too.
constexpr bool linea_es(const LineaMenu& linea, std::uint32_t opcion, const char* nombre) {
    const std::size_t largo = std::char_traits<char>::length(nombre);
    if (linea.longitud != static_cast<std::streamsize>(4 + largo) ||
        linea.texto[0] != static_cast<char>('0' + opcion) || linea.texto[1] != '.' ||
        linea.texto[2] != '-' || linea.texto[3] != ' ') {
        return false;
    }
    return std::char_traits<char>::compare(linea.texto + 4, nombre, largo) == 0;
}

constexpr std::array<char, tarifa_nombre_maximo + 1> nombre_mas_largo() {
    std::array<char, tarifa_nombre_maximo + 1> nombre{};
    for (std::size_t i = 0; i < tarifa_nombre_maximo; ++i) {
        nombre[i] = 'x';
    }
    return nombre;
}
constexpr auto nombre_de_prueba = nombre_mas_largo();

constexpr bool compone(std::uint32_t opcion, const char* nombre) {
    return linea_es(componer_linea({opcion, nombre, nullptr, {}}), opcion, nombre);
}

// From `opcion` to 9.
constexpr bool compone_desde(std::uint32_t opcion) {
    return opcion > 9 || (compone(opcion, "Consola") && compone(opcion, nombre_de_prueba.data()) &&
                          compone_desde(opcion + 1));
}
static_assert(compone_desde(1),
              "a line of the menu is not its number, \".- \" and the console's name");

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
