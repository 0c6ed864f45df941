# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced. Every deadline of the tests is stretched by one factor, PESTRYSHKI_TEST_TIME_SCALE
# (a whole number, 1 unless set), that a slow or busy machine raises; the C++ tests'
# support (support/TimeScale.h) and the Python helpers (atspi_bus.py) read it too. A
# deadline bounds how long a wait for an event may last: a test that passes waits only
# until the event comes.
TIME_SCALE=${PESTRYSHKI_TEST_TIME_SCALE:-1}
[[ $TIME_SCALE =~ ^[1-9][0-9]*$ ]] || {
    echo "PESTRYSHKI_TEST_TIME_SCALE must be a whole number from 1, not '$TIME_SCALE'" >&2
    exit 1
}
# N stretched by the scale: seconds, milliseconds or a number of tries.
scaled() { echo $(($1 * TIME_SCALE)); }
