// Runs the whole dialogue on arbitrary bytes as its input, as the program does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "acotada.h"
#include "menu.h"

namespace {

const std::string menu_inicial =
    "1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue operacion desea: ";

// Each answer consumes at least one byte of input and leads to at most a menu, or
// the NDS note and a prompt, or a price and a menu: about a hundred bytes.
constexpr std::size_t bytes_por_byte = 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t longitud) {
    std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), longitud));
    // More output than that throws out of the dialogue: the fuzzer reports it.
    SalidaAcotada bufer(bytes_por_byte * (longitud + 1));
    std::ostream salida(&bufer);
    salida.exceptions(std::ios::badbit);
    entrada.tie(&salida);
    // Returning at all is the first check: end of input must end the dialogue.
    if (menu(entrada, salida) != 0) {
        std::abort();
    }
    if (bufer.texto().compare(0, menu_inicial.size(), menu_inicial) != 0) {
        std::abort();
    }
    return 0;
}
