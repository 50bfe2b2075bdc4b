/*
 * Turns the lines of a gettext catalogue into entries, and entries back into text. leer gathers
 * lines into one entry until a blank line closes it, with cadena undoing the escapes; escribir
 * goes the other way through campo, which quotes and escapes again. difusa, aclarar and extraido
 * look only at an entry's comment lines, which are kept unparsed.
 */
#include "po.h"

#include <algorithm>

#include "texto.h"

namespace po {

namespace {

using texto::citada;
using texto::empieza;

// The string that a quoted line holds, without its escapes.
bool cadena(const std::string& linea, std::size_t desde, std::string& texto) {
    // The first test has to come first: it makes the index and back() valid. The length test
    // refuses a lone quote, which would otherwise count as both the opening and the closing one.
    if (desde >= linea.size() || linea[desde] != '"' || linea.back() != '"' ||
        linea.size() - desde < 2) {
        return false;
    }
    for (std::size_t i = desde + 1; i + 1 < linea.size(); ++i) {
        if (linea[i] != '\\') {
            texto += linea[i];
            continue;
        }
        const char siguiente = linea[++i];
        texto += siguiente == 'n' ? '\n' : siguiente == 't' ? '\t' : siguiente;
    }
    return true;
}

std::string campo(const std::string& nombre, const std::string& texto) {
    const std::size_t salto = texto.find('\n');
    // "a\nb" is written as msgid "", then "a\n" and "b"; an empty text, or one whose only line
    // feed is its last character, stays on one line.
    if (salto == std::string::npos || salto + 1 == texto.size()) {
        return nombre + " " + citada(texto) + "\n";
    }
    std::string lineas = nombre + " \"\"\n";
    std::size_t desde = 0;
    while (desde < texto.size()) {
        std::size_t hasta = texto.find('\n', desde);
        hasta = hasta == std::string::npos ? texto.size() : hasta + 1;
        lineas += citada(texto.substr(desde, hasta - desde)) + "\n";
        desde = hasta;
    }
    return lineas;
}

}  // namespace

// Entries are added after those that entradas already holds, and the ones closed before a bad line
// stay there when this gives false.
bool leer(const std::vector<std::string>& lineas, std::vector<Entrada>& entradas,
          std::string& error) {
    Entrada actual{{}, {}, {}, 0, false};
    // Points into actual, which is reused for each entry, so cerrar has to clear it: a quoted line
    // just after a blank one then has no string to continue and is refused.
    std::string* abierta = nullptr;
    bool con_algo = false;
    const auto cerrar = [&] {
        if (con_algo) {
            entradas.push_back(actual);
        }
        actual = Entrada{{}, {}, {}, 0, false};
        abierta = nullptr;
        con_algo = false;
    };
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const std::string& linea = lineas[i];
        if (linea.empty()) {
            cerrar();
            continue;
        }
        if (!con_algo) {
            actual.linea = i + 1;
            con_algo = true;
        }
        bool bien = true;
        if (linea[0] == '#') {
            actual.comentarios.push_back(linea);
        } else if (empieza(linea, "msgid ")) {
            abierta = &actual.msgid;
            actual.con_mensaje = true;
            bien = cadena(linea, 6, *abierta);
        } else if (empieza(linea, "msgstr ")) {
            abierta = &actual.msgstr;
            bien = cadena(linea, 7, *abierta);
        } else if (linea[0] == '"' && abierta != nullptr) {
            // cadena appends, so a continuation line extends the string begun above it.
            bien = cadena(linea, 0, *abierta);
        } else {
            bien = false;
        }
        if (!bien) {
            error = "line " + std::to_string(i + 1) + " is not understood: " + linea;
            return false;
        }
    }
    // The last entry may have no blank line after it to close it.
    cerrar();
    return true;
}

std::string escribir(const std::vector<Entrada>& entradas) {
    std::string texto;
    for (const Entrada& entrada : entradas) {
        if (!texto.empty()) {
            texto += "\n";
        }
        for (const std::string& comentario : entrada.comentarios) {
            texto += comentario + "\n";
        }
        // Without this test, an entry of comments alone would gain an empty msgid, which in
        // gettext marks the header.
        if (entrada.con_mensaje) {
            texto += campo("msgid", entrada.msgid) + campo("msgstr", entrada.msgstr);
        }
    }
    return texto;
}

bool difusa(const Entrada& entrada) {
    return std::any_of(
        entrada.comentarios.begin(), entrada.comentarios.end(), [](const std::string& comentario) {
            return empieza(comentario, "#,") && comentario.find("fuzzy") != std::string::npos;
        });
}

void aclarar(Entrada& entrada) {
    std::vector<std::string> quedan;
    for (std::string comentario : entrada.comentarios) {
        if (empieza(comentario, "#|")) {
            continue;
        }
        if (empieza(comentario, "#,")) {
            // A separator goes with the word: "#, fuzzy, no-wrap" becomes "#, no-wrap" by the
            // first pattern, and "#, no-wrap, fuzzy" becomes the same by the second.
            for (const std::string quitar : {" fuzzy,", ", fuzzy", " fuzzy"}) {
                const std::size_t donde = comentario.find(quitar);
                if (donde != std::string::npos) {
                    comentario.erase(donde, quitar.size());
                    break;
                }
            }
            if (comentario == "#,") {
                continue;
            }
        }
        quedan.push_back(comentario);
    }
    entrada.comentarios = quedan;
}

std::string extraido(const Entrada& entrada) {
    std::string texto;
    for (const std::string& comentario : entrada.comentarios) {
        if (empieza(comentario, "#.")) {
            // Only the two marker characters go, so "#. type: Plain text" gives " type: Plain
            // text", with its leading space.
            texto += comentario.substr(2) + "\n";
        }
    }
    return texto;
}

}  // namespace po
