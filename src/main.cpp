#include <iostream>

#include "consola.h"
#include "menu.h"

int main() {
    constexpr Descriptores estandar{0, 1};  // standard input and output
    return conversar(estandar, menu, std::cerr);
}
