#!/usr/bin/env bash
# Checks, in a scratch root of its own (rpm --root, without the dependencies, which a
# Debian host's rpm database cannot know), that the RPM of precios installs, upgrades
# and erases cleanly: OLD.rpm installs, with every file where it belongs and rpm -V
# clean; NEW.rpm upgrades it, rpm -V is clean and the files are NEW.rpm's; erased,
# nothing of the package is left.
#
#   scripts/probar_rpm.sh OLD.rpm NEW.rpm
set -euo pipefail
quien="RPM upgrade"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -eq 2 ] || { echo "usage: scripts/probar_rpm.sh OLD.rpm NEW.rpm" >&2; exit 2; }
viejo=$(realpath "$1")
nuevo=$(realpath "$2")
carpeta_de_trabajo
raiz=$trabajo/raiz
en_raiz() { rpm --root "$raiz" "$@"; }
version_de() { rpm -qp --queryformat '%{VERSION}-%{RELEASE}' "$1"; }

# Checks that the installed package is the one given, and that rpm -V finds nothing.
comprobar() {
  local paquete=$1
  [ "$(en_raiz -q --queryformat '%{VERSION}-%{RELEASE}' precios)" = "$(version_de "$paquete")" ] ||
    fallo "$(basename "$paquete") is not the installed version"
  local cambios
  cambios=$(en_raiz -V --nodeps precios) || fallo "rpm -V --nodeps precios: $cambios"
  rm -rf "$trabajo/extraido"
  mkdir "$trabajo/extraido"
  (cd "$trabajo/extraido" && rpm2cpio "$paquete" | cpio -id --quiet)
  (cd "$trabajo/extraido" && find . -type f) | while read -r archivo; do
    cmp "$trabajo/extraido/$archivo" "$raiz/$archivo" || fallo "/${archivo#./} is not $(basename "$paquete")'s"
  done
  rm -rf "$trabajo/extraido"
}

paso "install $(basename "$viejo")"
mkdir -p "$raiz"
en_raiz --initdb
en_raiz -i --nodeps "$viejo"
comprobar "$viejo"
[ -x "$raiz/usr/bin/precios" ] || fallo "no /usr/bin/precios"
hecho "$(version_de "$viejo") installed, rpm -V clean"

paso "upgrade to $(basename "$nuevo")"
en_raiz -U --nodeps "$nuevo"
comprobar "$nuevo"
hecho "upgraded to $(version_de "$nuevo"): its files, rpm -V clean"

paso "erase"
en_raiz -ql precios >"$trabajo/archivos"
en_raiz -e precios
while read -r ruta; do
  if [ -e "$raiz$ruta" ] || [ -L "$raiz$ruta" ]; then
    fallo "left after erasing: $ruta"
  fi
done <"$trabajo/archivos"
rm -f "$trabajo/archivos"
! en_raiz -q precios >/dev/null 2>&1 || fallo "the database still lists precios"
hecho "erased, leaving nothing of the package"
