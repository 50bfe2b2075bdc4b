/*
 * Finds the figures that documents quote, by way of patterns, and compares or replaces them with
 * what cuentas works out from the table. buscar turns a pattern into a regular expression, with a
 * capturing group for each gap, and sets beside each captured stretch the value that evaluar gives
 * for it. comprobar and arreglar_documento both go through recorrer, which loads a document, hands
 * its texts over and, for mending only, writes it back. The `error` string passed to buscar must
 * come in empty, since finding it non-empty is how a failed gap is noticed.
 */
#include "cifras.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "cuentas.h"
#include "po.h"
#include "texto.h"

namespace cifras {

namespace {

using texto::recortar;

// Splits at runs of white space, so "precio  2 s 12" gives four words and a blank text gives none.
std::vector<std::string> palabras(const std::string& texto) {
    std::istringstream entrada(texto);
    return {std::istream_iterator<std::string>(entrada), std::istream_iterator<std::string>()};
}

// At most ten digits get through to stoull, which therefore cannot overflow. Ten digits can still
// pass 32 bits: 4294967296 is refused by the last comparison, after `valor` has been overwritten,
// so `valor` counts only when the result is true.
bool numero(const std::string& texto, std::uint32_t& valor) {
    if (texto.empty() || texto.size() > 10 ||
        texto.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long n = std::stoull(texto);
    valor = static_cast<std::uint32_t>(n);
    return n <= 4294967295ULL;
}

// Turns plain prose into a regular expression that matches it. A run of blanks becomes a single
// "\s+", so a sentence is still found after its lines are wrapped elsewhere. The group for '-' is
// a non-capturing one, because buscar numbers the gaps by their capturing groups.
std::string escapado(const std::string& literal) {
    std::string patron;
    bool en_blanco = false;
    for (const char c : literal) {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (!en_blanco) {
                patron += "\\s+";
            }
            en_blanco = true;
            continue;
        }
        en_blanco = false;
        if (c == '-') {
            patron += "(?:\\\\-|-)";
        } else if (std::string("\\^$.|?*+()[]{}/").find(c) != std::string::npos) {
            patron += '\\';
            patron += c;
        } else {
            patron += c;
        }
    }
    return patron;
}

// What a gap's text looks like in the prose, whatever its figure.
std::string forma_de(const std::string& funcion) {
    // Each shape has exactly one capturing group, as buscar reads group i + 1 for gap i; a second
    // one would shift the gaps after it. The shapes are looser than the right value on purpose of
    // the search: a wrong figure has to match too, or it could not be reported or mended.
    if (funcion == "nombre") {
        std::vector<std::string> nombres;
        // The names are escaped before they are sorted, so the lengths compared below are those of
        // the expressions, not of the names.
        std::transform(std::begin(tarifas), std::end(tarifas), std::back_inserter(nombres),
                       [](const Tarifa& tarifa) { return escapado(tarifa.nombre); });
        // The longest first, so that "Wii U" is not taken for "Wii".
        std::sort(nombres.begin(), nombres.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        std::string forma = "(";
        for (const std::string& nombre : nombres) {
            forma += (forma.size() > 1 ? "|" : "") + nombre;
        }
        return forma + ")";
    }
    if (funcion == "gigabyte") {
        // The word is captured with the figure, since the value from evaluar carries it too: going
        // from "2 euros" to "1 euro" changes both.
        return "([0-9]+(?:[.,][0-9]+)? euros?)";
    }
    if (funcion == "lado") {
        // The words of both languages are accepted in either, so one in the wrong language is
        // found and then differs from the expected one.
        return "(above|below|encima|debajo)";
    }
    if (funcion == "consolas") {
        // Takes as little as it can, up to where the pattern's next literal text matches, and does
        // not cross a parenthesis.
        return "([^()]+?)";
    }
    // The remaining gaps are plain numbers. Comma and point both match whatever the language, so a
    // wrong decimal mark shows up as a wrong figure.
    return "([0-9]+(?:[.,][0-9]+)?)";
}

}  // namespace

// On failure the list is empty and `error` is set; an empty list with `error` untouched is a file
// that holds no patterns.
std::vector<Patron> leer_patrones(const std::string& ruta, std::string& error) {
    std::ifstream archivo(ruta);
    if (!archivo) {
        error = ruta + " cannot be read";
        return {};
    }
    std::vector<Patron> patrones;
    std::size_t numero_de_linea = 0;
    for (std::string linea; std::getline(archivo, linea);) {
        // Blank lines and comments count as well, so that the number kept in a pattern is its real
        // line in the file.
        ++numero_de_linea;
        if (recortar(linea).empty() || recortar(linea)[0] == '#') {
            continue;
        }
        // The first " | " divides the line, so a pattern may hold another one further on. The 3
        // added below is the length of this separator.
        const std::size_t barra = linea.find(" | ");
        if (barra == std::string::npos) {
            error =
                ruta + ", line " + std::to_string(numero_de_linea) + ": not \"DOCUMENT | pattern\"";
            return {};
        }
        patrones.push_back(
            {numero_de_linea, recortar(linea.substr(0, barra)), recortar(linea.substr(barra + 3))});
    }
    return patrones;
}

bool espanol(const std::string& documento) {
    return documento == "LEEME.md" || documento == "man/po/es.po";
}

// The number of words decides what is worked out: one for the list of consoles, two for a term of
// the table, three for a gigabyte and four for a quote. An empty result alone does not mean
// failure; `error` does.
std::string evaluar(const std::string& hueco, bool en_espanol, std::string& error) {
    const std::vector<std::string> partes = palabras(hueco);
    const cuentas::Marca coma = en_espanol ? cuentas::Marca::coma : cuentas::Marca::punto;
    std::string valor;
    if (partes.size() == 1 && partes[0] == "consolas") {
        // Every console of the table, in its order, the last after "or" ("o").
        for (std::size_t i = 0; i < std::size(tarifas); ++i) {
            if (i > 0) {
                // Three names A, B and C give "A, B or C": a comma goes before those that are not
                // the last.
                valor += i + 1 < std::size(tarifas) ? ", " : en_espanol ? " o " : " or ";
            }
            valor += tarifas[i].nombre;
        }
        return valor;
    }
    std::uint32_t opcion = 0;
    // A blank gap also stops here, which is why buscar can take the first word of a gap once this
    // function has accepted it.
    if (partes.size() < 2 || !numero(partes[1], opcion)) {
        error = "{" + hueco + "} names no console's choice";
        return "";
    }
    const Tarifa* const tarifa = cuentas::tarifa_de(opcion);
    if (tarifa == nullptr) {
        error = "{" + hueco + "}: the program has no console " + partes[1];
        return "";
    }
    const Terminos& t = tarifa->terminos;
    const std::string& funcion = partes[0];
    if (partes.size() == 2) {
        if (funcion == "nombre") {
            valor = tarifa->nombre;
        } else if (funcion == "ppirata") {
            valor = std::to_string(t.ppirata);
        } else if (funcion == "punidad") {
            valor = cuentas::por_juego(t.punidad, coma);
        } else if (funcion == "ndescuento") {
            valor = std::to_string(t.ndescuento);
        } else if (funcion == "jregalados") {
            valor = std::to_string(t.jregalados);
        } else if (funcion == "lado") {
            // Where the float stands from the price per game that the documents write.
            const bool encima =
                std::strtod(cuentas::por_juego(t.punidad, cuentas::Marca::punto).c_str(), nullptr) <
                static_cast<double>(t.punidad);
            // The comparison is made in double, where the float's own error can still be seen. The
            // float nearest 0.1 is about 0.1000000149 and is written "0.10", which strtod reads as
            // less than it, so the answer is "above".
            valor = en_espanol ? (encima ? "encima" : "debajo") : (encima ? "above" : "below");
        } else {
            error = "{" + hueco + "}: no such gap";
            return "";
        }
        return valor;
    }
    std::uint32_t cantidad = 0;
    if (funcion == "gigabyte" && partes.size() == 3 && numero(partes[2], cantidad)) {
        // The price per game as the documents show it, times the games in a gigabyte.
        std::string mostrado = cuentas::por_juego(t.punidad, cuentas::Marca::punto);
        // There is always a point to find, as por_juego writes at least two decimals.
        const std::size_t punto = mostrado.find('.');
        const auto escala = static_cast<int>(mostrado.size() - punto - 1);
        mostrado.erase(punto, 1);
        // The product is taken on whole numbers, with the point put aside. A price shown as "0.35"
        // becomes 35 with a scale of 2, and 7 games make 245, which is 2.45.
        const cuentas::Decimal total{
            std::to_string(std::stoull(mostrado) * static_cast<std::uint64_t>(cantidad)), escala};
        const std::string entero = cuentas::entero(total);
        // The total is whole when it reads the same as its whole part written with as many
        // decimals: "2.45" against "2.00" is not, "7.00" against "7.00" is. Nothing is rounded
        // here, since the decimals asked for equal the scale.
        const bool exacto = cuentas::redondeado(total, escala, cuentas::Marca::punto) ==
                            cuentas::redondeado({entero, 0}, escala, cuentas::Marca::punto);
        if (exacto) {
            valor = entero + (entero == "1" ? " euro" : " euros");
        } else {
            valor = cuentas::redondeado(total, std::max(escala, 2), coma) + " euros";
        }
        return valor;
    }
    std::uint32_t juegos = 0;
    // Gaps of three words that were not a valid gigabyte end up here as well, and get this error.
    if (partes.size() != 4 || (partes[2] != "s" && partes[2] != "n") ||
        !numero(partes[3], juegos)) {
        error = "{" + hueco + "}: not \"" + funcion + " CHOICE s|n GAMES\"";
        return "";
    }
    const bool pirata = partes[2] == "s";
    const cuentas::Pasos pasos = cuentas::pasos(t, pirata, juegos);
    if (funcion == "restantes") {
        valor = std::to_string(pasos.restantes);
    } else if (funcion == "descuento") {
        valor = std::to_string(pasos.descuento);
    } else if (funcion == "cobrados") {
        valor = std::to_string(pasos.cobrados);
    } else if (funcion == "coste") {
        valor = cuentas::redondeado(cuentas::coste(t, pasos.cobrados), 2, coma);
        // Whole amounts lose their decimals: "12.00" becomes "12", while "12.50" stays. Taking 3
        // from the size is sound because two decimals make a text of at least four characters.
        if (valor.compare(valor.size() - 3, 3, std::string(1, cuentas::caracter(coma)) + "00") ==
            0) {
            valor.resize(valor.size() - 3);
        }
    } else if (funcion == "precio") {
        valor = cuentas::precio(t, pirata, juegos);
    } else if (funcion == "exacto") {
        valor = cuentas::redondeado(cuentas::suma(t, pirata, juegos), 10, coma);
    } else {
        error = "{" + hueco + "}: no such gap";
        return "";
    }
    return valor;
}

// Builds the expression by going through the pattern from gap to gap, literal text and capturing
// group in turn, and only then searches. The gaps are worked out first, so a mistake in the
// pattern is reported even where the text does not hold it.
std::vector<Coincidencia> buscar(const Patron& patron, bool en_espanol, const std::string& texto,
                                 std::string& error) {
    std::string expresion;
    std::vector<std::string> esperados;
    std::size_t desde = 0;
    for (;;) {
        const std::size_t abre = patron.texto.find('{', desde);
        // With no gap left, `abre` is npos and the length is larger than what remains, so substr
        // takes the rest of the pattern.
        expresion += escapado(patron.texto.substr(desde, abre - desde));
        if (abre == std::string::npos) {
            break;
        }
        const std::size_t cierra = patron.texto.find('}', abre);
        if (cierra == std::string::npos) {
            error = "a '{' without its '}'";
            return {};
        }
        const std::string hueco = patron.texto.substr(abre + 1, cierra - abre - 1);
        const std::string valor = evaluar(hueco, en_espanol, error);
        if (!error.empty()) {
            return {};
        }
        esperados.push_back(valor);
        expresion += forma_de(palabras(hueco)[0]);
        desde = cierra + 1;
    }
    std::vector<Coincidencia> coincidencias;
    const std::regex buscado(expresion);
    // The matches come from left to right and do not overlap, so no two gaps share a character,
    // which arreglar relies on. Positions count from the start of `texto`, not from the previous
    // match.
    for (auto m = std::sregex_iterator(texto.begin(), texto.end(), buscado);
         m != std::sregex_iterator(); ++m) {
        Coincidencia coincidencia{static_cast<std::size_t>(m->position(0)), {}};
        for (std::size_t i = 0; i < esperados.size(); ++i) {
            // Group 0 is the whole match, so the gap at index 0 is group 1.
            const auto donde = static_cast<std::size_t>(m->position(i + 1));
            coincidencia.huecos.push_back(
                {donde, donde + static_cast<std::size_t>(m->length(i + 1)), esperados[i]});
        }
        coincidencias.push_back(coincidencia);
    }
    return coincidencias;
}

// `texto` must be the very string that buscar searched, unchanged since, because the gaps are
// offsets into it. Afterwards the offsets may no longer hold, and another pattern needs a new
// search.
std::size_t arreglar(const std::vector<Coincidencia>& coincidencias, std::string& texto) {
    std::vector<Hueco> huecos;
    for (const Coincidencia& coincidencia : coincidencias) {
        huecos.insert(huecos.end(), coincidencia.huecos.begin(), coincidencia.huecos.end());
    }
    // From the end, so that what comes before stays where it is.
    std::sort(huecos.begin(), huecos.end(),
              [](const Hueco& a, const Hueco& b) { return a.desde > b.desde; });
    std::size_t cambiados = 0;
    for (const Hueco& hueco : huecos) {
        // Figures that are already right are left out of the count, so mending a correct text
        // gives 0.
        if (texto.compare(hueco.desde, hueco.hasta - hueco.desde, hueco.esperado) != 0) {
            texto.replace(hueco.desde, hueco.hasta - hueco.desde, hueco.esperado);
            ++cambiados;
        }
    }
    return cambiados;
}

namespace {

// Both paths are relative to the source folder and are compared as they stand with the document
// named by a pattern, so the spelling has to be the same in both.
constexpr const char* manual = "man/precios.1.in";
constexpr const char* catalogo = "man/po/es.po";

// A text of a document that patterns are sought in: the whole file, or one string of
// es.po, and the line it starts at.
struct Texto {
    // Points into the contents or the entries that recorrer owns, so an edit through it reaches
    // what is written back. It is valid only during the call to `hacer`.
    std::string* texto;
    std::size_t linea;
    // Need not be the file the text came from: a msgid of es.po goes by the patterns of the manual
    // page.
    std::string documento_de_los_patrones;
    bool en_espanol;
};

std::size_t linea_de(const Texto& texto, std::size_t desde) {
    return texto.linea + static_cast<std::size_t>(std::count(
                             texto.texto->begin(),
                             texto.texto->begin() + static_cast<std::ptrdiff_t>(desde), '\n'));
}

// Reads the document, gives its texts to `hacer`, and writes it back if asked and changed.
std::vector<std::string> recorrer(
    const std::string& raiz, const std::string& documento, bool escribir,
    const std::function<void(std::vector<Texto>&, std::vector<std::string>&)>& hacer) {
    const std::string ruta = raiz + "/" + documento;
    // Binary mode keeps the bytes as they are, line ends included, so that a document is not
    // altered by merely being read and written.
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) {
        return {ruta + " cannot be read"};
    }
    std::string contenido{std::istreambuf_iterator<char>(archivo),
                          std::istreambuf_iterator<char>()};
    archivo.close();
    std::vector<std::string> problemas;
    std::vector<Texto> textos;
    std::vector<po::Entrada> entradas;
    if (documento == catalogo) {
        std::vector<std::string> lineas;
        std::istringstream partes(contenido);
        for (std::string linea; std::getline(partes, linea);) {
            lineas.push_back(linea);
        }
        std::string error;
        if (!po::leer(lineas, entradas, error)) {
            return {ruta + ": " + error};
        }
        for (po::Entrada& entrada : entradas) {
            // The entry with an empty msgid is the header of a gettext catalogue, not prose.
            if (entrada.con_mensaje && !entrada.msgid.empty()) {
                // These are addresses inside `entradas`, which must not grow or be reordered from
                // here until the entries have been written.
                textos.push_back({&entrada.msgstr, entrada.linea, catalogo, true});
                textos.push_back({&entrada.msgid, entrada.linea, manual, false});
            }
        }
    } else {
        textos.push_back({&contenido, 1, documento, espanol(documento)});
    }
    hacer(textos, problemas);
    // The edits were made in place, in the entries for the catalogue and in `contenido` for the
    // rest. Problems reported by `hacer` do not prevent writing, so the figures that could be
    // mended are kept.
    if (escribir && !texto::reemplazar_archivo(
                        ruta, documento == catalogo ? po::escribir(entradas) : contenido)) {
        problemas.push_back(ruta + " cannot be written");
    }
    return problemas;
}

}  // namespace

std::vector<std::string> comprobar(const std::string& raiz, const std::string& documento,
                                   const std::vector<Patron>& patrones) {
    return recorrer(
        raiz, documento, false,
        [&](const std::vector<Texto>& textos, std::vector<std::string>& problemas) {
            for (const Patron& patron : patrones) {
                if (patron.documento != documento) {
                    continue;
                }
                const std::string de_donde =
                    "the pattern of tests/comun/cifras.txt, line " + std::to_string(patron.linea);
                // Adds up the matches over the document's texts: a pattern for the catalogue has
                // to appear in one of its strings, not in each.
                std::size_t halladas = 0;
                for (const Texto& texto : textos) {
                    // In es.po this leaves the msgids out, since they go by the manual page's
                    // patterns; only the translations are checked.
                    if (texto.documento_de_los_patrones != documento) {
                        continue;
                    }
                    std::string error;
                    const std::vector<Coincidencia> coincidencias =
                        buscar(patron, texto.en_espanol, *texto.texto, error);
                    if (!error.empty()) {
                        problemas.push_back(de_donde + ": " + error);
                        // The mistake is in the pattern, so the other texts would only repeat it.
                        break;
                    }
                    halladas += coincidencias.size();
                    for (const Coincidencia& coincidencia : coincidencias) {
                        for (const Hueco& hueco : coincidencia.huecos) {
                            const std::string visto =
                                texto.texto->substr(hueco.desde, hueco.hasta - hueco.desde);
                            if (visto != hueco.esperado) {
                                problemas.push_back(documento + ", line " +
                                                    std::to_string(linea_de(texto, hueco.desde)) +
                                                    ": \"" + visto + "\" where the table gives \"" +
                                                    hueco.esperado + "\" (" + de_donde +
                                                    "): scripts/arreglar.sh mends it");
                            }
                        }
                    }
                }
                // Without this, a reworded sentence would drop out of the check in silence and its
                // figures could go stale.
                if (halladas == 0) {
                    problemas.push_back(documento + " has no text that " + de_donde +
                                        " finds: if its prose was reworded, write the pattern "
                                        "again from it: \"" +
                                        patron.texto + "\"");
                }
            }
        });
}

std::vector<std::string> arreglar_documento(const std::string& raiz, const std::string& documento,
                                            const std::vector<Patron>& patrones,
                                            std::size_t& cambiados) {
    // Reset before anything can fail, so a document that cannot be read reports 0 changes.
    cambiados = 0;
    return recorrer(raiz, documento, true,
                    [&](std::vector<Texto>& textos, std::vector<std::string>& problemas) {
                        for (const Patron& patron : patrones) {
                            for (Texto& texto : textos) {
                                // The pattern is compared with the text's own setting and not with
                                // `documento`, which is how the manual page's patterns reach the
                                // msgids of es.po. Patterns that match nothing are not reported
                                // here; comprobar does that.
                                if (texto.documento_de_los_patrones != patron.documento) {
                                    continue;
                                }
                                std::string error;
                                // The search is done again for each pattern, on the text as the
                                // earlier ones left it, so the offsets are current.
                                const std::vector<Coincidencia> coincidencias =
                                    buscar(patron, texto.en_espanol, *texto.texto, error);
                                if (!error.empty()) {
                                    problemas.push_back("tests/comun/cifras.txt, line " +
                                                        std::to_string(patron.linea) + ": " +
                                                        error);
                                    break;
                                }
                                cambiados += arreglar(coincidencias, *texto.texto);
                            }
                        }
                    });
}

}  // namespace cifras
