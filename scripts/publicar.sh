#!/usr/bin/env bash
# Makes every file of a release from the committed tree, in the folder given, which
# must be new or empty:
#   - the source tarball, precios-<version>.tar.gz;
#   - the Debian source package (.dsc, the orig tarball, which is the source tarball
#     under Debian's name, and the .debian.tar.xz) and the amd64 binary packages (the
#     program and its -dbgsym), with their .buildinfo and .changes, all tests run;
#   - the arm64 and armhf binary packages, cross-built from the same source package
#     without tests (tests/extremos/extremos.sh runs the suite against them under qemu);
#   - the RPM, built from the source tarball with all tests;
#   - the Windows ZIP and installer, built from the source tarball;
#   - the web page, precios-<version>.html, and the app for a web server,
#     precios-<version>-web.tar.gz, built from the source tarball by
#     emscripten, with the terminal that package-lock.json pins;
#   - SHA256SUMS over all of them.
# The same commit gives the same bytes, whatever the folder, except the .buildinfo
# files (their Build-Date) and the .changes files that list them. The versions must
# agree first, and the work tree must hold nothing uncommitted, since the release is
# made of the committed tree only.
#
# Everything is made in a folder of its own, then moved into FOLDER: a failure leaves
# nothing there. Each build's log goes to LOG FOLDER (by default a new folder, removed
# after a success), and so does the RPM's spec; a failure shows the end of the log,
# and says where the whole log is.
#
#   scripts/publicar.sh FOLDER [LOG FOLDER]
set -euo pipefail
quien="publicar"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
{ [ $# -ge 1 ] && [ $# -le 2 ]; } || { echo "usage: scripts/publicar.sh FOLDER [LOG FOLDER]" >&2; exit 2; }
sucio=$(git -C "$raiz" status --porcelain)
[ -z "$sucio" ] || fallo "the work tree holds what is not committed, which the release would leave out:
$sucio"
mkdir -p "$1"
destino=$(cd "$1" && pwd)
[ -z "$(ls -A "$destino")" ] || fallo "$destino is not empty"
nucleos=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
trabajo=$(mktemp -d)
if [ $# -eq 2 ]; then
  registros=$(mkdir -p "$2" && cd "$2" && pwd)
  guardar_registros=true
else
  registros=$(mktemp -d)
  guardar_registros=false
fi
terminar() {
  local estado=$?
  rm -rf "$trabajo"
  if [ "$estado" -eq 0 ] && ! $guardar_registros; then
    rm -rf "$registros"
  fi
}
trap terminar EXIT
# Runs a build with its output in the log named, and on failure shows its end.
registrar() {
  local registro=$registros/$1
  shift
  "$@" >"$registro" 2>&1 || {
    tail -n 80 "$registro" >&2
    fallo "failed: $*
the whole log is $registro"
  }
}
publicacion=$trabajo/publicacion
mkdir "$publicacion"

paso "the versions"
"$raiz/scripts/versiones.sh" HEAD

paso "the source tarball"
tarball=$("$raiz/scripts/tarball.sh" "$publicacion")
echo "$tarball"

paso "the Debian source package and the amd64 packages, with all tests"
registrar debian.log "$raiz/scripts/debian.sh" "$trabajo/debian"
# The cross builds are binary-only: the source package is the one above.
for arquitectura in arm64 armhf; do
  paso "the $arquitectura packages, cross-built"
  DEB_BUILD_OPTIONS=nocheck registrar "debian-$arquitectura.log" \
    "$raiz/scripts/debian.sh" "$trabajo/debian-$arquitectura" -us -uc -b \
    --host-arch "$arquitectura" -Pcross,nocheck
done
for carpeta in "$trabajo/debian" "$trabajo/debian-arm64" "$trabajo/debian-armhf"; do
  for archivo in "$carpeta"/precios_* "$carpeta"/precios-dbgsym_*; do
    if [ -f "$archivo" ] && [ ! -e "$publicacion/$(basename "$archivo")" ]; then
      cp "$archivo" "$publicacion/"
    fi
  done
done
(cd "$publicacion" && ls precios_* precios-dbgsym_*)

paso "the RPM, with all tests"
registrar rpm.log "$raiz/scripts/rpm.sh" "$trabajo/rpm" "$tarball"
cp "$trabajo"/rpm/precios-*.rpm "$publicacion/"
cp "$trabajo/rpm/precios.spec" "$registros/"
(cd "$publicacion" && ls precios-*.rpm)

paso "the Windows ZIP and installer"
tar -xzf "$tarball" -C "$trabajo"
fuente=$trabajo/$(basename "$tarball" .tar.gz)
ventanas() {
  cmake -S "$fuente" -B "$trabajo/windows" -DCMAKE_TOOLCHAIN_FILE="$fuente/cmake/toolchains/windows.cmake" \
    -DBUILD_TESTING=OFF
  cmake --build "$trabajo/windows" -j "$nucleos"
  (cd "$trabajo/windows" && cpack -G ZIP && cpack -G NSIS)
}
registrar windows.log ventanas
cp "$trabajo"/windows/precios-*-win64.zip "$trabajo"/windows/precios-*-win64.exe "$publicacion/"
(cd "$publicacion" && ls precios-*-win64.*)

paso "the web page"
# Nothing of it comes from npm: emscripten and the page's own files.
pagina() {
  cmake -S "$fuente" -B "$trabajo/web" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  NODE_PATH=/usr/share/nodejs cmake --build "$trabajo/web" -j "$nucleos"
}
registrar web.log pagina
cp "$trabajo"/web/web/precios-*.html "$trabajo"/web/web/precios-*-web.tar.gz "$publicacion/"
(cd "$publicacion" && ls precios-*.html precios-*-web.tar.gz)

paso "SHA256SUMS"
(
  cd "$publicacion"
  find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort | xargs sha256sum >"$trabajo/SHA256SUMS"
  mv "$trabajo/SHA256SUMS" SHA256SUMS
  cat SHA256SUMS
  sha256sum --quiet -c SHA256SUMS
)
mv "$publicacion"/* "$destino/"
echo "publicar.sh: the release is in $destino"
