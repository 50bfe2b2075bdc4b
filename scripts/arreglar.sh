#!/usr/bin/env bash
# Mends, from the program itself, what a change of src/tarifas.h leaves behind, and
# names, with its file and line, what it cannot mend:
#   - a console renamed, or its note changed (paired with the committed table by
#     their choice): the old name and note in the documents whose prose figures
#     tests/comun/cifras.txt checks (README.md, LEEME.md, both manual pages and the
#     packages' descriptions), as precios_cuentas lists them;
#   - every tariff table and session screen of README.md, LEEME.md, BUILDING.md,
#     HACKING.md and man/precios.1.in, from the program's table and dialogue
#     (precios_arreglo);
#   - the figures that their prose quotes and the lists of the consoles, there and in
#     the packages' descriptions, by the patterns of tests/comun/cifras.txt, from an exact
#     calculation of their own (precios_cuentas);
#   - man/po/es.po: po4a's update from the English page, then its screens and tariff
#     cells, which are the program's own output;
#   - the format of every language (scripts/formato.sh --arreglar).
# Then it runs the document checks, and names the lines that still name a console
# the table no longer has. The tests that pin the tariffs (tests/comun/tarifas_fijadas.h)
# fail until they are pinned again on purpose: it shows which pinned prices changed,
# and --fijar pins them.
#
#   scripts/arreglar.sh [--fijar]
set -euo pipefail
quien="arreglar.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
uso() {
  echo "usage: scripts/arreglar.sh [--fijar]" >&2
  exit 2
}
fijar=false
case ${1:-} in
  "") ;;
  --fijar) fijar=true ;;
  *) uso ;;
esac
[ $# -le 1 ] || uso
cd "$raiz"
construccion=$raiz/out/arreglar
pendiente=0
queda() {
  printf '%s: TO DO: %s\n' "$quien" "$*" >&2
  pendiente=1
}
carpeta_de_trabajo

paso "the tools, built from this tree in $construccion"
cmake -S . -B "$construccion" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug >"$trabajo/cmake.log" 2>&1 ||
  { cat "$trabajo/cmake.log"; fallo "cmake could not configure $construccion"; }
cmake --build "$construccion" --target precios_cuentas precios_arreglo -j "$(nproc)" >"$trabajo/construir.log" 2>&1 ||
  { tail -n 40 "$trabajo/construir.log"; fallo "the tools do not build: is src/tarifas.h's table valid?"; }
cuentas=$construccion/tests/herramientas/precios_cuentas
arreglo=$construccion/tests/herramientas/precios_arreglo

paso "consoles renamed and notes changed, paired with the committed table by their choice"
viejas=()  # the names that the table no longer has
if git rev-parse -q --verify HEAD:src/tarifas.h >/dev/null 2>&1; then
  # The committed table, through the tool as the committed tree builds it.
  confirmado=$trabajo/confirmado
  mkdir -p "$confirmado"
  git archive HEAD | tar -x -C "$confirmado"
  { cmake -S "$confirmado" -B "$confirmado/out" -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Debug &&
    cmake --build "$confirmado/out" --target precios_cuentas -j "$(nproc)"; } >"$trabajo/viejas.log" 2>&1 ||
    { tail -n 40 "$trabajo/viejas.log"; fallo "the committed table cannot be read"; }
  "$confirmado/out/tests/herramientas/precios_cuentas" tabla >"$trabajo/vieja"
  "$cuentas" tabla >"$trabajo/nueva"
  # Where a console's name and note are mended: the documents whose prose figures
  # tests/comun/cifras.txt checks.
  lugares=$("$cuentas" documentos "$raiz") || fallo "precios_cuentas cannot list the documents"
  mapfile -t existentes <<<"$lugares"
  renombradas=0
  while IFS=$'\t' read -r opcion nombre nota; do
    nueva=$(awk -F '\t' -v o="$opcion" '$1 == o' "$trabajo/nueva")
    if [ -z "$nueva" ]; then
      viejas+=("$nombre")
      continue
    fi
    IFS=$'\t' read -r _ nombre_nuevo nota_nueva <<<"$nueva"
    # The note first, word for word, wherever a line breaks it; then the name, as a
    # word of its own.
    if [ -n "$nota" ] && [ -n "$nota_nueva" ] && [ "$nota" != "$nota_nueva" ]; then
      VIEJA=$nota NUEVA=$nota_nueva perl -0pi -e '
        my @viejas = split / /, $ENV{VIEJA};
        my @nuevas = split / /, $ENV{NUEVA};
        my $patron = join "(\\s+)", map { quotemeta } @viejas;
        s{$patron}{
          my @huecos = @{^CAPTURE};
          @huecos == $#nuevas ? join("", map { $nuevas[$_] . ($huecos[$_] // "") } 0 .. $#nuevas)
                              : $ENV{NUEVA}
        }ge;
      ' "${existentes[@]}"
      hecho "the note of choice $opcion: «$nota_nueva»"
    fi
    if [ "$nombre" != "$nombre_nuevo" ]; then
      VIEJO=$nombre NUEVO=$nombre_nuevo perl -pi -e 's/(?<![A-Za-z0-9])\Q$ENV{VIEJO}\E(?![A-Za-z0-9])/$ENV{NUEVO}/g' \
        "${existentes[@]}"
      viejas+=("$nombre")
      renombradas=$((renombradas + 1))
      hecho "the $nombre is now the $nombre_nuevo in ${existentes[*]}"
    fi
  done <"$trabajo/vieja"
  [ "$renombradas" -gt 0 ] || hecho "no console renamed"
else
  echo "$quien: no committed table to compare with (not a git checkout): consoles renamed are not mended"
fi

paso "the tariff tables and the screens, from the program"
"$arreglo" documentos "$raiz" || queda "the screens or tables above"

paso "the figures of the prose, by tests/comun/cifras.txt"
"$cuentas" cifras arreglar "$raiz" || queda "the figures above: their patterns in tests/comun/cifras.txt find nothing, or cannot be read"

if command -v po4a >/dev/null && command -v msgcat >/dev/null; then
  paso "the Spanish manual page's catalogue, man/po/es.po"
  # As gettext writes it, then po4a's update from the English page, then the program's
  # own output where po4a left it new or fuzzy, and no entry that is gone.
  msgcat man/po/es.po -o man/po/es.po
  po4a --no-translations man/po4a.cfg >/dev/null
  "$arreglo" catalogo man/po/es.po || queda "translate the entries of man/po/es.po above"
  po4a --no-translations man/po4a.cfg >/dev/null
  msgattrib --no-obsolete man/po/es.po -o man/po/es.po
  po4a --no-translations man/po4a.cfg >/dev/null
  hecho "man/po/es.po and man/po/precios.pot, as po4a makes them of man/precios.1.in"
else
  queda "man/po/es.po: po4a and gettext are missing, so it is not mended"
fi

paso "the format of every language"
scripts/formato.sh --arreglar >"$trabajo/formato.log" 2>&1 ||
  { cat "$trabajo/formato.log"; queda "the format: scripts/formato.sh says what is left"; }

paso "the document checks"
cmake --build "$construccion" --target precios_extremos -j "$(nproc)" >"$trabajo/construir.log" 2>&1 ||
  { tail -n 40 "$trabajo/construir.log"; fallo "the document checks do not build"; }
# Documento/ are the checks of each document, Documento. those of the packages'
# descriptions.
if ! ctest --test-dir "$construccion" -R '^(Documento[/.]|Guia\.|traduccion_del_manual$)' \
  -j "$(nproc)" --output-on-failure >"$trabajo/ctest.log" 2>&1; then
  grep -E "Failure|FAILED|: error|^CMake Error|precios_|line [0-9]+" "$trabajo/ctest.log" | grep -v '^\[' | sort -u >&2 || true
  queda "the document checks above fail: ctest --test-dir $construccion -R '^Documento[/.]' --output-on-failure"
else
  hecho "every table, screen, figure and error line of the documents is the program's"
fi

if [ ${#viejas[@]} -gt 0 ]; then
  paso "what still names a console the table no longer has"
  for vieja in "${viejas[@]}"; do
    # The books of releases past keep the names they had. git grep's status 1 is no
    # line found; any other is a search that failed.
    estado=0
    halladas=$(git grep -n -w -F -e "$vieja" -- . ':!CHANGELOG' ':!debian/changelog' \
      ':!tests/comun/tarifas_fijadas.h') || estado=$?
    [ "$estado" -le 1 ] || fallo "git grep could not search the tree for the $vieja (status $estado)"
    [ -n "$halladas" ] || continue
    while IFS= read -r linea; do
      queda "$linea: names the $vieja"
    done <<<"$halladas"
  done
fi

paso "the pinned tariffs, tests/comun/tarifas_fijadas.h"
"$cuentas" fijar | clang-format --assume-filename=tests/comun/tarifas_fijadas.h >"$trabajo/tarifas_fijadas.h"
if cmp -s "$trabajo/tarifas_fijadas.h" tests/comun/tarifas_fijadas.h; then
  hecho "the pinned tariffs are the table's"
elif $fijar; then
  cp "$trabajo/tarifas_fijadas.h" tests/comun/tarifas_fijadas.h
  hecho "tests/comun/tarifas_fijadas.h pins the table's tariffs again"
else
  diff -U0 tests/comun/tarifas_fijadas.h "$trabajo/tarifas_fijadas.h" | grep -E '^[-+] ' || true
  echo "$quien: the pinned tests (TarifasDeLaTienda) fail until the new prices are pinned: check the lines above, then scripts/arreglar.sh --fijar"
fi

if [ "$pendiente" -ne 0 ]; then
  echo "$quien: what is named above TO DO is left to mend by hand; then run it again" >&2
  exit 1
fi
echo "$quien: done: check git diff, then scripts/comprobar.sh"
