# Checks shared by the installation tests (sourced). Each prints what it expected and stops the
# test on the first failure.

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

expect_file() { [ -f "$1" ] || fail "missing file $1"; }

expect_symlink_to() {
  [ -L "$1" ] || fail "$1 is not a symbolic link"
  [ "$(readlink "$1")" = "$2" ] || fail "$1 points to $(readlink "$1"), expected $2"
}

# expect_contains "what" "actual text" "expected part"
expect_contains() {
  case "$2" in
    *"$3"*) ;;
    *) fail "$1: expected to contain '$3', got: $2" ;;
  esac
}

# expect_equal "what" "actual" "expected"
expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"
}

# The SONAME written in a shared library's dynamic section.
soname_of() { objdump -p "$1" | awk '$1 == "SONAME" { print $2 }'; }
