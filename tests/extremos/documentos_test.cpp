// The documents against the program: each tariff table against the table of
// consoles, each session screen replayed against the built program, and each error
// line against the ones the program writes.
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
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "errores.h"
#include "menu.h"
#include "pantallas.h"
#include "proceso.h"
#include "programa.h"

namespace {

enum class Formato { markdown, manual };
enum class Idioma { ingles, espanol };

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

std::vector<std::string> lineas_de(const std::string& ruta) {
    std::ifstream archivo(ruta);
    std::vector<std::string> lineas;
    for (std::string linea; std::getline(archivo, linea);) {
        lineas.push_back(linea);
    }
    return lineas;
}

bool empieza(const std::string& texto, const std::string& principio) {
    return texto.compare(0, principio.size(), principio) == 0;
}

std::string recortar(const std::string& texto) {
    const auto desde = texto.find_first_not_of(" \t");
    if (desde == std::string::npos) {
        return "";
    }
    return texto.substr(desde, texto.find_last_not_of(" \t") + 1 - desde);
}

std::vector<std::string> partir(const std::string& texto, const std::string& separador) {
    std::vector<std::string> partes;
    std::size_t desde = 0;
    for (;;) {
        const std::size_t hasta = texto.find(separador, desde);
        partes.push_back(texto.substr(desde, hasta - desde));
        if (hasta == std::string::npos) {
            return partes;
        }
        desde = hasta + separador.size();
    }
}

// A line of a manual page as it shows: "\-" is a minus, "\e" a backslash, "\ " a
// space that stays at the end of a line, "\&" nothing.
std::string sin_escapes(const std::string& linea) {
    std::string texto;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] != '\\' || i + 1 == linea.size()) {
            texto += linea[i];
            continue;
        }
        const char siguiente = linea[++i];
        if (siguiente == '-' || siguiente == ' ') {
            texto += siguiente;
        } else if (siguiente == 'e') {
            texto += '\\';
        } else if (siguiente != '&') {
            texto += '\\';
            texto += siguiente;
        }
    }
    return texto;
}

// The tariffs as a document writes them.

std::string euros_enteros(std::uint32_t euros) {
    return std::to_string(euros) + (euros == 1 ? " euro" : " euros");
}

// Two decimals, or as many more as the single-precision price needs to read back.
std::string euros_con_decimales(float euros, Idioma idioma) {
    char texto[64] = "";
    for (int decimales = 2; decimales <= 12; ++decimales) {
        std::snprintf(texto, sizeof texto, "%.*f", decimales, static_cast<double>(euros));
        if (std::strtof(texto, nullptr) == euros) {
            break;
        }
    }
    std::string cifras = texto;
    if (idioma == Idioma::espanol) {
        // In Spanish a figure with decimals takes the plural: "1,00 euros".
        cifras.replace(cifras.find('.'), 1, ",");
        return cifras + " euros";
    }
    return cifras + (euros == 1.0F ? " euro" : " euros");
}

std::vector<std::string> celdas_de(const Tarifa& tarifa, Idioma idioma) {
    return {std::to_string(tarifa.opcion),
            tarifa.nombre,
            euros_enteros(tarifa.terminos.ppirata),
            euros_con_decimales(tarifa.terminos.punidad, idioma),
            std::to_string(tarifa.terminos.ndescuento),
            std::to_string(tarifa.terminos.jregalados)};
}

// The first row of the table of tariffs, as each language heads it: the columns in the
// order of the terms in the program's table.
std::vector<std::string> cabecera(Idioma idioma) {
    if (idioma == Idioma::ingles) {
        return {"Choice", "Console", "Pirating", "Per game", "1 free in every", "Free games"};
    }
    return {"Opción", "Consola", "Pirateo", "Por juego", "1 gratis de cada", "Regalados"};
}

// The rows of the document's table of tariffs: a Markdown pipe table, or a tbl table,
// headed as `cabecera` gives. The first row found is the heading.
std::vector<std::vector<std::string>> tabla_de_tarifas(const Documento& documento,
                                                       const std::vector<std::string>& lineas) {
    std::vector<std::vector<std::string>> filas;
    bool en_tbl = false;
    bool dentro = false;  // past the heading, in the same table
    for (const std::string& linea : lineas) {
        std::vector<std::string> celdas;
        if (documento.formato == Formato::markdown) {
            if (!empieza(linea, "|")) {
                dentro = false;
                continue;
            }
            const std::vector<std::string> partes = partir(linea.substr(1, linea.size() - 2), "|");
            std::transform(partes.begin(), partes.end(), std::back_inserter(celdas), recortar);
            if (celdas.front().find("---") == 0) {
                continue;
            }
        } else {
            if (linea == ".TS" || linea == ".TE") {
                en_tbl = linea == ".TS";
                dentro = false;
                continue;
            }
            if (!en_tbl || linea.find(';') == std::string::npos || empieza(linea, "tab(")) {
                continue;
            }
            const std::vector<std::string> partes = partir(linea, ";");
            std::transform(partes.begin(), partes.end(), std::back_inserter(celdas), sin_escapes);
        }
        if (celdas == cabecera(documento.idioma) && filas.empty()) {
            dentro = true;
            filas.push_back(celdas);
        } else if (dentro) {
            filas.push_back(celdas);
        }
    }
    return filas;
}

// The screens: each with what was typed, and its lines.

struct Tecleo {
    std::string texto;
    bool intro;  // ended with Enter; otherwise with Ctrl+D
};

// What a terminal shows of a piece as it is typed: its text, where ^[ is an escape
// byte (an arrow key, Esc or a function key starts with one, and a terminal shows it
// so), and the line end that Enter adds.
std::string mostrado(const Tecleo& pieza) {
    return pieza.texto + (pieza.intro ? "\n" : "");
}

// What the program reads of a piece: the same, with each ^[ the byte it stands for.
std::string leido(const Tecleo& pieza) {
    std::string texto = mostrado(pieza);
    for (std::size_t donde = texto.find("^["); donde != std::string::npos;
         donde = texto.find("^[", donde + 1)) {
        texto.replace(donde, 2, "\x1b");
    }
    return texto;
}

struct Captura {
    std::size_t linea;  // in the document, from 1
    std::vector<Tecleo> tecleado;
    std::string texto;
};

std::vector<Tecleo> leer_tecleado(const std::string& lista) {
    std::vector<Tecleo> tecleado;
    if (recortar(lista).empty()) {
        return tecleado;
    }
    for (const std::string& pieza : partir(recortar(lista), " | ")) {
        const bool control_d = pieza.size() >= 2 && pieza.compare(pieza.size() - 2, 2, "^D") == 0;
        tecleado.push_back({control_d ? pieza.substr(0, pieza.size() - 2) : pieza, !control_d});
    }
    return tecleado;
}

// The texts that only the dialogue writes: a code block with one of them is a screen.
bool muestra_el_dialogo(const std::string& texto) {
    for (const char* propio : {"Que operacion desea:", "Va a piratearla(S/N):",
                               "Cuantos juegos quiere:", "El precio es ", "0.- Salir"}) {
        if (texto.find(propio) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The screens of the document; a code block that shows the dialogue without saying
// what was typed is a failure.
std::vector<Captura> pantallas_de(const Documento& documento,
                                  const std::vector<std::string>& lineas) {
    const bool markdown = documento.formato == Formato::markdown;
    const std::string comentario = markdown ? "<!-- tecleado:" : ".\\\" tecleado:";
    std::vector<Captura> encontradas;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const bool abre = markdown ? empieza(lineas[i], "```") : lineas[i] == ".nf";
        if (!abre) {
            continue;
        }
        std::size_t fin = i + 1;
        std::string texto;
        std::string primera;  // the block's first line, where a manual page says what was typed
        for (; fin < lineas.size(); ++fin) {
            const std::string& linea = lineas[fin];
            if (markdown ? empieza(linea, "```") : linea == ".fi") {
                break;
            }
            if (!markdown && (linea == ".RS" || linea == ".RE")) {
                continue;
            }
            if (!markdown && primera.empty() && texto.empty() && empieza(linea, comentario)) {
                primera = linea;
                continue;
            }
            texto += (markdown ? linea : sin_escapes(linea)) + "\n";
        }
        const std::string anotacion = markdown && i > 0 ? lineas[i - 1] : primera;
        if (empieza(anotacion, comentario)) {
            std::string lista = anotacion.substr(comentario.size());
            if (markdown) {
                lista.resize(lista.rfind("-->"));
            }
            encontradas.push_back({i + 1, leer_tecleado(lista), texto});
        } else if (muestra_el_dialogo(texto)) {
            ADD_FAILURE() << documento.nombre << ", line " << i + 1
                          << ": a screen of the dialogue without a \"tecleado:\" comment that "
                             "says what was typed";
        }
        i = fin;
    }
    return encontradas;
}

// What a terminal shows, with what was typed, and what the program wrote alone.
struct Textos {
    std::string pantalla;
    std::string escrito;
};

// A terminal on which the pieces are typed one by one, each when the program waits:
// what is typed appears on the screen, and the program reads it a line at a time.
class Terminal : public std::streambuf {
  public:
    Terminal(const std::vector<Tecleo>& tecleado, Textos& textos)
        : tecleado_(tecleado), textos_(textos) {}

    // Whether the program waited with nothing left to type, and what the texts held
    // by then.
    bool espero() const { return espero_; }
    const Textos& hasta_la_espera() const { return hasta_la_espera_; }
    std::size_t sin_leer() const { return tecleado_.size() - siguiente_; }

  protected:
    int_type underflow() override {
        if (siguiente_ == tecleado_.size()) {
            if (!espero_) {
                espero_ = true;
                hasta_la_espera_ = textos_;
            }
            return traits_type::eof();
        }
        const Tecleo& pieza = tecleado_[siguiente_++];
        linea_ = leido(pieza);
        textos_.pantalla += mostrado(pieza);
        if (linea_.empty()) {
            return traits_type::eof();  // Ctrl+D at the start of a line
        }
        setg(&linea_[0], &linea_[0], &linea_[0] + linea_.size());
        return traits_type::to_int_type(linea_[0]);
    }

  private:
    const std::vector<Tecleo>& tecleado_;
    Textos& textos_;
    std::size_t siguiente_ = 0;
    bool espero_ = false;
    Textos hasta_la_espera_;
    std::string linea_;
};

// A screen's dialogue writes a few kilobytes; one that writes a megabyte loops, and is
// stopped by this exception, which the output stream passes on.
constexpr std::size_t escrito_maximo = std::size_t{1} << 20;
struct SinFin : std::runtime_error {
    SinFin() : std::runtime_error("the dialogue wrote more than 1 MiB: it loops") {}
};

// The program's output, straight onto the screen, and on its own.
class Escrito : public std::streambuf {
  public:
    explicit Escrito(Textos& textos) : textos_(textos) {}

  protected:
    int_type overflow(int_type c) override {
        if (textos_.escrito.size() >= escrito_maximo) {
            throw SinFin();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            textos_.pantalla += traits_type::to_char_type(c);
            textos_.escrito += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }

  private:
    Textos& textos_;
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
    Textos textos;
    bool espero = false;
    {
        Terminal teclado(captura.tecleado, textos);
        Escrito salida_escrita(textos);
        std::istream entrada(&teclado);
        std::ostream salida(&salida_escrita);
        salida.exceptions(std::ios::badbit);
        entrada.tie(&salida);
        try {
            menu(entrada, salida);
        } catch (const SinFin& sin_fin) {
            FAIL() << sin_fin.what();
        }
        EXPECT_EQ(teclado.sin_leer(), 0U) << "the program never reads what is typed last";
        espero = teclado.espero();
        if (espero) {
            textos = teclado.hasta_la_espera();
        }
    }
    std::string& terminal = textos.pantalla;
    const std::string& escrito = textos.escrito;

    // What the built program writes, on the same typing through a pipe, must be what
    // the screen holds but for the typing.
    std::string por_tuberia;
    for (const Tecleo& pieza : captura.tecleado) {
        if (pieza.texto.empty() && !pieza.intro) {
            break;  // the end of the input
        }
        por_tuberia += leido(pieza);
    }
    const Resultado programa = ejecutar(por_tuberia, {}, 1 << 20);
    EXPECT_EQ(programa.estado, 0);
    EXPECT_EQ(programa.errores, "");
    // Once it waits with nothing left to type, the input ends: the rest is not shown.
    EXPECT_EQ(espero ? programa.salida.substr(0, escrito.size()) : programa.salida, escrito)
        << "the built program writes otherwise";

    // The document shows the terminal's last lines; or, when its last line is "...",
    // some lines of it, in a row.
    if (terminal.empty() || terminal.back() != '\n') {
        terminal += '\n';
    }
    const std::vector<std::string> esperadas =
        partir(terminal.substr(0, terminal.size() - 1), "\n");
    std::vector<std::string> mostradas =
        partir(captura.texto.substr(0, captura.texto.size() - 1), "\n");
    const bool sigue = !mostradas.empty() && mostradas.back() == "...";
    if (sigue) {
        mostradas.pop_back();
    }
    const auto iguales_desde = [&](std::size_t desde) {
        std::size_t iguales = 0;
        while (iguales < mostradas.size() && desde + iguales < esperadas.size() &&
               mostradas[iguales] == esperadas[desde + iguales]) {
            ++iguales;
        }
        return iguales;
    };
    if (mostradas.size() <= esperadas.size()) {
        const std::size_t cola = esperadas.size() - mostradas.size();
        for (std::size_t desde = sigue ? 0 : cola; desde <= cola; ++desde) {
            if (iguales_desde(desde) == mostradas.size()) {
                return;
            }
        }
    }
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
                      << ", \"" << mostradas[acierto]
                      << "\". It ends:" << sangradas(esperadas, mejor);
    } else {
        ADD_FAILURE() << donde << ": its line " << acierto + 1 << " is \"" << mostradas[acierto]
                      << "\", the program shows \"" << esperadas[mejor + acierto]
                      << "\". The program's screen, from there on:"
                      << sangradas(esperadas, mejor + acierto);
    }
}

class Documentos : public ::testing::TestWithParam<Documento> {
  protected:
    void SetUp() override {
        lineas_ = lineas_de(GetParam().ruta);
        if (lineas_.empty() && GetParam().de_la_construccion) {
            GTEST_SKIP() << GetParam().ruta << " was not made in this build (without po4a, "
                         << "or a build of the end-to-end tests alone)";
        }
        ASSERT_FALSE(lineas_.empty()) << GetParam().ruta << " cannot be read";
    }

    std::vector<std::string> lineas_;
};

TEST_P(Documentos, TheTariffTableIsTheProgramsTable) {
    const Documento& documento = GetParam();
    const auto filas = tabla_de_tarifas(documento, lineas_);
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
                          << ", which the program has: add " << testing::PrintToString(programa);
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
                << programa[columna] << "\"";
        }
    }
    for (std::size_t i = 1; i < filas.size(); ++i) {
        if (!emparejada[i]) {
            const std::string nombre = nombre_de(filas[i], tarifas[0], documento.idioma);
            ADD_FAILURE() << documento.nombre << " has a row for the " << nombre
                          << ", which the program lacks: take it out, "
                          << testing::PrintToString(filas[i]);
        }
    }
}

TEST_P(Documentos, EachScreenIsWhatTheProgramShows) {
    const std::vector<Captura> encontradas = pantallas_de(GetParam(), lineas_);
    EXPECT_TRUE(!encontradas.empty() || !GetParam().para_la_tienda)
        << GetParam().nombre << " shows no screen";
    // The Spanish page is made from es.po: its screens are named by es.po's lines,
    // where a translator mends them, each after its "tecleado" comment.
    std::vector<std::size_t> en_el_po;
    if (GetParam().de_la_construccion) {
        const std::vector<std::string> po = lineas_de(carpeta_fuentes + "/man/po/es.po");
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

}  // namespace

namespace {

// The shop's guide reads in an 80-column terminal: no line is longer, tables aside.
TEST(Guia, FitsAnEightyColumnTerminal) {
    const std::vector<std::string> lineas = lineas_de(carpeta_fuentes + "/LEEME.md");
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
    std::vector<std::string> anclas;
    std::string texto;
    for (const std::string& linea : lineas_de(carpeta_fuentes + "/LEEME.md")) {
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
