#!/usr/bin/env bash
# Runs the end-to-end suite against a program built elsewhere: an installed or
# packaged precios, a cross-built one under its emulator, or a precios.exe under wine.
# The suite is this checkout's, or that of the source folder given, built for this
# host in a folder of its own.
#
#   tests/extremos/extremos.sh [OPTIONS] PROGRAM
#     --fuentes DIR     the suite of the source folder DIR
#     --lanzador CMD    start PROGRAM through CMD, its words split at spaces
#                       ("qemu-arm -L /usr/arm-linux-gnueabihf")
#     --windows         PROGRAM is a Windows program, started under wine; the prefix is
#                       $WINEPREFIX when set, or a new one
#     --carpeta DIR     build the suite in DIR, and keep it
#     --avisos-no-fallan  compiler warnings do not stop the suite's build (for a
#                       distribution's tests, with whatever compiler it has)
#
# GTEST_FILTER, when set, picks the tests.
set -euo pipefail
uso() {
  sed -n '/^#   tests/,/^# GTEST/p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
fuentes=$(cd "$(dirname "$0")/../.." && pwd)
lanzador=""
windows=OFF
carpeta=""
avisos_errores=ON
while [ $# -gt 1 ]; do
  case $1 in
    --fuentes) fuentes=$(realpath "$2"); shift 2 ;;
    --lanzador) lanzador=$2; shift 2 ;;
    --windows) windows=ON; shift ;;
    --carpeta) carpeta=$2; shift 2 ;;
    --avisos-no-fallan) avisos_errores=OFF; shift ;;
    *) uso ;;
  esac
done
{ [ $# -eq 1 ] && [ "${1#-}" = "$1" ]; } || uso
programa=$(realpath "$1")
[ -f "$programa" ] || { echo "extremos: no program at $programa" >&2; exit 2; }
if [ -z "$carpeta" ]; then
  carpeta=$(mktemp -d)
  trap 'rm -rf "$carpeta"' EXIT
fi
mkdir -p "$carpeta"
carpeta=$(cd "$carpeta" && pwd)

opciones=("-DPRECIOS_AVISOS_ERRORES=$avisos_errores" "-DPRECIOS_PROGRAMA=$programa")
if [ "$windows" = ON ]; then
  export WINEPREFIX=${WINEPREFIX:-$carpeta/wine} WINEDEBUG=-all
  opciones+=(-DPRECIOS_LANZADOR="$(cd "$(dirname "$0")/../comun" && pwd)/wine.sh" -DPRECIOS_PROGRAMA_WINDOWS=ON
    -DPRECIOS_WINEPREFIX="$WINEPREFIX")
elif [ -n "$lanzador" ]; then
  opciones+=(-DPRECIOS_LANZADOR="${lanzador// /;}")
fi
# The suite is a project of its own; in a source older than that, a mode of the root's.
suite=$fuentes/tests/extremos
[ -f "$suite/CMakeLists.txt" ] || suite=$fuentes
cmake -S "$suite" -B "$carpeta" "${opciones[@]}" >/dev/null
cmake --build "$carpeta" --target precios_extremos -j "$(nproc)" >/dev/null

if [ "$windows" = ON ]; then
  # Under wine the suite is one test, and its server is started for it: none of this
  # prefix may be running.
  wineserver -w
fi
ctest --test-dir "$carpeta" --output-on-failure -j "$(nproc)"
