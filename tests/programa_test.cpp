// The dialogue end to end: the built program on real pipes, all of its output
// compared byte for byte, and its exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "proceso.h"

namespace {

using std::chrono::seconds;

const std::string menu = "1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue operacion desea: ";
const std::string pirata = "Va a piratearla(S/N): ";
const std::string juegos = "Cuantos juegos quiere: ";
const std::string nota =
    "La NDS se cobra por GB, precios orientativos si en cada GB cupieran 10 juegos\n";

std::string precio(const std::string& euros) {
    return "\nEl precio es " + euros + " euros\n\n";
}

std::string quote(const std::string& euros) {
    return pirata + juegos + precio(euros);
}

struct Sesion {
    const char* nombre;
    std::string entrada;
    std::string salida;
};

void comprobar(const Sesion& sesion) {
    SCOPED_TRACE(sesion.nombre);
    const Resultado resultado = ejecutar(sesion.entrada);
    EXPECT_EQ(resultado.salida, sesion.salida);
    EXPECT_EQ(resultado.estado, 0);
}

TEST(Programa, ShowsTheFullScreenOfOneQuote) {
    comprobar({"PS2, pirated, 12 games", "1\ns\n12\n0\n", menu + quote("37") + menu});
}

TEST(Programa, MenuChoices) {
    const Sesion sesiones[] = {
        {"0 at once", "0\n", menu},
        {"0 as the last bytes of input", "0", menu},
        {"choices that select nothing", "5\n42\n0\n", menu + menu + menu},
        {"+2 selects the Wii", "+2\nn\n5\n0\n", menu + quote("8") + menu},
        {"02 selects the Wii", "02\nS\n12\n0\n", menu + quote("36") + menu},
        {"the NDS note comes first", "4\nn\n25\n0\n", menu + nota + quote("2") + menu},
        {"PSP", "3\ns\n6\n0\n", menu + quote("14") + menu},
        {"a quote after a quote", "1\nn\n12\n2\ns\n2\n000\n",
         menu + quote("24") + menu + quote("20") + menu},
        {"answers typed ahead", "2 s 12\n0\n", menu + quote("36") + menu},
        {"a whole session typed ahead", "2 s 12 4 n 10 0",
         menu + quote("36") + menu + nota + quote("1") + menu},
        {"blank lines are no answer", "\n\n1\n\n\ns\n\n12\n\n0\n", menu + quote("37") + menu},
        {"NDS, not pirated, 738345168 games", "4\nn\n738345168\n0\n",
         menu + nota + quote("73819750") + menu},
        {"a price above 32 bits", "1\nn\n4294967295\n0\n", menu + quote("8588216604") + menu},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, EndOfInputEndsTheLineAndExitsAtEachPrompt) {
    const Sesion sesiones[] = {
        {"nothing typed", "", menu + "\n"},
        {"only blank lines", "\n\n \t\n", menu + "\n"},
        {"at the yes/no question", "1\n", menu + pirata + "\n"},
        {"at the games question", "3\ns\n", menu + pirata + juegos + "\n"},
        {"at the NDS yes/no question", "4\n\n", menu + nota + pirata + "\n"},
        {"after a quote", "1\ns\n12\n", menu + quote("37") + menu + "\n"},
        {"after digits cut by end of input", "1\ns\n12", menu + quote("37") + menu + "\n"},
        {"after a choice that selects nothing", "9", menu + menu + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, AsksAgainForANumberThatCannotBeRead) {
    const Sesion sesiones[] = {
        {"letters for the choice", "abc\n0\n", menu + menu},
        {"a minus sign for the choice", "-1\n0\n", menu + menu},
        {"a choice above 32 bits", "4294967297 1 s 12\n0\n", menu + menu},
        {"the rest of the line goes too", "x 1 s 12\n0\n", menu + menu},
        {"a '.' for the choice, then end of input", ".5", menu + menu + "\n"},
        {"si at the yes/no question", "3\nsi\n12\n0\n",
         menu + pirata + juegos + juegos + precio("19") + menu},
        {"games above 32 bits", "2\nn\n4294967296\n5\n0\n",
         menu + pirata + juegos + juegos + precio("8") + menu},
        {"a lone '+' as the games", "2\nn\n+\n+5\n0\n",
         menu + pirata + juegos + juegos + precio("8") + menu},
        {"a bad games answer, then end of input", "2 n -", menu + pirata + juegos + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, IgnoresItsArgumentsAndShowsEachPromptBeforeWaiting) {
    Proceso programa({"--help", "5"});
    // Input open and empty: the menu and its prompt must arrive all the same.
    ASSERT_EQ(programa.esperar_salida(menu.size(), seconds(10)), menu);
    programa.escribir("4\n");
    ASSERT_EQ(programa.esperar_salida(menu.size() + nota.size() + pirata.size(), seconds(10)),
              menu + nota + pirata);
    programa.escribir("s\n");
    const std::string hasta_juegos = menu + nota + pirata + juegos;
    ASSERT_EQ(programa.esperar_salida(hasta_juegos.size(), seconds(10)), hasta_juegos);
    programa.escribir("100\n");
    const std::string hasta_menu = hasta_juegos + precio("29") + menu;
    ASSERT_EQ(programa.esperar_salida(hasta_menu.size(), seconds(10)), hasta_menu);
    programa.escribir("0\n");
    EXPECT_EQ(programa.terminar(seconds(10), 1 << 20), 0);
    EXPECT_EQ(programa.salida(), hasta_menu);
}

}  // namespace
