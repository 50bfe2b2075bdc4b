#!/usr/bin/env bash
# Checks the release as GNU's `make distcheck` checks an Autotools release: the
# source tarball of the committed tree, alone, builds, passes the whole test suite,
# installs, and uninstalls leaving nothing behind; and making it again gives the same
# bytes. Stops at the first failure, with a non-zero status.
#
#   packaging/distcheck.sh [commit]      (default: HEAD)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
nucleos=$(nproc)
trabajo=$(mktemp -d)
trap 'chmod -R u+w "$trabajo" 2>/dev/null; rm -rf "$trabajo"' EXIT

paso() { printf '\n== distcheck: %s\n' "$*"; }
hecho() { printf 'distcheck: ok: %s\n' "$*"; }
fallo() { printf 'distcheck: FAILED: %s\n' "$*" >&2; exit 1; }

paso "the source tarball of $commit"
mkdir "$trabajo/primero" "$trabajo/segundo"
tarball=$("$raiz/packaging/tarball.sh" "$trabajo/primero" "$commit")
hecho "$(basename "$tarball"), $(wc -c <"$tarball") bytes"

paso "unpacked alone, read-only"
tar -xzf "$tarball" -C "$trabajo"
fuente=$trabajo/$(basename "$tarball" .tar.gz)
[ ! -e "$fuente/.git" ] || fallo "the tarball holds .git"
[ ! -e "$fuente/debian" ] || fallo "the tarball holds debian/"
chmod -R a-w "$fuente"
hecho "no .git, no debian/, every file and folder read-only"

paso "configure, build and the whole test suite, out of the source tree"
construccion=$trabajo/construccion
cmake -S "$fuente" -B "$construccion" -DPRECIOS_AVISOS_ERRORES=ON -DPRECIOS_EXIGIR_PO4A=ON
cmake --build "$construccion" -j "$nucleos"
ctest --test-dir "$construccion" --output-on-failure -j "$nucleos" ||
  fallo "the test suite of the unpacked tarball"
hecho "built and tested"

paso "install into a staging folder"
prefijo=$trabajo/instalado
cmake --install "$construccion" --prefix "$prefijo"
paginas=$(find "$prefijo" -path '*/man*/precios.1.gz' | sort)
[ "$(echo "$paginas" | wc -l)" -eq 2 ] || fallo "two manual pages installed, not: $paginas"
for pagina in $paginas; do
  # Every absolute path the page names: after a space, at the start of a line, or
  # after a font change such as \fI.
  rutas=$(zcat "$pagina" | grep -oE '(^|[ ]|\\f[BIR])/[A-Za-z0-9._-]+(/[A-Za-z0-9._-]+)+' |
    sed -E 's/^( |\\f[BIR])//' | sort -u)
  [ -n "$rutas" ] || fallo "${pagina#"$prefijo"/} names no path"
  for ruta in $rutas; do
    case $ruta in
      "$prefijo"/*) [ -e "$ruta" ] || fallo "${pagina#"$prefijo"/} names $ruta, which was not installed" ;;
      *) fallo "${pagina#"$prefijo"/} names $ruta, outside the installation in $prefijo" ;;
    esac
    hecho "${pagina#"$prefijo"/} names ${ruta#"$prefijo"/}, installed"
  done
done

paso "uninstall"
cmake --build "$construccion" --target uninstall
[ ! -e "$prefijo" ] || fallo "left after the uninstall: $(find "$prefijo" | sort | tr '\n' ' ')"
hecho "nothing the install made is left, not even $prefijo"

paso "the source tarball again"
otra=$("$raiz/packaging/tarball.sh" "$trabajo/segundo" "$commit")
cmp "$tarball" "$otra" || fallo "two tarballs of $commit differ"
hecho "the same bytes twice: $(sha256sum "$tarball" | cut -d ' ' -f 1)"

printf '\ndistcheck: %s passed every check\n' "$(basename "$tarball")"
