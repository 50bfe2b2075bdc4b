#!/usr/bin/env bash
# Checks that the release's versions agree: CMakeLists.txt's project(), the newest
# entry of CHANGELOG, the newest entry of debian/changelog (when there is a debian/),
# and every versioned file name in README.md and LEEME.md. Names each file that
# disagrees, and fails.
#
#   packaging/versiones.sh [commit]      (default: the work tree)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-}
leer() {
  if [ -n "$commit" ]; then
    git -C "$raiz" show "$commit:$1" 2>/dev/null || true
  else
    cat "$raiz/$1" 2>/dev/null || true
  fi
}
fallos=0
discrepa() {
  echo "versiones.sh: $*" >&2
  fallos=1
}

version=$(leer CMakeLists.txt | sed -n 's/^project(precios VERSION \([0-9.]*\) .*/\1/p')
[ -n "$version" ] || { echo "versiones.sh: CMakeLists.txt has no project() version" >&2; exit 1; }

registro=$(leer CHANGELOG)
cambios=$(sed -n '/^precios [0-9.]*, [0-9-]*$/{s/^precios \([0-9.]*\), .*/\1/p;q}' <<<"$registro")
[ "$cambios" = "$version" ] ||
  discrepa "CHANGELOG's newest entry is for \"$cambios\", CMakeLists.txt says $version"

registro_debian=$(leer debian/changelog)
debian=$(sed -n '1s/^precios (\([0-9.]*\)-[^)]*).*/\1/p' <<<"$registro_debian")
if [ -n "$registro_debian" ] && [ "$debian" != "$version" ]; then
  discrepa "debian/changelog's newest entry is for \"$debian\", CMakeLists.txt says $version"
fi

for documento in README.md LEEME.md; do
  while IFS=: read -r linea nombre; do
    [ "$nombre" = "$version" ] || discrepa "$documento, line $linea, names version $nombre: CMakeLists.txt says $version"
  done < <(leer "$documento" | grep -noE 'precios[-_][0-9]+\.[0-9]+\.[0-9]+' | sed -E 's/precios[-_]//')
done

[ "$fallos" -eq 0 ] || exit 1
echo "versiones.sh: CMakeLists.txt, CHANGELOG, debian/changelog, README.md and LEEME.md all say $version"
