# The opening that every script of scripts/ shares, sourced right after its
# `set -euo pipefail`, with the name its messages go under in `quien`:
#
#   quien="the RPM"
#   . "$(dirname "$0")/comun.sh"
#
# raiz is the source folder; paso heads a step, hecho says one passed, fallo says
# what failed, on standard error, and ends the script with status 1;
# carpeta_de_trabajo makes the script's scratch folder, $trabajo, which goes when it
# ends; version_del_proyecto says the version, which CMakeLists.txt's project()
# alone holds.
# shellcheck shell=bash disable=SC2034,SC2154 # raiz is for the scripts that source this, quien theirs
raiz=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
paso() { printf '\n== %s: %s\n' "$quien" "$*"; }
hecho() { printf '%s: ok: %s\n' "$quien" "$*"; }
fallo() {
  printf '%s: FAILED: %s\n' "$quien" "$*" >&2
  exit 1
}
carpeta_de_trabajo() {
  trabajo=$(mktemp -d)
  # What a build left read-only goes too.
  trap 'chmod -R u+w "$trabajo" 2>/dev/null; rm -rf "$trabajo"' EXIT
}
# The version in CMakeLists.txt's project(), of the work tree or of the commit given;
# fails, saying so, where there is none.
version_del_proyecto() {
  local lista version
  if [ $# -gt 0 ]; then
    lista=$(git -C "$raiz" show "$1:CMakeLists.txt" 2>/dev/null) || true
  else
    lista=$(cat "$raiz/CMakeLists.txt" 2>/dev/null) || true
  fi
  version=$(sed -n 's/^project(precios VERSION \([0-9]*\.[0-9]*\.[0-9]*\) .*/\1/p' <<<"$lista")
  [ -n "$version" ] || {
    printf '%s: CMakeLists.txt%s has no "project(precios VERSION X.Y.Z ..." line\n' "$quien" "${1:+ of $1}" >&2
    return 1
  }
  printf '%s\n' "$version"
}
