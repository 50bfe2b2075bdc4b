#!/usr/bin/env bash
# Makes every file of a release from the committed tree, in the folder given:
#   - the source tarball, precios-<version>.tar.gz;
#   - the Debian source package (.dsc, the orig tarball, which is the source tarball
#     under Debian's name, and the .debian.tar.xz) and the binary packages (the
#     program and its -dbgsym), with their .buildinfo and .changes, all tests run;
#   - the Windows ZIP and installer, built from the source tarball;
#   - SHA256SUMS over all of them.
# The same commit gives the same bytes, whatever the folder, except the .buildinfo
# (its Build-Date) and the .changes that lists it. The versions must agree first. The
# logs of the builds go to LOG FOLDER, when given.
#
#   packaging/publicar.sh FOLDER [LOG FOLDER]
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: packaging/publicar.sh FOLDER [LOG FOLDER]" >&2; exit 2; }
raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=$(mkdir -p "$1" && cd "$1" && pwd)
nucleos=$(nproc)
trabajo=$(mktemp -d)
registros=$(mkdir -p "${2:-$trabajo}" && cd "${2:-$trabajo}" && pwd)
trap 'rm -rf "$trabajo"' EXIT
paso() { printf '\n== publicar: %s\n' "$*"; }

paso "the versions"
"$raiz/packaging/versiones.sh" HEAD

paso "the source tarball"
tarball=$("$raiz/packaging/tarball.sh" "$destino")
echo "$tarball"

paso "the Debian source and binary packages"
"$raiz/packaging/debian.sh" "$trabajo/debian" >"$registros/debian.log" 2>&1 ||
  { tail -50 "$registros/debian.log"; exit 1; }
for archivo in "$trabajo"/debian/precios_* "$trabajo"/debian/precios-dbgsym_*; do
  [ -f "$archivo" ] && cp "$archivo" "$destino/"
done
ls "$destino"/precios_* "$destino"/precios-dbgsym_*

paso "the Windows ZIP and installer"
tar -xzf "$tarball" -C "$trabajo"
fuente=$trabajo/$(basename "$tarball" .tar.gz)
cmake -S "$fuente" -B "$trabajo/windows" -DCMAKE_TOOLCHAIN_FILE="$fuente/cmake/toolchains/windows.cmake" \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$trabajo/windows" -j "$nucleos" >/dev/null
(cd "$trabajo/windows" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
cp "$trabajo"/windows/precios-*-win64.zip "$trabajo"/windows/precios-*-win64.exe "$destino/"
ls "$destino"/precios-*-win64.*

paso "SHA256SUMS"
cd "$destino"
rm -f SHA256SUMS
find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS
cat SHA256SUMS
sha256sum --quiet -c SHA256SUMS
