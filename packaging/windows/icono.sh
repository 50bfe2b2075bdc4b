#!/bin/sh
# Writes the program's icon, a gold coin with a euro sign, as a Windows .ico file of
# one 32x32 image in 32-bit colour. Whole-number arithmetic only, so that every
# machine writes the same bytes.
#
#   sh packaging/windows/icono.sh FILE
set -eu
LC_ALL=C
export LC_ALL

# Every byte of the file as an octal escape for printf.
awk '
function byte(n) { printf "\\%03o", n % 256 }
function dword(n) { byte(n); byte(int(n / 256)); byte(int(n / 65536)); byte(int(n / 16777216)) }
function word(n) { byte(n); byte(int(n / 256)) }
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
      x = 2 * columna - 31
      y = 2 * fila - 31
      d = x * x + y * y
      if (d > 31 * 31) {
        pixel(0, 0, 0, 0)
      } else if (d > 26 * 26) {
        pixel(11, 134, 184, 255)    # the rim, dark gold
      } else {
        # The euro sign: a ring open to the right, and two bars across it.
        anillo = d >= 12 * 12 && d <= 18 * 18 && !(x > 0 && (y < 0 ? -y : y) < x)
        barra = x >= -23 && x <= 3 && ((y >= -6 && y <= -2) || (y >= 2 && y <= 6))
        if (anillo || barra) {
          pixel(20, 60, 110, 255)   # dark brown
        } else {
          pixel(48, 184, 232, 255)  # gold
        }
      }
    }
  }
  # The mask: nothing masked, the alpha says it all.
  for (i = 0; i < 32 * 4; i++) byte(0)
}' >"$1.octal"
# shellcheck disable=SC2059
printf "$(cat "$1.octal")" >"$1"
rm "$1.octal"
