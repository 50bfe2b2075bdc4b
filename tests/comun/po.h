// A gettext catalogue, as po4a writes man/po/es.po: its entries read and written
// back, so that a program can change what some of them say.
#ifndef PRECIOS_TESTS_PO_H
#define PRECIOS_TESTS_PO_H

#include <cstddef>
#include <string>
#include <vector>

namespace po {

struct Entrada {
    std::vector<std::string> comentarios;  // the lines before msgid, as they stand
    std::string msgid;
    std::string msgstr;
    std::size_t linea;  // of its first line, from 1
    bool con_mensaje;   // false for comments alone, such as obsolete entries
};

// The entries of a catalogue's lines; false if a line is not understood.
bool leer(const std::vector<std::string>& lineas, std::vector<Entrada>& entradas,
          std::string& error);
// The catalogue's text: each string on one line, or one line for each of its line ends
// (po4a wraps them again as it writes).
std::string escribir(const std::vector<Entrada>& entradas);

bool difusa(const Entrada& entrada);
// Not fuzzy any more: the flag and the previous msgid go.
void aclarar(Entrada& entrada);
// The text of its "#." comments, and of its "#." type line ("tbl table", "Plain text").
std::string extraido(const Entrada& entrada);

}  // namespace po

#endif
