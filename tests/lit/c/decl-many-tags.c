// 20000 structure tags at file scope, each used in a block of its own and
// in a block inside it, then a chain of 20000 structures each pointing to
// the next one before it is defined: every tag was looked up in a list of
// all the tags of its scope (72 s for these; now under a second).
// RUN: rm -rf %t && mkdir %t && cd %t
// RUN: python3 %S/Inputs/many-tags.py 20000 > tags.c
// RUN: timeout 60 %compiler -quiet -fsyntax-only tags.c 2>&1 | count 0
