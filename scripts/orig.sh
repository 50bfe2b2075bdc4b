#!/usr/bin/env bash
# Makes the upstream tarball that the Debian source package is built from,
# precios_<version>.orig.tar.gz, in the folder given (by default the one above the
# checkout): the release's source tarball (scripts/tarball.sh) under the name that
# dpkg-source looks for. Prints its path.
#
#   scripts/orig.sh [folder]
set -euo pipefail
quien="orig.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
tarball=$("$raiz/scripts/tarball.sh" "${1:-$raiz/..}")
nombre=$(basename "$tarball" .tar.gz)
orig=$(dirname "$tarball")/precios_${nombre#precios-}.orig.tar.gz
mv "$tarball" "$orig"
echo "$orig"
