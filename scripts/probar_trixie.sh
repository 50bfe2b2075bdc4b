#!/usr/bin/env bash
# Checks the newcomer's way on Debian 13 ("trixie"), the current stable release, in a
# root made anew by debootstrap from the mirror that apt uses here: with exactly the
# packages that README.md names and the rows of web and lint in BUILDING.md's table,
# README's two commands, word for word, and the web and lint workflows pass on the
# committed tree. Given presets, it checks their rows instead, one root for each:
# exactly that row's packages, and that preset's workflow ("readme" is README's list
# and its two commands). Runs as root.
#
#   scripts/probar_trixie.sh FOLDER [PRESET]...
#
# FOLDER keeps the root while it runs (FOLDER/sistema, unmounted and removed however
# the script ends), the
# packages it downloads (FOLDER/paquetes, kept, so that a second run downloads
# nothing) and the output of each step (FOLDER/registros). PRECIOS_ESPEJO names
# another mirror.
set -euo pipefail
quien="Debian 13"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -ge 1 ] || { echo "usage: scripts/probar_trixie.sh FOLDER [PRESET]..." >&2; exit 2; }
carpeta=$(realpath -m "$1")
shift
[ "$(id -u)" -eq 0 ] || fallo "it makes a root with debootstrap and chroot: run it as root"
command -v debootstrap >/dev/null || fallo "debootstrap is missing (Debian's debootstrap)"
sistema=$carpeta/sistema
paquetes=$carpeta/paquetes
registros=$carpeta/registros
pasos=0
certificados=/etc/ssl/certs/ca-certificates.crt

# The Debian mirror of this machine's own release in apt's sources, in either format.
espejo_de_apt() {
  local version fuente
  local -a fuentes=()
  version=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for fuente in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ ! -f "$fuente" ] || fuentes+=("$fuente")
  done
  [ ${#fuentes[@]} -gt 0 ] || return 0
  awk -v version="$version" '
    # one-line format: deb [options] URI SUITE COMPONENTS...
    FILENAME ~ /\.list$/ && $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) == version) { print $i; exit }
      next
    }
    # deb822 format: stanzas of fields, parted by empty lines
    FILENAME ~ /\.sources$/ {
      if (NF == 0) { uris = ""; suites = ""; tipos = ""; apagado = 0; next }
      campo = tolower($1)
      if (campo == "uris:") { uris = $2 }
      if (campo == "types:") { tipos = $0 }
      if (campo == "enabled:" && tolower($2) == "no") { apagado = 1 }
      if (campo == "suites:") { suites = " " $0 " " }
      if (uris != "" && tipos ~ / deb( |$)/ && index(suites, " " version " ") && !apagado) {
        print uris; exit
      }
    }
  ' "${fuentes[@]}"
}

# The packages of one row of BUILDING.md's table: the first list in backticks of its
# last column.
fila() {
  awk -F '|' -v preset="\`$1\`" '
    { nombre = $2; gsub(/ /, "", nombre) }
    nombre == preset { celda = $(NF - 1); sub(/^[^`]*`/, "", celda); sub(/`.*$/, "", celda); print celda; exit }
  ' "$raiz/BUILDING.md"
}

# README's list: what follows the first apt-get install, up to the backtick that ends
# its command, wherever its lines break and whatever comes before it in the backticks
# (such as an apt-get update &&).
lista_readme() {
  # shellcheck disable=SC2016 # backticks of Markdown, not of the shell
  tr '\n' ' ' <"$raiz/README.md" | grep -o 'apt-get install [^`]*`' | head -n 1 |
    sed 's/^apt-get install //; s/`$//'
}

# README's two commands, as it gives them: the indented lines that start with cmake -B.
ordenes_readme() {
  sed -n 's/^    \(cmake -B build .*\)$/\1/p' "$raiz/README.md"
}

# Runs a command in the root, as a login there would: its own paths and a plain
# environment, with this machine's certificates for npm, which may need them to reach
# its registry.
en_sistema() {
  chroot "$sistema" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    LANG=C.UTF-8 TERM=dumb NODE_EXTRA_CA_CERTS=/etc/ssl/certs/anfitrion.crt \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# What is mounted in the root, the deepest first.
montados() {
  awk -v raiz="$sistema/" 'index($2 "/", raiz) == 1 { print $2 }' /proc/mounts | sort -r
}

# Ends every process whose root is the root: what a test that timed out leaves behind,
# such as its browser, would keep running there.
terminar_procesos() {
  local proceso quedan ronda
  for ronda in 1 2 3 4 5; do
    quedan=0
    for proceso in /proc/[0-9]*; do
      if [ "$(readlink "$proceso/root" 2>/dev/null)" = "$sistema" ]; then
        kill -KILL "${proceso#/proc/}" 2>/dev/null || true
        quedan=1
      fi
    done
    [ "$quedan" -eq 1 ] || return 0
    sleep "$ronda"
  done
}

desmontar() {
  local punto
  [ ! -d "$sistema" ] || terminar_procesos
  for punto in $(montados); do
    umount "$punto" 2>/dev/null || umount -l "$punto"
  done
}

quitar_sistema() {
  desmontar
  [ -z "$(montados)" ] || fallo "still mounted in $sistema: $(montados | tr '\n' ' ')"
  # Never into a mount, whatever is left.
  rm -rf --one-file-system "$sistema"
}
trap 'quitar_sistema' EXIT

# A root with `lista`, from a copy of the committed tree in /precios.
hacer_sistema() {
  local -a nombres
  read -r -a nombres <<<"$1"
  quitar_sistema
  mkdir -p "$sistema" "$paquetes/debootstrap"
  paso "a root of trixie from $espejo"
  debootstrap --variant=minbase --cache-dir="$paquetes/debootstrap" trixie "$sistema" "$espejo" \
    >"$registros/debootstrap.log" 2>&1 || { tail -n 30 "$registros/debootstrap.log"; fallo "debootstrap"; }
  mount -t proc proc "$sistema/proc"
  mount --bind /dev/pts "$sistema/dev/pts"
  ln -sf pts/ptmx "$sistema/dev/ptmx"
  mount --bind "$paquetes" "$sistema/var/cache/apt/archives"
  cp /etc/resolv.conf "$sistema/etc/resolv.conf"
  if [ -f "$certificados" ]; then
    mkdir -p "$sistema/etc/ssl/certs"
    cp "$certificados" "$sistema/etc/ssl/certs/anfitrion.crt"
  fi
  # No service starts in the root.
  printf '#!/bin/sh\nexit 101\n' >"$sistema/usr/sbin/policy-rc.d"
  chmod +x "$sistema/usr/sbin/policy-rc.d"
  hecho "$(en_sistema cat /etc/debian_version), debootstrap's minimal base"

  paso "apt-get install ${nombres[*]}"
  en_sistema apt-get update -qq
  # The rows must be complete by themselves: what they only recommend is left out.
  en_sistema apt-get install -y -qq --no-install-recommends "${nombres[@]}" >"$registros/apt.log" 2>&1 ||
    { tail -n 30 "$registros/apt.log"; fallo "apt-get install ${nombres[*]}"; }
  hecho "$(grep -c '^Setting up' "$registros/apt.log") packages installed"

  mkdir "$sistema/precios"
  git -C "$raiz" archive HEAD | tar -x -C "$sistema/precios"
}

# Runs `orden` in the copy of the tree, as a shell there would; its output goes to a
# log of its own, of which a failure shows the end, and a pass the tests' count.
en_arbol() {
  local descripcion=$1 orden=$2 inicio registro
  pasos=$((pasos + 1))
  registro=$registros/$(printf '%02d' "$pasos").log
  paso "$descripcion"
  inicio=$(date +%s)
  en_sistema bash -c "cd /precios && $orden" >"$registro" 2>&1 ||
    { tail -n 60 "$registro"; fallo "$descripcion (all of its output: $registro)"; }
  grep -E '^[0-9]+% tests passed|^[0-9]+ cases|^formato.sh: ' "$registro" || true
  hecho "$descripcion, in $(($(date +%s) - inicio)) s"
}

npm_ci() {
  en_arbol "npm ci" "npm ci --no-audit --no-fund"
}

# README's two commands, each on a fresh build folder.
readme() {
  local orden
  mapfile -t ordenes < <(ordenes_readme)
  [ ${#ordenes[@]} -eq 2 ] || fallo "README.md does not give two commands that start with cmake -B build"
  for orden in "${ordenes[@]}"; do
    # The first command ends by starting the program: its input is the choice 0.
    en_arbol "README: $orden" "rm -rf build && { $orden; } </dev/null"
  done
}

flujo() {
  en_arbol "the $1 workflow" "rm -rf out/$1 && cmake --workflow --preset $1"
}

espejo=${PRECIOS_ESPEJO:-$(espejo_de_apt)}
[ -n "$espejo" ] || fallo "no Debian mirror in /etc/apt/sources.list*: give one in PRECIOS_ESPEJO"
rm -rf "$registros"
mkdir -p "$carpeta" "$registros"
[ -z "$(git -C "$raiz" status --porcelain)" ] ||
  echo "$quien: the work tree holds uncommitted changes: the root gets the committed tree"

if [ $# -eq 0 ]; then
  if [ -z "$(lista_readme)" ] || [ -z "$(fila web)" ] || [ -z "$(fila lint)" ]; then
    fallo "README.md's list, or BUILDING.md's row of web or of lint, is not where this looks"
  fi
  lista="$(lista_readme) $(fila web) $(fila lint)"
  hacer_sistema "$(echo "$lista" | tr ' ' '\n' | sort -u | tr '\n' ' ')"
  readme
  npm_ci
  flujo web
  flujo lint
else
  for preset in "$@"; do
    if [ "$preset" = readme ]; then
      lista=$(lista_readme)
    else
      lista=$(fila "$preset")
    fi
    [ -n "$lista" ] || fallo "no list of packages for $preset"
    hacer_sistema "$lista"
    if [ "$preset" = readme ]; then
      readme
    else
      # A row that needs npm's packages says so: "then `npm ci`".
      if grep -q "^| \`$preset\` |.*then \`npm ci\`" "$raiz/BUILDING.md"; then
        npm_ci
      fi
      flujo "$preset"
    fi
  done
fi
hecho "every check passed on Debian 13"
