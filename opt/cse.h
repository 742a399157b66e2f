// Common subexpression elimination, and the cost model that the
// optimisers and expansion share.
#ifndef QUELM_OPT_CSE_H
#define QUELM_OPT_CSE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// An element of CSE's expression table: expressions known to have the
// same value form a class, linked from its cheapest member (class_head)
// through class_next.
struct cse_table_elt {
  rtx expr;
  rtx alias_form;  // expr's form for memory-dependence tests, made on demand
  cse_table_elt *bucket_next, *bucket_prev;
  cse_table_elt *class_next, *class_prev;
  cse_table_elt *class_head;  // null once the element is removed
  cse_table_elt *related_ring;  // (const (plus S n)) entries of one S
  int expr_cost;
  int reg_pressure;
  int counted_regno;  // expr's register number when expr is a REG, else -1
  int class_constants;  // on a class's first member: its members that are constant_like
  machine_mode mode;
  unsigned char reads_memory;
  unsigned char constant_like;
  unsigned char tried;
};

// Debugging aid, for use from a debugger: writes the class of element,
// from its first member, to the standard error stream.
void dump_equivalence_class(const cse_table_elt *element);

// Returns whether jumps changed.
int cse_pass(rtx insns, int register_count, int after_loop, FILE *dump);
void delete_dead_insns(rtx insns, int register_count, int preserve_basic_blocks);
// Once no CSE pass is left to run, every __builtin_constant_p still
// undecided in the chain answers 0, in the patterns and the notes.
void purge_builtin_constant_p(rtx insns);

// The cost of x used as an operand of an expression of code outer (an
// rtx_code, or 0), in quarter instructions: one simple insn costs 4.
int rtx_cost_estimate(rtx x, int outer);
// The cost of an address for an access in the mode; 1000 when invalid.
int address_cost_estimate(rtx address, machine_mode mode);
// The costs that order the members of a CSE equivalence class: the
// expression's cost (a low part of a wider integer register is free) and
// the register pressure of the expression (the largest int when it
// mentions a hard register that is not fixed).
int cse_expr_cost(rtx x, int outer);
int cse_register_cost(rtx x);
// Negative when the first pair is preferred, positive for the second.
int cse_cost_order(int cost_a, int regcost_a, int cost_b, int regcost_b);

#endif
