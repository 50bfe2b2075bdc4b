// The dialogue end to end: the built program on real pipes, all of its output
// compared byte for byte, and its exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "proceso.h"
#include "programa.h"
#include "sesion.h"

namespace {

// The two prompts in `preguntas_y_precio` stand side by side with no line end between them,
// because the answers come through a pipe and no Enter is echoed into the output. The second
// `pantalla` is the menu that takes the final 0.
TEST(Programa, ShowsTheFullScreenOfOneQuote) {
    comprobar({"PS2, pirated, 12 games", "1\ns\n12\n0\n",
               pantalla + preguntas_y_precio("37") + pantalla});
}

// Every choice read costs one menu: "5\n42\n0\n" holds three choices, so three screens are
// expected. A 0 ends the program straight after its prompt, with no closing line end, which tells
// this exit from the one at end of input.
TEST(Programa, MenuChoices) {
    const Sesion sesiones[] = {
        {"0 at once", "0\n", pantalla},
        {"0 as the last bytes of input", "0", pantalla},
        {"choices that select nothing", "5\n42\n0\n", pantalla + pantalla + pantalla},
        {"+2 selects the Wii", "+2\nn\n5\n0\n", pantalla + preguntas_y_precio("8") + pantalla},
        {"02 selects the Wii", "02\nS\n12\n0\n", pantalla + preguntas_y_precio("36") + pantalla},
        {"the NDS note comes first", "4\nn\n25\n0\n",
         pantalla + nota + preguntas_y_precio("2") + pantalla},
        {"PSP", "3\ns\n6\n0\n", pantalla + preguntas_y_precio("14") + pantalla},
        {"a quote after a quote", "1\nn\n12\n2\ns\n2\n000\n",
         pantalla + preguntas_y_precio("24") + pantalla + preguntas_y_precio("20") + pantalla},
        {"answers typed ahead", "2 s 12\n0\n", pantalla + preguntas_y_precio("36") + pantalla},
        {"a whole session typed ahead", "2 s 12 4 n 10 0",
         pantalla + preguntas_y_precio("36") + pantalla + nota + preguntas_y_precio("1") +
             pantalla},
        {"blank lines are no answer", "\n\n1\n\n\ns\n\n12\n\n0\n",
         pantalla + preguntas_y_precio("37") + pantalla},
        {"NDS, not pirated, 738345168 games", "4\nn\n738345168\n0\n",
         pantalla + nota + preguntas_y_precio("73819750") + pantalla},
        {"a price above 32 bits", "1\nn\n4294967295\n0\n",
         pantalla + preguntas_y_precio("8588216604") + pantalla},
    };
    // The checks in `comprobar` are EXPECTs, so a row that fails does not stop the rows after it,
    // and the trace set there names the row.
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, QuotesWithEachConsolesTermsFromTheMenu) {
    struct Caso {
        const char* respuestas;
        const char* precio;
    };
    // Each term of each console changes at least one of these prices: the charge,
    // the price per game, the free games (one more or one fewer) and the discount.
    const Caso casos[] = {
        {"1 s 12", "37"},      {"1 n 12", "24"},     {"1 s 0", "15"},   {"1 s 2", "17"},
        {"1 n 5000", "9998"},  {"1 n 4999", "9998"}, {"2 S 12", "36"},  {"2 s 2", "20"},
        {"2 s 3", "22"},       {"2 n 5", "8"},       {"2 n 12", "20"},  {"3 s 1", "10"},
        {"3 s 6", "14"},       {"3 s 2", "11"},      {"3 n 100", "80"}, {"4 s 10", "20"},
        {"4 s 20", "21"},      {"4 s 29", "21"},     {"4 s 25", "21"},  {"4 s 100", "29"},
        {"4 n 9", "0"},        {"4 n 10", "1"},      {"4 n 25", "2"},   {"4 n 5000", "499"},
        {"4 n 49999", "4999"},
    };
    // Each row runs the program afresh with its three answers typed ahead on one line, so a wrong
    // price in one cannot disturb the next.
    for (const Caso& caso : casos) {
        std::string salida = pantalla;
        // The first character stands for the console, so a row must start with the bare digit: "04
        // n 9" or a leading space would leave the note out of the expected text.
        if (caso.respuestas[0] == '4') {
            salida += nota;
        }
        salida += preguntas_y_precio(caso.precio);
        salida += pantalla;
        // The answers double as the session's name. The added line end closes the number of games
        // and the 0 leaves the menu, so "1 s 12" is sent as "1 s 12\n0\n".
        comprobar({caso.respuestas, std::string(caso.respuestas) + "\n0\n", salida});
    }
}

// The cases that the shop's guide and the manual pages show: only the digits of a
// number count, and whatever follows them on the line answers the next question.
TEST(Programa, WhatFollowsANumberAnswersTheNextQuestion) {
    // In "2\ns\n1.000\n0\n" the games number stops at the point, giving the price for 1 game. The
    // menu then reads ".000", which selects nothing, drops it and shows itself again before the 0.
    // In "2\n12\n0\n" the yes/no question takes just the '1', and the 2 left over is the number of
    // games.
    const Sesion sesiones[] = {
        {"1000, digits only", "2\ns\n1000\n0\n", pantalla + preguntas_y_precio("1618") + pantalla},
        {"1.000 is 1 game, and its .000 shows the menu twice", "2\ns\n1.000\n0\n",
         pantalla + preguntas_y_precio("20") + pantalla + pantalla},
        {"1,5 is 1 game, and its ,5 shows the menu twice", "2\ns\n1,5\n0\n",
         pantalla + preguntas_y_precio("20") + pantalla + pantalla},
        {"12a is 12 games, and its a shows the menu twice", "2\ns\n12a\n0\n",
         pantalla + preguntas_y_precio("36") + pantalla + pantalla},
        {"1 0 is 1 game, and its 0 ends the program", "2\ns\n1 0\n2\ns\n12\n0\n",
         pantalla + preguntas_y_precio("20") + pantalla},
        {"12 3 is 12 games, and its 3 starts a quote for the PSP", "2\ns\n12 3\nn\n5\n0\n",
         pantalla + preguntas_y_precio("36") + pantalla + preguntas_y_precio("4") + pantalla},
        {"12 5 is 12 games, and its 5 shows the menu twice", "2\ns\n12 5\n0\n",
         pantalla + preguntas_y_precio("36") + pantalla + pantalla},
        {"si at the yes/no question: its i asks for the games again", "2\nsi\n12\n0\n",
         pantalla + pirata + juegos + juegos + precio("36") + pantalla},
        {"no at the yes/no question: its o asks for the games again", "2\nno\n12\n0\n",
         pantalla + pirata + juegos + juegos + precio("20") + pantalla},
        {"12 at the yes/no question is a no and 2 games", "2\n12\n0\n",
         pantalla + preguntas_y_precio("4") + pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

// The "\n" at the end of each expected output is the program's own, closing the prompt line left
// open when input ran out. Digits cut by the end still count: "1\ns\n12" gets its price of 37 and
// a new menu first. The exit status must be 0 here too.
TEST(Programa, EndOfInputEndsTheLineAndExitsAtEachPrompt) {
    const Sesion sesiones[] = {
        {"nothing typed", "", pantalla + "\n"},
        {"only blank lines", "\n\n \t\n", pantalla + "\n"},
        {"at the yes/no question", "1\n", pantalla + pirata + "\n"},
        {"at the games question", "3\ns\n", pantalla + pirata + juegos + "\n"},
        {"at the NDS yes/no question", "4\n\n", pantalla + nota + pirata + "\n"},
        {"after a quote", "1\ns\n12\n", pantalla + preguntas_y_precio("37") + pantalla + "\n"},
        {"after digits cut by end of input", "1\ns\n12",
         pantalla + preguntas_y_precio("37") + pantalla + "\n"},
        {"after a choice that selects nothing", "9", pantalla + pantalla + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

// An unreadable number costs the rest of its line and repeats the same prompt, so "x 1 s 12"
// brings one more menu and no quote. The large values are picked to expose wrapping: 4294967297
// cut to 32 bits would be 1, a valid choice, and 4294967296 would be 0 games.
TEST(Programa, AsksAgainForANumberThatCannotBeRead) {
    const Sesion sesiones[] = {
        {"letters for the choice", "abc\n0\n", pantalla + pantalla},
        {"a minus sign for the choice", "-1\n0\n", pantalla + pantalla},
        {"a choice above 32 bits", "4294967297 1 s 12\n0\n", pantalla + pantalla},
        {"the rest of the line goes too", "x 1 s 12\n0\n", pantalla + pantalla},
        {"a carriage return does not end the line", "x\r1 s 12\r\n0\n", pantalla + pantalla},
        {"a '.' for the choice, then end of input", ".5", pantalla + pantalla + "\n"},
        {"si at the yes/no question", "3\nsi\n12\n0\n",
         pantalla + pirata + juegos + juegos + precio("19") + pantalla},
        {"games above 32 bits", "2\nn\n4294967296\n5\n0\n",
         pantalla + pirata + juegos + juegos + precio("8") + pantalla},
        {"a lone '+' as the games", "2\nn\n+\n+5\n0\n",
         pantalla + pirata + juegos + juegos + precio("8") + pantalla},
        {"a bad games answer, then end of input", "2 n -",
         pantalla + pirata + juegos + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

// The carriage return must count as blank space after an answer and go with the rest of a
// discarded line. Taken as an answer of its own, it would bring extra prompts into the output.
TEST(Programa, LinesEndedWithCarriageReturnAndLineFeed) {
    const Sesion sesiones[] = {
        {"a quote", "1\r\ns\r\n12\r\n0\r\n", pantalla + preguntas_y_precio("37") + pantalla},
        {"a line thrown away", "2\r\nn\r\nabc\r\n5\r\n0\r\n",
         pantalla + pirata + juegos + juegos + precio("8") + pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, CtrlZEndsTheInputOnlyOnWindows) {
    // A hex escape swallows every hex digit after it, so the "\r" right behind \x1a also keeps the
    // byte at 0x1A.
    const std::string entrada = "1 s 12\r\n\x1a\r\n0\r\n";
    if (programa_windows) {
        // Input ends at the Ctrl-Z, so the 0 after it goes unread and the closing line end
        // appears.
        comprobar(
            {"Ctrl-Z, Enter", entrada, pantalla + preguntas_y_precio("37") + pantalla + "\n"});
    } else {
        // Here the byte is a choice that cannot be read: its line is dropped, the menu comes once
        // more, and the 0 then ends the program without a line end.
        comprobar(
            {"byte 0x1A", entrada, pantalla + preguntas_y_precio("37") + pantalla + pantalla});
    }
}

TEST(Programa, IgnoresItsArgumentsAndShowsEachPromptBeforeWaiting) {
    Arranque arranque;
    arranque.argumentos = {"--help", "5"};
    // Each wait below takes the total size since the start, not the size of the new part, and
    // compares all the output so far. A prompt held back in a buffer lets the time run out and the
    // comparison fails on the shorter text.
    Proceso programa(arranque);
    // Input open and empty: the menu and its prompt must arrive all the same.
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    // Each answer is written after its prompt has been matched, which proves that the prompt did
    // not depend on input still to come.
    programa.escribir("4\n");
    ASSERT_EQ(programa.esperar_salida(pantalla.size() + nota.size() + pirata.size()),
              pantalla + nota + pirata);
    programa.escribir("s\n");
    const std::string hasta_juegos = pantalla + nota + pirata + juegos;
    ASSERT_EQ(programa.esperar_salida(hasta_juegos.size()), hasta_juegos);
    programa.escribir("100\n");
    const std::string hasta_menu = hasta_juegos + precio("29") + pantalla;
    ASSERT_EQ(programa.esperar_salida(hasta_menu.size()), hasta_menu);
    programa.escribir("0\n");
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    // This has to follow `terminar`, which reads the output to its end: it catches text printed
    // after the 0, which the earlier waits could not see.
    comprobar_salida(programa, hasta_menu);
}

TEST(Programa, AnAnswerWithoutALineEndBringsTheNextPrompt) {
    Proceso programa;
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    // The choice ends at the space, the yes/no answer is its one character: neither
    // waits for more input.
    programa.escribir("3 ");
    std::string esperado = pantalla + pirata;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    programa.escribir("s");
    esperado += juegos;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    // The tab closes the number. Without some character after the 6 the program could not tell
    // whether more digits follow, and would go on waiting.
    programa.escribir("6\t");
    esperado += precio("14") + pantalla;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    // Nothing follows this 0, so it is the closing of the input in `terminar` that completes it.
    // It still counts as the choice to leave, hence no extra line end in `esperado`.
    programa.escribir("0");
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, esperado);
}

}  // namespace
