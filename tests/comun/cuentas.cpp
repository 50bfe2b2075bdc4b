/*
 * Works prices out on decimal digits held as text, so that the expected figures carry no floating
 * point rounding. exacto turns a float into a Decimal, its digits and how many of them follow the
 * mark; coste and suma keep that scale, and digits are dropped only when entero cuts or redondeado
 * rounds. pasos settles beforehand how many games are charged. On top of this, casos_a_fijar picks
 * quotes for each console whose price changes when a term of its table changes slightly, using the
 * variants from pasos_de_un_termino.
 */
#include "cuentas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>

namespace cuentas {

namespace {

// A run of zeros, or no digits, gives "0", so a number never ends up as an empty text.
std::string sin_ceros_delante(const std::string& cifras) {
    const std::size_t primera = cifras.find_first_not_of('0');
    return primera == std::string::npos ? "0" : cifras.substr(primera);
}

// Decimal digits times a whole number of at most 32 bits: a digit times it, plus what
// the digits before carry, stays below 10 * 2^32.
std::string multiplicar(const std::string& cifras, std::uint64_t factor) {
    // Goes from the last digit to the first and writes the product backwards. "25" times 12: 5 *
    // 12 = 60 leaves 0 and carries 6, 2 * 12 + 6 = 30 leaves 0 and carries 3, which makes "300". A
    // factor of 0 gives a run of zeros, cut to "0" at the end.
    std::string producto;
    std::uint64_t acarreo = 0;
    for (auto c = cifras.rbegin(); c != cifras.rend(); ++c) {
        acarreo += static_cast<std::uint64_t>(*c - '0') * factor;
        producto += static_cast<char>('0' + static_cast<int>(acarreo % 10));
        acarreo /= 10;
    }
    while (acarreo != 0) {
        producto += static_cast<char>('0' + static_cast<int>(acarreo % 10));
        acarreo /= 10;
    }
    std::reverse(producto.begin(), producto.end());
    return sin_ceros_delante(producto);
}

std::string sumar(const std::string& a, const std::string& b) {
    std::string total;
    int acarreo = 0;
    // The shorter number counts as having zeros in front, and a carry left over adds one more
    // digit: "99" and "1" give "100".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || acarreo != 0; ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int cifra = x + y + acarreo;
        total += static_cast<char>('0' + cifra % 10);
        acarreo = cifra / 10;
    }
    std::reverse(total.begin(), total.end());
    return sin_ceros_delante(total);
}

// Adds one to a run of decimal digits.
std::string siguiente(const std::string& cifras) {
    return sumar(cifras, "1");
}

}  // namespace

char caracter(Marca marca) {
    return marca == Marca::coma ? ',' : '.';
}

// Gives the float's exact value, with no rounding. For 0.75 the mantissa is 12582912 and the
// exponent -24, so the digits are those of 12582912 * 5^24 with a scale of 24; the zeros at the
// end stay. The sign bit is not read, so `valor` is taken to be zero or more, and finite.
Decimal exacto(float valor) {
    // valor = mantisa * 2^exponente, read from its bits.
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof valor, "a float of 32 bits");
    std::memcpy(&bits, &valor, sizeof bits);
    const std::uint32_t campo = (bits >> 23) & 0xFFU;
    std::uint32_t mantisa = bits & 0x7FFFFFU;
    int exponente = -149;
    // Normal floats have a leading 1 that is not stored and has to be put back. A field of 0 means
    // zero or a subnormal, which lack it and share the exponent -149.
    if (campo != 0) {
        mantisa |= 0x800000U;
        exponente = static_cast<int>(campo) - 150;
    }
    Decimal resultado{std::to_string(mantisa), 0};
    // 2^-k is 5^k / 10^k.
    for (; exponente > 0; --exponente) {
        resultado.cifras = multiplicar(resultado.cifras, 2);
    }
    for (; exponente < 0; ++exponente) {
        resultado.cifras = multiplicar(resultado.cifras, 5);
        ++resultado.escala;
    }
    return resultado;
}

// With 3 games given and one free in every 5, 13 pirated games leave 10, of which 2 are free and 8
// are charged. `ndescuento` must not be 0, as it divides.
Pasos pasos(const Terminos& terminos, bool pirata, std::uint32_t juegos) {
    std::uint64_t restantes = juegos;
    if (pirata) {
        // Compared before subtracting, because the unsigned difference would wrap round to a huge
        // count when there are fewer games than free ones.
        restantes = juegos > terminos.jregalados ? juegos - terminos.jregalados : 0;
    }
    const std::uint64_t descuento = restantes / terminos.ndescuento;
    return {restantes, descuento, restantes - descuento};
}

// `cobrados` has to fit in 32 bits, the limit of multiplicar. Those from pasos do, as they never
// exceed the count of games given.
Decimal coste(const Terminos& terminos, std::uint64_t cobrados) {
    Decimal total = exacto(terminos.punidad);
    total.cifras = multiplicar(total.cifras, cobrados);
    return total;
}

Decimal suma(const Terminos& terminos, bool pirata, std::uint32_t juegos) {
    Decimal total = coste(terminos, pasos(terminos, pirata, juegos).cobrados);
    if (pirata) {
        // The charge is in whole euros, so it gets as many zeros as the total has decimals before
        // the digits are added. With a scale of 2, a charge of 5 is "500", and "245" becomes
        // "745", which is 7.45.
        const std::string cargo = std::to_string(terminos.ppirata) +
                                  std::string(static_cast<std::size_t>(total.escala), '0');
        total.cifras = sumar(total.cifras, cargo);
    }
    return total;
}

// Cuts the decimals off without rounding: "745" with a scale of 2 gives "7", and "45" gives "0".
std::string entero(const Decimal& valor) {
    const auto escala = static_cast<std::size_t>(valor.escala);
    if (valor.cifras.size() <= escala) {
        return "0";
    }
    return sin_ceros_delante(valor.cifras.substr(0, valor.cifras.size() - escala));
}

// Rounds halves up, on the digits: 12.345 to two decimals drops the 5, adds one to "1234" and
// gives "12.35". A value with fewer decimals than asked for is filled with zeros.
std::string redondeado(const Decimal& valor, int decimales, Marca marca) {
    std::string cifras = valor.cifras;
    if (valor.escala <= decimales) {
        cifras += std::string(static_cast<std::size_t>(decimales - valor.escala), '0');
    } else {
        const auto sobran = static_cast<std::size_t>(valor.escala - decimales);
        // Zeros in front make sure that a digit is left after the cut. "7" with a scale of 3, to
        // two decimals, becomes "07", is cut to "0", rounds up to "1" and comes out as "0.01".
        if (cifras.size() < sobran + 1) {
            cifras = std::string(sobran + 1 - cifras.size(), '0') + cifras;
        }
        const bool arriba = cifras[cifras.size() - sobran] >= '5';
        cifras = sin_ceros_delante(cifras.substr(0, cifras.size() - sobran));
        if (arriba) {
            cifras = siguiente(cifras);
        }
    }
    const auto despues = static_cast<std::size_t>(decimales);
    // At least one digit must stand before the mark: "5" with two decimals is widened to "005",
    // for "0.05".
    if (cifras.size() <= despues) {
        cifras = std::string(despues + 1 - cifras.size(), '0') + cifras;
    }
    if (decimales == 0) {
        return sin_ceros_delante(cifras);
    }
    return cifras.substr(0, cifras.size() - despues) + caracter(marca) +
           cifras.substr(cifras.size() - despues);
}

std::string precio(const Terminos& terminos, bool pirata, std::uint32_t juegos) {
    return entero(suma(terminos, pirata, juegos));
}

// Looks for the shortest text, from two decimals on, that reads back as the same float. 0.125 is
// first tried as "0.13", which is another float, and then as "0.125". If none up to twelve
// decimals does, the last one tried stands.
std::string por_juego(float punidad, Marca marca) {
    const Decimal valor = exacto(punidad);
    std::string texto;
    for (int decimales = 2; decimales <= 12; ++decimales) {
        texto = redondeado(valor, decimales, Marca::punto);
        if (std::strtof(texto.c_str(), nullptr) == punidad) {
            break;
        }
    }
    // The mark is changed only now, since strtof above had to read the text with a point.
    std::replace(texto.begin(), texto.end(), '.', caracter(marca));
    return texto;
}

// Moves the price by five cents, counted in whole cents so that adding 0.05 brings no error of its
// own: "0.35" becomes 35, then 40, then the float nearest "0.40". The price is first rounded to
// cents. There is no result below zero or above `punidad_maximo`.
std::optional<float> cinco_centimos(float punidad, Sentido sentido) {
    std::string centimos = redondeado(exacto(punidad), 2, Marca::punto);
    centimos.erase(centimos.find('.'), 1);
    const long long antes = std::stoll(centimos);
    const long long despues = sentido == Sentido::arriba ? antes + 5 : antes - 5;
    if (despues < 0) {
        return std::nullopt;
    }
    std::string texto = std::to_string(despues / 100) + ".";
    // The two digits are written one by one to keep the zero in front: 105 cents must read "1.05",
    // not "1.5".
    texto += static_cast<char>('0' + despues % 100 / 10);
    texto += static_cast<char>('0' + despues % 10);
    const float resultado = std::strtof(texto.c_str(), nullptr);
    if (resultado > punidad_maximo) {
        return std::nullopt;
    }
    return resultado;
}

// Lists the terms with a single one moved by one step, each variant starting from a fresh copy of
// the original. Steps that would leave a term's range are left out, so the list can have fewer
// than eight.
std::vector<Paso> pasos_de_un_termino(const Terminos& terminos) {
    constexpr std::uint32_t maximo = std::numeric_limits<std::uint32_t>::max();
    std::vector<Paso> lista;
    Terminos t = terminos;
    if (t.ppirata < maximo) {
        ++t.ppirata;
        lista.push_back({"ppirata +1", t});
    }
    if (terminos.ppirata > 0) {
        t = terminos;
        --t.ppirata;
        lista.push_back({"ppirata -1", t});
    }
    for (const Sentido sentido : {Sentido::arriba, Sentido::abajo}) {
        const std::optional<float> otro = cinco_centimos(terminos.punidad, sentido);
        if (otro) {
            t = terminos;
            t.punidad = *otro;
            lista.push_back({sentido == Sentido::arriba ? "punidad +0.05" : "punidad -0.05", t});
        }
    }
    if (terminos.jregalados < maximo) {
        t = terminos;
        ++t.jregalados;
        lista.push_back({"jregalados +1", t});
    }
    if (terminos.jregalados > 0) {
        t = terminos;
        --t.jregalados;
        lista.push_back({"jregalados -1", t});
    }
    if (terminos.ndescuento < maximo) {
        t = terminos;
        ++t.ndescuento;
        lista.push_back({"ndescuento +1", t});
    }
    // Stops at 1 and not at 0, because pasos divides by this term.
    if (terminos.ndescuento > 1) {
        t = terminos;
        --t.ndescuento;
        lista.push_back({"ndescuento -1", t});
    }
    return lista;
}

std::string respuestas(const Caso& caso) {
    return std::to_string(caso.opcion) + (caso.pirata ? " s " : " n ") +
           std::to_string(caso.juegos);
}

// Searches by the choice stored in the table, not by position, and gives nullptr when no console
// has it. The pointer is into the table itself.
const Tarifa* tarifa_de(std::uint32_t opcion) {
    const auto* const tarifa =
        std::find_if(std::begin(tarifas), std::end(tarifas),
                     [opcion](const Tarifa& t) { return t.opcion == opcion; });
    return tarifa == std::end(tarifas) ? nullptr : tarifa;
}

// Looks for the smallest count of games, not pirated, whose price in double differs from the exact
// one. `juegos` and `doble` are written only when the result is true.
bool primer_error_en_doble(const Terminos& terminos, std::uint32_t& juegos, std::string& doble) {
    // With few significant bits in punidad, every product of 32 bits is exact in double.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &terminos.punidad, sizeof bits);
    std::uint32_t mantisa = (bits & 0x7FFFFFU) | ((bits >> 23) != 0 ? 0x800000U : 0);
    int significativos = 0;
    // A mantissa of 0 has no bit set, and the loop that drops trailing zeros would never end on
    // it.
    if (mantisa != 0) {
        while ((mantisa & 1U) == 0) {
            mantisa >>= 1;
        }
        while ((mantisa >> significativos) != 0) {
            ++significativos;
        }
    }
    // A double holds 53 significant bits, and a product needs at most the sum of those of its
    // factors. 0.75 is 3 / 4, two bits, so 34 are enough and there is nothing to look for.
    if (32 + significativos <= 53) {
        return false;
    }
    const double por_juego_doble = static_cast<double>(terminos.punidad);
    std::uint64_t cobrados = 0;
    std::uint32_t resto = 0;  // games since the last free one of the discount
    // The counter has 64 bits, as one of 32 would wrap to 0 after the largest count and the loop
    // would not end.
    for (std::uint64_t j = 0; j <= std::numeric_limits<std::uint32_t>::max(); ++j) {
        const double en_doble = static_cast<double>(cobrados) * por_juego_doble;
        const auto truncado = static_cast<std::uint64_t>(en_doble);
        // Only where the double lands on a whole number can truncating it differ.
        if (static_cast<double>(truncado) == en_doble && truncado > 0) {
            const auto cuenta = static_cast<std::uint32_t>(j);
            // The exact price can be one less here: a product slightly under 7 may round to 7.0 in
            // double, while the digits still give 6.
            if (precio(terminos, false, cuenta) != std::to_string(truncado)) {
                juegos = cuenta;
                doble = std::to_string(truncado);
                return true;
            }
        }
        // Keeps `cobrados` equal to what pasos would give for the next count, without dividing:
        // each time `resto` reaches `ndescuento`, that game is free and is not added.
        if (++resto == terminos.ndescuento) {
            resto = 0;
        } else {
            ++cobrados;
        }
    }
    return false;
}

std::vector<Caso> casos_a_fijar() {
    std::vector<Caso> casos;
    for (const Tarifa& tarifa : tarifas) {
        const Terminos& t = tarifa.terminos;
        const std::vector<Paso> todos = pasos_de_un_termino(t);
        // Marks the steps that some quote chosen so far already tells apart from the real terms,
        // by giving another price.
        std::vector<bool> cubierto(todos.size(), false);
        const auto mueve = [&](const Paso& paso, bool pirata, std::uint32_t juegos) {
            return precio(paso.terminos, pirata, juegos) != precio(t, pirata, juegos);
        };
        // Adds the quote whether or not it covers anything new. The reason lists only the steps
        // that it is the first to cover, as in "the charge alone; moves with ppirata +1".
        const auto anadir = [&](bool pirata, std::uint32_t juegos, std::string motivo) {
            std::string movidos;
            for (std::size_t i = 0; i < todos.size(); ++i) {
                if (!cubierto[i] && mueve(todos[i], pirata, juegos)) {
                    cubierto[i] = true;
                    movidos += (movidos.empty() ? "" : ", ") + todos[i].descripcion;
                }
            }
            if (!movidos.empty()) {
                motivo += (motivo.empty() ? "moves with " : "; moves with ") + movidos;
            }
            casos.push_back({tarifa.opcion, pirata, juegos, motivo});
        };
        anadir(true, 0, "the charge alone");
        anadir(true, 12, "");
        anadir(false, 12, "");

        // Counts around each term, and counts whose cost crosses whole euros.
        std::set<std::uint64_t> cuentas;
        for (std::uint64_t j = 0; j <= 40; ++j) {
            cuentas.insert(j);
        }
        // In 64 bits the sums below cannot wrap, even with terms near the 32-bit limit; counts
        // that are too large are skipped when the quotes are tried.
        const std::uint64_t j0 = t.jregalados;
        const std::uint64_t n0 = t.ndescuento;
        for (const std::uint64_t base : {std::uint64_t{0}, j0}) {
            for (const std::uint64_t alrededor :
                 {base + 1, base + 2, base + n0 - 1, base + n0, base + n0 + 1, base + 2 * n0,
                  base + 10 * n0, base + 20, base + 50, base + 100, base + 1000}) {
                cuentas.insert(alrededor);
            }
        }
        if (j0 > 0) {
            cuentas.insert(j0 - 1);
        }
        cuentas.insert(j0);
        // In each round the quote that covers the most remaining steps is added. On a tie the
        // first one tried wins, so pirated goes before not pirated and smaller counts before
        // larger. Every round covers at least one step or leaves the loop, so it ends.
        while (std::find(cubierto.begin(), cubierto.end(), false) != cubierto.end()) {
            std::size_t mejor_cubre = 0;
            bool mejor_pirata = true;
            std::uint64_t mejor_juegos = 0;
            for (const bool pirata : {true, false}) {
                for (const std::uint64_t j : cuentas) {
                    if (j > std::numeric_limits<std::uint32_t>::max()) {
                        continue;
                    }
                    std::size_t cubre = 0;
                    for (std::size_t i = 0; i < todos.size(); ++i) {
                        cubre +=
                            !cubierto[i] && mueve(todos[i], pirata, static_cast<std::uint32_t>(j))
                                ? 1
                                : 0;
                    }
                    if (cubre > mejor_cubre) {
                        mejor_cubre = cubre;
                        mejor_pirata = pirata;
                        mejor_juegos = j;
                    }
                }
            }
            if (mejor_cubre == 0) {
                break;  // what is left moves no quote of these
            }
            anadir(mejor_pirata, static_cast<std::uint32_t>(mejor_juegos), "");
        }

        std::uint32_t juegos = 0;
        std::string doble;
        if (primer_error_en_doble(t, juegos, doble)) {
            anadir(false, juegos, "the first count that double precision gets wrong: " + doble);
        }
        // The count 4294967295 goes in for each console, to have a quote at the top of the 32-bit
        // range.
        anadir(false, std::numeric_limits<std::uint32_t>::max(), "the most games there can be");
    }
    return casos;
}

}  // namespace cuentas
