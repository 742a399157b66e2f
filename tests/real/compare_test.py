#!/usr/bin/env python3
"""The line-by-line comparison of tests/real/real.py on a table of outputs:
each pair (clang's, ours) and the message it must give (None: equal)."""

import sys

import real

CASES = [
    ("a\nb\n", "a\nb\n", None),
    ("", "", None),
    ("a\nb\nc\n", "a\nx\nc\n", "line 2 differs:\n  clang: b\n  ours:  x"),
    ("a\nb\n", "a\n", "ours ends after line 1; clang's goes on with:\n  b"),
    ("a\n", "a\nextra\n", "clang's ends after line 1; ours goes on with:\n  extra"),
    ("", "a\n", "clang's ends after line 0; ours goes on with:\n  a"),
    ("a\n", "a", "line 1 differs:\n  clang: a\n  ours:  a (no newline at the end)"),
    ("a|b\n", "a|b \n", "line 1 differs:\n  clang: a|b\n  ours:  a|b "),
]

failed = 0
for expected, actual, message in CASES:
    got = real.first_difference(expected, actual)
    if got != message:
        failed += 1
        print("first_difference(%r, %r)\n  gives %r\n  wants %r" % (expected, actual, got, message))
print("%d passed, %d failed" % (len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
