#!/usr/bin/env bash
# The catalogue's Debian package, as CTest runs it:
#   package_test.sh build BUILD_DIR OUT_DIR      packs the build into OUT_DIR/*.deb (CPack)
#   package_test.sh contents BUILD_DIR OUT_DIR   unpacks it into a temporary root, checks the
#       layout, runs the unpacked `catalogue check` on the unpacked sample, validates the desktop
#       entry and the AppStream file, and runs lintian, which must report no error
# Exits 77 (skipped) when the Debian tools it needs are missing.
set -euo pipefail
mode=$1 build=$2 out=$3
pkg=museum-catalogue
data=/var/lib/$pkg

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
need() { for tool; do command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs it)"; done; }

if [ "$mode" = build ]; then
  need dpkg-deb dpkg-shlibdeps cpack
  rm -rf "$out"
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; fail "cpack"; }
  rm -rf "$out/_CPack_Packages"
  ls "$out"/*.deb
  exit 0
fi

need dpkg-deb lintian desktop-file-validate appstreamcli
deb=$(ls "$out"/*.deb 2>/dev/null | head -1) || true
[ -n "$deb" ] || fail "no package in $out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$tmp/control"

# Each installed path and what it must be: x executable file, f plain file, d folder,
# l:TARGET a link to TARGET.
while read -r path kind; do
  [ -n "$path" ] || continue
  p=$root/$path
  case $kind in
    x) [ -f "$p" ] && [ -x "$p" ] || fail "$path is not an executable file" ;;
    f) [ -f "$p" ] && [ ! -L "$p" ] || fail "$path is not a plain file" ;;
    d) [ -d "$p" ] && [ ! -L "$p" ] || fail "$path is not a folder" ;;
    l:*) [ "$(readlink "$p")" = "${kind#l:}" ] || fail "$path does not point to ${kind#l:}" ;;
  esac
done <<LAYOUT
usr/lib/$pkg/catalogue x
usr/lib/$pkg/res.dat l:$data/res.dat
usr/lib/$pkg/res l:$data/res
var/lib/$pkg d
usr/share/$pkg/sample/res.dat f
usr/share/$pkg/sample/res/foto d
usr/bin/$pkg x
usr/bin/catalogue x
usr/bin/catalogue-art x
usr/share/applications/$pkg.desktop f
usr/share/man/man1/$pkg.1.gz f
usr/share/man/man1/catalogue.1.gz f
usr/share/man/man1/catalogue-art.1.gz f
usr/share/doc/$pkg/copyright f
usr/share/doc/$pkg/changelog.gz f
LAYOUT
[ "$(ls -A "$root/usr/lib/$pkg" | sort | tr '\n' ' ')" = "catalogue res res.dat " ] ||
  fail "the program's folder holds more than the program and its two links: $(ls -A "$root/usr/lib/$pkg")"
[ -z "$(ls -A "$root$data")" ] || fail "the package itself ships files into $data: postinst copies the sample"
for script in postinst postrm; do [ -x "$tmp/control/$script" ] || fail "no $script"; done
grep -q "$data" "$tmp/control/postinst" || fail "postinst does not fill $data"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libsqlite3 libjpeg62-turbo libcairo2; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: the shared libraries were not looked at"
done

# Every application icon the artwork tool drew, unchanged, in the hicolor theme.
icons=0
for drawn in "$build"/artwork/app_icon_*.png; do
  size=${drawn##*app_icon_}; size=${size%.png}
  cmp -s "$drawn" "$root/usr/share/icons/hicolor/${size}x$size/apps/$pkg.png" || fail "no ${size}px icon in hicolor"
  icons=$((icons + 1))
done
((icons > 0)) || fail "the build drew no application icons"
# The menu shows the entry under Education, in Russian on a Russian desktop, in English
# elsewhere, and starts the launcher on the PATH with the icon installed above.
entry=$root/usr/share/applications/$pkg.desktop
for line in "Icon=$pkg" "Exec=$pkg" "Name=Museum catalogue" "Name\[ru\]=Каталог музеев" "Comment=..*" \
            "Comment\[ru\]=Музеи .*" "Categories=\(.*;\)\?Education;.*"; do
  grep -qx "$line" "$entry" || fail "the desktop entry has no line $line"
done

# The manual pages tell what each program's --help tells.
while read -r page word; do
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q -- "$word" || fail "$page(1) does not mention $word"
done <<PAGES
$pkg CATALOGUE_SCREENSHOT
catalogue convert
catalogue-art embed
PAGES

photos=$(find "$root/usr/share/$pkg/sample/res/foto" -name '*.jpg' | wc -l)
((photos > 0)) || fail "the sample has no photographs"
# The sample keeps a few photo rows without their file on purpose (the card shows that case):
# the unpacked tool must find in the unpacked sample exactly what the build's tool finds in the
# build's sample, so nothing was lost or changed in packing.
echo "== catalogue check on the unpacked sample ($photos photographs)"
check() { "$1" check "$2" 2>&1 | sed "s|$2/*||g"; echo "exit status ${PIPESTATUS[0]}"; }
installed=$(check "$root/usr/bin/catalogue" "$root/usr/share/$pkg/sample")
echo "$installed"
[ "$installed" = "$(check "$build/bin/catalogue" "$build/app")" ] ||
  fail "catalogue check finds otherwise in the unpacked sample than in the build's"
[[ $installed == *"res.dat: "* ]] || fail "catalogue check did not read the unpacked sample"
"$root/usr/bin/$pkg" --version | grep -q "^$pkg [0-9]" || fail "the launcher's --version"

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$pkg.desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate --no-net"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net --no-color "$metainfo" || fail "appstreamcli validate"
echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "package checked: $deb"
