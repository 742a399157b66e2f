#!/usr/bin/env python3
"""Writes a C file of a chain of N small functions, each calling the next
one twice, so that inlining every call would copy the last one 2^N times.
Each function is defined after the one it calls.

    inline-chain.py N KIND

KIND is "static" (static inline functions, only the first one used by
main), "public" (inline functions with external linkage, all of them
written) or "plain" (functions not declared inline, for -O3).
"""
import sys

n = int(sys.argv[1])
kind = sys.argv[2]
prefix = {"static": "static inline ", "public": "inline ", "plain": ""}[kind]
out = ["%sint f%d(int x) { return x * 3 + 1; }" % (prefix, n - 1)]
for k in range(n - 2, -1, -1):
    out.append("%sint f%d(int x) { return f%d(x + 1) + f%d(x ^ 3); }" % (prefix, k, k + 1, k + 1))
out.append("int main(void) { return f0(1) & 0x7f; }")
print("\n".join(out))
