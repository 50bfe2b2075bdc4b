// The figures that the documents' prose quotes (a worked example, the price of some
// games, the price of a gigabyte), found by the patterns of tests/comun/cifras.txt and
// worked out by cuentas.h: checked by the document tests, mended by
// scripts/arreglar.sh.
//
// A pattern is the prose as it stands, with each figure a gap: {precio 2 s 12} is the
// price of the console of choice 2, pirated, with 12 games. The gaps:
//   nombre O, ppirata O, punidad O, ndescuento O, jregalados O: the table's;
//   lado O: whether the float is above or below the price per game written;
//   consolas: every console of the table, in its order, the last after "or" ("o");
//   restantes O s|n J, descuento O s|n J, cobrados O s|n J: the games left after the
//     free ones of pirating, the games free by the discount, the games charged;
//   coste O s|n J: what the games charged cost, in cents; precio O s|n J: the price;
//   exacto O s|n J: the exact sum, to 10 decimals;
//   gigabyte O G: the price per game shown, times G games, with "euro" or "euros".
// A space of the pattern stands for any run of spaces and line ends, and a '-' for
// "-" or a manual page's "\-".
#ifndef PRECIOS_TESTS_CIFRAS_H
#define PRECIOS_TESTS_CIFRAS_H

#include <cstddef>
#include <string>
#include <vector>

namespace cifras {

struct Patron {
    std::size_t linea;      // in the patterns' file
    std::string documento;  // README.md, LEEME.md, man/precios.1.in, man/po/es.po, ...
    std::string texto;
};

// The patterns of a file, one to a line ("DOCUMENT | pattern"; '#' starts a comment).
std::vector<Patron> leer_patrones(const std::string& ruta, std::string& error);

// Whether a document's prose is Spanish (LEEME.md, and es.po's translations).
bool espanol(const std::string& documento);

// A gap's figure, and the text it stands for in the prose.
struct Hueco {
    std::size_t desde;
    std::size_t hasta;
    std::string esperado;
};
struct Coincidencia {
    std::size_t desde;  // in the text searched
    std::vector<Hueco> huecos;
};

// Every place where `texto` holds the pattern, each with its gaps' figures as the
// table gives them; `error` says what is wrong with the pattern itself.
std::vector<Coincidencia> buscar(const Patron& patron, bool en_espanol, const std::string& texto,
                                 std::string& error);

// The text with every gap's figure as the table gives it; how many it changed.
std::size_t arreglar(const std::vector<Coincidencia>& coincidencias, std::string& texto);

// A gap's figure, alone ("precio 2 s 12"); or nothing, and `error` says why.
std::string evaluar(const std::string& hueco, bool en_espanol, std::string& error);

// What is wrong with the figures of one document of the source folder `raiz`, each
// with its file and line: a figure the table does not give, a pattern found nowhere.
std::vector<std::string> comprobar(const std::string& raiz, const std::string& documento,
                                   const std::vector<Patron>& patrones);
// Mends them, in the file; says how many figures changed, and gives what it cannot
// mend. In es.po the English page's patterns mend the msgids too, as po4a will read
// them from the mended page.
std::vector<std::string> arreglar_documento(const std::string& raiz, const std::string& documento,
                                            const std::vector<Patron>& patrones,
                                            std::size_t& cambiados);

}  // namespace cifras

#endif
