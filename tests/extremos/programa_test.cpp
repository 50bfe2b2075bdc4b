// The dialogue end to end: the built program on real pipes, all of its output
// compared byte for byte, and its exit status. The menu, the notes and the prices
// come from the program's table, but for the two tests that pin the shop's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "pantallas.h"
#include "proceso.h"
#include "programa.h"
#include "sesion.h"
#include "tarifas_fijadas.h"

namespace {

// References into the program's own table, so numbers, notes and prices follow any change to it.
// The table must keep at least three rows.
const Tarifa& primera = tarifas[0];
const Tarifa& segunda = tarifas[1];
const Tarifa& tercera = tarifas[2];
// The text of a number that selects no console. It is computed, not written out, so that a console
// added to the table does not turn the cases that need a wrong choice into quotes.
const std::string ninguna = std::to_string(opcion_sin_consola());

// The shop's menu, notes and tariffs, pinned on purpose in tarifas_fijadas.h: a change
// to the table fails these two, and the document checks, and nothing else, until it is
// pinned again (scripts/arreglar.sh --fijar).
TEST(TarifasDeLaTienda, PinsTheMenuAndNote) {
    // Both the answers and the whole expected output are pinned text; nothing here is built from
    // the table, or a change to it would go unnoticed.
    comprobar({"the menu and every note", respuestas_fijadas, pantalla_fijada});
}

TEST(TarifasDeLaTienda, PinsThePrices) {
    for (const CasoFijado& caso : casos_fijados) {
        // A failure names the case's row, whatever the table holds.
        SCOPED_TRACE(std::string("the pinned case \"") + caso.respuestas +
                     "\" (once the new price is the shop's: scripts/arreglar.sh --fijar)");
        // The console's number is the start of the pinned answers: strtoul stops at the first
        // character that is not a digit, so answers such as "2 s 12" would give 2.
        const unsigned long elegida = std::strtoul(caso.respuestas, nullptr, 10);
        const auto* const tarifa =
            std::find_if(std::begin(tarifas), std::end(tarifas),
                         [elegida](const Tarifa& t) { return t.opcion == elegida; });
        if (tarifa == std::end(tarifas)) {
            // Recorded as a failure without ending the test, so the remaining cases are still
            // checked; going on to the comparison would dereference the end of the table.
            ADD_FAILURE() << "the program has no console " << elegida;
            continue;
        }
        // Only the price is pinned here. The menu and the note come from the table, so a change to
        // their text alone leaves this test passing and fails the one above.
        comprobar({caso.respuestas, std::string(caso.respuestas) + "\n0\n",
                   pantalla + nota_de(*tarifa) + preguntas_y_precio(caso.precio) + pantalla});
    }
}

TEST(Programa, ShowsTheFullScreenOfOneQuote) {
    // `cotizacion` stands for all that is printed between two menus: the note, both questions and
    // the price. The second menu is the one that the final 0 answers, and a 0 prints nothing more.
    comprobar({"the first console, pirated, 12 games", opcion(primera) + "\ns\n12\n0\n",
               pantalla + cotizacion(primera, true, 12) + pantalla});
}

TEST(Programa, MenuChoices) {
    // Each rejected choice costs one more menu, so two of them before the 0 give three in all. The
    // number 42 must stay out of the table for that case to hold. Any spelling of zero ends the
    // program, 000 included, while a leading + or 0 leaves a choice as it is.
    const Sesion sesiones[] = {
        {"0 at once", "0\n", pantalla},
        {"0 as the last bytes of input", "0", pantalla},
        {"choices that select nothing", ninguna + "\n42\n0\n", pantalla + pantalla + pantalla},
        {"a '+' before the choice", "+" + opcion(segunda) + "\nn\n5\n0\n",
         pantalla + cotizacion(segunda, false, 5) + pantalla},
        {"a 0 before the choice", "0" + opcion(segunda) + "\nS\n12\n0\n",
         pantalla + cotizacion(segunda, true, 12) + pantalla},
        {"another console", opcion(tercera) + "\ns\n6\n0\n",
         pantalla + cotizacion(tercera, true, 6) + pantalla},
        {"a quote after a quote", opcion(primera) + "\nn\n12\n" + opcion(segunda) + "\ns\n2\n000\n",
         pantalla + cotizacion(primera, false, 12) + pantalla + cotizacion(segunda, true, 2) +
             pantalla},
        {"answers typed ahead", opcion(segunda) + " s 12\n0\n",
         pantalla + cotizacion(segunda, true, 12) + pantalla},
        {"a whole session typed ahead",
         opcion(segunda) + " s 12 " + opcion(tarifas[std::size(tarifas) - 1]) + " n 10 0",
         pantalla + cotizacion(segunda, true, 12) + pantalla +
             cotizacion(tarifas[std::size(tarifas) - 1], false, 10) + pantalla},
        {"blank lines are no answer", "\n\n" + opcion(primera) + "\n\n\ns\n\n12\n\n0\n",
         pantalla + cotizacion(primera, true, 12) + pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, EveryConsoleOfTheTableIsQuotedWithItsOwnTerms) {
    for (const Tarifa& tarifa : tarifas) {
        // Two quotes in one session, pirated and not, so that both of a console's terms are
        // checked, and also that nothing of the first quote carries over into the second.
        comprobar({tarifa.nombre, opcion(tarifa) + " s 12\n" + opcion(tarifa) + " n 7\n0\n",
                   pantalla + cotizacion(tarifa, true, 12) + pantalla +
                       cotizacion(tarifa, false, 7) + pantalla});
    }
}

TEST(Programa, ANoteComesBeforeTheQuestionsOfItsConsole) {
    const Tarifa* const tarifa = con_nota();
    if (tarifa == nullptr) {
        GTEST_SKIP() << "no console of the table has a note";
    }
    // The note, the two questions and the price are spelled out here, not taken from `cotizacion`,
    // so their order is checked without relying on that helper.
    comprobar({"a console with a note", opcion(*tarifa) + "\nn\n25\n0\n",
               pantalla + tarifa->nota + "\n" + pirata + juegos +
                   precio(euros(*tarifa, false, 25)) + pantalla});
}

// What a question leaves on the line answers the next one: the menu's answers the
// yes/no question, that one's answers the games question, and the games' answers the
// menu. The cases that the shop's guide and the manual pages show.
TEST(Programa, WhatIsLeftOnALineAnswersTheNextQuestion) {
    const std::string s = opcion(segunda) + "\ns\n";  // the second console, pirated
    // Where the expected output ends at a 0 in the middle of a line, more answers follow on
    // purpose: a program that read on would print another quote. In "1.000" the 1 is the games;
    // the menu then meets ".000", which is no number, drops that line and is shown again, so two
    // menus follow the price. In "si" the s is the yes, and the i spoils the games answer, which
    // is asked for again and gets 12.
    const Sesion sesiones[] = {
        // At the menu: anything but s is a no.
        {"2. at the menu: its . is a no", opcion(segunda) + ".\n12\n0\n",
         pantalla + cotizacion(segunda, false, 12) + pantalla},
        {"2 12 at the menu: a no, and 2 games", opcion(segunda) + " 12\n0\n",
         pantalla + cotizacion(segunda, false, 2) + pantalla},
        // At the yes/no question.
        {"si: its i asks for the games again", opcion(segunda) + "\nsi\n12\n0\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + precio(euros(segunda, true, 12)) +
             pantalla},
        {"no: its o asks for the games again", opcion(segunda) + "\nno\n12\n0\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos +
             precio(euros(segunda, false, 12)) + pantalla},
        {"12 at the yes/no question: a no, and 2 games", opcion(segunda) + "\n12\n0\n",
         pantalla + cotizacion(segunda, false, 2) + pantalla},
        // After the number of games, at the menu.
        {"1000, digits only", s + "1000\n0\n",
         pantalla + cotizacion(segunda, true, 1000) + pantalla},
        {"1.000 is 1 game, and its .000 shows the menu twice", s + "1.000\n0\n",
         pantalla + cotizacion(segunda, true, 1) + pantalla + pantalla},
        {"1,5 is 1 game, and its ,5 shows the menu twice", s + "1,5\n0\n",
         pantalla + cotizacion(segunda, true, 1) + pantalla + pantalla},
        {"12a is 12 games, and its a shows the menu twice", s + "12a\n0\n",
         pantalla + cotizacion(segunda, true, 12) + pantalla + pantalla},
        {"1 0 is 1 game, and its 0 ends the program", s + "1 0\n" + s + "12\n0\n",
         pantalla + cotizacion(segunda, true, 1) + pantalla},
        {"10 000 is 10 games, and its 000 ends the program", s + "10 000\n" + s + "12\n0\n",
         pantalla + cotizacion(segunda, true, 10) + pantalla},
        {"12 3 is 12 games, and its 3 starts a quote: n, then 0 games, gives 0",
         s + "12 " + opcion(tercera) + "\nn\n0\n0\n",
         pantalla + cotizacion(segunda, true, 12) + pantalla + cotizacion(tercera, false, 0) +
             pantalla},
        {"12 and a number of no console: the menu twice", s + "12 " + ninguna + "\n0\n",
         pantalla + cotizacion(segunda, true, 12) + pantalla + pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, EndOfInputEndsTheLineAndExitsAtEachPrompt) {
    // Null when no console has a note; the case below that uses it then falls back on the first
    // console, so it still runs.
    const Tarifa* const con = con_nota();
    // When the input ends, the program adds a line end after the pending prompt, which it does not
    // do after a 0; the last "\n" tells the two apart. End of input also completes a number: "12"
    // with nothing after it is still quoted, and the end is only met at the next menu.
    const Sesion sesiones[] = {
        {"nothing typed", "", pantalla + "\n"},
        {"only blank lines", "\n\n \t\n", pantalla + "\n"},
        {"at the yes/no question", opcion(primera) + "\n",
         pantalla + nota_de(primera) + pirata + "\n"},
        {"at the games question", opcion(tercera) + "\ns\n",
         pantalla + nota_de(tercera) + pirata + juegos + "\n"},
        {"at the yes/no question after a note", opcion(con != nullptr ? *con : primera) + "\n\n",
         pantalla + nota_de(con != nullptr ? *con : primera) + pirata + "\n"},
        {"after a quote", opcion(primera) + "\ns\n12\n",
         pantalla + cotizacion(primera, true, 12) + pantalla + "\n"},
        {"after digits cut by end of input", opcion(primera) + "\ns\n12",
         pantalla + cotizacion(primera, true, 12) + pantalla + "\n"},
        {"after a choice that selects nothing", ninguna, pantalla + pantalla + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

// A terminal gives what was typed before Ctrl+D without a line end, and Ctrl+D at the
// start of a line as the end of the input.
TEST(Programa, CtrlDOnATerminal) {
    if (programa_windows) {
        GTEST_SKIP() << "a Windows console ends the input with Ctrl+Z, then Enter";
    }
    // Checked at run time because it depends on the machine: without a pseudo-terminal the test is
    // skipped with the reason, not failed.
    if (const std::string por_que = sin_terminales(); !por_que.empty()) {
        GTEST_SKIP() << "this machine gives no pseudo-terminal (" << por_que << ")";
    }
    Arranque arranque;
    arranque.entrada = Entrada::terminal;
    const std::string s = opcion(segunda) + "\ns\n";
    // A Ctrl+D after some text hands that text over; one with nothing before it is the end of
    // input. So in "1\x04\x04" the first gives the program its 1 and the second ends the session.
    // The answers typed after that must have no effect, which is why no second quote is expected.
    // "12\n" is a separate literal because a hex escape takes every hex digit that follows it.
    const Sesion sesiones[] = {
        {"at the start of a line", opcion(segunda) + "\n\x04",
         pantalla + nota_de(segunda) + pirata + "\n"},
        {"after a number: the first ends the number, the second the input",
         s + "1\x04\x04" + s + "12\n", pantalla + cotizacion(segunda, true, 1) + pantalla + "\n"},
        {"after the yes/no answer: it answers, then the input ends",
         opcion(segunda) + "\ns\x04\x04" + "12\n",
         pantalla + nota_de(segunda) + pirata + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion, arranque);
    }
}

TEST(Programa, AsksAgainForANumberThatCannotBeRead) {
    // A complete, valid set of answers, put after a bad choice on the same line: if the rest of
    // that line were not thrown away, a quote would show up in the output.
    const std::string quien = opcion(primera) + " s 12";
    // The large numbers are chosen to catch wrapping at 32 bits: 4294967297 would become 1 and
    // 4294967296 would become 0, and 0 is a number of games that gets a quote. A sign needs digits
    // after it, so "+" is refused and "+5" is 5.
    const Sesion sesiones[] = {
        {"letters for the choice", "abc\n0\n", pantalla + pantalla},
        {"a minus sign for the choice", "-1\n0\n", pantalla + pantalla},
        {"a choice above 32 bits", "4294967297 " + quien + "\n0\n", pantalla + pantalla},
        {"the rest of the line goes too", "x " + quien + "\n0\n", pantalla + pantalla},
        {"a carriage return does not end the line", "x\r" + quien + "\r\n0\n", pantalla + pantalla},
        {"a '.' for the choice, then end of input", ".5", pantalla + pantalla + "\n"},
        {"games above 32 bits", opcion(segunda) + "\nn\n4294967296\n5\n0\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + precio(euros(segunda, false, 5)) +
             pantalla},
        {"a lone '+' as the games", opcion(segunda) + "\nn\n+\n+5\n0\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + precio(euros(segunda, false, 5)) +
             pantalla},
        {"a bad games answer, then end of input", opcion(segunda) + " n -",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + "\n"},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, LinesEndedWithCarriageReturnAndLineFeed) {
    // The carriage return has to pass as a blank: taken as an answer, it would be a no at the
    // yes/no question. After "abc" it goes with the line thrown away, so the games are asked for
    // again once, not twice.
    const Sesion sesiones[] = {
        {"a quote", opcion(primera) + "\r\ns\r\n12\r\n0\r\n",
         pantalla + cotizacion(primera, true, 12) + pantalla},
        {"a line thrown away", opcion(segunda) + "\r\nn\r\nabc\r\n5\r\n0\r\n",
         pantalla + nota_de(segunda) + pirata + juegos + juegos + precio(euros(segunda, false, 5)) +
             pantalla},
    };
    for (const Sesion& sesion : sesiones) {
        comprobar(sesion);
    }
}

TEST(Programa, CtrlZEndsTheInputOnlyOnWindows) {
    // The same bytes have two right outcomes. On Windows 0x1A ends the input, so the 0 is not read
    // and the output closes with a line end. Elsewhere it is a choice that cannot be read: the
    // menu comes once more and the 0 ends the program.
    const std::string entrada = opcion(primera) + " s 12\r\n\x1a\r\n0\r\n";
    const std::string cotizada = pantalla + cotizacion(primera, true, 12) + pantalla;
    if (programa_windows) {
        comprobar({"Ctrl+Z, Enter", entrada, cotizada + "\n"});
    } else {
        comprobar({"byte 0x1A", entrada, cotizada + pantalla});
    }
}

TEST(Programa, IgnoresItsArgumentsAndShowsEachPromptBeforeWaiting) {
    Arranque arranque;
    // One looks like an option and the other like an answer; neither may change the dialogue.
    arranque.argumentos = {"--help", "5"};
    Proceso programa(arranque);
    // Input open and empty: the menu and its prompt must arrive all the same.
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    // Each answer is sent only after its prompt has arrived, so a prompt held back in a buffer
    // fails the test. `esperar_salida` gives all the output since the start, so every expected
    // text extends the one before it. The ASSERTs stop at the first mismatch, since the later
    // steps would only wait in vain.
    programa.escribir(opcion(primera) + "\n");
    const std::string hasta_pirata = pantalla + nota_de(primera) + pirata;
    ASSERT_EQ(programa.esperar_salida(hasta_pirata.size()), hasta_pirata);
    programa.escribir("s\n");
    const std::string hasta_juegos = hasta_pirata + juegos;
    ASSERT_EQ(programa.esperar_salida(hasta_juegos.size()), hasta_juegos);
    programa.escribir("100\n");
    const std::string hasta_menu = hasta_juegos + precio(euros(primera, true, 100)) + pantalla;
    ASSERT_EQ(programa.esperar_salida(hasta_menu.size()), hasta_menu);
    programa.escribir("0\n");
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    // Still the text that ended with the menu: no line end was added, so it was the 0 that ended
    // the program and not the closing of its input.
    comprobar_salida(programa, hasta_menu);
}

TEST(Programa, AnAnswerWithoutALineEndBringsTheNextPrompt) {
    Proceso programa;
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    // The choice ends at the space, the yes/no answer is its one character: neither
    // waits for more input.
    programa.escribir(opcion(tercera) + " ");
    std::string esperado = pantalla + nota_de(tercera) + pirata;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    programa.escribir("s");
    esperado += juegos;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    // A number needs something after it to be complete, since 6 could still become 60; the tab
    // does that as well as a space or a line end.
    programa.escribir("6\t");
    esperado += precio(euros(tercera, true, 6)) + pantalla;
    ASSERT_EQ(programa.esperar_salida(esperado.size()), esperado);
    programa.escribir("0");
    // The 0 was sent with nothing after it, so it may only count as complete when `terminar`
    // closes the input. It must then be taken as the choice 0, which adds no output, and not as an
    // input that ended without an answer, which would add a line end.
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, esperado);
}

}  // namespace
