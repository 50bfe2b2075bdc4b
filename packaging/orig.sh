#!/usr/bin/env bash
# Makes the upstream tarball that the Debian source package is built from,
# ../precios_<version>.orig.tar.gz beside the checkout (or in the folder given), from
# the committed tree: git archive with a fixed prefix, gzip -9n, so the same commit
# always gives the same bytes. The debian/ folder stays out: the source package
# carries it in a tarball of its own, which a distribution may replace.
#
#   packaging/orig.sh [folder]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
destino=${1:-$raiz/..}
version=$(dpkg-parsechangelog -l "$raiz/debian/changelog" -SVersion)
version=${version%-*}
git -C "$raiz" archive --format=tar --prefix="precios-$version/" HEAD -- . ':(exclude)debian' |
  gzip -9n >"$destino/precios_$version.orig.tar.gz"
echo "$destino/precios_$version.orig.tar.gz"
