// precios_cuentas: the shop's table worked out exactly, in decimal, by arithmetic of
// its own (cuentas.h), for what pins the tariffs and for the figures the documents
// quote. scripts/arreglar.sh runs it.
//
//   precios_cuentas tabla                    each console: choice, name, note (tabs)
//   precios_cuentas fijar                    tests/comun/tarifas_fijadas.h, on standard output
//   precios_cuentas cifra "precio 4 n 25"    one figure (the gaps of cifras.h), in English
//   precios_cuentas cifras comprobar|arreglar SOURCE_FOLDER
//                                            the documents' figures, by tests/comun/cifras.txt
//   precios_cuentas documentos SOURCE_FOLDER the documents whose prose those patterns
//                                            check, of those the folder has, one to a line
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cifras.h"
#include "cuentas.h"
#include "texto.h"

namespace {

// The dialogue's texts, as the shop's staff see them.
const std::string pregunta_pirata = "Va a piratearla(S/N): ";
// Neither question ends in a line break, so in a screen made from piped answers, which nothing
// echoes, the two stand on one line.
const std::string pregunta_juegos = "Cuantos juegos quiere: ";

// One line for each console, such as "1.- PS2", then the way out and the prompt. It opens the
// dialogue and comes back after each quote, so fijar adds it once at the start and once per
// console shown.
std::string menu() {
    std::string texto;
    for (const Tarifa& tarifa : tarifas) {
        texto += std::to_string(tarifa.opcion) + ".- " + tarifa.nombre + "\n";
    }
    return texto + "0.- Salir\nQue operacion desea: ";
}

// Builds the answers and the screen they should give side by side, then prints a whole header with
// both and the list of cases. It all goes to standard output; the caller decides where it is kept.
void fijar() {
    // The quote that shows the notes: each console with a note, or the first.
    std::vector<const Tarifa*> mostradas;
    for (const Tarifa& tarifa : tarifas) {
        // The loop variable is a reference, so these pointers are to the table's own entries and
        // outlast the loop.
        if (tarifa.nota != nullptr) {
            mostradas.push_back(&tarifa);
        }
    }
    // Without this, a table with no notes would pin a screen with no quote in it, only the menu.
    if (mostradas.empty()) {
        mostradas.push_back(&tarifas[0]);
    }
    std::string respuestas;
    std::string pantalla = menu();
    for (const Tarifa* tarifa : mostradas) {
        // For console 4 this adds the answers 4, n and 25, one to a line. The screen gains the
        // note if there is one, both questions, the price and the menu again, in the order the
        // dialogue prints them.
        respuestas += std::to_string(tarifa->opcion) + "\nn\n25\n";
        pantalla += (tarifa->nota != nullptr ? std::string(tarifa->nota) + "\n" : "") +
                    pregunta_pirata + pregunta_juegos + "\nEl precio es " +
                    cuentas::precio(tarifa->terminos, false, 25) + " euros\n\n" + menu();
    }
    // The 0 leaves the program after the last menu and adds nothing to the screen.
    respuestas += "0\n";

    std::cout << "// The shop's tariffs as the tests pin them, written by precios_cuentas from\n"
                 "// src/tarifas.h with arithmetic of its own, none of the program's:\n"
                 "// `scripts/arreglar.sh --fijar` writes this file again, once the new prices\n"
                 "// are the shop's. Not to be edited by hand.\n"
                 "#ifndef PRECIOS_TESTS_TARIFAS_FIJADAS_H\n"
                 "#define PRECIOS_TESTS_TARIFAS_FIJADAS_H\n\n"
                 "// The menu and each console's note, on the quotes of 25 games of each\n"
                 "// console that has one (or of the first console), not pirated.\n"
              << "inline constexpr const char* respuestas_fijadas = " << texto::citada(respuestas)
              << ";\ninline constexpr const char* pantalla_fijada = " << texto::citada(pantalla)
              << ";\n\n"
                 "struct CasoFijado {\n"
                 "    const char* respuestas;\n"
                 "    const char* precio;\n"
                 "};\n\n"
                 "// For each console a few plain quotes, then the fewest that move when any\n"
                 "// term takes a step (the charge by a euro, the price per game by 5 cents,\n"
                 "// one game more or fewer given, one game more or fewer in each discount),\n"
                 "// the first count that double precision would get wrong, and the dearest.\n"
                 "inline constexpr CasoFijado casos_fijados[] = {\n";
    for (const cuentas::Caso& caso : cuentas::casos_a_fijar()) {
        // The result is used without a test for null, so casos_a_fijar must give only options that
        // the table has.
        const Tarifa* const tarifa = cuentas::tarifa_de(caso.opcion);
        std::cout << "    {" << texto::citada(cuentas::respuestas(caso)) << ", "
                  << texto::citada(cuentas::precio(tarifa->terminos, caso.pirata, caso.juegos))
                  << "},";
        // The reason ends up as a comment at the end of the case's line in the header; a case
        // without one gets none.
        if (!caso.motivo.empty()) {
            std::cout << "  // " << caso.motivo;
        }
        std::cout << "\n";
    }
    std::cout << "};\n\n#endif\n";
}

// Returns the status for wrong usage, so that a caller can write "return uso()".
int uso() {
    std::cerr << "usage: precios_cuentas tabla | fijar | cifra \"GAP\" | cifras comprobar|arreglar "
                 "SOURCE_FOLDER | documentos SOURCE_FOLDER\n";
    return 2;
}

// The documents that the patterns name, each once, in their order, of those the folder
// has: debian/ is not in the source tarball.
std::vector<std::string> documentos_de(const std::string& raiz,
                                       const std::vector<cifras::Patron>& patrones) {
    std::vector<std::string> documentos;
    for (const cifras::Patron& patron : patrones) {
        // The list is searched before the file is opened, so a document already found is not
        // opened again for its later patterns. Opening only tests that the file is there: the
        // temporary stream closes at once.
        if (std::find(documentos.begin(), documentos.end(), patron.documento) == documentos.end() &&
            std::ifstream(raiz + "/" + patron.documento)) {
            documentos.push_back(patron.documento);
        }
    }
    return documentos;
}

// The commands that need no folder are settled first; the two that read the patterns share the
// code after them. Status 2 is for a bad command line or figure, 1 for a failure in the work
// itself.
int ejecutar(const std::vector<std::string>& argumentos) {
    if (argumentos.size() == 1 && argumentos[0] == "tabla") {
        for (const Tarifa& tarifa : tarifas) {
            std::cout << tarifa.opcion << '\t' << tarifa.nombre << '\t'
                      << (tarifa.nota != nullptr ? tarifa.nota : "") << '\n';
        }
        return 0;
    }
    if (argumentos.size() == 1 && argumentos[0] == "fijar") {
        fijar();
        return std::cout ? 0 : 1;
    }
    if (argumentos.size() == 2 && argumentos[0] == "cifra") {
        std::string error;
        const std::string valor = cifras::evaluar(argumentos[1], false, error);
        // A gap that cannot be worked out comes from the command line, hence the status of wrong
        // usage. Nothing is printed on standard output then.
        if (!error.empty()) {
            std::cerr << "precios_cuentas: " << error << "\n";
            return 2;
        }
        std::cout << valor << "\n";
        return 0;
    }
    const bool lista = argumentos.size() == 2 && argumentos[0] == "documentos";
    // The size is tested before any word is indexed, so running with no arguments also ends here.
    // "cifras" needs three words, the second one of the two actions.
    if (!lista && (argumentos.size() != 3 || argumentos[0] != "cifras" ||
                   (argumentos[1] != "comprobar" && argumentos[1] != "arreglar"))) {
        return uso();
    }
    // The folder comes last in both forms: second word after "documentos", third after "cifras".
    const std::string& raiz = argumentos.back();
    std::string error;
    const std::vector<cifras::Patron> patrones =
        cifras::leer_patrones(raiz + "/tests/comun/cifras.txt", error);
    // No patterns means no list of documents either, so this stops both commands.
    if (!error.empty()) {
        std::cerr << "precios_cuentas: " << error << "\n";
        return 1;
    }
    if (lista) {
        for (const std::string& documento : documentos_de(raiz, patrones)) {
            std::cout << documento << "\n";
        }
        // flush() sends out what is still buffered and gives back the stream, so a write that
        // fails only now, as on a full disk, still makes the status 1.
        return std::cout.flush() ? 0 : 1;
    }
    std::vector<std::string> problemas;
    std::size_t cambiados = 0;
    for (const std::string& documento : documentos_de(raiz, patrones)) {
        std::vector<std::string> estos;
        if (argumentos[1] == "arreglar") {
            // Starts from zero for each document; the total grows even if this document also has
            // problems.
            std::size_t aqui = 0;
            estos = cifras::arreglar_documento(raiz, documento, patrones, aqui);
            cambiados += aqui;
            // The check after mending reads the document again from the folder. It is left out
            // when mending already named problems, so a document's messages come from one of the
            // two calls, not both.
            if (estos.empty()) {
                estos = cifras::comprobar(raiz, documento, patrones);
            }
        } else {
            estos = cifras::comprobar(raiz, documento, patrones);
        }
        problemas.insert(problemas.end(), estos.begin(), estos.end());
    }
    // Printed even when the count is 0; "comprobar" says nothing when all is well.
    if (argumentos[1] == "arreglar") {
        std::cout << "precios_cuentas: " << cambiados
                  << " figures of the documents' prose mended\n";
    }
    for (const std::string& problema : problemas) {
        std::cerr << "precios_cuentas: " << problema << "\n";
    }
    return problemas.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The braces build the vector from the range argv + 1 to argv + argc, leaving out the
        // program's name.
        return ejecutar({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "precios_cuentas: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "precios_cuentas: an unknown failure\n";
    }
    return 1;
}
