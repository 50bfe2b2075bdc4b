// Every quote there can be: each console of the menu, pirated or not, and every game
// count from 0 to 4294967295 (on a slow platform, a sample), checked against the
// price worked out another way: exactly, in integers, from the bits of the
// single-precision price per game, with the free games counted one by one. Runs on
// as many threads as it is told, or as CTEST_PARALLEL_LEVEL says, or on every
// processor; prints how many quotes it checked and the first that differ, and fails
// on any.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <numeric>
#include <thread>
#include <tuple>
#include <vector>

#include "precios.h"
#include "tarifas.h"

namespace {

// A finite, non-negative float as mantisa * 2^exponente, read from its bits.
struct Exacto {
    std::uint64_t mantisa;
    int exponente;
};

Exacto descomponer(float valor) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof valor, "a float of 32 bits");
    std::memcpy(&bits, &valor, sizeof bits);
    const std::uint32_t exponente = (bits >> 23) & 0xFFU;
    const std::uint32_t fraccion = bits & 0x7FFFFFU;
    if (exponente == 0) {
        return {fraccion, -149};  // subnormal
    }
    return {fraccion | 0x800000U, static_cast<int>(exponente) - 150};
}

// mantisa * 2^exponente truncated toward zero; the value must fit in 64 bits.
std::uint64_t truncar(std::uint64_t producto, int exponente) {
    if (exponente >= 0) {
        return producto << exponente;
    }
    return exponente <= -64 ? 0 : producto >> -exponente;
}

struct Diferencia {
    std::size_t consola;
    bool pirata;
    std::uint32_t juegos;
    std::uint64_t esperado;
    std::uint64_t calculado;

    bool operator<(const Diferencia& otra) const {
        return std::tie(consola, pirata, juegos) < std::tie(otra.consola, otra.pirata, otra.juegos);
    }
};

constexpr std::size_t mostradas = 10;

// Game counts from `desde` to `hasta`, both included.
struct Tramo {
    std::uint32_t desde;
    std::uint32_t hasta;
};

struct Recuento {
    std::uint64_t comprobadas = 0;
    std::vector<Diferencia> diferencias;  // the first `mostradas` of them
};

// Checks the quotes of one console over `tramo`.
void comprobar_tramo(std::size_t consola, bool pirata, Tramo tramo, Recuento& recuento) {
    const Terminos& t = tarifas[consola].terminos;
    const Exacto punidad = descomponer(t.punidad);
    const std::uint64_t base = pirata ? t.ppirata : 0;
    // The games left after the free ones of pirating; of those, one in every
    // ndescuento is free: `resto` counts up to the next free one.
    const auto restantes_de = [&](std::uint32_t juegos) -> std::uint32_t {
        if (!pirata) {
            return juegos;
        }
        return juegos > t.jregalados ? juegos - t.jregalados : 0;
    };
    std::uint32_t restantes = restantes_de(tramo.desde);
    std::uint32_t resto = restantes % t.ndescuento;
    std::uint64_t producto = std::uint64_t{restantes - restantes / t.ndescuento} * punidad.mantisa;
    for (std::uint32_t juegos = tramo.desde;; ++juegos) {
        const std::uint64_t esperado = base + truncar(producto, punidad.exponente);
        const std::uint64_t calculado = calcular_precio(t, pirata, juegos);
        if (calculado != esperado && recuento.diferencias.size() < mostradas) {
            recuento.diferencias.push_back({consola, pirata, juegos, esperado, calculado});
        }
        ++recuento.comprobadas;
        if (juegos == tramo.hasta) {
            return;
        }
        if (restantes_de(juegos + 1) != restantes) {
            ++restantes;
            if (++resto == t.ndescuento) {
                resto = 0;  // this game is free
            } else {
                producto += punidad.mantisa;
            }
        }
    }
}

// A whole number from `minimo` to `maximo`, all of `texto`; 0 if it is not one.
unsigned long long numero(const char* texto, unsigned long long minimo, unsigned long long maximo) {
    if (texto == nullptr || *texto < '0' || *texto > '9') {
        return 0;
    }
    char* fin = nullptr;
    const unsigned long long n = std::strtoull(texto, &fin, 10);
    return *fin == '\0' && n >= minimo && n <= maximo ? n : 0;
}

}  // namespace

// With no number, every count of games. With a number N (1 to 2^30), a sample, for a
// platform too slow for all of them: the first N counts, the N around 2^31 and the
// last N, where the sums are smallest, cross 32 bits, and are largest. --hilos H
// runs it on H threads; without it, CTEST_PARALLEL_LEVEL says how many, so that a
// ctest told to use some of the processors is not given all of them.
int main(int argc, char** argv) {
    const auto inicio = std::chrono::steady_clock::now();
    constexpr std::uint64_t cuentas = std::uint64_t{1} << 32;
    constexpr std::size_t consolas = std::size(tarifas);
    constexpr unsigned long long hilos_maximo = 1024;

    unsigned long long hilos_pedidos = 0;
    unsigned long long n = 0;
    bool bien = true;
    for (int i = 1; i < argc && bien; ++i) {
        if (std::strcmp(argv[i], "--hilos") == 0 && i + 1 < argc) {
            hilos_pedidos = numero(argv[++i], 1, hilos_maximo);
            bien = hilos_pedidos != 0;
        } else {
            n = numero(argv[i], 1, 1ULL << 30);
            bien = n != 0;
        }
    }
    if (!bien) {
        std::printf("usage: precios_exhaustiva [--hilos H, 1 to 1024] [N, 1 to 1073741824]\n");
        return 2;
    }
    if (hilos_pedidos == 0) {
        hilos_pedidos = numero(std::getenv("CTEST_PARALLEL_LEVEL"), 1, hilos_maximo);
    }
    const unsigned hilos = hilos_pedidos != 0 ? static_cast<unsigned>(hilos_pedidos)
                                              : std::max(1U, std::thread::hardware_concurrency());

    std::vector<Tramo> tramos{{0, static_cast<std::uint32_t>(cuentas - 1)}};
    if (n != 0) {
        const auto m = static_cast<std::uint32_t>(n);
        constexpr std::uint32_t mitad = 1U << 31;
        tramos = {
            {0, m - 1},
            {mitad - m / 2, mitad - m / 2 + m - 1},
            {static_cast<std::uint32_t>(cuentas - m), static_cast<std::uint32_t>(cuentas - 1)}};
    }
    const std::uint64_t esperadas = std::accumulate(
        tramos.begin(), tramos.end(), std::uint64_t{0}, [](std::uint64_t suma, const Tramo& tramo) {
            return suma + consolas * 2 * (std::uint64_t{tramo.hasta} - tramo.desde + 1);
        });

    std::mutex cierre;
    std::vector<Diferencia> diferencias;
    std::uint64_t comprobadas = 0;
    std::vector<std::thread> trabajadores;
    trabajadores.reserve(hilos);
    for (unsigned h = 0; h < hilos; ++h) {
        trabajadores.emplace_back([&, h] {
            Recuento propio;
            for (const Tramo& todo : tramos) {
                // This thread's share of the run of counts.
                const std::uint64_t largo = std::uint64_t{todo.hasta} - todo.desde + 1;
                const std::uint64_t desde = todo.desde + largo * h / hilos;
                const std::uint64_t hasta = todo.desde + largo * (h + 1) / hilos;
                if (desde == hasta) {
                    continue;
                }
                const Tramo tramo{static_cast<std::uint32_t>(desde),
                                  static_cast<std::uint32_t>(hasta - 1)};
                for (std::size_t consola = 0; consola < consolas; ++consola) {
                    for (const bool pirata : {false, true}) {
                        comprobar_tramo(consola, pirata, tramo, propio);
                    }
                }
            }
            const std::lock_guard<std::mutex> guarda(cierre);
            diferencias.insert(diferencias.end(), propio.diferencias.begin(),
                               propio.diferencias.end());
            comprobadas += propio.comprobadas;
        });
    }
    for (std::thread& trabajador : trabajadores) {
        trabajador.join();
    }
    std::sort(diferencias.begin(), diferencias.end());

    const std::chrono::duration<double> segundos = std::chrono::steady_clock::now() - inicio;
    std::printf(
        "%llu quotes checked (%zu consoles, pirated or not, %s), %zu differ; %.1f s on %u "
        "threads\n",
        static_cast<unsigned long long>(comprobadas), consolas,
        tramos.size() == 1 ? "every count of games" : "three runs of counts of games",
        diferencias.size(), segundos.count(), hilos);
    for (std::size_t i = 0; i < diferencias.size() && i < mostradas; ++i) {
        const Diferencia& d = diferencias[i];
        std::printf("  %s, %s, %lu games: %llu euros, not %llu\n", tarifas[d.consola].nombre,
                    d.pirata ? "pirated" : "not pirated", static_cast<unsigned long>(d.juegos),
                    static_cast<unsigned long long>(d.calculado),
                    static_cast<unsigned long long>(d.esperado));
    }
    const bool todas = comprobadas == esperadas;
    if (!todas) {
        std::printf("not every quote was checked\n");
    }
    return diferencias.empty() && todas ? 0 : 1;
}
