// Small helpers that the documents' readers and the maintainer's tools share.
#ifndef PRECIOS_TESTS_TEXTO_H
#define PRECIOS_TESTS_TEXTO_H

#include <filesystem>
#include <string>

namespace texto {

bool empieza(const std::string& texto, const std::string& principio);
// Without the spaces and tabs at either end.
std::string recortar(const std::string& texto);

// Between double quotes, with C's escapes for '"', '\\', line feeds and tabs: a string
// as a C++ literal and a PO file's entry both write it.
std::string citada(const std::string& texto);

// Gives the file at `ruta` the whole of `contenido`, or leaves it as it was (false):
// written beside it and then renamed over it, so that a failed write, a full disk,
// cannot leave a document cut short. A file that already holds it is not written.
bool reemplazar_archivo(const std::filesystem::path& ruta, const std::string& contenido);

}  // namespace texto

#endif
