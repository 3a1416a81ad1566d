#!/usr/bin/env bash
# The Debian package as CPack builds it from this build: its control data (name, version,
# architecture, dependencies computed from the binaries, the shlibs entry of the library), its
# contents, and the unpacked tree at work: korva-plantdb --version and a plant host built against
# it with pkg-config.
#   debian_package_test.sh BUILD_DIR LIBDIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
build=$1 libdir=$2 version=$3
major=${version%%.*}

work=$(mktemp -d "${TMPDIR:-/tmp}/korva-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$work/cpack/korva-rastreabilidade_${version}_amd64.deb
expect_file "$deb"

expect_equal "Package" "$(dpkg-deb -f "$deb" Package)" "korva-rastreabilidade"
expect_equal "Version" "$(dpkg-deb -f "$deb" Version)" "$version"
expect_equal "Architecture" "$(dpkg-deb -f "$deb" Architecture)" "amd64"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libsqlite3-0 libssl3 \
  fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
  expect_contains "Depends" "$depends" "$package"
done
dpkg-deb -e "$deb" "$work/control"
expect_contains "shlibs" "$(cat "$work/control/shlibs")" \
  "libkorva_rastreabilidade $major korva-rastreabilidade (>= $version)"

contents=$(dpkg-deb -c "$deb")
for path in "./usr/$libdir/libkorva_rastreabilidade.so.$version" "./usr/$libdir/libkorva_rastreabilidade.so.$major -> " \
  "./usr/$libdir/libkorva_rastreabilidade.so -> " ./usr/include/korva_rastreabilidade.h \
  ./usr/$libdir/cmake/KorvaRastreabilidade/KorvaRastreabilidadeConfig.cmake ./usr/$libdir/pkgconfig/korva_rastreabilidade.pc \
  ./usr/bin/korva-host ./usr/bin/korva-plantdb ./usr/bin/korva-relatorio \
  ./usr/share/doc/korva-rastreabilidade/README.md ./usr/share/man/man1/korva-relatorio.1.gz \
  ./usr/share/man/man1/korva-plantdb.1.gz ./usr/share/man/man1/korva-host.1.gz \
  ./usr/share/korva-rastreabilidade/postgresql/plant-schema-postgresql.sql; do
  expect_contains "package contents" "$contents" "$path"
done
case "$contents" in
  *test_* | *bench_* | *gtest* | *"/usr/local"*) fail "the package holds more than the module: $contents" ;;
esac

dpkg-deb -x "$deb" "$work/root"
library=$work/root/usr/$libdir/libkorva_rastreabilidade.so.$version
expect_equal "SONAME" "$(soname_of "$library")" "libkorva_rastreabilidade.so.$major"
[ -z "$(objdump -h "$library" | awk '$2 ~ /^\.debug_/')" ] || fail "the packaged library is not stripped"
grep -aq "korva_rastreabilidade $version" "$library" || fail "the packaged library lost its version text"
expect_equal "unpacked korva-plantdb --version" \
  "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/korva-plantdb" --version)" \
  "korva-plantdb (korva_rastreabilidade) $version"
home=$work/home
mkdir -p "$home/run" && chmod 700 "$home/run"
loaded=$(HOME=$home XDG_CONFIG_HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/korva-host" --check)
expect_contains "unpacked korva-host --check loads the packaged library" "$loaded" \
  "Módulo carregado: $work/root/usr/bin/../$libdir/libkorva_rastreabilidade.so.$major"

# Each manual page reads as one: its header names the program, and groff finds nothing to warn of.
for program in korva-relatorio korva-plantdb korva-host; do
  page=$work/root/usr/share/man/man1/$program.1.gz
  expect_contains "$program.1 header" "$(zcat "$page" | head -1)" ".TH $(echo "$program" | tr a-z A-Z) 1"
  if command -v groff >/dev/null; then
    warnings=$(zcat "$page" | preconv -e UTF-8 | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$program.1: $warnings"
  fi
done

"$here/consumer_test.sh" pkg-config "$work/root/usr" "$libdir"
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, Depends: $depends"
