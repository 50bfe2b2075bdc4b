/*
 * Tests prefixes, trims and quotes strings, and replaces a file's contents through a temporary
 * neighbour. The string helpers build new strings and keep no state; only the file replacement
 * touches the disk, and it reports failure by its result.
 */
#include "texto.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace texto {

bool empieza(const std::string& texto, const std::string& principio) {
    // compare stops at the end of a shorter text, which then differs; an empty prefix matches any
    // text.
    return texto.compare(0, principio.size(), principio) == 0;
}

std::string recortar(const std::string& texto) {
    const auto desde = texto.find_first_not_of(" \t");
    if (desde == std::string::npos) {
        return "";
    }
    return texto.substr(desde, texto.find_last_not_of(" \t") + 1 - desde);
}

std::string citada(const std::string& texto) {
    std::string linea = "\"";
    for (const char c : texto) {
        if (c == '"' || c == '\\') {
            linea += '\\';
            linea += c;
        } else if (c == '\n') {
            linea += "\\n";
        } else if (c == '\t') {
            linea += "\\t";
        } else {
            linea += c;
        }
    }
    return linea + "\"";
}

bool reemplazar_archivo(const std::filesystem::path& ruta, const std::string& contenido) {
    {
        // The inner block closes this reader before the rename.
        std::ifstream actual(ruta, std::ios::binary);
        const std::string tenia{std::istreambuf_iterator<char>(actual),
                                std::istreambuf_iterator<char>()};
        // is_open tells a missing file from an empty one: with empty contents, the missing one
        // must still be created.
        if (actual.is_open() && !actual.bad() && tenia == contenido) {
            return true;
        }
    }
    std::filesystem::path nuevo = ruta;
    nuevo += ".nuevo";
    std::ofstream salida(nuevo, std::ios::binary);
    if (!salida.is_open()) {
        return false;
    }
    salida << contenido;
    salida.close();  // its last write, which a full disk can fail
    std::error_code error;
    if (salida) {
        // Given an error_code, rename reports failure there instead of throwing, so the temporary
        // file can still be removed below.
        std::filesystem::rename(nuevo, ruta, error);
        if (!error) {
            return true;
        }
    }
    std::filesystem::remove(nuevo, error);
    return false;
}

}  // namespace texto
