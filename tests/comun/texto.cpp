#include "texto.h"

namespace texto {

bool empieza(const std::string& texto, const std::string& principio) {
    return texto.compare(0, principio.size(), principio) == 0;
}

std::string recortar(const std::string& texto) {
    const auto desde = texto.find_first_not_of(" \t");
    if (desde == std::string::npos) {
        return "";
    }
    return texto.substr(desde, texto.find_last_not_of(" \t") + 1 - desde);
}

}  // namespace texto
