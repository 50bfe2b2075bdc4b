#!/bin/sh
# Writes the picture of the installer's first and last pages: the program's coin, as
# icono.sh draws it but larger, on white, as a Windows bitmap of 164x314 pixels in
# 24-bit colour, the size those pages show. Whole-number arithmetic only, so that
# every machine writes the same bytes.
#
#   sh packaging/windows/bienvenida.sh FILE
set -eu
LC_ALL=C
export LC_ALL

awk '
function byte(n) { printf "\\%03o", n % 256 }
function dword(n) { byte(n); byte(int(n / 256)); byte(int(n / 65536)); byte(int(n / 16777216)) }
function word(n) { byte(n); byte(int(n / 256)) }
function pixel(b, g, r) { byte(b); byte(g); byte(r) }
BEGIN {
  ancho = 164; alto = 314
  # A row is 492 bytes, a multiple of 4: no padding.
  datos = ancho * alto * 3
  word(19778); dword(14 + 40 + datos); word(0); word(0); dword(14 + 40)
  dword(40); dword(ancho); dword(alto); word(1); word(24); dword(0); dword(datos)
  dword(2835); dword(2835); dword(0); dword(0)
  # The coin is the one of icono.sh, whose radius of 31 half-pixels becomes 60 pixels:
  # 120 half-pixels, so every length of that drawing is multiplied by 120/31 (the
  # coordinates below by 31, its lengths by 120). Its centre is 82 pixels from the
  # left and 100 from the top.
  for (fila = 0; fila < alto; fila++) {
    for (columna = 0; columna < ancho; columna++) {
      x = (2 * columna + 1 - 2 * 82) * 31
      y = (2 * fila + 1 - 2 * (alto - 100)) * 31
      d = x * x + y * y
      if (d > (31 * 120) ^ 2) {
        pixel(255, 255, 255)
      } else if (d > (26 * 120) ^ 2) {
        pixel(11, 134, 184)
      } else {
        ay = y < 0 ? -y : y
        anillo = d >= (12 * 120) ^ 2 && d <= (18 * 120) ^ 2 && !(x > 0 && ay < x)
        barra = x >= -23 * 120 && x <= 3 * 120 && ((y >= -6 * 120 && y <= -2 * 120) || (y >= 2 * 120 && y <= 6 * 120))
        if (anillo || barra) {
          pixel(20, 60, 110)
        } else {
          pixel(48, 184, 232)
        }
      }
    }
  }
}' >"$1.octal"
# shellcheck disable=SC2059
printf "$(cat "$1.octal")" >"$1"
rm "$1.octal"
