#include <emscripten.h>

#include <cerrno>
#include <climits>

#include "descriptores.h"

// The console of the web page: the page's terminal, or a test's pipe. The page gives
// Module.preciosLeer(descriptor, longitud), a promise of the next bytes typed (none
// at the end of the input), and Module.preciosEscribir(descriptor, bytes), which
// shows them; each says -1 when the descriptor cannot be used. While a read waits,
// the program is unwound and the page goes on.

// clang-format off
EM_ASYNC_JS(int, leer_pagina, (int descriptor, char* datos, int longitud), {
    const bytes = await Module.preciosLeer(descriptor, longitud);
    if (bytes === null) {
        return -1;
    }
    HEAPU8.set(bytes, datos);
    return bytes.length;
});

EM_JS(int, escribir_pagina, (int descriptor, const char* datos, int longitud), {
    return Module.preciosEscribir(descriptor, HEAPU8.slice(datos, datos + longitud));
});
// clang-format on

Leido leer(int descriptor, char* datos, std::size_t longitud) {
    const int pedidos = longitud < INT_MAX ? static_cast<int>(longitud) : INT_MAX;
    const int n = leer_pagina(descriptor, datos, pedidos);
    if (n < 0) {
        return {0, EBADF};
    }
    return {static_cast<std::size_t>(n), 0};
}

int escribir(int descriptor, const char* datos, std::size_t longitud) {
    while (longitud > 0) {
        const int parte = longitud < INT_MAX ? static_cast<int>(longitud) : INT_MAX;
        if (escribir_pagina(descriptor, datos, parte) < 0) {
            return EBADF;
        }
        datos += parte;
        longitud -= static_cast<std::size_t>(parte);
    }
    return 0;
}
