#!/usr/bin/env bash
# Runs, on this machine, every gate of CI that a change to the program, its tests or
# its documents can break, without root and without installing anything: the format;
# the versions' agreement; the dev, lint and windows presets (the whole suite, and
# under wine), and the web preset where its tools are; the distcheck (the tarball alone, the manual pages at 80 and 120
# columns, the install and the uninstall); and the Debian package built from the
# committed tree, checked as CI checks it (lintian with CI's flags, hardening, the
# suite against the packaged program). It stops at the first gate that fails, and
# names it. The distcheck and the package are built from the committed tree: commit
# first.
#
#   scripts/comprobar.sh
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
puerta() { printf '\n== comprobar: %s\n' "$*"; }
fallo() {
  echo "comprobar: FAILED at: $*" >&2
  exit 1
}
[ -z "$(git status --porcelain)" ] ||
  echo "comprobar: the work tree holds uncommitted changes: the distcheck and the package check the committed tree"

puerta "the format"
clang-format --dry-run --Werror src/*.cpp src/*.h tests/*.cpp tests/*.h fuzz/*.cpp || fallo "the format"

puerta "the versions"
scripts/versiones.sh || fallo "the versions"

presets=(dev lint windows)
# The web page's, where emscripten, chromium and npm's packages are here.
if command -v emcc >/dev/null && [ -x /usr/bin/chromium ] && [ -d node_modules/puppeteer-core ]; then
  presets+=(web)
else
  echo "comprobar: no web preset (it needs emscripten, chromium, and npm ci)"
fi
for preset in "${presets[@]}"; do
  puerta "the preset $preset"
  rm -rf "out/$preset"
  cmake --workflow --preset "$preset" || fallo "the preset $preset"
done

puerta "the distcheck"
scripts/distcheck.sh || fallo "the distcheck"

puerta "the Debian package"
paquete=$(mktemp -d)
trap 'rm -rf "$paquete"' EXIT
scripts/debian.sh "$paquete" >"$paquete/debian.log" 2>&1 ||
  { tail -n 80 "$paquete/debian.log"; fallo "the Debian package's build"; }
scripts/comprobar_deb.sh "$(ls "$paquete"/precios_*.changes)" "$paquete/debian.log" ||
  fallo "the Debian package's checks"

echo
echo "comprobar: every gate passed"
