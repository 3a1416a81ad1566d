#!/usr/bin/env bash
# A plant host outside this source tree, configured against an installed module with its CMake
# package or its pkg-config file, built, and run: it dlopen()s the installed library, sees a wrong
# password refused with the database's error, connects to a demo plant made by the installed
# korva-plantdb, changes the company and unloads.
#   consumer_test.sh find_package|pkg-config PREFIX LIBDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/checks.sh"
mode=$1 prefix=$2 libdir=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/korva-plant-host.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$here/plant_host" "$work/source"
case "$mode" in
  find_package) configure=(-DCMAKE_PREFIX_PATH="$prefix") ;;
  pkg-config) configure=(-DUSE_PKG_CONFIG=ON); export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig ;;
  *) fail "unknown mode $mode" ;;
esac
cmake -S "$work/source" -B "$work/build" -G Ninja "${configure[@]}" >"$work/configure.log" 2>&1 ||
  fail "configuring the plant host with $mode: $(cat "$work/configure.log")"
cmake --build "$work/build" >"$work/build.log" 2>&1 || fail "building the plant host: $(cat "$work/build.log")"

# The module's settings and Qt's runtime folder stay inside the scratch folder.
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/run"
export KORVA_PASSWORD=senha-da-planta
"$prefix/bin/korva-plantdb" create "$work/planta.db" --animals 20 --user OPERADOR >/dev/null

check_run() {
  local what=$1 output
  shift
  output=$("$@" 2>&1) || fail "$what exited with an error: $output"
  expect_contains "$what" "$output" "refused: ORA-01017"
  expect_contains "$what" "$output" "connected"
  expect_contains "$what" "$output" "company 2"
  expect_contains "$what" "$output" "unloaded"
}
check_run "plant host ($mode)" "$work/build/plant_host" "$work/planta.db" OPERADOR
# The name the README shows, found through the loader's search path.
check_run "plant host ($mode, by name)" env LD_LIBRARY_PATH="$prefix/$libdir" \
  "$work/build/plant_host" "$work/planta.db" OPERADOR libkorva_rastreabilidade.so
echo "plant host built with $mode against $prefix loaded the module and connected"
