// The documents against the program: each tariff table against the table of
// consoles, each session screen replayed against the built program, each figure of
// their prose against an exact calculation of its own (cifras.h), and each error
// line against the ones the program writes. How a screen says what was typed is in
// documentos.h. What fails here, scripts/arreglar.sh mends from the program, or names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cifras.h"
#include "documentos.h"
#include "errores.h"
#include "pantallas.h"
#include "proceso.h"
#include "programa.h"
#include "texto.h"

namespace {

using namespace documentos;
using texto::empieza;
using texto::recortar;

// What mends a document's tables, screens and figures.
const std::string arreglar = "scripts/arreglar.sh mends it";

struct Documento {
    const char* nombre;  // as a failure names it
    // cppcheck-suppress unusedStructMember
    std::string ruta;
    Formato formato;
    Idioma idioma;
    // cppcheck-suppress unusedStructMember
    bool de_la_construccion;  // made by this build, which may lack the tool for it
    // cppcheck-suppress unusedStructMember
    bool para_la_tienda;  // shows the tariffs and the dialogue: a table and a screen at least
};

// How the tests are named: by their document.
void PrintTo(const Documento& documento, std::ostream* salida) {
    *salida << documento.nombre;
}

const Documento documentos[] = {
    {"README.md", carpeta_fuentes + "/README.md", Formato::markdown, Idioma::ingles, false, true},
    {"LEEME.md", carpeta_fuentes + "/LEEME.md", Formato::markdown, Idioma::espanol, false, true},
    {"man/precios.1.in", carpeta_fuentes + "/man/precios.1.in", Formato::manual, Idioma::ingles,
     false, true},
    {"man/po/es.po", manual_es, Formato::manual, Idioma::espanol, true, true},
    {"BUILDING.md", carpeta_fuentes + "/BUILDING.md", Formato::markdown, Idioma::ingles, false,
     false},
    {"HACKING.md", carpeta_fuentes + "/HACKING.md", Formato::markdown, Idioma::ingles, false,
     false},
};

std::string sangradas(const std::vector<std::string>& lineas, std::size_t desde) {
    std::string texto;
    for (std::size_t i = desde; i < lineas.size(); ++i) {
        texto += "\n    " + lineas[i];
    }
    return texto;
}

void comprobar_pantalla(const Documento& documento, const Captura& captura) {
    const std::string donde =
        std::string(documento.nombre) + ", the screen at line " + std::to_string(captura.linea);
    SCOPED_TRACE(donde);

    // Where the pieces appear: the dialogue on a terminal of the test's, in this
    // process, up to its wait with nothing left to type.
    const Reproduccion reproduccion = reproducir(captura.tecleado);
    if (!reproduccion.sin_fin.empty()) {
        FAIL() << reproduccion.sin_fin;
    }
    EXPECT_EQ(reproduccion.sin_leer, 0U) << "the program never reads what is typed last";

    // What the built program writes, on the same typing through a pipe, must be what
    // the screen holds but for the typing.
    const Resultado programa = ejecutar(leido(captura.tecleado), {}, 1 << 20);
    EXPECT_EQ(programa.estado, 0);
    EXPECT_EQ(programa.errores, "");
    // Once it waits with nothing left to type, the input ends: the rest is not shown.
    const std::string& escrito = reproduccion.escrito;
    EXPECT_EQ(reproduccion.espero ? programa.salida.substr(0, escrito.size()) : programa.salida,
              escrito)
        << "the built program writes otherwise";

    // The document shows the terminal's last lines; or, when its last line is "...",
    // some lines of it, in a row.
    const std::vector<std::string> esperadas = lineas_de_la_pantalla(reproduccion);
    bool sigue = false;
    const std::vector<std::string> mostradas = lineas_del_bloque(captura, sigue);
    if (donde_coinciden(mostradas, esperadas, sigue) != std::string::npos) {
        return;
    }
    const auto iguales_desde = [&](std::size_t desde) {
        std::size_t iguales = 0;
        while (iguales < mostradas.size() && desde + iguales < esperadas.size() &&
               mostradas[iguales] == esperadas[desde + iguales]) {
            ++iguales;
        }
        return iguales;
    };
    // Where the lines shown agree longest with the program's: the first that differs.
    std::size_t mejor = 0;
    std::size_t acierto = 0;
    for (std::size_t desde = 0; desde < esperadas.size(); ++desde) {
        const std::size_t iguales = iguales_desde(desde);
        if (iguales > acierto) {
            acierto = iguales;
            mejor = desde;
        }
    }
    if (acierto == mostradas.size()) {
        ADD_FAILURE() << donde << ": these are lines of the program's screen, but not its last"
                      << " (end the block with a line \"...\" if that is meant). It ends:"
                      << sangradas(esperadas, mejor);
    } else if (mejor + acierto == esperadas.size()) {
        ADD_FAILURE() << donde << ": the program's screen ends before its line " << acierto + 1
                      << ", \"" << mostradas[acierto] << "\" (" << arreglar
                      << "). It ends:" << sangradas(esperadas, mejor);
    } else {
        ADD_FAILURE() << donde << ": its line " << acierto + 1 << " is \"" << mostradas[acierto]
                      << "\", the program shows \"" << esperadas[mejor + acierto] << "\" ("
                      << arreglar << "). The program's screen, from there on:"
                      << sangradas(esperadas, mejor + acierto);
    }
}

class Documentos : public ::testing::TestWithParam<Documento> {
  protected:
    void SetUp() override {
        if (GetParam().de_la_construccion && !std::ifstream(GetParam().ruta)) {
            GTEST_SKIP() << GetParam().ruta << " was not made in this build (without po4a, "
                         << "or a build of the end-to-end tests alone)";
        }
        ASSERT_TRUE(lineas_de(GetParam().ruta, lineas_)) << GetParam().ruta << " cannot be read";
        ASSERT_FALSE(lineas_.empty()) << GetParam().ruta << " is empty";
    }

    std::vector<std::string> lineas_;
};

TEST_P(Documentos, TheTariffTableIsTheProgramsTable) {
    const Documento& documento = GetParam();
    const std::vector<Fila> halladas =
        tabla_de_tarifas(documento.formato, documento.idioma, lineas_);
    std::vector<std::vector<std::string>> filas;
    std::transform(halladas.begin(), halladas.end(), std::back_inserter(filas),
                   [](const Fila& fila) { return fila.celdas; });
    if (!documento.para_la_tienda && filas.empty()) {
        GTEST_SKIP() << documento.nombre << " shows no tariffs";
    }
    ASSERT_FALSE(filas.empty()) << documento.nombre << " has no table of tariffs headed \""
                                << testing::PrintToString(cabecera(documento.idioma)) << "\"";
    const std::vector<std::string>& columnas = filas.front();
    // Rows are paired by the console they name, so that a console taken out or added
    // is named as such, and not seen as every row after it differing.
    const auto nombre_de = [](const std::vector<std::string>& fila, const Tarifa& tarifa,
                              Idioma idioma) {
        const std::vector<std::string> programa = celdas_de(tarifa, idioma);
        const auto columna = static_cast<std::size_t>(
            std::find(programa.begin(), programa.end(), tarifa.nombre) - programa.begin());
        return columna < fila.size() ? fila[columna] : std::string();
    };
    std::vector<bool> emparejada(filas.size(), false);
    std::size_t anterior = 0;
    for (const Tarifa& tarifa : tarifas) {
        const std::vector<std::string> programa = celdas_de(tarifa, documento.idioma);
        std::size_t i = 1;
        while (i < filas.size() && nombre_de(filas[i], tarifa, documento.idioma) != tarifa.nombre) {
            ++i;
        }
        if (i == filas.size()) {
            ADD_FAILURE() << documento.nombre << " has no row for the " << tarifa.nombre
                          << ", which the program has: add " << testing::PrintToString(programa)
                          << " (" << arreglar << ")";
            continue;
        }
        emparejada[i] = true;
        EXPECT_GT(i, anterior) << documento.nombre << ": the row for the " << tarifa.nombre
                               << " is out of the program's order";
        anterior = i;
        const std::vector<std::string>& fila = filas[i];
        for (std::size_t columna = 0; columna < columnas.size(); ++columna) {
            const std::string mostrada = columna < fila.size() ? fila[columna] : "";
            EXPECT_EQ(mostrada, programa[columna])
                << documento.nombre << ", " << tarifa.nombre << ", column \"" << columnas[columna]
                << "\": the document says \"" << mostrada << "\", the program \""
                << programa[columna] << "\" (" << arreglar << ")";
        }
    }
    for (std::size_t i = 1; i < filas.size(); ++i) {
        if (!emparejada[i]) {
            const std::string nombre = nombre_de(filas[i], tarifas[0], documento.idioma);
            ADD_FAILURE() << documento.nombre << " has a row for the " << nombre
                          << ", which the program lacks: take it out, "
                          << testing::PrintToString(filas[i]) << " (" << arreglar << ")";
        }
    }
}

TEST_P(Documentos, EachScreenIsWhatTheProgramShows) {
    std::vector<std::size_t> sin_comentario;
    const std::vector<Captura> encontradas =
        pantallas_de(GetParam().formato, lineas_, sin_comentario);
    for (const std::size_t linea : sin_comentario) {
        ADD_FAILURE() << GetParam().nombre << ", line " << linea
                      << ": a screen of the dialogue without a \"tecleado:\" comment that "
                         "says what was typed";
    }
    EXPECT_TRUE(!encontradas.empty() || !GetParam().para_la_tienda)
        << GetParam().nombre << " shows no screen";
    // The Spanish page is made from es.po: its screens are named by es.po's lines,
    // where a translator mends them, each after its "tecleado" comment.
    std::vector<std::size_t> en_el_po;
    if (GetParam().de_la_construccion) {
        std::vector<std::string> po;
        ASSERT_TRUE(lineas_de(carpeta_fuentes + "/man/po/es.po", po))
            << carpeta_fuentes << "/man/po/es.po cannot be read";
        for (std::size_t i = 0; i < po.size(); ++i) {
            if (empieza(po[i], "#.") && po[i].find(" tecleado:") != std::string::npos) {
                en_el_po.push_back(i + 1);
            }
        }
    }
    for (std::size_t i = 0; i < encontradas.size(); ++i) {
        Captura captura = encontradas[i];
        if (en_el_po.size() == encontradas.size()) {
            captura.linea = en_el_po[i];
        }
        comprobar_pantalla(GetParam(), captura);
    }
}

// The figures its prose quotes (the worked example, a few quotes, a gigabyte's
// price), found by the patterns of tests/comun/cifras.txt, are the table's.
TEST_P(Documentos, EachFigureOfItsProseIsTheTables) {
    std::string error;
    const std::vector<cifras::Patron> patrones =
        cifras::leer_patrones(carpeta_fuentes + "/tests/comun/cifras.txt", error);
    ASSERT_EQ(error, "");
    for (const std::string& problema :
         cifras::comprobar(carpeta_fuentes, GetParam().nombre, patrones)) {
        ADD_FAILURE() << problema;
    }
}

// An error line shown is one that the program writes, for some error.
TEST_P(Documentos, EachErrorLineIsOneTheProgramWrites) {
    std::vector<std::string> del_programa;
    for (const Fallo fallo : {Fallo::lectura, Fallo::escritura}) {
        for (int error = 0; error < 200; ++error) {
            const std::string linea = linea_de_error(fallo, error);
            del_programa.push_back(linea.substr(0, linea.size() - 1));
        }
    }
    for (std::size_t i = 0; i < lineas_.size(); ++i) {
        const std::size_t desde = lineas_[i].find("precios: no se puede");
        if (desde == std::string::npos) {
            continue;
        }
        const std::string mostrada = recortar(sin_escapes(lineas_[i].substr(desde)));
        EXPECT_TRUE(std::find(del_programa.begin(), del_programa.end(), mostrada) !=
                    del_programa.end())
            << GetParam().nombre << ", line " << i + 1 << ": the program writes no line \""
            << mostrada << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Documento, Documentos, ::testing::ValuesIn(documentos));

// The packages' descriptions name the table's consoles (debian/, where there is one:
// the source tarball has none).
TEST(Documento, ThePackagesDescriptionsNameTheTablesConsoles) {
    std::string error;
    const std::vector<cifras::Patron> patrones =
        cifras::leer_patrones(carpeta_fuentes + "/tests/comun/cifras.txt", error);
    ASSERT_EQ(error, "");
    for (const char* descripcion : {"debian/control", "packaging/rpm/precios.spec.in"}) {
        if (!std::ifstream(carpeta_fuentes + "/" + descripcion)) {
            continue;
        }
        for (const std::string& problema :
             cifras::comprobar(carpeta_fuentes, descripcion, patrones)) {
            ADD_FAILURE() << problema;
        }
    }
}

}  // namespace

namespace {

// The shop's guide reads in an 80-column terminal: no line is longer, tables aside.
TEST(Guia, FitsAnEightyColumnTerminal) {
    std::vector<std::string> lineas;
    ASSERT_TRUE(lineas_de(carpeta_fuentes + "/LEEME.md", lineas)) << "LEEME.md cannot be read";
    ASSERT_FALSE(lineas.empty());
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        if (empieza(lineas[i], "|")) {
            continue;
        }
        // Characters, not bytes: in UTF-8 every byte but a continuation starts one.
        const auto caracteres = std::count_if(lineas[i].begin(), lineas[i].end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
        });
        EXPECT_LE(caracteres, 80) << "LEEME.md, line " << i + 1 << ": " << lineas[i];
    }
}

// The id GitHub gives a heading, as the guide's web page gives it too: lower case,
// ASCII punctuation but '-' and '_' dropped, spaces made hyphens; other letters kept.
std::string ancla_de(const std::string& titulo) {
    std::string ancla;
    for (const char c : titulo) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            ancla += '-';
        } else if (byte >= 0x80U || std::isalnum(byte) != 0 || c == '-' || c == '_') {
            ancla += static_cast<char>(std::tolower(byte));
        }
    }
    return ancla;
}

// "%C3%B3" as the bytes it stands for, as a browser reads a link's fragment.
std::string sin_porcentajes(const std::string& texto) {
    std::string bytes;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '%' && i + 2 < texto.size()) {
            bytes += static_cast<char>(std::stoi(texto.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += texto[i];
        }
    }
    return bytes;
}

// Every text between `antes` and the next `despues`, as many times as it appears.
std::vector<std::string> entre(const std::string& texto, const std::string& antes, char despues) {
    std::vector<std::string> halladas;
    for (std::size_t donde = texto.find(antes); donde != std::string::npos;
         donde = texto.find(antes, donde + 1)) {
        const std::size_t desde = donde + antes.size();
        halladas.push_back(texto.substr(desde, texto.find(despues, desde) - desde));
    }
    return halladas;
}

// The table of contents and every link inside the guide lead to one of its headings,
// in LEEME.md as GitHub shows it and on the web page made from it.
TEST(Guia, LinksLeadToItsHeadings) {
    std::vector<std::string> lineas;
    ASSERT_TRUE(lineas_de(carpeta_fuentes + "/LEEME.md", lineas)) << "LEEME.md cannot be read";
    std::vector<std::string> anclas;
    std::string texto;
    for (const std::string& linea : lineas) {
        if (empieza(linea, "#")) {
            anclas.push_back(ancla_de(linea.substr(linea.find(' ') + 1)));
        }
        texto += linea + "\n";
    }
    const std::vector<std::string> enlaces = entre(texto, "](#", ')');
    EXPECT_GE(enlaces.size(), 8U) << "LEEME.md has no table of contents";
    for (const std::string& enlace : enlaces) {
        EXPECT_TRUE(std::find(anclas.begin(), anclas.end(), enlace) != anclas.end())
            << "LEEME.md links to #" << enlace << ", which no heading is";
    }

    std::ifstream archivo(guia_html, std::ios::binary);
    if (!archivo) {
        GTEST_SKIP() << "this build made no " << guia_html;
    }
    const std::string pagina{std::istreambuf_iterator<char>(archivo),
                             std::istreambuf_iterator<char>()};
    const std::vector<std::string> ids = entre(pagina, " id=\"", '"');
    for (const std::string& enlace : entre(pagina, "href=\"#", '"')) {
        EXPECT_TRUE(std::find(ids.begin(), ids.end(), sin_porcentajes(enlace)) != ids.end())
            << guia_html << " links to #" << enlace << ", which no heading is";
    }
}

}  // namespace

namespace {

std::string contenido_de(const std::filesystem::path& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(archivo), std::istreambuf_iterator<char>()};
}

// What scripts/arreglar.sh writes a document with: the whole new text or, when it
// cannot be written, the old one; an unchanged document is not touched.
TEST(Arreglo, WritesADocumentWholeOrLeavesItAsItWas) {
    const std::filesystem::path carpeta =
        std::filesystem::path(::testing::TempDir()) / "precios_reemplazar_archivo";
    std::filesystem::remove_all(carpeta);
    ASSERT_TRUE(std::filesystem::create_directories(carpeta));
    const std::filesystem::path documento = carpeta / "LEEME.md";
    std::ofstream(documento, std::ios::binary) << "viejo\n";

    EXPECT_TRUE(texto::reemplazar_archivo(documento, "nuevo\n"));
    EXPECT_EQ(contenido_de(documento), "nuevo\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta),
                            std::filesystem::directory_iterator()),
              1)
        << "a file is left beside it";

    const auto hace_un_dia = std::filesystem::last_write_time(documento) - std::chrono::hours(24);
    std::filesystem::last_write_time(documento, hace_un_dia);
    EXPECT_TRUE(texto::reemplazar_archivo(documento, "nuevo\n"));
    EXPECT_EQ(std::filesystem::last_write_time(documento), hace_un_dia)
        << "an unchanged document was written";

    // Where the new text would be written first, a folder: nothing can be written.
    ASSERT_TRUE(std::filesystem::create_directory(carpeta / "LEEME.md.nuevo"));
    EXPECT_FALSE(texto::reemplazar_archivo(documento, "otro\n"));
    EXPECT_EQ(contenido_de(documento), "nuevo\n");
    EXPECT_TRUE(std::filesystem::is_directory(carpeta / "LEEME.md.nuevo"))
        << "what was in its way is removed";
    EXPECT_FALSE(texto::reemplazar_archivo(carpeta / "no" / "LEEME.md", "otro\n"));

    std::filesystem::remove_all(carpeta);
}

}  // namespace
