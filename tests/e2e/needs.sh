# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What a test needs beyond the game's own packages. ./run.sh installs what the game needs;
# ./test.sh also what its tests need: a test run by hand without one of those is skipped
# (exit 77, which ctest counts as skipped) and says which package brings what is missing and
# how to install it. Sourced.

# Says why the test is skipped, and ends it: SKIP WHAT PACKAGE...
skip_for() {
  local what=$1
  shift
  echo "SKIP: needs $what (the package $*): sudo apt-get install $*, or ./test.sh once, which installs the packages of every test"
  exit 77
}

# Goes on only when COMMAND is on the path: needs COMMAND PACKAGE
needs() { command -v "$1" >/dev/null 2>&1 || skip_for "$1" "$2"; }

# Goes on only when Debian's Python has the module: needs_python MODULE PACKAGE
needs_python() { /usr/bin/python3 -c "import $1" >/dev/null 2>&1 || skip_for "the Python module $1" "$2"; }
