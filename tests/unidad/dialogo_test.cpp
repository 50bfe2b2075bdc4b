/*
 * Feeds fixed input to the two reading functions and to the line discarder, and checks what they
 * answer, what they store and what they leave unread. The tables of cases follow one pattern: a
 * fresh stream and a variable with a known starting value, one call, then the rest of the stream
 * compared with what is expected. The later tests chain calls on one stream, because there the
 * state left by one read decides the next. Two small stream buffers stand in for a terminal that
 * goes on after an end of input and for an output that counts its flushes.
 */
#include "dialogo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives what is still unread, straight from the buffer, so whitespace is kept. It clears the
// stream's state, so a check of fail() has to come before it.
std::string resto(std::istream& entrada) {
    entrada.clear();
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

struct CasoNumero {
    std::string entrada;
    Lectura lectura;
    std::uint32_t valor;  // what the variable holds afterwards (it starts at 77)
    std::string resto;
};

// A number that cannot be read still uses up what was accepted before the bad character: "+-3"
// loses its sign and leaves "-3", while "-1" is left whole. An overflow uses up all its digits:
// the long row of nines leaves only " 5\n".
TEST(LeerNumero, FollowsTheReadingRules) {
    const CasoNumero casos[] = {
        {"  +7", Lectura::leida, 7, ""},
        {"007", Lectura::leida, 7, ""},
        {"0", Lectura::leida, 0, ""},
        {"12abc", Lectura::leida, 12, "abc"},
        {"12.5", Lectura::leida, 12, ".5"},
        {"1,000", Lectura::leida, 1, ",000"},
        {"3 4\n", Lectura::leida, 3, " 4\n"},
        {"12\n", Lectura::leida, 12, "\n"},
        {"4294967295", Lectura::leida, 4294967295U, ""},
        {"0004294967295x", Lectura::leida, 4294967295U, "x"},
        {"4294967296", Lectura::ilegible, 77, ""},
        {"4294967300", Lectura::ilegible, 77, ""},
        {"99999999999999999999999 5\n", Lectura::ilegible, 77, " 5\n"},
        // Digits after the overflow, any of which would fit again on their own.
        {"42949672960", Lectura::ilegible, 77, ""},
        {"42949672961234 5", Lectura::ilegible, 77, " 5"},
        {"18446744073709551616", Lectura::ilegible, 77, ""},  // 2^64
        {"-1", Lectura::ilegible, 77, "-1"},
        {"+", Lectura::ilegible, 77, ""},
        {"+-3", Lectura::ilegible, 77, "-3"},
        {"++3", Lectura::ilegible, 77, "+3"},
        {"+ 3", Lectura::ilegible, 77, " 3"},
        {".5", Lectura::ilegible, 77, ".5"},
        {"abc\n", Lectura::ilegible, 77, "abc\n"},
        {"\n\n\n  42\n", Lectura::leida, 42, "\n"},
        {" \t\n\v\f\r9", Lectura::leida, 9, ""},
        {std::string("\0"
                     "5",
                     2),
         Lectura::ilegible, 77,
         std::string("\0"
                     "5",
                     2)},
        {"\xb9"
         "5",
         Lectura::ilegible, 77,
         "\xb9"
         "5"},
        {"5\xff", Lectura::leida, 5, "\xff"},
        {"", Lectura::agotada, 77, ""},
        {" \n\t\r\n\v\f ", Lectura::agotada, 77, ""},
    };
    for (const CasoNumero& caso : casos) {
        SCOPED_TRACE("input: \"" + caso.entrada + "\"");
        std::istringstream entrada(caso.entrada);
        // No case reads a 77, so finding it afterwards shows that the variable was not touched.
        std::uint32_t valor = 77;
        EXPECT_EQ(leer_numero(entrada, valor), caso.lectura);
        EXPECT_EQ(valor, caso.valor);
        EXPECT_EQ(resto(entrada), caso.resto);
    }
}

struct CasoCaracter {
    std::string entrada;
    Lectura lectura;
    char selector;  // it starts at '?'
    std::string resto;
};

TEST(LeerCaracter, TakesExactlyOneCharacterAfterWhitespace) {
    // The bytes 0 and 0xff are characters like the rest: 0xff in a signed char is -1, easily
    // mistaken for the end of input.
    const CasoCaracter casos[] = {
        {"s", Lectura::leida, 's', ""},
        {"S\n", Lectura::leida, 'S', "\n"},
        {"si", Lectura::leida, 's', "i"},
        {"-1", Lectura::leida, '-', "1"},
        {"12", Lectura::leida, '1', "2"},
        {"\n\n  \t n", Lectura::leida, 'n', ""},
        {"\v\f\r+", Lectura::leida, '+', ""},
        {std::string("\0x", 2), Lectura::leida, '\0', "x"},
        {"\xff", Lectura::leida, '\xff', ""},
        {"", Lectura::agotada, '?', ""},
        {"\n \t\r\n", Lectura::agotada, '?', ""},
    };
    for (const CasoCaracter& caso : casos) {
        SCOPED_TRACE("input: \"" + caso.entrada + "\"");
        std::istringstream entrada(caso.entrada);
        char selector = '?';
        EXPECT_EQ(leer_caracter(entrada, selector), caso.lectura);
        EXPECT_EQ(selector, caso.selector);
        EXPECT_EQ(resto(entrada), caso.resto);
    }
}

TEST(Lectura, EndOfInputFailsTheStreamAndEveryLaterRead) {
    std::istringstream entrada(" \n");
    char selector = '?';
    EXPECT_EQ(leer_caracter(entrada, selector), Lectura::agotada);
    EXPECT_TRUE(entrada.fail());
    // Even with more text behind it, a failed stream gives nothing more.
    entrada.str("5\n");
    // Changing the text with str() does not clear the failure, so both readers must give up
    // without looking at the "5".
    std::uint32_t valor = 77;
    EXPECT_EQ(leer_numero(entrada, valor), Lectura::agotada);
    EXPECT_EQ(leer_caracter(entrada, selector), Lectura::agotada);
    EXPECT_EQ(valor, 77U);
    EXPECT_EQ(selector, '?');
}

TEST(Lectura, NumberEndedByEndOfInputAnswersAndTheNextReadFailsAtOnce) {
    std::istringstream entrada("12");
    std::uint32_t valor = 0;
    ASSERT_EQ(leer_numero(entrada, valor), Lectura::leida);
    EXPECT_EQ(valor, 12U);
    // The end met after the "12" must not count as a failure, or a good answer would be lost; it
    // shows only at the next read.
    EXPECT_FALSE(entrada.fail());
    // Whatever might arrive later, the input has ended for this dialogue.
    entrada.str("s");
    char selector = '?';
    EXPECT_EQ(leer_caracter(entrada, selector), Lectura::agotada);
    EXPECT_TRUE(entrada.fail());
}

TEST(Lectura, AnswersTypedAheadOnOneLine) {
    std::istringstream entrada("2 s 12\n");
    std::uint32_t opcion = 0;
    char selector = '?';
    std::uint32_t juegos = 0;
    // Each read stops right after its own answer, and the space left behind is skipped by the next
    // one.
    EXPECT_EQ(leer_numero(entrada, opcion), Lectura::leida);
    EXPECT_EQ(leer_caracter(entrada, selector), Lectura::leida);
    EXPECT_EQ(leer_numero(entrada, juegos), Lectura::leida);
    EXPECT_EQ(opcion, 2U);
    EXPECT_EQ(selector, 's');
    EXPECT_EQ(juegos, 12U);
}

TEST(Lectura, SiLeavesTheIForTheNumberThatFollows) {
    std::istringstream entrada("si\n12\n");
    char selector = '?';
    std::uint32_t juegos = 77;
    EXPECT_EQ(leer_caracter(entrada, selector), Lectura::leida);
    EXPECT_EQ(selector, 's');
    // The 'i' cannot begin a number, so it stays, and without discarding the line every later try
    // would stop at it again.
    EXPECT_EQ(leer_numero(entrada, juegos), Lectura::ilegible);
    EXPECT_EQ(resto(entrada), "i\n12\n");
}

TEST(DescartarLinea, DropsTheRestOfTheLineThroughItsLineEnd) {
    struct Caso {
        std::string entrada;
        std::string resto;
    };
    const Caso casos[] = {
        {"abc def\n12\n", "12\n"},
        {"\n12\n", "12\n"},
        {"ab\rcd\r\n12\n", "12\n"},  // a carriage return does not end the line
        {"x\v\f\t 1\n2", "2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE("input: \"" + caso.entrada + "\"");
        std::istringstream entrada(caso.entrada);
        descartar_linea(entrada);
        EXPECT_EQ(resto(entrada), caso.resto);
    }
}

// Input as a terminal gives it: each piece, then one end of input (Ctrl+D), and
// whatever is typed after that can still be read.
class Terminal : public std::streambuf {
  public:
    // No piece may be empty, since underflow() hands out its first character.
    explicit Terminal(std::vector<std::string> trozos) : trozos_(std::move(trozos)) {}

  protected:
    // For "abc" and "5\n" the calls give "abc", an end, "5\n", an end, and then ends for good.
    int_type underflow() override {
        if (fin_pendiente_) {
            fin_pendiente_ = false;
            return traits_type::eof();
        }
        if (siguiente_ == trozos_.size()) {
            return traits_type::eof();
        }
        std::string& trozo = trozos_[siguiente_++];
        // The reading area points into the stored string itself, so trozos_ must not change while
        // the stream is in use.
        setg(&trozo[0], &trozo[0], &trozo[0] + trozo.size());
        fin_pendiente_ = true;
        // The conversion keeps a character such as 0xff from looking like the end of input.
        return traits_type::to_int_type(trozo[0]);
    }

  private:
    std::vector<std::string> trozos_;
    std::size_t siguiente_ = 0;
    bool fin_pendiente_ = false;
};

TEST(Lectura, AfterEndOfInputOnATerminalNothingMoreIsRead) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> trozos;
        Lectura primera;
    };
    const Caso casos[] = {
        {"a line thrown away up to the end of input", {"abc", "5\n"}, Lectura::ilegible},
        {"an overflow ended by the end of input", {"99999999999", "5\n"}, Lectura::ilegible},
        {"a number ended by the end of input", {"12", "5\n"}, Lectura::leida},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Terminal terminal(caso.trozos);
        std::istream entrada(&terminal);
        std::uint32_t valor = 0;
        ASSERT_EQ(leer_numero(entrada, valor), caso.primera);
        // With "abc" the end is met here, while discarding; with the overflow leer_numero has met
        // it already, and discarding must not go on into the "5\n".
        if (caso.primera == Lectura::ilegible) {
            descartar_linea(entrada);
        }
        // The "5" typed after Ctrl+D is never read.
        EXPECT_EQ(leer_numero(entrada, valor), Lectura::agotada);
        EXPECT_NE(valor, 5U);
        // This also shows that the end was taken just once: were it still pending, the rest would
        // be empty.
        EXPECT_EQ(resto(entrada), "5\n");
    }
}

// Counts flushes of the output tied to the input.
class BuferContador : public std::stringbuf {
  public:
    int vaciados = 0;

  protected:
    // A flush of the output stream arrives here, even when there is nothing to write.
    int sync() override {
        ++vaciados;
        return std::stringbuf::sync();
    }
};

TEST(Lectura, FlushesTheTiedOutputBeforeEveryRead) {
    BuferContador bufer;
    std::ostream salida(&bufer);
    // The first read stops at the space, the second takes the 's', and the third finds nothing
    // left.
    std::istringstream entrada("1 s");
    entrada.tie(&salida);
    std::uint32_t valor = 0;
    char selector = '?';
    leer_numero(entrada, valor);
    EXPECT_EQ(bufer.vaciados, 1);
    leer_caracter(entrada, selector);
    EXPECT_EQ(bufer.vaciados, 2);
    leer_numero(entrada, valor);  // end of input: still flushed first
    EXPECT_EQ(bufer.vaciados, 3);
    leer_caracter(entrada, selector);  // and on a stream that has already failed
    // A standard input stream flushes its tied output only while its own state is good, so this
    // fourth flush has to come from the reader itself.
    EXPECT_EQ(bufer.vaciados, 4);
}

}  // namespace
