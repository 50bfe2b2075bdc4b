// Runs the whole dialogue on arbitrary bytes as its input, as the program does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <ostream>
#include <sstream>
#include <string>

#include "acotada.h"
#include "menu.h"
#include "pantallas.h"

namespace {

// Each answer consumes at least one byte of input and leads to at most a menu, or a
// note and a prompt, or a price and a menu.
std::size_t bytes_por_byte() {
    const std::size_t nota = std::accumulate(std::begin(tarifas), std::end(tarifas), std::size_t{0},
                                             [](std::size_t mayor, const Tarifa& tarifa) {
                                                 return std::max(mayor, nota_de(tarifa).size());
                                             });
    return pantalla.size() + nota + pirata.size() + precio("18446744073709551615").size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t longitud) {
    std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), longitud));
    // More output than that throws out of the dialogue: the fuzzer reports it.
    static const std::size_t tope = bytes_por_byte();
    SalidaAcotada bufer(tope * (longitud + 1));
    std::ostream salida(&bufer);
    salida.exceptions(std::ios::badbit);
    entrada.tie(&salida);
    // Returning at all is the first check: end of input must end the dialogue.
    if (menu(entrada, salida) != 0) {
        std::abort();
    }
    if (bufer.texto().compare(0, pantalla.size(), pantalla) != 0) {
        std::abort();
    }
    return 0;
}
