// SSA form: conversion into and out of it, and the tables the SSA passes
// share while a function is in SSA form.
//
// Converted registers are the pseudos (53 and up) and the hard registers
// 16 (argument pointer) and 17 (flags); every other hard register is left
// alone by all the SSA passes.  A phi node is an INSN whose pattern is
// (set R (phi V)), V an rtvec of pairs: a value (a register, or pc for a
// value not known yet) and the predecessor's block number as a CONST_INT.
// Phi nodes stand at the start of a block, after its label and
// basic-block note.
#ifndef QUELM_OPT_SSA_H
#define QUELM_OPT_SSA_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"
#include "support/hashtab.h"

struct cfg_block;
struct virtual_array;

// Non-zero between conversion into SSA form and conversion out of it;
// life analysis reads it.
extern int in_ssa_form;

// The defining insn of each register, by register number (virtual array
// "ssa_definition" of rtx); null outside SSA form.
extern virtual_array *ssa_definition;
// Map from a register made by the renaming to the register it came from:
// entries of ssa_rename_entry keyed by the new register's number.
struct ssa_rename_entry {
  int regno;
  rtx original;
};
extern htab_t ssa_rename_from;
// The register count when conversion began: registers at or above it
// were made by the renaming.
extern int ssa_regno_limit;

// Whether the SSA passes convert register number regno.
bool ssa_converted_regno_p(int regno);
// The defining insn of register regno, or null (also beyond the table).
rtx ssa_definition_of(int regno);
// Records insn as the definition of regno, growing the table as needed.
void ssa_set_definition(int regno, rtx insn);
// Number of entries of ssa_definition (0 outside SSA form).
int ssa_definition_count();
// Maps regno to original in ssa_rename_from (replacing an entry there).
void ssa_rename_from_insert(int regno, rtx original);
// The original register of regno, or null.
rtx ssa_rename_from_lookup(int regno);
// The original register's number through ssa_rename_from, or regno.
int ssa_original_regno(int regno);

// Whether insn is a phi node.
bool phi_node_p(rtx insn);
// Removes the pair of block bb from the phi SET; the last pair moves into
// its place.  0 when there was no such pair.
int phi_drop_alternative(rtx set, cfg_block *bb);

void convert_to_ssa();
void convert_from_ssa();
// The steps of conversion out of SSA form, for the tests.
struct cfg_edge;
struct partition_def;
bool ssa_hard_regs_conflict_p(int a, int b);
int make_regs_equivalent_over_bad_edges(cfg_block *block, partition_def *part);
void rename_equivalent_regs(partition_def *part);
void eliminate_phi(cfg_edge *edge, partition_def *part);
// For every successor edge of block whose destination is a real block,
// for every phi at its start with an alternative for block: calls fn(phi
// insn, phi's destination register number, alternative's register number,
// data).  A non-zero result stops the walk and is answered; 0 at the end.
int for_each_successor_phi(cfg_block *block, int (*fn)(rtx insn, int dest_regno, int src_regno, void *data), void *data);

#endif
