// The shop's tariffs as the tests pin them, written by precios_cuentas from
// src/tarifas.h with arithmetic of its own, none of the program's:
// `scripts/arreglar.sh --fijar` writes this file again, once the new prices
// are the shop's. Not to be edited by hand.
#ifndef PRECIOS_TESTS_TARIFAS_FIJADAS_H
#define PRECIOS_TESTS_TARIFAS_FIJADAS_H

// The menu and each console's note, on the quotes of 25 games of each
// console that has one (or of the first console), not pirated.
inline constexpr const char* respuestas_fijadas = "4\nn\n25\n0\n";
inline constexpr const char* pantalla_fijada =
    "1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue operacion desea: La NDS se cobra por GB, "
    "precios orientativos si en cada GB cupieran 10 juegos\nVa a piratearla(S/N): Cuantos juegos "
    "quiere: \nEl precio es 2 euros\n\n1.- PS2\n2.- Wii\n3.- PSP\n4.- NDS\n0.- Salir\nQue "
    "operacion desea: ";

struct CasoFijado {
    const char* respuestas;
    const char* precio;
};

// For each console a few plain quotes, then the fewest that move when any
// term takes a step (the charge by a euro, the price per game by 5 cents,
// one game more or fewer given, one game more or fewer in each discount),
// the first count that double precision would get wrong, and the dearest.
inline constexpr CasoFijado casos_fijados[] = {
    {"1 s 0", "15"},   // the charge alone; moves with ppirata +1, ppirata -1
    {"1 s 12", "37"},  // moves with punidad -0.05, jregalados +1, jregalados -1
    {"1 n 12", "24"},
    {"1 s 5000", "10013"},             // moves with punidad +0.05, ndescuento -1
    {"1 s 5001", "10013"},             // moves with ndescuento +1
    {"1 n 4294967295", "8588216604"},  // the most games there can be
    {"2 s 0", "20"},                   // the charge alone; moves with ppirata +1, ppirata -1
    {"2 s 12", "36"},                  // moves with punidad -0.05, jregalados -1, ndescuento +1
    {"2 n 12", "20"},                  // moves with ndescuento -1
    {"2 s 28", "62"},                  // moves with punidad +0.05, jregalados +1
    {"2 n 4294967295", "6871947672"},  // the most games there can be
    {"3 s 0", "10"},                   // the charge alone; moves with ppirata +1, ppirata -1
    {"3 s 12", "19"},  // moves with punidad -0.05, jregalados +1, jregalados -1, ndescuento +1
    {"3 n 12", "10"},  // moves with ndescuento -1
    {"3 s 27", "31"},  // moves with punidad +0.05
    {"3 n 4294967295", "3435973836"},  // the most games there can be
    {"4 s 0", "20"},                   // the charge alone; moves with ppirata +1, ppirata -1
    {"4 s 12", "20"},
    {"4 n 12", "1"},                  // moves with punidad -0.05
    {"4 s 5010", "519"},              // moves with punidad +0.05, jregalados -1, ndescuento +1
    {"4 s 20", "21"},                 // moves with jregalados +1
    {"4 n 738345168", "73819750"},    // the first count that double precision gets wrong: 73819751;
                                      // moves with ndescuento -1
    {"4 n 4294967295", "429410836"},  // the most games there can be
};

#endif
