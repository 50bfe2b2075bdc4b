#!/bin/sh
# Writes the program's icon, a gold coin with a euro sign, as a Windows .ico file of
# one 32x32 image in 32-bit colour. Whole-number arithmetic only, so that every
# machine writes the same bytes.
#
#   sh art/icono.sh FILE
set -eu
LC_ALL=C
export LC_ALL

awk -f "$(dirname "$0")/moneda.awk" -f /dev/stdin >"$1.octal" <<'FIN'
function pixel(b, g, r, a) { byte(b); byte(g); byte(r); byte(a) }
BEGIN {
  datos = 40 + 32 * 32 * 4 + 32 * 4
  # The file: one image, 32x32, 32 bits a pixel, right after the headers.
  word(0); word(1); word(1)
  byte(32); byte(32); byte(0); byte(0); word(1); word(32); dword(datos); dword(22)
  # The bitmap header: twice the height, for the colours and the mask.
  dword(40); dword(32); dword(64); word(1); word(32); dword(0); dword(0)
  dword(0); dword(0); dword(0); dword(0)
  # Rows from the bottom up. Coordinates doubled, from the centre, y upwards, so
  # that pixel centres are whole numbers from -31 to 31.
  for (fila = 0; fila < 32; fila++) {
    for (columna = 0; columna < 32; columna++) {
      parte = moneda(2 * columna - 31, 2 * fila - 31, 1)
      if (parte == 0) pixel(0, 0, 0, 0)
      else {
        split(color(parte), rgb, " ")
        pixel(rgb[3], rgb[2], rgb[1], 255)
      }
    }
  }
  # The mask: nothing masked, the alpha says it all.
  for (i = 0; i < 32 * 4; i++) byte(0)
}
FIN
# shellcheck disable=SC2059
printf "$(cat "$1.octal")" >"$1"
rm "$1.octal"
