#include <iostream>

#include "consola.h"
#include "menu.h"

int main() {
    return conversar(0, 1, menu, std::cerr);
}
