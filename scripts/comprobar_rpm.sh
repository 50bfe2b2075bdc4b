#!/usr/bin/env bash
# Checks a built RPM of precios without installing it: its files (the program, both
# manual pages, the Spanish one as Spanish, the guide and the changelog as
# documentation, the licence as the licence), its changelog, rpmlint with the
# project's settings (packaging/rpm/rpmlint.toml) and no error or warning, and the
# end-to-end suite of this checkout against its program, extracted with rpm2cpio.
#
#   scripts/comprobar_rpm.sh RPM [SPEC]
set -euo pipefail
quien="the RPM"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
{ [ $# -ge 1 ] && [ $# -le 2 ]; } || { echo "usage: scripts/comprobar_rpm.sh RPM [SPEC]" >&2; exit 2; }
rpm=$(realpath "$1")
spec=${2:+$(realpath "$2")}
carpeta_de_trabajo

paso "$(basename "$rpm"): its files"
rpm -qip "$rpm"
rpm -qlvp "$rpm"
version=$(rpm -qp --queryformat '%{VERSION}' "$rpm")
# Each file with what it is: d documentation, l licence, and its language.
rpm -qp --queryformat '[%{FILEFLAGS:fflags} %{FILELANGS} %{FILENAMES}\n]' "$rpm" >"$trabajo/archivos"
for esperado in " /usr/bin/precios" " /usr/share/man/man1/precios.1.gz" \
  "d es /usr/share/man/es/man1/precios.1.gz" "d es /usr/share/doc/precios/LEEME.md" \
  "d es /usr/share/doc/precios/LEEME.html" "d /usr/share/doc/precios/CHANGELOG" \
  "l /usr/share/licenses/precios-$version/LICENSE"; do
  grep -qE "^[^ ]*${esperado%% *}[^ ]* *${esperado#* }\$" "$trabajo/archivos" ||
    fallo "the RPM has no \"$esperado\" (flags, language, file): $(cat "$trabajo/archivos")"
done
rpm -qp --changelog "$rpm" | tee "$trabajo/cambios"
grep -q "^\* .* - $version-1\$" "$trabajo/cambios" || fallo "the changelog has no entry for $version-1"

paso "rpmlint"
rpmlint -c "$raiz/packaging/rpm/rpmlint.toml" "$rpm" ${spec:+"$spec"} | tee "$trabajo/rpmlint"
grep -q ' 0 errors, 0 warnings' "$trabajo/rpmlint" || fallo "rpmlint found errors or warnings"

paso "the end-to-end suite against the program of the RPM"
mkdir "$trabajo/paquete"
(cd "$trabajo/paquete" && rpm2cpio "$rpm" | cpio -id --quiet)
"$raiz/tests/extremos/extremos.sh" "$trabajo/paquete/usr/bin/precios"
echo "comprobar_rpm.sh: $(basename "$rpm") passes every check"
