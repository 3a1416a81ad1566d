#!/usr/bin/env bash
# `cmake --install` into a staging prefix: the library with its versioned SONAME and its version
# text, the header, the CMake and pkg-config files (relocatable, no build paths), the programs
# and the documentation; the installed programs find the installed library, not the built one.
#   staged_install_test.sh BUILD_DIR STAGE_DIR LIBDIR VERSION
set -euo pipefail
. "$(dirname "$0")/checks.sh"
build=$1 stage=$2 libdir=$3 version=$4
major=${version%%.*}

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null

lib=$stage/$libdir
expect_file "$lib/libkorva_rastreabilidade.so.$version"
expect_symlink_to "$lib/libkorva_rastreabilidade.so.$major" "libkorva_rastreabilidade.so.$version"
expect_symlink_to "$lib/libkorva_rastreabilidade.so" "libkorva_rastreabilidade.so.$major"
expect_equal "SONAME" "$(soname_of "$lib/libkorva_rastreabilidade.so.$version")" "libkorva_rastreabilidade.so.$major"
grep -aq "korva_rastreabilidade $version" "$lib/libkorva_rastreabilidade.so.$version" ||
  fail "the library does not carry the text 'korva_rastreabilidade $version'"

expect_file "$stage/include/korva_rastreabilidade.h"
for file in KorvaRastreabilidadeConfig.cmake KorvaRastreabilidadeConfigVersion.cmake KorvaRastreabilidadeTargets.cmake; do
  expect_file "$lib/cmake/KorvaRastreabilidade/$file"
done
expect_file "$lib/pkgconfig/korva_rastreabilidade.pc"
for program in korva-host korva-plantdb korva-relatorio; do
  [ -x "$stage/bin/$program" ] || fail "missing program bin/$program"
done
expect_file "$stage/share/doc/korva-rastreabilidade/README.md"
expect_file "$stage/share/doc/korva-rastreabilidade/sql-engine.md"

# What an integrator's build reads must not point back into this build or these sources.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
leaks=$(grep -rlF -e "$build" -e "$source_dir" "$lib/cmake" "$lib/pkgconfig" "$stage/include" || true)
[ -z "$leaks" ] || fail "installed files name the build or source folder: $leaks"
expect_equal "korva-host RUNPATH" "$(objdump -p "$stage/bin/korva-host" | awk '$1 == "RUNPATH" { print $2 }')" \
  "\$ORIGIN/../$libdir"

export PKG_CONFIG_PATH=$lib/pkgconfig
expect_equal "pkg-config version" "$(pkg-config --modversion korva_rastreabilidade)" "$version"
expect_equal "pkg-config libdir" "$(realpath "$(pkg-config --variable=libdir korva_rastreabilidade)")" "$(realpath "$lib")"
expect_contains "pkg-config cflags" "$(pkg-config --cflags korva_rastreabilidade)" "include"

# The installed programs, with no display.
unset DISPLAY WAYLAND_DISPLAY
expect_equal "korva-plantdb --version" "$(env -u QT_QPA_PLATFORM "$stage/bin/korva-plantdb" --version)" \
  "korva-plantdb (korva_rastreabilidade) $version"
expect_equal "korva-host --version" "$(env -u QT_QPA_PLATFORM "$stage/bin/korva-host" --version)" \
  "korva-host (korva_rastreabilidade) $version"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
loaded=$(HOME=$home XDG_CONFIG_HOME=$home XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=offscreen "$stage/bin/korva-host" --check)
expect_contains "korva-host --check loads the staged library" "$loaded" \
  "Módulo carregado: $stage/bin/../$libdir/libkorva_rastreabilidade.so.$major"
echo "installed into $stage: library, header, CMake and pkg-config files, programs, documentation"
