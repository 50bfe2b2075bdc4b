#!/usr/bin/env bash
# The format and the lint of every language of the tree, from one list of files:
# C++ (clang-format), JavaScript (prettier and eslint, from npm: `npm ci`) and shell
# (shellcheck). Fails on the first finding, naming its file and line; with --arreglar
# it rewrites the files that a formatter can mend instead.
#
#   scripts/formato.sh [--arreglar]
set -euo pipefail
cd "$(dirname "$0")/.."
arreglar=false
[ "${1:-}" != --arreglar ] || arreglar=true

cpp=(src/*.cpp src/*.h tests/*/*.cpp tests/*/*.h fuzz/*.cpp)
js=(scripts/*.js web/*.js web/aplicacion/*.js web/aplicacion/servicio.js.in tests/*/*.js bench/*.js eslint.config.js)
sh=(scripts/*.sh tests/*/*.sh bench/*.sh packaging/windows/*.sh art/*.sh web/aplicacion/*.sh .ci/run)

herramientas=node_modules/.bin
for falta in clang-format shellcheck "$herramientas/prettier" "$herramientas/eslint"; do
  command -v "$falta" >/dev/null 2>&1 ||
    { echo "formato.sh: $falta is missing (Debian's clang-format and shellcheck; npm ci for the rest)" >&2; exit 1; }
done

if $arreglar; then
  clang-format -i "${cpp[@]}"
  "$herramientas/prettier" --log-level warn --write "${js[@]}"
  "$herramientas/eslint" --fix "${js[@]}"
else
  clang-format --dry-run --Werror "${cpp[@]}"
  "$herramientas/prettier" --log-level warn --check "${js[@]}"
  "$herramientas/eslint" --max-warnings 0 "${js[@]}"
fi
shellcheck -x "${sh[@]}"
echo "formato.sh: ${#cpp[@]} C++, ${#js[@]} JavaScript and ${#sh[@]} shell files are formatted and linted"
