#!/bin/sh
# Writes the app's icons, the program's coin as PNG files, into FOLDER:
# icono-192.png and icono-512.png, the coin on a clear ground, and
# icono-512-enmascarable.png, a smaller coin on the page's ground, inside the circle
# that a launcher's mask always keeps. The coin and its colours are art/moneda.awk's,
# in whole numbers; png.js (node's zlib) writes its pixels as a PNG.
#
#   sh web/aplicacion/iconos.sh FOLDER
set -eu
LC_ALL=C
export LC_ALL
carpeta=$1
aqui=$(dirname "$0")
moneda=$aqui/../../art/moneda.awk
# Each icon: its file, its side in pixels, the coin's unit (its radius is 31 units
# of half a pixel), and its ground.
for icono in "icono-192.png 192 6 claro" "icono-512.png 512 16 claro" \
  "icono-512-enmascarable.png 512 13 pagina"; do
  # shellcheck disable=SC2086
  set -- $icono
  awk -v lado="$2" -v u="$3" -f "$moneda" -f /dev/stdin >"$carpeta/$1.partes" <<'FIN'
BEGIN {
  # The colours of the parts, 1 to 3, first, then rows from the top down; the coordinates
  # from the centre, in half pixels.
  print color(1) " " color(2) " " color(3)
  for (fila = 0; fila < lado; fila++) {
    linea = ""
    for (columna = 0; columna < lado; columna++) {
      linea = linea moneda(2 * columna - (lado - 1), (lado - 1) - 2 * fila, u)
    }
    print linea
  }
}
FIN
  node "$aqui/png.js" "$carpeta/$1.partes" "$4" "$carpeta/$1"
  rm "$carpeta/$1.partes"
done
