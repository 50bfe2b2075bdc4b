#include "documentos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "menu.h"
#include "texto.h"

namespace documentos {

using texto::empieza;
using texto::recortar;

bool lineas_de(const std::string& ruta, std::vector<std::string>& lineas) {
    lineas.clear();
    std::ifstream archivo(ruta);
    if (!archivo) {
        return false;
    }
    for (std::string linea; std::getline(archivo, linea);) {
        lineas.push_back(linea);
    }
    // A read that fails (a folder, an I/O error) ends the loop as the end would.
    return !archivo.bad();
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

std::string con_escapes(const std::string& linea) {
    std::string texto;
    for (const char c : linea) {
        texto += c == '\\' ? "\\e" : c == '-' ? "\\-" : std::string(1, c);
    }
    // A space at the end, which roff would drop; a line that roff would read as a
    // request.
    if (!texto.empty() && texto.back() == ' ') {
        texto.insert(texto.size() - 1, "\\");
    }
    if (!texto.empty() && (texto[0] == '.' || texto[0] == '\'')) {
        texto.insert(0, "\\&");
    }
    return texto;
}

namespace {

std::string euros_enteros(std::uint32_t euros) {
    return std::to_string(euros) + (euros == 1 ? " euro" : " euros");
}

}  // namespace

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

std::vector<std::string> cabecera(Idioma idioma) {
    if (idioma == Idioma::ingles) {
        return {"Choice", "Console", "Pirating", "Per game", "1 free in every", "Free games"};
    }
    return {"Opción", "Consola", "Pirateo", "Por juego", "1 gratis de cada", "Regalados"};
}

std::vector<Fila> tabla_de_tarifas(Formato formato, Idioma idioma,
                                   const std::vector<std::string>& lineas) {
    std::vector<Fila> filas;
    bool en_tbl = false;
    bool dentro = false;  // past the heading, in the same table
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const std::string& linea = lineas[i];
        std::vector<std::string> celdas;
        if (formato == Formato::markdown) {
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
        if (celdas == cabecera(idioma) && filas.empty()) {
            dentro = true;
            filas.push_back({i, celdas});
        } else if (dentro) {
            filas.push_back({i, celdas});
        }
    }
    return filas;
}

std::string escribir_fila(Formato formato, const std::vector<std::string>& celdas) {
    std::string linea;
    for (const std::string& celda : celdas) {
        if (formato == Formato::markdown) {
            linea += "| " + celda + " ";
        } else {
            linea += (linea.empty() ? "" : ";") + con_escapes(celda);
        }
    }
    return formato == Formato::markdown ? linea + "|" : linea;
}

namespace {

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

// The lines of B and S that a longest common run of lines pairs, each pair (i, j)
// taken as early in S as it can be.
std::vector<std::pair<std::size_t, std::size_t>> emparejar(const std::vector<std::string>& b,
                                                           const std::vector<std::string>& s) {
    std::vector<std::vector<std::size_t>> largo(b.size() + 1,
                                                std::vector<std::size_t>(s.size() + 1, 0));
    for (std::size_t i = b.size(); i-- > 0;) {
        for (std::size_t j = s.size(); j-- > 0;) {
            largo[i][j] =
                b[i] == s[j] ? largo[i + 1][j + 1] + 1 : std::max(largo[i + 1][j], largo[i][j + 1]);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> pares;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < b.size() && j < s.size()) {
        if (b[i] == s[j] && largo[i][j] == largo[i + 1][j + 1] + 1) {
            pares.emplace_back(i++, j++);
        } else if (largo[i][j + 1] >= largo[i + 1][j]) {
            ++j;
        } else {
            ++i;
        }
    }
    return pares;
}

}  // namespace

std::string leido(const std::vector<Tecleo>& tecleado) {
    std::string texto;
    for (const Tecleo& pieza : tecleado) {
        if (pieza.texto.empty() && !pieza.intro) {
            break;  // the end of the input
        }
        texto += leido(pieza);
    }
    return texto;
}

std::vector<Captura> pantallas_de(Formato formato, const std::vector<std::string>& lineas,
                                  std::vector<std::size_t>& sin_comentario) {
    const bool markdown = formato == Formato::markdown;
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
        std::size_t desde = 0;
        std::size_t hasta = 0;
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
            if (texto.empty() && desde == 0) {
                desde = fin;
            }
            hasta = fin + 1;
            texto += (markdown ? linea : sin_escapes(linea)) + "\n";
        }
        if (desde == 0) {
            desde = hasta = fin;
        }
        const std::string anotacion = markdown && i > 0 ? lineas[i - 1] : primera;
        if (empieza(anotacion, comentario)) {
            std::string lista = anotacion.substr(comentario.size());
            if (markdown) {
                lista.resize(lista.rfind("-->"));
            }
            encontradas.push_back({i + 1, leer_tecleado(lista), texto, desde, hasta});
        } else if (muestra_el_dialogo(texto)) {
            sin_comentario.push_back(i + 1);
        }
        i = fin;
    }
    return encontradas;
}

Reproduccion reproducir(const std::vector<Tecleo>& tecleado) {
    Reproduccion reproduccion{"", "", false, 0, ""};
    Textos textos;
    Terminal teclado(tecleado, textos);
    Escrito salida_escrita(textos);
    std::istream entrada(&teclado);
    std::ostream salida(&salida_escrita);
    salida.exceptions(std::ios::badbit);
    entrada.tie(&salida);
    try {
        menu(entrada, salida);
    } catch (const SinFin& sin_fin) {
        reproduccion.sin_fin = sin_fin.what();
    }
    reproduccion.sin_leer = teclado.sin_leer();
    reproduccion.espero = teclado.espero();
    const Textos& hasta = reproduccion.espero ? teclado.hasta_la_espera() : textos;
    reproduccion.pantalla = hasta.pantalla;
    reproduccion.escrito = hasta.escrito;
    return reproduccion;
}

std::vector<std::string> lineas_de_la_pantalla(const Reproduccion& reproduccion) {
    std::string terminal = reproduccion.pantalla;
    if (terminal.empty() || terminal.back() != '\n') {
        terminal += '\n';
    }
    return partir(terminal.substr(0, terminal.size() - 1), "\n");
}

std::vector<std::string> lineas_del_bloque(const Captura& captura, bool& sigue) {
    std::vector<std::string> mostradas =
        partir(captura.texto.substr(0, captura.texto.size() - 1), "\n");
    sigue = !mostradas.empty() && mostradas.back() == "...";
    if (sigue) {
        mostradas.pop_back();
    }
    return mostradas;
}

std::size_t donde_coinciden(const std::vector<std::string>& mostradas,
                            const std::vector<std::string>& esperadas, bool sigue) {
    if (mostradas.size() > esperadas.size()) {
        return std::string::npos;
    }
    const std::size_t cola = esperadas.size() - mostradas.size();
    for (std::size_t desde = sigue ? 0 : cola; desde <= cola; ++desde) {
        if (std::equal(mostradas.begin(), mostradas.end(),
                       esperadas.begin() + static_cast<std::ptrdiff_t>(desde))) {
            return desde;
        }
    }
    return std::string::npos;
}

std::vector<std::string> bloque_nuevo(const std::vector<std::string>& mostradas,
                                      const std::vector<std::string>& esperadas, bool sigue) {
    if (donde_coinciden(mostradas, esperadas, sigue) != std::string::npos) {
        return mostradas;
    }
    // The screen's last lines are paired from its end; some lines in a row, from its
    // start.
    std::vector<std::string> b = mostradas;
    std::vector<std::string> s = esperadas;
    if (!sigue) {
        std::reverse(b.begin(), b.end());
        std::reverse(s.begin(), s.end());
    }
    std::vector<std::pair<std::size_t, std::size_t>> pares = emparejar(b, s);
    if (!sigue) {
        std::transform(pares.begin(), pares.end(), pares.begin(), [&](const auto& par) {
            return std::make_pair(b.size() - 1 - par.first, s.size() - 1 - par.second);
        });
        std::reverse(pares.begin(), pares.end());
    }
    std::size_t desde = 0;
    std::size_t hasta = esperadas.size();
    if (pares.empty()) {
        if (!sigue) {
            desde = esperadas.size() > mostradas.size() ? esperadas.size() - mostradas.size() : 0;
        } else {
            hasta = std::min(esperadas.size(), mostradas.size());
        }
    } else {
        const auto& primero = pares.front();
        desde = primero.second > primero.first ? primero.second - primero.first : 0;
        if (sigue) {
            const auto& ultimo = pares.back();
            hasta = std::min(esperadas.size(), ultimo.second + (mostradas.size() - ultimo.first));
        }
    }
    return {esperadas.begin() + static_cast<std::ptrdiff_t>(desde),
            esperadas.begin() + static_cast<std::ptrdiff_t>(hasta)};
}

}  // namespace documentos
