#include "menu.h"

#include <cstdint>

#include "dialogo.h"
#include "precios.h"

int menu(std::istream& entrada, std::ostream& salida) {
    std::uint32_t opcion = 0;
    for (;;) {
        salida << "1.- PS2" << std::endl;
        salida << "2.- Wii" << std::endl;
        salida << "3.- PSP" << std::endl;
        salida << "4.- NDS" << std::endl;
        salida << "0.- Salir" << std::endl;
        salida << "Que operacion desea: ";

        const Lectura lectura = leer_numero(entrada, opcion);
        if (lectura == Lectura::ilegible) {
            descartar_linea(entrada);
            continue;
        }
        if (lectura == Lectura::agotada || opcion == 0) {
            break;
        }

        // The terms of each console: ppirata, punidad, ndescuento, jregalados.
        // Any other choice selects nothing and the menu comes back.
        switch (opcion) {
            case 1:
                Precios(15, 2.0F, 5000, 1, entrada, salida);
                break;
            case 2:
                Precios(20, 2.0F, 5, 2, entrada, salida);
                break;
            case 3:
                Precios(10, 1.0F, 5, 1, entrada, salida);
                break;
            case 4:
                salida << "La NDS se cobra por GB, precios orientativos si en cada GB cupieran "
                          "10 juegos"
                       << std::endl;
                Precios(20, 0.1F, 5000, 10, entrada, salida);
                break;
            default:
                break;
        }
        if (!entrada) {
            break;  // the quote's answers never came
        }
    }

    // Input ran out before an answer: end the screen's last line, show nothing more.
    if (!entrada) {
        salida << std::endl;
    }
    return 0;
}
