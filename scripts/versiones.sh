#!/usr/bin/env bash
# Checks that the release's books agree with its version, CMakeLists.txt's
# project(): the newest entry of CHANGELOG, the newest entry of debian/changelog
# (when there is a debian/), and every versioned file name in the Markdown documents
# at the root. Names each file and line that disagrees, and fails.
#
#   scripts/versiones.sh [commit]      (default: the work tree)
set -euo pipefail
quien="versiones.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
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

version=$(version_del_proyecto ${commit:+"$commit"})

registro=$(leer CHANGELOG)
cambios=$(sed -n '/^precios [0-9.]*, [0-9-]*$/{s/^precios \([0-9.]*\), .*/\1/p;q}' <<<"$registro")
[ "$cambios" = "$version" ] ||
  discrepa "CHANGELOG's newest entry is for \"$cambios\", CMakeLists.txt says $version"

registro_debian=$(leer debian/changelog)
debian=$(sed -n '1s/^precios (\([0-9.]*\)-[^)]*).*/\1/p' <<<"$registro_debian")
if [ -n "$registro_debian" ] && [ "$debian" != "$version" ]; then
  discrepa "debian/changelog's newest entry is for \"$debian\", CMakeLists.txt says $version"
fi

# A versioned file name is a word, a '-' or '_', then three numbers: precios-1.0.0.tar.gz,
# precios-dbgsym_1.0.0-1_amd64.deb, whatever the package.
if [ -n "$commit" ]; then
  # (ls-tree takes no pattern: '*.md' would name nothing)
  documentos=$(git -C "$raiz" ls-tree --name-only "$commit" | grep '\.md$')
else
  documentos=$(cd "$raiz" && ls -- *.md)
fi
for documento in $documentos; do
  while IFS=: read -r linea nombre; do
    [ "${nombre##*[-_]}" = "$version" ] ||
      discrepa "$documento, line $linea: $nombre names version ${nombre##*[-_]}, CMakeLists.txt says $version"
  done < <(leer "$documento" | grep -noE '[A-Za-z][A-Za-z0-9-]*[-_][0-9]+\.[0-9]+\.[0-9]+')
done

[ "$fallos" -eq 0 ] || exit 1
echo "versiones.sh: CMakeLists.txt, CHANGELOG, debian/changelog and the file names of" "${documentos//$'\n'/ }" "all say $version"
