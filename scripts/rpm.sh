#!/usr/bin/env bash
# Builds the RPM of precios from the release's source tarball, as a distribution
# would, with the whole test suite in %check, and puts precios-VERSION-1.ARCH.rpm in
# FOLDER. The spec is the tarball's packaging/rpm/precios.spec.in with its version
# and a %changelog made from its CHANGELOG. Every time in the package is the release's
# date, from CHANGELOG: the same tarball gives the same bytes. Without TARBALL, it is
# made from the committed tree. Other arguments go to rpmbuild (--nocheck builds no
# test). The spec is left beside the RPM, as precios.spec.
#
# rpmbuild runs with --nodeps: on a Debian host its database knows no package, so the
# spec's BuildRequires (the names that RPM distributions give them) cannot be checked.
#
#   scripts/rpm.sh FOLDER [TARBALL] [RPMBUILD OPTIONS]
set -euo pipefail
quien="rpm.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
[ $# -ge 1 ] || { echo "usage: scripts/rpm.sh FOLDER [TARBALL] [RPMBUILD OPTIONS]" >&2; exit 2; }
destino=$(mkdir -p "$1" && cd "$1" && pwd)
shift
carpeta_de_trabajo
if [ $# -ge 1 ] && [ "${1#-}" = "$1" ]; then
  tarball=$(realpath "$1")
  shift
else
  tarball=$("$raiz/scripts/tarball.sh" "$trabajo")
fi
nombre=$(basename "$tarball" .tar.gz)
version=${nombre#precios-}
tar -xzf "$tarball" -C "$trabajo" "$nombre/packaging/rpm/precios.spec.in" "$nombre/CHANGELOG"

# CHANGELOG's entries, as RPM writes them: "* Tue Dec 22 2026 who - VERSION-1", then
# each item as "- ", its other lines indented.
registro() {
  local linea
  while IFS= read -r linea; do
    if [[ $linea =~ ^precios\ ([0-9.]+),\ ([0-9-]+)$ ]]; then
      [ -z "${hubo:-}" ] || echo
      hubo=1
      printf '* %s Los desarrolladores de Precios <maintainers@example.org> - %s-1\n' \
        "$(LC_ALL=C date -u -d "${BASH_REMATCH[2]}" '+%a %b %d %Y')" "${BASH_REMATCH[1]}"
    elif [ -n "${hubo:-}" ] && [[ $linea =~ ^\ \ \*\ (.*)$ ]]; then
      printf -- '- %s\n' "${BASH_REMATCH[1]}"
    elif [ -n "${hubo:-}" ] && [[ $linea =~ ^\ \ \ \ (.*)$ ]]; then
      printf '  %s\n' "${BASH_REMATCH[1]}"
    fi
  done <"$trabajo/$nombre/CHANGELOG"
}
fecha=$(sed -n "s/^precios $version, \([0-9-]*\)\$/\1/p" "$trabajo/$nombre/CHANGELOG")
[ -n "$fecha" ] || { echo "rpm.sh: CHANGELOG has no entry for $version" >&2; exit 1; }
registro >"$trabajo/changelog"
sed -e "s/@VERSION@/$version/" -e "/^@CHANGELOG@\$/{r $trabajo/changelog" -e 'd}' \
  "$trabajo/$nombre/packaging/rpm/precios.spec.in" >"$trabajo/precios.spec"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$fecha" +%s)}
# precios_rutas_fijas: see the spec's %build.
rpmbuild -bb --nodeps \
  --define "_topdir $trabajo/rpmbuild" \
  --define "precios_rutas_fijas 1" \
  --define "_sourcedir $(dirname "$tarball")" \
  --define "_buildhost precios" \
  --define "use_source_date_epoch_as_buildtime 1" \
  --define "clamp_mtime_to_source_date_epoch 1" \
  "$@" "$trabajo/precios.spec"
find "$trabajo/rpmbuild/RPMS" -name "precios-$version-1.*.rpm" -exec cp {} "$destino/" \;
cp "$trabajo/precios.spec" "$destino/precios.spec"
ls "$destino"/precios-"$version"-1.*.rpm
