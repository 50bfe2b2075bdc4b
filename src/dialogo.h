#ifndef PRECIOS_DIALOGO_H
#define PRECIOS_DIALOGO_H

#include <cstdint>
#include <istream>

// What a read gives back: an answer, a number that cannot be read (no digit, or a
// value above 4294967295), or the end of input before any answer arrived.
enum class Lectura { leida, ilegible, agotada };

// Every read first flushes the output tied to `entrada`, so a prompt is on the
// screen before the program waits. `agotada` leaves the stream failed, and a read
// on a stream that is not good fails at once, consuming nothing.

// Reads a one-character answer: skips whitespace (blank lines included) and takes
// exactly the next character, whatever it is. Gives `leida` or `agotada`.
Lectura leer_caracter(std::istream& entrada, char& selector);

// Reads an unsigned 32-bit whole number in base 10: skips whitespace, takes one
// optional '+', then every digit that follows; the first non-digit stays in the
// stream. A value above 4294967295 is `ilegible` once all its digits are consumed.
// `valor` changes only when the read gives `leida`.
Lectura leer_numero(std::istream& entrada, std::uint32_t& valor);

// Throws away the rest of the current input line, through its '\n'.
void descartar_linea(std::istream& entrada);

#endif
