#!/usr/bin/env bash
# Runs the project's end-to-end suite against a precios.exe under wine: the suite of
# this checkout, or of the source folder given, built for this host. The wine prefix
# is $WINEPREFIX when set, or a new one; GTEST_FILTER, when set, picks the tests.
#
#   packaging/windows/probar_programa.sh PRECIOS.EXE [SOURCE FOLDER]
set -euo pipefail
programa=$(realpath "$1")
fuentes=$(realpath "${2:-$(dirname "$0")/../..}")
construccion=$(mktemp -d)
trap 'rm -rf "$construccion"' EXIT
export WINEPREFIX=${WINEPREFIX:-$construccion/wine} WINEDEBUG=-all
cmake -S "$fuentes" -B "$construccion" -DPRECIOS_AVISOS_ERRORES=ON -DPRECIOS_PROGRAMA="$programa" \
  -DPRECIOS_LANZADOR="$(command -v wine)" -DPRECIOS_PROGRAMA_WINDOWS=ON \
  -DPRECIOS_WINEPREFIX="$WINEPREFIX" >/dev/null
cmake --build "$construccion" --target precios_extremos -j "$(nproc)" >/dev/null
# The suite starts wine's server for itself: none of this prefix may be running.
wineserver -w
ctest --test-dir "$construccion" --output-on-failure
