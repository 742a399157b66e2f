// Memory dependence analysis: whether two memory references may touch the
// same bytes, from their alias sets, the declarations and offsets of their
// attributes, the bases of their addresses and the addresses themselves.
// The alias sets proper are declared in rtl/rtl.h.
//
// Passes bracket their use of the tests with begin_alias_analysis and
// finish_alias_analysis, which build and drop the per-function tables of
// base values and known register values.  Outside the bracket no register
// has a base or a known value.
#ifndef QUELM_RTL_ALIAS_H
#define QUELM_RTL_ALIAS_H

#include "rtl/rtl.h"

// The per-function tables.
void begin_alias_analysis();
void finish_alias_analysis();
extern rtx *reg_base_value;
extern int reg_base_value_size;
extern rtx *alias_invariant;
extern int alias_invariant_size;

// The store callback of the table builder (for walk_pattern_stores); a
// null store gives the register a fresh base of its own.
void record_set(rtx dest, rtx store, void *data);
// Passes that make registers: the base (and, with invariant set, the
// invariant value) of register regno becomes that of value.
void record_base_value(int regno, rtx value, bool invariant);
rtx find_base_value(rtx x);

rtx canon_rtx(rtx x);
bool rtx_equal_for_memref_p(rtx x, rtx y);
rtx address_for_value(rtx x);

// The address conflict tests.
rtx find_base_term(rtx address);
int base_alias_check(rtx x, rtx y, machine_mode x_mode, machine_mode y_mode);
rtx address_after_side_effect(rtx address, int size, int count);
bool addresses_conflict_p(int x_size, rtx x, int y_size, rtx y, int32_t c);
bool disjoint_decl_mems_p(rtx x, rtx y);

// The dependence tests.  varies is a test such as rtx_varies_p.
using varies_test = bool (*)(rtx x, bool for_alias);
bool mem_read_after_read_p(rtx mem, rtx x);
bool mem_read_after_write_p(rtx mem, machine_mode mode, rtx x, varies_test varies);
bool mem_read_after_write_canon_p(rtx mem, machine_mode mode, rtx mem_address, rtx x, varies_test varies);
bool mem_write_after_read_p(rtx mem, rtx x);
bool mem_write_after_write_p(rtx mem, rtx x);

// Whether an insn or expression touches state outside the function.
bool mentions_nonlocal_p(rtx x);
// Marks the current function const when it depends only on its arguments.
void mark_constant_function();

#endif
