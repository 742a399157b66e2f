// SSA form: conversion into and out of it.
#ifndef QUELM_OPT_SSA_H
#define QUELM_OPT_SSA_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct cfg_block;

extern int in_ssa_form;
void convert_to_ssa();
void convert_from_ssa();
int for_each_successor_phi(cfg_block *block, int (*fn)(rtx insn, int dest_regno, int src_regno, void *data), void *data);

#endif
