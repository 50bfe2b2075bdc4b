#!/usr/bin/env bash
# Checks the Windows ZIP of a release: every time stamp in it is the release's date
# from CHANGELOG; it holds precios.exe, LEEME.html and LICENCIA.txt; precios.exe's
# Properties give its version, «Precios» as its name and description, what it does
# as its comment, and the publisher; the guide is a page in
# Spanish, in UTF-8, with a real table and nothing of Linux's; the installer's
# template asks for nothing in English; and the end-to-end suite of this checkout
# passes against its precios.exe under wine.
#
#   scripts/comprobar_zip.sh ZIP
set -euo pipefail
quien="comprobar_zip.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -eq 1 ] || { echo "usage: scripts/comprobar_zip.sh ZIP" >&2; exit 2; }
zip=$(realpath "$1")
carpeta_de_trabajo
unzip -l "$zip"
version=$(basename "$zip" | sed -n 's/^precios-\(.*\)-win64\.zip$/\1/p')
[ -n "$version" ] || fallo "$(basename "$zip") is not named precios-VERSION-win64.zip"

dia=$(sed -n "s/^precios $version, \([0-9-]*\)\$/\1/p" "$raiz/CHANGELOG" | tr -d -)
fechas=$(unzip -Z -T "$zip" | awk '$7 ~ /^[0-9]+\.[0-9]+$/ {print $7}' | sort -u)
[ "$fechas" = "$dia.000000" ] || fallo "the ZIP's times are $fechas, not the release's $dia"

unzip -q "$zip" -d "$trabajo"
carpeta=$trabajo/precios-$version-win64
for archivo in precios.exe LEEME.html LICENCIA.txt; do
  [ -f "$carpeta/$archivo" ] || fallo "the ZIP has no $archivo"
done

anio=$(sed -n 's/^Copyright (c) \([0-9]*\) .*/\1/p' "$raiz/LICENSE")
descripcion=$(sed -n 's/^ *DESCRIPTION "\(.*\)")$/\1/p' "$raiz/CMakeLists.txt")
strings -a -el "$carpeta/precios.exe" >"$trabajo/cadenas"
for par in "FileVersion:$version" "ProductVersion:$version" "ProductName:Precios" \
  "CompanyName:Los desarrolladores de Precios" "FileDescription:Precios" "Comments:$descripcion" \
  "LegalCopyright:Copyright (c) $anio los desarrolladores de Precios"; do
  grep -A1 -xF "${par%%:*}" "$trabajo/cadenas" | tail -n 1 | grep -xF "${par#*:}" >/dev/null ||
    fallo "precios.exe's ${par%%:*} is not ${par#*:}"
done
echo "precios.exe's Properties: its version, its name, its description, its comment, its publisher and its copyright"

guia=$carpeta/LEEME.html
grep '<html lang="es-ES">' "$guia" >/dev/null || fallo "LEEME.html is not a page in Spanish"
grep '<meta charset="utf-8">' "$guia" >/dev/null || fallo "LEEME.html does not say it is UTF-8"
grep '<table>' "$guia" >/dev/null || fallo "LEEME.html has no table"
if grep -E 'README|BUILDING|dpkg|sudo|Linux|Ctrl\+D|linux -->' "$guia"; then
  fallo "the Windows guide names what its package lacks"
fi
echo "LEEME.html: a page in Spanish, in UTF-8, with its table, and nothing of Linux's"

plantilla=$raiz/packaging/windows/NSIS.template.in
if grep -E 'MUI_PAGE_LICENSE|MUI_LANGUAGE "English"' "$plantilla"; then fallo "the installer has an English page"; fi
{ [ "$(grep -c 'MUI_LANGUAGE' "$plantilla")" = 1 ] && grep 'MUI_LANGUAGE "Spanish"' "$plantilla" >/dev/null; } ||
  fallo "the installer is not in Spanish alone"
grep -q '^!define MUI_WELCOMEFINISHPAGE_BITMAP ' "$plantilla" ||
  fallo "the installer's first and last pages show NSIS's own picture, not the coin"
# Each page that shows progress has a header of its own, not NSIS's stock text.
for pagina in MUI_PAGE_INSTFILES MUI_UNPAGE_INSTFILES; do
  grep -B12 "insertmacro $pagina\$" "$plantilla" | grep -q '!define MUI_PAGE_HEADER_SUBTEXT "Espere' ||
    fallo "the installer's $pagina has NSIS's own header"
done

"$raiz/tests/extremos/extremos.sh" --windows "$carpeta/precios.exe"
echo "comprobar_zip.sh: $(basename "$zip") passes every check"
