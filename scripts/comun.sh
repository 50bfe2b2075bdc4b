# The opening that every script of scripts/ shares, sourced right after its
# `set -euo pipefail`, with the name its messages go under in `quien`:
#
#   quien="the RPM"
#   . "$(dirname "$0")/comun.sh"
#
# raiz is the source folder; paso heads a step, hecho says one passed, fallo says
# what failed, on standard error, and ends the script with status 1;
# carpeta_de_trabajo makes the script's scratch folder, $trabajo, which goes when it
# ends.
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
