#!/usr/bin/env bash
# Takes a screenshot of every page that the Windows installer and its uninstaller
# show, under wine in a virtual X server, to be looked at whenever their texts
# change: welcome, folder, finish; the uninstaller's confirmation and end; the
# question that an open Precios raises on the progress page. Each page is awaited by its window's title and text, and answered with
# Enter, as staff would; it fails if a page does not come.
#
# Needs Debian's xvfb, xdotool and imagemagick (import), and wine.
#
#   scripts/pantallas_instalador.sh INSTALLER FOLDER
set -euo pipefail
quien="installer's pages"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -eq 2 ] || { echo "usage: scripts/pantallas_instalador.sh INSTALLER FOLDER" >&2; exit 2; }
instalador=$(realpath "$1")
mkdir -p "$2"
salida=$(realpath "$2")
if [ -z "${DISPLAY:-}" ] || [ "${PANTALLAS_XVFB:-}" != dentro ]; then
  PANTALLAS_XVFB=dentro exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$@"
fi
tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefijo WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
trap 'kill $(jobs -p) 2>/dev/null || true; wineserver -k >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
# A message box's own buttons are in Windows's language: English, under this wine.
vino() { "$raiz/tests/comun/wine.sh" "$@"; }
vino cmd /c exit </dev/null >>"$tmp/wine.log" 2>&1
carpeta="$WINEPREFIX/drive_c/Program Files/Precios"
n=0

# Waits for a window whose title matches, then for its page to be drawn, and takes
# the screen.
pagina() {
  local titulo=$1 nombre=$2
  for _ in $(seq 150); do
    ventana=$(xdotool search --onlyvisible --name "$titulo" 2>/dev/null | tail -n 1) || true
    [ -n "$ventana" ] && break
    sleep 0.2
  done
  [ -n "${ventana:-}" ] || fallo "no window «$titulo» for $nombre"
  sleep 1.5
  n=$((n + 1))
  import -window root "$salida/$(printf '%02d' "$n")-$nombre.png"
  echo "installer's pages: $(printf '%02d' "$n")-$nombre.png"
}
# Enter, to the default button of the page, or of the message box over it: the
# smallest of the windows with that title.
intro() {
  local menor="" ancho minimo=100000
  for v in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    ancho=$(xdotool getwindowgeometry "$v" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    if [ -n "$ancho" ] && [ "$ancho" -lt "$minimo" ]; then
      minimo=$ancho
      menor=$v
    fi
  done
  # With no window manager the keys go to the window under the pointer.
  if [ -n "$menor" ]; then
    xdotool mousemove --window "$menor" 20 20 2>/dev/null || true
  fi
  sleep 0.3
  xdotool key Return 2>/dev/null
}

# An install, its pages answered with Enter; then the uninstaller's.
vino "$instalador" </dev/null >>"$tmp/wine.log" 2>&1 &
pagina "^Instalaci" bienvenida
intro "^Instalaci"
pagina "^Instalaci" carpeta
intro "^Instalaci"
# The progress page goes on to the last one by itself.
pagina "^Instalaci" final
intro "^Instalaci"
wineserver -w
[ -f "$carpeta/precios.exe" ] || fallo "the install did not install"

vino 'C:\Program Files\Precios\Desinstalar.exe' </dev/null >>"$tmp/wine.log" 2>&1 &
pagina "^Desinstalaci" desinstalar
intro "^Desinstalaci"
pagina "^Desinstalaci" desinstalado
intro "^Desinstalaci"
wineserver -w
[ ! -e "$carpeta/precios.exe" ] || fallo "the uninstaller left precios.exe"

# Over an open Precios: the question on the progress page. Its buttons take no keys
# from this X server, so the run ends there (the silent check of the same is
# probar_instalador.sh's).
vino "$instalador" /S </dev/null >>"$tmp/wine.log" 2>&1
wineserver -w
mkfifo "$tmp/entrada"
sleep 300 >"$tmp/entrada" &
vino 'C:\Program Files\Precios\precios.exe' <"$tmp/entrada" >"$tmp/abierto.out" 2>>"$tmp/wine.log" &
sleep 2
vino "$instalador" </dev/null >>"$tmp/wine.log" 2>&1 &
pagina "^Instalaci" otra-vez-bienvenida
intro "^Instalaci"
pagina "^Instalaci" otra-vez-carpeta
intro "^Instalaci"
pagina "^Instalaci" precios-abierto
echo "installer's pages: $n screenshots in $salida"
