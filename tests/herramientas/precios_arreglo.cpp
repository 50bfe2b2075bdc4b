// precios_arreglo: the documents' tariff tables and session screens written again
// from the program itself (its table of consoles and its dialogue, run in this
// process as the document checks run it), and the Spanish manual page's catalogue
// given the translations that are the program's own output. scripts/arreglar.sh runs
// it; what it cannot mend, it names, with its file and line.
//
//   precios_arreglo documentos SOURCE_FOLDER   README.md, LEEME.md, BUILDING.md,
//                                             HACKING.md and man/precios.1.in
//   precios_arreglo catalogo ES_PO             es.po's screens and tariff cells that
//                                             po4a left new or fuzzy
#include <algorithm>
#include <exception>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "documentos.h"
#include "po.h"
#include "tarifas.h"
#include "texto.h"

namespace {

using documentos::Captura;
using documentos::Fila;
using documentos::Formato;
using documentos::Idioma;

// What must be known of a document before it is read: where it lies, how its tables and screens
// are marked, and the language of its tariff cells. The same two functions mend each one, whatever
// its format.
struct Documento {
    // Relative to the source folder: it is joined to the root to open the file and stands alone in
    // messages.
    const char* nombre;
    // Chooses how tables and screens are found and how rows are written; in Formato::manual, new
    // screen lines also get escapes.
    Formato formato;
    // Used for the tariff table's cells only: arreglar_pantallas does not look at it.
    Idioma idioma;
};

const Documento todos[] = {
    {"README.md", Formato::markdown, Idioma::ingles},
    {"LEEME.md", Formato::markdown, Idioma::espanol},
    {"BUILDING.md", Formato::markdown, Idioma::ingles},
    {"HACKING.md", Formato::markdown, Idioma::ingles},
    {"man/precios.1.in", Formato::manual, Idioma::ingles},
};

// The tariff table's rows, one for each console of the program, in its order.
std::size_t arreglar_tabla(const Documento& documento, std::vector<std::string>& lineas) {
    // filas[0] is taken as the heading and the rest as tariff rows, each with its index in lineas,
    // counted from 0. The indices hold only while lineas is unchanged, so both ends of the range
    // are worked out before the erase.
    const std::vector<Fila> filas =
        documentos::tabla_de_tarifas(documento.formato, documento.idioma, lineas);
    if (filas.empty()) {
        return 0;  // none: its check says so
    }
    std::vector<std::string> nuevas;
    std::transform(std::begin(tarifas), std::end(tarifas), std::back_inserter(nuevas),
                   [&](const Tarifa& tarifa) {
                       return documentos::escribir_fila(
                           documento.formato, documentos::celdas_de(tarifa, documento.idioma));
                   });
    // The rows after the heading and the line that rules it off.
    const std::size_t desde = filas.size() > 1 ? filas[1].linea : filas[0].linea + 2;
    // One past the last row. With the heading at index 10 and four rows at 12 to 15, desde is 12
    // and hasta 16; with the heading alone both are 12, so nothing is erased and the new rows go
    // in there.
    const std::size_t hasta = filas.size() > 1 ? filas.back().linea + 1 : desde;
    const std::vector<std::string> viejas(lineas.begin() + static_cast<std::ptrdiff_t>(desde),
                                          lineas.begin() + static_cast<std::ptrdiff_t>(hasta));
    // An equal table counts as no change, which lets arreglar_documentos leave the file unwritten.
    if (viejas == nuevas) {
        return 0;
    }
    lineas.erase(lineas.begin() + static_cast<std::ptrdiff_t>(desde),
                 lineas.begin() + static_cast<std::ptrdiff_t>(hasta));
    // The erase invalidated the iterators from desde on, so begin() is asked for again; the index
    // desde still holds, since only lines from there on were removed.
    lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(desde), nuevas.begin(),
                  nuevas.end());
    return 1;
}

// How many screens were written again, and what could not be.
struct Arreglo {
    std::size_t pantallas = 0;
    // Whole messages that already name the document; arreglar_documentos only adds the program's
    // prefix.
    std::vector<std::string> problemas;
};

// Plays each screen's typed answers again and looks for the shown lines in the real output; a
// screen that still matches is left alone. One that cannot be played back is reported and kept as
// it was, and the others go on.
Arreglo arreglar_pantallas(const Documento& documento, std::vector<std::string>& lineas) {
    Arreglo arreglo;
    std::vector<std::string>& problemas = arreglo.problemas;
    std::vector<std::size_t> sin_comentario;
    std::vector<Captura> capturas =
        documentos::pantallas_de(documento.formato, lineas, sin_comentario);
    std::transform(sin_comentario.begin(), sin_comentario.end(), std::back_inserter(problemas),
                   [&](std::size_t linea) {
                       return std::string(documento.nombre) + ", line " + std::to_string(linea) +
                              ": a screen without a \"tecleado:\" comment: say what was typed";
                   });
    // From the last, so that the lines before stay where they are.
    std::reverse(capturas.begin(), capturas.end());
    for (const Captura& captura : capturas) {
        const documentos::Reproduccion reproduccion = documentos::reproducir(captura.tecleado);
        // Output from answers that do not fit the dialogue must not be copied into a document, so
        // this test comes before any line of the screen is touched.
        if (!reproduccion.sin_fin.empty() || reproduccion.sin_leer != 0) {
            problemas.push_back(std::string(documento.nombre) + ", the screen at line " +
                                std::to_string(captura.linea) +
                                ": the program does not read all that it says was typed, or "
                                "loops: write its \"tecleado\" again");
            continue;
        }
        const std::vector<std::string> esperadas = documentos::lineas_de_la_pantalla(reproduccion);
        bool sigue = false;
        // This call must come before the next two: it sets sigue, which they read, and which
        // decides below whether a closing "..." is put back.
        const std::vector<std::string> mostradas = documentos::lineas_del_bloque(captura, sigue);
        // Where the lines match does not matter, only that they do: npos alone stands for no
        // match.
        if (documentos::donde_coinciden(mostradas, esperadas, sigue) != std::string::npos) {
            continue;
        }
        std::vector<std::string> nuevas = documentos::bloque_nuevo(mostradas, esperadas, sigue);
        if (sigue) {
            nuevas.emplace_back("...");
        }
        // Escapes go on last, just before the lines are stored, and the added "..." passes through
        // them too.
        if (documento.formato == Formato::manual) {
            std::transform(nuevas.begin(), nuevas.end(), nuevas.begin(), documentos::con_escapes);
        }
        lineas.erase(lineas.begin() + static_cast<std::ptrdiff_t>(captura.desde),
                     lineas.begin() + static_cast<std::ptrdiff_t>(captura.hasta));
        lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(captura.desde), nuevas.begin(),
                      nuevas.end());
        ++arreglo.pantallas;
    }
    return arreglo;
}

// Each line gets a line end, the last included, so a file that had none at its end gains one when
// rewritten.
bool escribir(const std::string& ruta, const std::vector<std::string>& lineas) {
    std::string contenido;
    for (const std::string& linea : lineas) {
        contenido += linea;
        contenido += '\n';
    }
    return texto::reemplazar_archivo(ruta, contenido);
}

// A failure in one document does not stop the next: problems are gathered and printed at the end.
// Any of them makes the status 1, even though the documents mended meanwhile stay written.
int arreglar_documentos(const std::string& raiz) {
    std::vector<std::string> problemas;
    for (const Documento& documento : todos) {
        const std::string ruta = raiz + "/" + documento.nombre;
        std::vector<std::string> lineas;
        const bool leidas = documentos::lineas_de(ruta, lineas);
        if (!leidas || lineas.empty()) {
            problemas.push_back(ruta + (leidas ? " is empty" : " cannot be read"));
            continue;
        }
        // The table goes first: arreglar_pantallas finds its screens in the lines as the table
        // left them, so added or removed rows cannot put its positions out.
        const std::size_t tablas = arreglar_tabla(documento, lineas);
        const Arreglo arreglo = arreglar_pantallas(documento, lineas);
        problemas.insert(problemas.end(), arreglo.problemas.begin(), arreglo.problemas.end());
        const std::size_t pantallas = arreglo.pantallas;
        // A document already in step is not written, though its problems were kept just above.
        if (tablas + pantallas == 0) {
            continue;
        }
        if (!escribir(ruta, lineas)) {
            problemas.push_back(ruta + " cannot be written");
            continue;
        }
        std::cout << "precios_arreglo: " << documento.nombre << ": "
                  << (tablas != 0 ? "its tariff table, " : "") << pantallas << " screen"
                  << (pantallas == 1 ? "" : "s") << " written again from the program\n";
    }
    for (const std::string& problema : problemas) {
        std::cerr << "precios_arreglo: " << problema << "\n";
    }
    return problemas.empty() ? 0 : 1;
}

// A tariff table's cell, as the Spanish page writes it; false if the entry is no cell
// of the tariffs.
bool celda_en_espanol(const std::string& celda, std::string& traduccion) {
    // regex_match needs the whole cell to fit: "15" and "20 euros" pass and stay as they are, "20
    // games" does not.
    static const std::regex numero("[0-9]+( euros?)?");
    static const std::regex decimales("([0-9]+)\\.([0-9]+) euros?");
    std::smatch partes;
    if (std::regex_match(celda, numero)) {
        traduccion = celda;
        return true;
    }
    if (std::regex_match(celda, partes, decimales)) {
        // "0.10 euros" becomes "0,10 euros". The plural is written even when the cell said "euro".
        traduccion = partes[1].str() + "," + partes[2].str() + " euros";
        return true;
    }
    // A console's name is kept as it is. For other text traduccion stays untouched, and the caller
    // reports the entry.
    if (std::any_of(std::begin(tarifas), std::end(tarifas),
                    [&](const Tarifa& tarifa) { return celda == tarifa.nombre; })) {
        traduccion = celda;
        return true;
    }
    return false;
}

int arreglar_catalogo(const std::string& ruta) {
    std::vector<std::string> lineas;
    if (!documentos::lineas_de(ruta, lineas)) {
        std::cerr << "precios_arreglo: " << ruta << " cannot be read\n";
        return 1;
    }
    std::vector<po::Entrada> entradas;
    std::string error;
    if (!po::leer(lineas, entradas, error)) {
        std::cerr << "precios_arreglo: " << ruta << ": " << error << "\n";
        return 1;
    }
    std::size_t arregladas = 0;
    std::vector<std::string> problemas;
    for (po::Entrada& entrada : entradas) {
        // Passed over are entries with no message, the one with an empty msgid (a PO file's
        // header), and those translated and not fuzzy, so finished translations are never
        // overwritten.
        if (!entrada.con_mensaje || entrada.msgid.empty() ||
            (!po::difusa(entrada) && !entrada.msgstr.empty())) {
            continue;
        }
        const std::string extraido = po::extraido(entrada);
        std::string traduccion;
        if (extraido.find(" tecleado:") != std::string::npos) {
            traduccion = entrada.msgid;  // a screen: the program's own output
        } else if (extraido.find("type: tbl table") == std::string::npos ||
                   !celda_en_espanol(entrada.msgid, traduccion)) {
            // celda_en_espanol is reached only for a table cell, as || stops at the first true
            // test: a bare number in prose is still left to a translator.
            problemas.push_back(ruta + ", line " + std::to_string(entrada.linea) + ": \"" +
                                entrada.msgid.substr(0, 60) + "\" is " +
                                (entrada.msgstr.empty() ? "not translated" : "fuzzy") +
                                ": translate it");
            continue;
        }
        entrada.msgstr = traduccion;
        // The text alone is not enough: an entry that po::difusa still reports would be taken up
        // again on the next run.
        po::aclarar(entrada);
        ++arregladas;
    }
    if (arregladas != 0) {
        if (!texto::reemplazar_archivo(ruta, po::escribir(entradas))) {
            std::cerr << "precios_arreglo: " << ruta << " cannot be written\n";
            return 1;
        }
        std::cout << "precios_arreglo: " << ruta << ": " << arregladas
                  << " screens and tariff cells given the program's text\n";
    }
    for (const std::string& problema : problemas) {
        std::cerr << "precios_arreglo: " << problema << "\n";
    }
    return problemas.empty() ? 0 : 1;
}

}  // namespace

// Status 2 means wrong usage; 1, a problem named on standard error or an exception, which the
// catches turn into a message.
int main(int argc, char** argv) {
    try {
        const std::vector<std::string> argumentos(argv + 1, argv + argc);
        if (argumentos.size() == 2 && argumentos[0] == "documentos") {
            return arreglar_documentos(argumentos[1]);
        }
        if (argumentos.size() == 2 && argumentos[0] == "catalogo") {
            return arreglar_catalogo(argumentos[1]);
        }
        std::cerr << "usage: precios_arreglo documentos SOURCE_FOLDER | catalogo ES_PO\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "precios_arreglo: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "precios_arreglo: an unknown failure\n";
    }
    return 1;
}
