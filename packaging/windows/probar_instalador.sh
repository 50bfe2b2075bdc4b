#!/usr/bin/env bash
# Checks the Windows installer under wine, in a new prefix of its own: a silent install
# puts precios.exe, LEEME.html, LICENCIA.txt and Desinstalar.exe in Program Files, two
# Start-menu shortcuts whose targets are the program and the guide, and an
# Add/Remove Programs entry in Spanish; the installed program quotes; the uninstaller
# leaves nothing. An installer's exit status proves nothing under wine, so every step
# checks the files themselves.
#
#   packaging/windows/probar_instalador.sh out/windows/precios-<version>-win64.exe
set -euo pipefail
instalador=$(realpath "$1")
tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefijo WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
fallo() {
  echo "installer check: $*" >&2
  exit 1
}
# Wine's outputs go to files: its server must hold no pipe of the caller's.
vino() { wine "$@" </dev/null >>"$tmp/wine.log" 2>&1; }

vino cmd /c exit
carpeta="$WINEPREFIX/drive_c/Program Files/Precios"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
clave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Precios'

vino "$instalador" /S
for archivo in precios.exe LEEME.html LICENCIA.txt Desinstalar.exe; do
  [ -f "$carpeta/$archivo" ] || fallo "$archivo was not installed"
done
# Each shortcut names its target in the Windows path (UTF-16 in the .lnk), which must
# be one of the installed files.
for par in "Precios.lnk:precios.exe" "Guía de Precios.lnk:LEEME.html"; do
  atajo=${par%%:*}
  destino='C:\Program Files\Precios\'${par#*:}
  [ -f "$menu/$atajo" ] || fallo "no Start-menu shortcut $atajo"
  { strings -a -e l "$menu/$atajo"; strings -a "$menu/$atajo"; } | grep -qxF "$destino" ||
    fallo "the shortcut $atajo does not open $destino"
done
wine reg query "$clave" </dev/null >"$tmp/clave" 2>>"$tmp/wine.log" || fallo "no Add/Remove Programs entry"
grep -q 'InstallLocation.*C:\\Program Files\\Precios' "$tmp/clave" || fallo "no InstallLocation"
grep -q 'NoModify *REG_DWORD *0x1' "$tmp/clave" || fallo "NoModify is not a DWORD 1"
grep -q 'Publisher *REG_SZ *Los desarrolladores de Precios' "$tmp/clave" || fallo "the Publisher is not Spanish"
grep -q 'UninstallString *REG_SZ *"C:\\Program Files\\Precios\\Desinstalar.exe"' "$tmp/clave" ||
  fallo "the UninstallString does not name Desinstalar.exe"
# The guide is a page in Spanish with a real table; the licence is as Notepad wants it.
grep -q '<html lang="es">' "$carpeta/LEEME.html" || fallo "LEEME.html is not a page in Spanish"
grep -q '<meta charset="utf-8">' "$carpeta/LEEME.html" || fallo "LEEME.html does not say it is UTF-8"
grep -q '<table>' "$carpeta/LEEME.html" || fallo "LEEME.html has no table"
[ "$(head -c 3 "$carpeta/LICENCIA.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fallo "LICENCIA.txt has no byte-order mark"
[ "$(grep -c $'\r$' "$carpeta/LICENCIA.txt")" = "$(wc -l <"$carpeta/LICENCIA.txt")" ] || fallo "LICENCIA.txt has a line without CRLF"

printf '1\r\ns\r\n12\r\n0\r\n' >"$tmp/entrada"
wine 'C:\Program Files\Precios\precios.exe' <"$tmp/entrada" >"$tmp/salida" 2>"$tmp/errores" || fallo "precios.exe failed"
grep -q $'^El precio es 37 euros\r$' "$tmp/salida" || fallo "the installed precios.exe did not quote 37 euros"
[ ! -s "$tmp/errores" ] || fallo "precios.exe wrote on standard error"

# As from Add/Remove Programs: the uninstaller copies itself to %TEMP% and returns
# at once; the copy does the work, and wineserver -w waits until it is over.
vino 'C:\Program Files\Precios\Desinstalar.exe' /S
wineserver -w
[ ! -e "$carpeta" ] || fallo "left after uninstalling: $(cd "$carpeta" && ls -A | tr '\n' ' ')"
for atajo in "Precios.lnk" "Guía de Precios.lnk"; do
  [ ! -e "$menu/$atajo" ] || fallo "the shortcut $atajo is still there after uninstalling"
done
! wine reg query "$clave" </dev/null >/dev/null 2>&1 || fallo "the Add/Remove Programs entry is still there"
echo "installer check: installed with two shortcuts whose targets are there and an entry in Spanish, quoted 37 euros, uninstalled leaving nothing"
