#!/usr/bin/env bash
# Shows the table of consoles of src/tarifas.h, or changes one term of the console of
# the choice given, in its line, as a maintainer would by hand: the name, ppirata,
# punidad (a float with its point: 2.05F, 2.0F), ndescuento or jregalados. A whole
# term also takes +N or -N.
# Then scripts/arreglar.sh mends what the change leaves behind.
#
#   scripts/tarifa.sh                          the table: choice, terms, name
#   scripts/tarifa.sh CHOICE TERM VALUE        scripts/tarifa.sh 2 punidad 2.05F
set -euo pipefail
quien="tarifa.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
tabla=$raiz/src/tarifas.h
# The table's lines: {opcion, "name", note, {ppirata, punidad, ndescuento, jregalados}},
# between its opening and its closing brace.
filas() {
  sed -n '/^inline constexpr Tarifa tarifas\[\] = {$/,/^};$/p' "$tabla" |
    sed -n 's/^ *{\([0-9]*\), *"\([^"]*\)", *[A-Za-z_0-9]*, *{\([^}]*\)}},$/\1 \3 \2/p' | tr -d ,
}
if [ $# -eq 0 ]; then
  echo "choice ppirata punidad ndescuento jregalados name"
  filas
  exit 0
fi
[ $# -eq 3 ] || {
  echo "usage: scripts/tarifa.sh [CHOICE TERM VALUE]" >&2
  exit 2
}
opcion=$1
termino=$2
valor=$3
actual=$(filas | awk -v o="$opcion" '$1 == o')
[ -n "$actual" ] || fallo "the table has no console of choice $opcion"
read -r _ ppirata punidad ndescuento jregalados nombre <<<"$actual"
case $termino in
  nombre) nombre=$valor ;;
  ppirata | ndescuento | jregalados)
    if [[ $valor =~ ^[+-][0-9]+$ ]]; then
      valor=$((${!termino} + valor))
    fi
    [[ $valor =~ ^[0-9]+$ ]] || fallo "$termino is a whole number, not \"$valor\""
    printf -v "$termino" '%s' "$valor"
    ;;
  punidad)
    # A C++ float literal needs its point: 2F does not compile.
    [[ $valor =~ ^[0-9]+\.[0-9]+F$ ]] || fallo "punidad is a float such as 2.05F or 2.0F, not \"$valor\""
    punidad=$valor
    ;;
  *) fallo "TERM is nombre, ppirata, punidad, ndescuento or jregalados, not \"$termino\"" ;;
esac
[[ $nombre != *'"'* && $nombre != *\\* ]] || fallo "a name without quotes or backslashes"
# The line of that choice, its note as it was.
NOMBRE=$nombre TERMINOS="$ppirata, $punidad, $ndescuento, $jregalados" OPCION=$opcion perl -0pi -e '
  my ($antes, $filas, $despues) = /\A(.*?^inline constexpr Tarifa tarifas\[\] = \{\n)(.*?)(^\};.*)\z/sm
    or die "tarifa.sh: src/tarifas.h has no table\n";
  $filas =~ s/^(\s*)\{$ENV{OPCION}, *"[^"]*", *(\w+),( *)\{[^}]*\}\},$/$1\{$ENV{OPCION}, "$ENV{NOMBRE}", $2,$3\{$ENV{TERMINOS}}},/m
    or die "tarifa.sh: no line of choice $ENV{OPCION}\n";
  $_ = $antes . $filas . $despues;
' "$tabla"
hecho "the console of choice $opcion: $(filas | awk -v o="$opcion" '$1 == o')"
