#!/usr/bin/env bash
# Builds the Debian source and binary packages from the committed tree, as a
# distribution would: the orig tarball, unpacked in a folder of its own with the
# committed debian/ beside it, then dpkg-buildpackage (by default -us -uc; other
# arguments replace that). The packages land in the folder given.
#
#   scripts/debian.sh FOLDER [dpkg-buildpackage arguments]
set -euo pipefail
quien="debian.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
destino=$(mkdir -p "$1" && cd "$1" && pwd)
shift
[ $# -gt 0 ] || set -- -us -uc
tarball=$("$raiz/scripts/orig.sh" "$destino")
fuente=$destino/$(basename "$tarball" .orig.tar.gz | tr _ -)
rm -rf "$fuente"
tar -xzf "$tarball" -C "$destino"
git -C "$raiz" archive --format=tar HEAD debian | tar -x -C "$fuente"
cd "$fuente"
dpkg-buildpackage "$@"
