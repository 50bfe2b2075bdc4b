#!/usr/bin/env bash
# Runs, on this machine, the checks of HACKING.md's table "Where each check lives"
# (the one list of them) whose last column names it: every gate of CI that a change
# to the program, its tests or its documents can break, without root and without
# installing anything. It stops at the first gate that fails, and names it; a gate
# whose tools are missing fails too, unless --sin names it. The distcheck and the
# package are built from the committed tree: commit first.
#
#   scripts/comprobar.sh [--sin GATE]...   (GATE: formato, versiones, dev, lint,
#                                           windows, web, distcheck, debian)
set -euo pipefail
quien="comprobar"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
cd "$raiz"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
saltadas=" "
while [ $# -gt 0 ]; do
  { [ "$1" = --sin ] && [ $# -ge 2 ]; } || { echo "usage: scripts/comprobar.sh [--sin GATE]..." >&2; exit 2; }
  saltadas+="$2 "
  shift 2
done
# Says whether the gate runs: not when --sin names it.
puerta() {
  if [ "${saltadas#* "$1" }" != "$saltadas" ]; then
    printf '\n== comprobar: %s: skipped, as asked\n' "$2"
    return 1
  fi
  printf '\n== comprobar: %s\n' "$2"
}
[ -z "$(git status --porcelain)" ] ||
  echo "comprobar: the work tree holds uncommitted changes: the distcheck and the package check the committed tree"

if puerta formato "the format and lint of every language"; then
  scripts/formato.sh || fallo "the format (scripts/formato.sh --arreglar mends what a formatter can)"
fi

if puerta versiones "the versions"; then
  scripts/versiones.sh || fallo "the versions"
fi

for preset in dev lint windows web; do
  puerta "$preset" "the preset $preset" || continue
  # The web page's needs emscripten, chromium, and npm ci.
  if [ "$preset" = web ] && ! { command -v emcc >/dev/null && [ -x /usr/bin/chromium ] &&
    [ -d node_modules/puppeteer-core ]; }; then
    fallo "the preset web: it needs emscripten, chromium and npm ci (or --sin web)"
  fi
  rm -rf "out/$preset"
  cmake --workflow --preset "$preset" || fallo "the preset $preset"
done

if puerta distcheck "the distcheck"; then
  scripts/distcheck.sh || fallo "the distcheck"
fi

if puerta debian "the Debian package"; then
  paquete=$(mktemp -d)
  trap 'rm -rf "$paquete"' EXIT
  scripts/debian.sh "$paquete" >"$paquete/debian.log" 2>&1 ||
    { tail -n 80 "$paquete/debian.log"; fallo "the Debian package's build"; }
  scripts/comprobar_deb.sh "$(ls "$paquete"/precios_*.changes)" "$paquete/debian.log" ||
    fallo "the Debian package's checks"
fi

echo
echo "comprobar: every gate passed"
