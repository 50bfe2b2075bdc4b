#include <iostream>

#include "menu.h"

int main() {
    // The standard streams need no sharing with C stdio; their own buffers keep
    // reads and writes cheap. std::cin stays tied to std::cout.
    std::ios::sync_with_stdio(false);
    return menu(std::cin, std::cout);
}
