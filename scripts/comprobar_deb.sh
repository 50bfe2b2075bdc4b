#!/usr/bin/env bash
# Checks a built Debian package of precios, for any architecture, without installing
# it:
#   - its contents: the program, both manual pages, the guide, the copyright and both
#     changelogs;
#   - lintian --pedantic on its .changes: no error and no warning but
#     initial-upload-closes-no-bugs, which only a real upload closing its ITP bug mends;
#   - hardening-check on its program (for another architecture, with that
#     architecture's readelf and objdump), and blhc on the build log, when given;
#   - the end-to-end suite of this checkout against its program, extracted (for
#     another architecture, under qemu-user with the cross toolchain's libraries).
#
#   scripts/comprobar_deb.sh CHANGES [BUILD LOG]
set -euo pipefail
quien="the Debian package"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
{ [ $# -ge 1 ] && [ $# -le 2 ]; } || { echo "usage: scripts/comprobar_deb.sh CHANGES [BUILD LOG]" >&2; exit 2; }
cambios=$(realpath "$1")
registro=${2:+$(realpath "$2")}
carpeta_de_trabajo
deb=$(dirname "$cambios")/$(sed -n 's/^ [0-9a-f]\{64\} [0-9]* \(precios_[^ ]*\.deb\)$/\1/p' "$cambios" | head -n 1)
[ -f "$deb" ] || fallo "$cambios lists no precios .deb beside it"
arquitectura=$(dpkg-deb --field "$deb" Architecture)

paso "$(basename "$deb"): its contents"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$trabajo/contenido"
for ruta in usr/bin/precios usr/share/man/man1/precios.1.gz usr/share/man/es/man1/precios.1.gz \
  usr/share/doc/precios/LEEME.md usr/share/doc/precios/LEEME.html usr/share/doc/precios/copyright \
  usr/share/doc/precios/changelog.gz usr/share/doc/precios/changelog.Debian.gz; do
  grep -q " \./$ruta\$" "$trabajo/contenido" || fallo "the package has no $ruta"
done

paso "lintian"
lintian --pedantic --display-info --suppress-tags initial-upload-closes-no-bugs \
  --fail-on error,warning "$cambios" 2>&1 | { grep -v 'running with root privileges' || true; }
echo "lintian: no error and no warning"

paso "hardening"
dpkg-deb -x "$deb" "$trabajo/paquete"
programa=$trabajo/paquete/usr/bin/precios
# Neither the fortified functions nor the CET mark can be had on Debian 12: the
# program's only calls that glibc could fortify are read and poll, whose buffer sizes
# the compiler cannot see, and the C runtime's start files carry no CET mark.
if [ "$arquitectura" = "$(dpkg --print-architecture)" ]; then
  hardening-check --nofortify --nocfprotection "$programa"
else
  tripleta=$(dpkg-architecture -a "$arquitectura" -q DEB_HOST_GNU_TYPE 2>/dev/null)
  mkdir "$trabajo/herramientas"
  for herramienta in readelf objdump; do
    ln -s "$(command -v "$tripleta-$herramienta")" "$trabajo/herramientas/$herramienta"
  done
  PATH=$trabajo/herramientas:$PATH hardening-check --nofortify --nocfprotection "$programa"
fi
if [ -n "$registro" ]; then
  blhc --bindnow --arch="$arquitectura" "$registro"
  echo "blhc: the build log shows every flag"
fi

paso "the end-to-end suite against the packaged program ($arquitectura)"
case $arquitectura in
  "$(dpkg --print-architecture)") lanzador=() ;;
  arm64) lanzador=(--lanzador "$(command -v qemu-aarch64) -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib") ;;
  armhf) lanzador=(--lanzador "$(command -v qemu-arm) -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/usr/arm-linux-gnueabihf/lib") ;;
  *) fallo "no emulator known for $arquitectura" ;;
esac
"$raiz/tests/extremos/extremos.sh" "${lanzador[@]}" "$programa"
echo "comprobar_deb.sh: $(basename "$deb") passes every check"
