# The program's coin, a gold coin with a euro sign: the one drawing of it, which
# art/icono.sh (the icon of precios.exe and of the web page),
# packaging/windows/bienvenida.sh (the installer's picture) and
# web/aplicacion/iconos.sh (the app's icons) draw. moneda() says which part of it a
# point is. The point (x, y) is measured from the coin's
# centre, y upwards, in units of which the coin's radius is 31 * u (the icon: half
# pixels, u = 1). Gives 0 outside the coin, 1 on its rim, 2 on the sign, 3 on the
# gold.
function moneda(x, y, u,    d, ay, anillo, barra) {
  d = x * x + y * y
  if (d > (31 * u) ^ 2) return 0
  if (d > (26 * u) ^ 2) return 1
  # The euro sign: a ring open to the right, and two bars across it.
  ay = y < 0 ? -y : y
  anillo = d >= (12 * u) ^ 2 && d <= (18 * u) ^ 2 && !(x > 0 && ay < x)
  barra = x >= -23 * u && x <= 3 * u && ((y >= -6 * u && y <= -2 * u) || (y >= 2 * u && y <= 6 * u))
  return anillo || barra ? 2 : 3
}

# The colour of a part of the coin, 1 to 3, as "red green blue"; the ground (0) is
# each picture's own.
function color(parte) {
  if (parte == 1) return "184 134 11"   # the rim, dark gold
  if (parte == 2) return "110 60 20"    # the sign, dark brown
  return "232 184 48"                   # gold
}

# Every byte of the file as an octal escape for printf.
function byte(n) { printf "\\%03o", n % 256 }
function word(n) { byte(n); byte(int(n / 256)) }
function dword(n) { byte(n); byte(int(n / 256)); byte(int(n / 65536)); byte(int(n / 16777216)) }
