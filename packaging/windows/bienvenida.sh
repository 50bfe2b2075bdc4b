#!/bin/sh
# Writes the picture of the installer's first and last pages: the program's coin, as
# art/icono.sh draws it but larger, on white, as a Windows bitmap of 164x314 pixels in
# 24-bit colour, the size those pages show. Whole-number arithmetic only, so that
# every machine writes the same bytes.
#
#   sh packaging/windows/bienvenida.sh FILE
set -eu
LC_ALL=C
export LC_ALL

awk -f "$(dirname "$0")/../../art/moneda.awk" -f /dev/stdin >"$1.octal" <<'FIN'
function pixel(b, g, r) { byte(b); byte(g); byte(r) }
BEGIN {
  ancho = 164; alto = 314
  # A row is 492 bytes, a multiple of 4: no padding.
  datos = ancho * alto * 3
  word(19778); dword(14 + 40 + datos); word(0); word(0); dword(14 + 40)
  dword(40); dword(ancho); dword(alto); word(1); word(24); dword(0); dword(datos)
  dword(2835); dword(2835); dword(0); dword(0)
  # The coin's radius of 31 half pixels in the icon is 60 pixels here, 120 half
  # pixels: coordinates in half pixels times 31, and the unit 120. Its centre is 82
  # pixels from the left and 100 from the top; rows from the bottom up.
  for (fila = 0; fila < alto; fila++) {
    for (columna = 0; columna < ancho; columna++) {
      parte = moneda((2 * columna + 1 - 2 * 82) * 31, (2 * fila + 1 - 2 * (alto - 100)) * 31, 120)
      if (parte == 0) pixel(255, 255, 255)
      else {
        split(color(parte), rgb, " ")
        pixel(rgb[3], rgb[2], rgb[1])
      }
    }
  }
}
FIN
# shellcheck disable=SC2059
printf "$(cat "$1.octal")" >"$1"
rm "$1.octal"
