#!/usr/bin/env bash
# Checks, as root, that a Debian package of precios upgrades the one before it.
#   - On this machine: installs OLD.deb, then upgrades to NEW.deb. The installed
#     program must pass the whole end-to-end suite of NEW SOURCE (whose pins and
#     documents scripts/arreglar.sh made for its prices), `dpkg -V precios` must be clean, and the manual pages and the guide must be
#     NEW.deb's. Purged, none of the package's files may be left.
#   - piuparts, in a clean chroot of this machine's Debian release: the install and
#     purge of OLD.deb, then OLD.deb installed with apt from a local repository and
#     upgraded to NEW.deb, and purged. The chroot's base tarball is kept in WORK
#     FOLDER, for the next run.
#
#   scripts/probar_debian.sh OLD.deb NEW.deb "NEW SOURCE" "WORK FOLDER"
set -euo pipefail
quien="Debian upgrade"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -eq 4 ] || { echo "usage: scripts/probar_debian.sh OLD.deb NEW.deb \"NEW SOURCE\" \"WORK FOLDER\"" >&2; exit 2; }
viejo=$(realpath "$1")
nuevo=$(realpath "$2")
fuentes=$(realpath "$3")
trabajo=$(mkdir -p "$4" && cd "$4" && pwd)
version_de() { dpkg-deb --field "$1" Version; }

! dpkg -s precios >/dev/null 2>&1 || fallo "precios is installed already: remove it first"
trap 'dpkg --purge precios >/dev/null 2>&1 || true' EXIT

paso "install $(basename "$viejo"), then upgrade to $(basename "$nuevo")"
dpkg -i "$viejo" >/dev/null
[ "$(dpkg-query -W -f '${Version}' precios)" = "$(version_de "$viejo")" ] || fallo "$(basename "$viejo") did not install"
dpkg -i "$nuevo" >/dev/null
[ "$(dpkg-query -W -f '${Version}' precios)" = "$(version_de "$nuevo")" ] || fallo "$(basename "$nuevo") did not install"
hecho "precios $(dpkg-query -W -f '${Version}' precios) installed over $(version_de "$viejo")"

paso "the upgraded program against the new version's suite"
"$fuentes/tests/extremos/extremos.sh" --fuentes "$fuentes" /usr/bin/precios ||
  fallo "the new version's suite against the upgraded /usr/bin/precios"
hecho "the new version's suite passes against the upgraded /usr/bin/precios"

paso "the installed files are the new version's"
cambios=$(dpkg -V precios)
[ -z "$cambios" ] || fallo "dpkg -V precios: $cambios"
rm -rf "$trabajo/nuevo"
dpkg-deb -x "$nuevo" "$trabajo/nuevo"
for archivo in usr/share/man/man1/precios.1.gz usr/share/man/es/man1/precios.1.gz \
  usr/share/doc/precios/LEEME.md usr/share/doc/precios/LEEME.html usr/bin/precios; do
  cmp "$trabajo/nuevo/$archivo" "/$archivo" || fallo "/$archivo is not the new version's"
done
upstream=$(version_de "$nuevo" | sed 's/-[^-]*$//')
zcat /usr/share/man/man1/precios.1.gz | grep -F "\"precios $upstream\"" >/dev/null || fallo "the manual page does not show $upstream"
hecho "dpkg -V is clean; the program, both manual pages and the guide are the new version's"

paso "purge"
dpkg -L precios >"$trabajo/archivos"
dpkg --purge precios >/dev/null
while read -r ruta; do
  if [ -f "$ruta" ] || [ -L "$ruta" ]; then
    fallo "left after the purge: $ruta"
  fi
done <"$trabajo/archivos"
[ ! -e /usr/share/doc/precios ] || fallo "left after the purge: /usr/share/doc/precios"
hecho "none of the package's files is left"

paso "piuparts, in a clean chroot"
# shellcheck source=/dev/null # the machine's own, not the project's
distribucion=$(. /etc/os-release && echo "$VERSION_CODENAME")
espejo=$(sed -n '/^URIs:/{s/^URIs: *\([^ ]*\).*/\1/p;q}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
espejo=${espejo:-http://deb.debian.org/debian}
base=$trabajo/piuparts-$distribucion.tgz
if [ -f "$base" ]; then
  chroot_base=(--basetgz="$base")
else
  chroot_base=(--save="$base")
fi
piuparts --distribution="$distribucion" --mirror="$espejo" "${chroot_base[@]}" \
  --no-upgrade-test "$viejo" >"$trabajo/piuparts.log" 2>&1 ||
  { tail -40 "$trabajo/piuparts.log"; fallo "piuparts: the install and purge of $(basename "$viejo")"; }
hecho "piuparts: $(basename "$viejo") installs and purges cleanly"
repositorio=$trabajo/repositorio
rm -rf "$repositorio"
mkdir -p "$repositorio"
cp "$viejo" "$repositorio/"
(cd "$repositorio" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)
piuparts --distribution="$distribucion" --mirror="$espejo" --basetgz="$base" \
  --bindmount="$repositorio" --extra-repo="deb [trusted=yes] file://$repositorio ./" \
  --no-install-purge-test "$nuevo" >"$trabajo/piuparts-actualizacion.log" 2>&1 ||
  { tail -40 "$trabajo/piuparts-actualizacion.log"; fallo "piuparts: the upgrade to $(basename "$nuevo")"; }
# The old version came from the local repository, then the new one went over it.
{ grep -q "Preparing to unpack .*$(basename "$viejo")" "$trabajo/piuparts-actualizacion.log" &&
  grep -q "install.*$(basename "$nuevo")" "$trabajo/piuparts-actualizacion.log"; } ||
  fallo "piuparts did not install $(basename "$viejo") first, then $(basename "$nuevo")"
hecho "piuparts: $(basename "$viejo") upgrades to $(basename "$nuevo"), and purges, cleanly"
