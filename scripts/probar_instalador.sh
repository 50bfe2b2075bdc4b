#!/usr/bin/env bash
# Checks the Windows installer under wine, in a new prefix of its own. A silent install
# puts precios.exe, LEEME.html, LICENCIA.txt and Desinstalar.exe in Program Files, two
# Start-menu shortcuts whose targets are the program and the guide, and one Add/Remove
# Programs entry in Spanish, with its version, icon and size; the end-to-end suite
# passes against the installed program; the same installer run again repairs the
# install, but not while Precios is open. Given the next version's installer and source, it installs that over the
# first: one entry, the next version's, the same files as a new install of it, and
# the next version's whole suite passes, its pins and documents mended for its prices
# by scripts/arreglar.sh. Then the uninstaller leaves
# nothing. An installer's exit status proves nothing under wine, so every step checks
# the files themselves.
#
# The installed program is checked against the suite of INSTALLER's SOURCE, or, with
# --igual-a, must be the same bytes as a precios.exe that already passed it (the ZIP's).
#
#   scripts/probar_instalador.sh [--igual-a PRECIOS.EXE] INSTALLER SOURCE
#                                          [NEXT INSTALLER  NEXT SOURCE]
set -euo pipefail
quien="installer check"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
uso() {
  echo "usage: scripts/probar_instalador.sh [--igual-a PRECIOS.EXE] INSTALLER SOURCE [NEXT INSTALLER  NEXT SOURCE]" >&2
  exit 2
}
probado=""
if [ "${1:-}" = --igual-a ]; then
  [ $# -ge 2 ] || uso
  probado=$(realpath "$2")
  shift 2
fi
[ $# -eq 2 ] || [ $# -eq 4 ] || uso
instalador=$(realpath "$1")
fuentes=$(realpath "$2")
siguiente=${3:+$(realpath "$3")}
fuentes_siguiente=${4:+$(realpath "$4")}
suite=$raiz/tests/extremos/extremos.sh
tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefijo WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# Whatever runs in the background (an open Precios and its pipe) goes too.
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
wine=$raiz/tests/comun/wine.sh
# Wine's outputs go to files: its server must hold no pipe of the caller's.
vino() { "$wine" "$@" </dev/null >>"$tmp/wine.log" 2>&1; }

carpeta="$WINEPREFIX/drive_c/Program Files/Precios"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
clave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Precios'
version_de() { basename "$1" | sed -n 's/^precios-\(.*\)-win64\.exe$/\1/p'; }

# Installs silently, and waits until wine is done.
instalar() {
  vino "$1" /S
  wineserver -w
}

# What an install holds: its files, and the shortcuts' names; in another prefix, if
# given.
contenido() {
  local prefijo=${1:-$WINEPREFIX}
  (cd "$prefijo/drive_c/Program Files/Precios" && find . -type f | sort)
  (cd "$prefijo/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" && find . -name '*.lnk' | sort)
}

# Checks the installed files, the shortcuts and the one entry, for the version given.
comprobar_instalacion() {
  local version=$1
  for archivo in precios.exe LEEME.html LICENCIA.txt Desinstalar.exe; do
    [ -f "$carpeta/$archivo" ] || fallo "$archivo was not installed"
  done
  # Each shortcut names its target in the Windows path (UTF-16 in the .lnk), which must
  # be one of the installed files.
  for par in "Precios.lnk:precios.exe" "Guía de Precios.lnk:LEEME.html"; do
    atajo=${par%%:*}
    destino="C:\\Program Files\\Precios\\${par#*:}"
    [ -f "$menu/$atajo" ] || fallo "no Start-menu shortcut $atajo"
    { strings -a -e l "$menu/$atajo"; strings -a "$menu/$atajo"; } | grep -xF "$destino" >/dev/null ||
      fallo "the shortcut $atajo does not open $destino"
  done
  "$wine" reg query "$clave" </dev/null >"$tmp/clave.crlf" 2>>"$tmp/wine.log" || fallo "no Add/Remove Programs entry"
  tr -d '\r' <"$tmp/clave.crlf" >"$tmp/clave"
  grep -q "DisplayVersion *REG_SZ *$version\$" "$tmp/clave" || fallo "DisplayVersion is not $version"
  grep -q 'DisplayIcon *REG_SZ *C:\\Program Files\\Precios\\precios.exe,0' "$tmp/clave" ||
    fallo "no DisplayIcon from the installed precios.exe"
  kib=$(sed -n 's/.*EstimatedSize *REG_DWORD *\(0x[0-9a-f]*\).*/\1/p' "$tmp/clave")
  { [ -n "$kib" ] && [ $((kib)) -gt 0 ]; } || fallo "no EstimatedSize"
  grep -q 'InstallLocation.*C:\\Program Files\\Precios' "$tmp/clave" || fallo "no InstallLocation"
  grep -q 'NoModify *REG_DWORD *0x1' "$tmp/clave" || fallo "NoModify is not a DWORD 1"
  grep -q 'Publisher *REG_SZ *Los desarrolladores de Precios' "$tmp/clave" || fallo "the Publisher is not Spanish"
  grep -q 'UninstallString *REG_SZ *"C:\\Program Files\\Precios\\Desinstalar.exe"' "$tmp/clave" ||
    fallo "the UninstallString does not name Desinstalar.exe"
  "$wine" uninstaller --list </dev/null >"$tmp/lista" 2>>"$tmp/wine.log"
  [ "$(grep -c 'Precios' "$tmp/lista")" = 1 ] || fallo "Add/Remove Programs lists: $(cat "$tmp/lista")"
  # The guide is a page in Spanish with a real table; the licence is as Notepad wants it.
  grep -q '<html lang="es-ES">' "$carpeta/LEEME.html" || fallo "LEEME.html is not a page in Spanish"
  grep -q '<meta charset="utf-8">' "$carpeta/LEEME.html" || fallo "LEEME.html does not say it is UTF-8"
  grep -q '<table>' "$carpeta/LEEME.html" || fallo "LEEME.html has no table"
  [ "$(head -c 3 "$carpeta/LICENCIA.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fallo "LICENCIA.txt has no byte-order mark"
  [ "$(grep -c $'\r$' "$carpeta/LICENCIA.txt")" = "$(wc -l <"$carpeta/LICENCIA.txt")" ] || fallo "LICENCIA.txt has a line without CRLF"
  hecho "$version installed: its files, two shortcuts whose targets are there, one entry with version, icon and size"
}

# The installer's own Properties, as its version resource gives them.
anio=$(sed -n 's/^Copyright (c) \([0-9]*\) .*/\1/p' "$fuentes/LICENSE")
strings -a -el "$instalador" >"$tmp/cadenas"
for par in "ProductName:Precios" "FileDescription:Instalador de Precios" \
  "CompanyName:Los desarrolladores de Precios" "FileVersion:$(version_de "$instalador")" \
  "LegalCopyright:Copyright (c) $anio los desarrolladores de Precios"; do
  grep -A1 -xF "${par%%:*}" "$tmp/cadenas" | tail -n 1 | grep -xF "${par#*:}" >/dev/null ||
    fallo "the installer's ${par%%:*} is not ${par#*:}"
done
hecho "the installer's Properties: its name, description, publisher, version and copyright"

vino cmd /c exit
instalar "$instalador"
comprobar_instalacion "$(version_de "$instalador")"
if [ -n "$probado" ]; then
  cmp "$probado" "$carpeta/precios.exe" || fallo "the installed precios.exe is not $probado"
  hecho "the installed precios.exe is $probado, byte for byte"
else
  "$suite" --windows --fuentes "$fuentes" "$carpeta/precios.exe" ||
    fallo "the end-to-end suite against the installed precios.exe"
  hecho "the end-to-end suite passes against the installed precios.exe"
fi

rm "$carpeta/LEEME.html"
instalar "$instalador"
[ -f "$carpeta/LEEME.html" ] || fallo "installing the same version again did not bring back LEEME.html"
comprobar_instalacion "$(version_de "$instalador")"
hecho "installing the same version again repairs the install"

# An open Precios cannot be replaced: the installer asks to close it and, silent,
# gives up with NSIS's status for an abort (2), touching nothing. Precios waits at
# its menu on a pipe that stays open until it is given its 0.
mkfifo "$tmp/entrada"
sleep 300 >"$tmp/entrada" &
abierta=$!
"$wine" 'C:\Program Files\Precios\precios.exe' <"$tmp/entrada" >"$tmp/abierto.out" 2>>"$tmp/wine.log" &
programa=$!
for _ in $(seq 100); do
  grep -q 'Que operacion desea' "$tmp/abierto.out" 2>/dev/null && break
  sleep 0.1
done
grep -q 'Que operacion desea' "$tmp/abierto.out" || fallo "the installed precios.exe did not start"
rm "$carpeta/LEEME.html"
contenido >"$tmp/antes.txt"
estado=0
"$wine" "$instalador" /S </dev/null >>"$tmp/wine.log" 2>&1 || estado=$?
[ "$estado" = 2 ] || fallo "over an open Precios the installer gave status $estado, not 2"
contenido >"$tmp/despues.txt"
diff "$tmp/antes.txt" "$tmp/despues.txt" || fallo "over an open Precios the installer went on"
"$wine" reg query "$clave" </dev/null >/dev/null 2>>"$tmp/wine.log" ||
  fallo "over an open Precios the installer took away its Add/Remove Programs entry"
echo 0 >"$tmp/entrada"
wait "$programa" || fallo "the open precios.exe did not end with its 0"
kill "$abierta" 2>/dev/null || true
instalar "$instalador"
comprobar_instalacion "$(version_de "$instalador")"
hecho "over an open Precios the installer stops, touching nothing; once it is closed, it installs"

if [ -n "$siguiente" ]; then
  # What a new install of the next version holds, in a prefix of its own.
  (
    export WINEPREFIX=$tmp/nueva
    vino cmd /c exit
    instalar "$siguiente"
    contenido "$WINEPREFIX" >"$tmp/nueva.txt"
    wineserver -k || true
  )
  instalar "$siguiente"
  comprobar_instalacion "$(version_de "$siguiente")"
  contenido >"$tmp/actualizada.txt"
  diff "$tmp/nueva.txt" "$tmp/actualizada.txt" ||
    fallo "the upgraded install holds other files than a new install of $(version_de "$siguiente")"
  hecho "upgraded: the same files as a new install"
  "$suite" --windows --fuentes "$fuentes_siguiente" "$carpeta/precios.exe" ||
    fallo "the next version's suite against the upgraded precios.exe"
  hecho "the next version's suite passes against the upgraded precios.exe"
fi

# As from Add/Remove Programs: the uninstaller copies itself to %TEMP% and returns
# at once; the copy does the work, and wineserver -w waits until it is over.
vino 'C:\Program Files\Precios\Desinstalar.exe' /S
wineserver -w
[ ! -e "$carpeta" ] || fallo "left after uninstalling: $(cd "$carpeta" && find . -mindepth 1 | tr '\n' ' ')"
for atajo in "Precios.lnk" "Guía de Precios.lnk"; do
  [ ! -e "$menu/$atajo" ] || fallo "the shortcut $atajo is still there after uninstalling"
done
! "$wine" reg query "$clave" </dev/null >/dev/null 2>&1 || fallo "the Add/Remove Programs entry is still there"
hecho "uninstalled, leaving nothing"
