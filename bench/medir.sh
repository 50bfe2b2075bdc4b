#!/usr/bin/env bash
# Measures precios built with g++ -O2: instructions and write calls per quote on a
# scripted session of 2000 typed-ahead quotes, peak memory on every input, and
# wall time per megabyte on huge inputs; and the web page's size, opening time and
# throughput, when the web preset has made it. Needs valgrind, strace and GNU time.
# Exits 1 when a figure that does not depend on the machine's load misses its
# target (instructions, write calls, memory); wall time is only reported.
#
#   bench/medir.sh [build folder]      (default: build-bench)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
construccion=${1:-$raiz/build-bench}
cmake -S "$raiz" -B "$construccion" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$construccion" --target precios >/dev/null
programa=$construccion/precios

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0

printf '0\n' >"$tmp/vacia"
# The consoles' numbers, as the menu shows them.
opciones=$("$programa" <"$tmp/vacia" | sed -n 's/^\([1-9]\)\.- .*/\1/p' | tr '\n' ' ')
# quote i: the menu's console i mod n, 's' for even i and 'n' for odd i, i mod 97 games
awk -v opciones="$opciones" 'BEGIN {
  n = split(opciones, opcion, " ")
  for (i = 0; i < 2000; i++) printf "%d %s %d\n", opcion[1 + i % n], (i % 2 ? "n" : "s"), i % 97
  print "0"
}' >"$tmp/sesion"

instrucciones() {
  valgrind --tool=callgrind --callgrind-out-file="$tmp/callgrind.out" "$programa" <"$1" \
    >/dev/null 2>"$tmp/callgrind.err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$tmp/callgrind.err"
}

comprobar() {  # name, value, limit: a figure that must not exceed its limit
  if [ "$2" -le "$3" ]; then
    printf '  %-42s %12s   (target <= %s: met)\n' "$1" "$2" "$3"
  else
    printf '  %-42s %12s   (target <= %s: MISSED)\n' "$1" "$2" "$3"
    fallos=1
  fi
}

memoria() {  # peak resident memory in KiB of one run on the file $1
  /usr/bin/time -f '%M' -o "$tmp/time.out" "$programa" <"$1" >/dev/null
  cat "$tmp/time.out"
}

echo "precios benchmark: $(g++ --version | head -n 1), -O2, $(uname -m)"
echo
echo "Session of 2000 typed-ahead quotes, then 0 ($(wc -c <"$tmp/sesion") bytes):"
strace -o "$tmp/strace.out" -e trace=write "$programa" <"$tmp/sesion" >"$tmp/salida"
escrituras=$(grep -c '^write(1,' "$tmp/strace.out")
# One write for each line end, and one for each prompt, flushed before its read.
lineas=$(wc -l <"$tmp/salida")
preguntas=$(grep -o 'desea: \|(S/N): \|quiere: ' "$tmp/salida" | wc -l)
printf '  %-42s %12s   (target: exactly %s, a line end or a prompt each)\n' "write calls in all" \
  "$escrituras" $((lineas + preguntas))
[ "$escrituras" -eq $((lineas + preguntas)) ] || fallos=1
printf '  %-42s %12s\n' "write calls per quote" "$(awk -v e="$escrituras" 'BEGIN { printf "%.2f", e / 2000 }')"
total=$(instrucciones "$tmp/sesion")
base=$(instrucciones "$tmp/vacia")
printf '  %-42s %12s\n' "instructions per quote (start-up excluded)" $(((total - base) / 2000))
# Each console adds a menu line, and its write, to every quote: the target is per line
# or prompt written, so that a new console is no regression and a slower line is.
comprobar "instructions per line or prompt written" $(((total - base) / escrituras)) 400
comprobar "peak resident memory (KiB)" "$(memoria "$tmp/sesion")" 4096

# Huge inputs: megabytes, the text before the run, its byte (as tr spells it), the
# text after it, the file to write.
huge() {
  local megas=$1 antes=$2 byte=$3 despues=$4 salida=$5
  {
    printf '%b' "$antes"
    head -c $((megas * 1000000)) /dev/zero | tr '\0' "$byte"
    printf '%b' "$despues"
  } >"$salida"
}
casos=(
  "digits as the games|2\nn\n|7|\n5\n0\n"
  "zeros before 12|1\ns\n|0|12\n0\n"
  "blank lines before an answer|1\n|\n|s\n12\n0\n"
  "spaces before the choice|| |0\n"
  "tabs before the choice||\t|0\n"
  "a junk line of letters as the choice||x|\n0\n"
)
echo
echo "Huge inputs (wall time per megabyte at 5 and 50 MB; peak memory at 50 MB):"
for caso in "${casos[@]}"; do
  IFS='|' read -r nombre antes byte despues <<<"$caso"
  tiempos=()
  for megas in 5 50; do
    huge "$megas" "$antes" "$byte" "$despues" "$tmp/grande"
    inicio=$(date +%s%N)
    "$programa" <"$tmp/grande" >/dev/null
    fin=$(date +%s%N)
    tiempos+=("$(awk -v n=$((fin - inicio)) -v m="$megas" 'BEGIN { printf "%.2f", n / 1e6 / m }')")
  done
  printf '  %s\n' "$nombre:"
  printf '  %-42s %12s\n' "  ms per MB at 5 MB / at 50 MB" "${tiempos[0]} / ${tiempos[1]}"
  comprobar "  peak resident memory at 50 MB (KiB)" "$(memoria "$tmp/grande")" 4096
  rm -f "$tmp/grande"
done

# The web page, where the web preset made it and chromium and npm's packages are here.
pagina=$(find "$raiz/out/web/web" -maxdepth 1 -name 'precios-*.html' 2>/dev/null | sort | head -n 1 || true)
echo
if [ -n "$pagina" ] && [ -x /usr/bin/chromium ] && [ -d "$raiz/node_modules/puppeteer-core" ]; then
  echo "The web page, $(basename "$pagina"), in headless chromium; the session above, at once:"
  node "$raiz/bench/pagina.js" "$pagina" "$tmp/sesion" "$programa" || fallos=1
else
  echo "The web page: not measured (the web preset makes it; it needs chromium, and npm ci)"
fi

exit "$fallos"
