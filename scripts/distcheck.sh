#!/usr/bin/env bash
# Checks the release as GNU's `make distcheck` checks an Autotools release: the
# versions agree; the source tarball of the committed tree, alone, builds and passes
# the whole test suite; it installs, into a prefix that already holds a folder of its
# own, both manual pages clean and naming only what was installed, the guide, the
# licence and the changelog as they are, and a program that runs; and it uninstalls,
# leaving nothing but that folder. Stops at the first failure, with a non-zero status.
#
#   scripts/distcheck.sh [commit]      (default: HEAD)
set -euo pipefail
quien="distcheck"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
commit=${1:-HEAD}
nucleos=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
carpeta_de_trabajo

paso "the versions of $commit"
"$raiz/scripts/versiones.sh" "$commit" || fallo "the versions disagree"

paso "the source tarball of $commit"
tarball=$("$raiz/scripts/tarball.sh" "$trabajo" "$commit")
hecho "$(basename "$tarball"), $(wc -c <"$tarball") bytes"

paso "unpacked alone, read-only"
mkdir "$trabajo/fuente"
tar -xzf "$tarball" -C "$trabajo/fuente"
fuente=$trabajo/fuente/$(basename "$tarball" .tar.gz)
[ ! -e "$fuente/.git" ] || fallo "the tarball holds .git"
[ ! -e "$fuente/debian" ] || fallo "the tarball holds debian/"
chmod -R a-w "$fuente"
hecho "no .git, no debian/, every file and folder read-only"

paso "configure, build and the whole test suite, out of the source tree"
construccion=$trabajo/construccion
cmake -S "$fuente" -B "$construccion" -DPRECIOS_AVISOS_ERRORES=ON -DPRECIOS_EXIGIR_DOCUMENTOS=ON
cmake --build "$construccion" -j "$nucleos"
ctest --test-dir "$construccion" --output-on-failure -j "$nucleos" ||
  fallo "the test suite of the unpacked tarball"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construccion/CMakeCache.txt")
hecho "precios $version built and tested"

paso "install into a prefix that holds an empty folder of its own, where the install writes too"
prefijo=$trabajo/instalado
mkdir -p "$prefijo/share/man/man1"
cmake --install "$construccion" --prefix "$prefijo"
paginas=$(cd "$prefijo" && find . -path '*/man*/precios.1.gz' | sort)
[ "$(echo "$paginas" | wc -l)" -eq 2 ] || fallo "two manual pages installed, not: $paginas"
for pagina in $paginas; do
  pagina=${pagina#./}
  # groff exits 0 on warnings: anything on its stderr fails.
  zcat "$prefijo/$pagina" | groff -K utf-8 -t -man -ww -z 2>"$trabajo/groff.err"
  [ ! -s "$trabajo/groff.err" ] || fallo "groff on $pagina: $(cat "$trabajo/groff.err")"
  # As man shows it, on a terminal of 80 columns and of 120, as lintian reads it: a
  # table that cannot stay on one page at a width is a warning there.
  for columnas in 80 120; do
    (cd "$trabajo" && LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$columnas \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$prefijo/$pagina" >/dev/null 2>"$trabajo/man.err")
    [ ! -s "$trabajo/man.err" ] || fallo "man at $columnas columns on $pagina: $(cat "$trabajo/man.err")"
  done
  zcat "$prefijo/$pagina" | grep -F "\"precios $version\"" >/dev/null || fallo "$pagina does not show version $version"
  # Every absolute path the page names: after a space, at the start of a line, or
  # after a font change such as \fI.
  rutas=$(zcat "$prefijo/$pagina" | grep -oE '(^|[ ]|\\f[BIR])/[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)+' |
    sed -E 's/^( |\\f[BIR])//' | sort -u)
  echo "$rutas" | grep -xF "$prefijo/share/doc/precios/LEEME.md" >/dev/null || fallo "$pagina does not name the guide installed"
  for ruta in $rutas; do
    case $ruta in
      "$prefijo"/*) [ -e "$ruta" ] || fallo "$pagina names $ruta, which was not installed" ;;
      *) fallo "$pagina names $ruta, outside the installation in $prefijo" ;;
    esac
  done
  hecho "$pagina: clean under groff and man at 80 and 120 columns, version $version, names only what was installed: $(echo "$rutas" | tr '\n' ' ')"
done
MANPATH=$prefijo/share/man man -L es precios >"$trabajo/pagina" 2>&1
grep -q 'TARIFAS' "$trabajo/pagina" || fallo "man -L es precios does not show the Spanish page"
for documento in LEEME.md LICENSE CHANGELOG; do
  cmp "$fuente/$documento" "$prefijo/share/doc/precios/$documento" || fallo "$documento is not installed as it is"
done
grep -q '<html lang="es-ES">' "$prefijo/share/doc/precios/LEEME.html" || fallo "no LEEME.html in Spanish installed"
printf '0\n' | "$prefijo/bin/precios" >/dev/null || fallo "the installed program does not run"
hecho "the Spanish page shows, the guide, its web page, the licence and the changelog are there, the program runs"

paso "uninstall"
cmake --build "$construccion" --target uninstall
restos=$(cd "$prefijo" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$restos" = "./share ./share/man ./share/man/man1 " ] ||
  fallo "left after the uninstall, besides the folder that was there before: $restos"
cmake --build "$construccion" --target uninstall | grep 'Nothing to remove' >/dev/null ||
  fallo "a second uninstall does not say there is nothing to remove"
hecho "nothing the install made is left, the folder that was there before is, and a second uninstall has nothing to remove"

printf '\ndistcheck: %s passed every check\n' "$(basename "$tarball")"
