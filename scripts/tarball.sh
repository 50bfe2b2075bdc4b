#!/usr/bin/env bash
# Makes the release's source tarball, precios-<version>.tar.gz, from the committed
# tree (or the commit given), in the folder given (by default the one above the
# checkout), and prints its path. git archive with a fixed prefix, then gzip -9n, so
# the same commit always gives the same bytes. debian/ stays out: it is the Debian
# package's own, which the Debian source package carries in a tarball of its own.
#
#   scripts/tarball.sh [folder [commit]]
set -euo pipefail
quien="tarball.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
destino=$(cd "${1:-$raiz/..}" && pwd)
commit=${2:-HEAD}
version=$(version_del_proyecto "$commit")
git -C "$raiz" archive --format=tar --prefix="precios-$version/" "$commit" -- . ':(exclude)debian' |
  gzip -9n >"$destino/precios-$version.tar.gz"
echo "$destino/precios-$version.tar.gz"
