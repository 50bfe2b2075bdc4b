#!/usr/bin/env bash
# Prepares a release: sets VERSION in CMakeLists.txt's project(), where the version
# stands, adds the entries "precios VERSION, <today>" to CHANGELOG and VERSION-1 to
# debian/changelog, both with the text given, and names VERSION in every versioned
# file name of the Markdown documents at the root. Refuses a VERSION that is not
# greater than the current one. Commits nothing: check with git diff, then commit.
#
#   scripts/nueva_version.sh VERSION "what changed"
set -euo pipefail
quien="nueva_version.sh"
# shellcheck source=scripts/comun.sh
. "$(dirname "$0")/comun.sh"
uso() {
  echo "usage: scripts/nueva_version.sh VERSION \"what changed\"" >&2
  exit 2
}
[ $# -eq 2 ] || uso
version=$1
texto=$2
[ -n "$texto" ] || fallo "say what changed"
cd "$raiz"
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fallo "VERSION must be three numbers, such as 1.0.1, not \"$version\""
# shellcheck disable=SC2119 # the work tree's version: no commit to name
actual=$(version_del_proyecto)
if [ "$version" = "$actual" ] ||
  [ "$(printf '%s\n%s\n' "$actual" "$version" | sort -t . -k 1,1n -k 2,2n -k 3,3n | tail -n 1)" != "$version" ]; then
  fallo "VERSION $version is not greater than the current version, $actual"
fi

# The text as a list item: "  * " on its first line, four spaces on the others.
elemento() {
  printf '%s\n' "$texto" | fold -s -w 74 | sed -e 's/ *$//' -e '1s/^/  * /' -e '2,$s/^/    /'
}

sed -i "s/^project(precios VERSION $actual /project(precios VERSION $version /" CMakeLists.txt

# CHANGELOG: the new entry goes before the newest one, after the lines that say what
# the file is.
hoy=$(date -u +%Y-%m-%d)
{
  sed -n '/^precios [0-9.]*, [0-9-]*$/q; p' CHANGELOG
  printf 'precios %s, %s\n\n' "$version" "$hoy"
  elemento
  printf '\n'
  sed -n '/^precios [0-9.]*, [0-9-]*$/,$p' CHANGELOG
} >CHANGELOG.nuevo
mv CHANGELOG.nuevo CHANGELOG

# debian/changelog, by the maintainer of its newest entry.
if [ -f debian/changelog ]; then
  firma=$(sed -n '/^ -- .*>  /{s/^ -- \(.*>\)  .*/\1/p;q}' debian/changelog)
  [ -n "$firma" ] || fallo "debian/changelog's newest entry has no maintainer line"
  {
    printf 'precios (%s-1) unstable; urgency=medium\n\n' "$version"
    elemento
    printf '\n -- %s  %s\n\n' "$firma" "$(LC_ALL=C date -u -R)"
    cat debian/changelog
  } >debian/changelog.nuevo
  mv debian/changelog.nuevo debian/changelog
fi

# The documents' versioned file names, as versiones.sh finds them: a word, a '-' or
# '_', then the version (precios-1.0.0.tar.gz, precios-dbgsym_1.0.0-1_amd64.deb).
patron_actual=${actual//./\\.}
for documento in *.md; do
  sed -i -E "s/([A-Za-z][A-Za-z0-9-]*[-_])$patron_actual([^0-9]|\$)/\\1$version\\2/g" "$documento"
done

echo "nueva_version.sh: $actual -> $version in CMakeLists.txt, CHANGELOG, debian/changelog and" *.md
"$raiz/scripts/versiones.sh"
