#!/usr/bin/env python3
"""Writes a C file of many structure tags: N tags at file scope, each used
in a block of its own and in a block inside that one, then a chain of N
structures each pointing to the next one before that is defined, and uses
of the chain.  Every structure has members of its own names, so a tag
resolved to the wrong type is an error.

    many-tags.py N
"""
import sys

n = int(sys.argv[1])
out = []
for k in range(n):
    out.append("struct T%d { int x%d; };" % (k, k))
out.append("int f(void) { int s = 0;")
for k in range(n):
    out.append("{ struct T%d v; v.x%d = %d; { struct T%d *p = &v; s += p->x%d; } }" % (k, k, k, k, k))
out.append("return s; }")
for k in range(n):
    out.append("struct S%d { struct S%d *next; int y%d; };" % (k, k + 1, k))
out.append("struct S%d { int y%d; };" % (n, n))
for k in range(0, n, 7):
    out.append("int h%d(struct S%d *p) { return p->next->y%d; }" % (k, k, k + 1))
print("\n".join(out))
