// Small helpers on text that the documents' readers share.
#ifndef PRECIOS_TESTS_TEXTO_H
#define PRECIOS_TESTS_TEXTO_H

#include <string>

namespace texto {

bool empieza(const std::string& texto, const std::string& principio);
// Without the spaces and tabs at either end.
std::string recortar(const std::string& texto);

}  // namespace texto

#endif
