#!/usr/bin/env bash
# Checks the Windows installer under wine, in a new prefix of its own: a silent install
# puts precios.exe, LEEME.txt and LICENSE.txt in Program Files, a Start-menu shortcut
# and an Add/Remove Programs entry; the installed program quotes; the uninstaller
# removes all of it. An installer's exit status proves nothing under wine, so every
# step checks the files themselves.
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
atajo="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Precios.lnk"
clave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Precios'

vino "$instalador" /S
for archivo in precios.exe LEEME.txt LICENSE.txt Uninstall.exe; do
  [ -f "$carpeta/$archivo" ] || fallo "$archivo was not installed"
done
[ -f "$atajo" ] || fallo "no Start-menu shortcut"
wine reg query "$clave" </dev/null >"$tmp/clave" 2>>"$tmp/wine.log" || fallo "no Add/Remove Programs entry"
grep -q 'InstallLocation.*C:\\Program Files\\Precios' "$tmp/clave" || fallo "no InstallLocation"
grep -q 'NoModify *REG_DWORD *0x1' "$tmp/clave" || fallo "NoModify is not a DWORD 1"
# The guide as Notepad wants it: a UTF-8 byte-order mark, and CRLF line ends only.
[ "$(head -c 3 "$carpeta/LEEME.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fallo "LEEME.txt has no byte-order mark"
[ "$(grep -c $'\r$' "$carpeta/LEEME.txt")" = "$(wc -l <"$carpeta/LEEME.txt")" ] || fallo "LEEME.txt has a line without CRLF"

printf '1\r\ns\r\n12\r\n0\r\n' >"$tmp/entrada"
wine 'C:\Program Files\Precios\precios.exe' <"$tmp/entrada" >"$tmp/salida" 2>"$tmp/errores" || fallo "precios.exe failed"
grep -q $'^El precio es 37 euros\r$' "$tmp/salida" || fallo "the installed precios.exe did not quote 37 euros"
[ ! -s "$tmp/errores" ] || fallo "precios.exe wrote on standard error"

# Uninstalled in place and at once: _?= must be the last word, unquoted, and wine
# quotes any argument with a space, so the command line goes through a batch file.
printf '"C:\\Program Files\\Precios\\Uninstall.exe" /S _?=C:\\Program Files\\Precios\r\n' \
  >"$WINEPREFIX/drive_c/desinstalar.bat"
vino cmd /c 'C:\desinstalar.bat'
for archivo in precios.exe LEEME.txt LICENSE.txt; do
  [ ! -e "$carpeta/$archivo" ] || fallo "$archivo is still there after uninstalling"
done
[ ! -e "$atajo" ] || fallo "the shortcut is still there after uninstalling"
! wine reg query "$clave" </dev/null >/dev/null 2>&1 || fallo "the Add/Remove Programs entry is still there"
echo "installer check: installed, quoted 37 euros, uninstalled; nothing left but Uninstall.exe run in place"
