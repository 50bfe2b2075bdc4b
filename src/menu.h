#ifndef PRECIOS_MENU_H
#define PRECIOS_MENU_H

#include <istream>
#include <ostream>

// The whole dialogue: shows the menu of consoles and runs one quote per choice
// until the choice 0 or the end of input (then one line end is written).
// Gives the exit status, always 0.
int menu(std::istream& entrada, std::ostream& salida);

#endif
