// The documents as the program sees them: their tariff tables, their session screens
// and the dialogue each screen replays, for the document checks and for the tool that
// mends the documents from the program (precios_arreglo).
//
// A screen is a code block that follows a comment naming what was typed, one piece
// after another, split by " | ": <!-- tecleado: 2 | s | 12 --> in Markdown, and
// .\" tecleado: 2 | s | 12 in a manual page. Each piece is typed when the program
// waits, then Enter; a piece that ends in ^D is typed, then Ctrl+D instead of Enter,
// and a ^D alone ends the input; ^[ is an escape byte, as an arrow key types it. The
// screen is what a terminal then shows, or its last lines, or, when the block's last
// line is "...", some of its lines in a row: each piece appears where the program
// waited for it, and the answers that a line held for later questions are not shown
// again.
#ifndef PRECIOS_TESTS_DOCUMENTOS_H
#define PRECIOS_TESTS_DOCUMENTOS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tarifas.h"

namespace documentos {

enum class Formato { markdown, manual };
enum class Idioma { ingles, espanol };

// The lines of a file; false if it cannot be opened or read: an empty file is not an
// unreadable one.
bool lineas_de(const std::string& ruta, std::vector<std::string>& lineas);
std::vector<std::string> partir(const std::string& texto, const std::string& separador);

// A line of a manual page as it shows: "\-" is a minus, "\e" a backslash, "\ " a
// space that stays at the end of a line, "\&" nothing; and back.
std::string sin_escapes(const std::string& linea);
std::string con_escapes(const std::string& linea);

// The tariffs as a document writes them: a console's cells, in the order of the terms
// in the program's table, and the heading of the table in each language.
std::string euros_con_decimales(float euros, Idioma idioma);
std::vector<std::string> celdas_de(const Tarifa& tarifa, Idioma idioma);
std::vector<std::string> cabecera(Idioma idioma);

// A row of a tariff table and the line it stands on, from 0.
struct Fila {
    std::size_t linea;
    std::vector<std::string> celdas;
};
// The rows of the document's table of tariffs: a Markdown pipe table, or a tbl table,
// headed as `cabecera` gives. The first row is the heading.
std::vector<Fila> tabla_de_tarifas(Formato formato, Idioma idioma,
                                   const std::vector<std::string>& lineas);
// A row as the document writes it.
std::string escribir_fila(Formato formato, const std::vector<std::string>& celdas);

struct Tecleo {
    std::string texto;
    bool intro;  // ended with Enter; otherwise with Ctrl+D
};
// What the program reads of the pieces typed, up to the end of the input.
std::string leido(const std::vector<Tecleo>& tecleado);

struct Captura {
    std::size_t linea;  // of the block's opening, in the document, from 1
    std::vector<Tecleo> tecleado;
    std::string texto;
    // The lines of the document that hold the block's text, from 0: [desde, hasta).
    std::size_t desde;
    std::size_t hasta;
};

// The screens of the document; `sin_comentario` gets the line of each code block that
// shows the dialogue without saying what was typed.
std::vector<Captura> pantallas_de(Formato formato, const std::vector<std::string>& lineas,
                                  std::vector<std::size_t>& sin_comentario);

// The dialogue on a terminal of this process, up to its wait with nothing left to
// type: what the terminal shows, with what was typed, and what the program wrote.
struct Reproduccion {
    std::string pantalla;
    std::string escrito;
    bool espero;           // it waited with nothing left to type
    std::size_t sin_leer;  // pieces it never read
    std::string sin_fin;   // why it was stopped, if it loops
};
Reproduccion reproducir(const std::vector<Tecleo>& tecleado);

// The terminal's lines, and the block's.
std::vector<std::string> lineas_de_la_pantalla(const Reproduccion& reproduccion);
std::vector<std::string> lineas_del_bloque(const Captura& captura, bool& sigue);

// Where the block's lines stand in the program's: the first line from which they
// follow one another, as the block says (its last lines, or some in a row, `sigue`);
// npos if they do not.
std::size_t donde_coinciden(const std::vector<std::string>& mostradas,
                            const std::vector<std::string>& esperadas, bool sigue);

// The block that the program's screen gives instead of `mostradas`: the same part of
// it, found by the lines that they share.
std::vector<std::string> bloque_nuevo(const std::vector<std::string>& mostradas,
                                      const std::vector<std::string>& esperadas, bool sigue);

}  // namespace documentos

#endif
