// The insn chain of the current function: emission state, open sequences,
// linking, the emit family, line notes, list-node caches; pseudo registers
// and parts of values; memory attributes.
#ifndef QUELM_RTL_EMIT_RTL_H
#define QUELM_RTL_EMIT_RTL_H

#include <cstdint>
#include <cstdio>

#include "rtl/rtl.h"

// One open insn sequence: the chain that was current when it was opened.
struct insn_sequence_entry {
  rtx first;
  rtx last;
  tree rtl_expr;
  insn_sequence_entry *next;
};

// The emission state of one function.
struct emit_status {
  int next_regno;        // number of the next pseudo register
  int first_label;       // label counter when the function began
  rtx first_insn;        // ends of the current chain
  rtx last_insn;
  tree sequence_rtl_expr;                // expression whose insns the current sequence collects
  insn_sequence_entry *sequence_stack;   // innermost saved chain
  insn_sequence_entry *spare_entries;    // closed sequences' entries, kept for reuse
  int next_uid;          // uid of the next insn made
  int last_line;         // last line note emitted
  const char *last_file;
  int reg_array_length;  // capacity of the three arrays below
  unsigned char *reg_pointer_align;  // known pointed-to alignment in bits, 0 unknown
  tree *reg_decl;                    // declaration a pseudo was made for
  rtx *reg_rtx;                      // the reg rtx of each virtual and pseudo register
};

// The emission state of the current function, or null outside functions.
// The function record owns it; expansion points this at the record of the
// function that becomes current.
extern emit_status *current_emit_status;

extern int label_counter;
extern int recorded_last_label;
extern int label_counter_at_record;
extern int no_line_numbers;

// Per-function state.
emit_status *init_emit_status();  // also makes it current
void free_emit_status(emit_status *&status);
void restore_emit_status(emit_status *status);  // makes it current again
void mark_emit_status(emit_status *status);

int insn_uid_limit();
rtx chain_first_insn();
rtx chain_last_insn();
void set_last_insn(rtx insn);
rtx last_insn_anywhere();
rtx new_code_label();
void set_last_label_number(int number);
int label_number_limit();
int first_label_number();
void renumber_insns(FILE *stream);

// Raw insns, not linked.
rtx new_insn_raw(rtx pattern);
rtx new_jump_insn_raw(rtx pattern);
rtx new_call_insn_raw(rtx pattern);

// Linking.
void append_insn(rtx insn);
void add_insn_after(rtx insn, rtx after);
void add_insn_before(rtx insn, rtx before);
void remove_insn(rtx insn);
void delete_insns_since(rtx from);
void reorder_insns_no_blocks(rtx from, rtx to, rtx after);
void reorder_insns(rtx from, rtx to, rtx after);
void remove_unnecessary_notes();

// Walkers.
rtx next_nonnote_insn(rtx insn);
rtx prev_nonnote_insn(rtx insn);
rtx next_real_insn(rtx insn);
rtx prev_real_insn(rtx insn);
rtx next_active_insn(rtx insn);
rtx next_label(rtx insn);
bool active_insn_p(rtx insn);

// The emit family.
rtx emit_insn_before(rtx pattern, rtx before);
rtx emit_jump_insn_before(rtx pattern, rtx before);
rtx emit_call_insn_before(rtx pattern, rtx before);
rtx emit_barrier_before(rtx before);
rtx emit_label_before(rtx label, rtx before);
rtx emit_note_before(int kind, rtx before);
rtx emit_insn_after(rtx pattern, rtx after);
rtx emit_jump_insn_after(rtx pattern, rtx after);
rtx emit_barrier_after(rtx after);
rtx emit_label_after(rtx label, rtx after);
rtx emit_note_after(int kind, rtx after);
rtx emit_line_note_after(const char *file, int line, rtx after);
void emit_insn_after_with_line_notes(rtx pattern, rtx after, rtx from);
rtx emit_insn(rtx pattern);
rtx emit_jump_insn(rtx pattern);
rtx emit_call_insn(rtx pattern);
rtx emit_insns(rtx first);
rtx emit_insns_before(rtx first, rtx before);
rtx emit_insns_after(rtx first, rtx after);
rtx emit_label(rtx label);
rtx emit_barrier();
rtx emit_note(const char *file, int line);
rtx emit_line_note(const char *file, int line);
rtx emit_line_note_force(const char *file, int line);
void force_next_line_note();
rtx_code classify_pattern(rtx pattern);
rtx emit(rtx pattern);
rtx set_unique_reg_note(rtx insn, reg_note_kind kind, rtx datum);

// Sequences.
void push_insn_sequence();
void push_insn_sequence_for_expr(tree expr);
void push_to_sequence(rtx first);
void push_to_full_sequence(rtx first, rtx last);
void push_to_outermost_sequence();
void pop_from_outermost_sequence();
void pop_insn_sequence();
bool in_insn_sequence_p();
rtx pending_insns_as_sequence();

int force_line_numbers();
void restore_line_number_status(int value);

// List nodes.
rtx cached_insn_list_node(rtx insn, rtx next);
rtx cached_expr_list_node(reg_note_kind kind, rtx datum, rtx next);
void release_insn_list_node(rtx node);
void release_expr_list_node(rtx node);
void release_insn_list_chain(rtx *list);
void release_expr_list_chain(rtx *list);
void init_list_node_caches();

// Pseudo registers and parts of values.
// gen_reg_rtx makes no pseudo registers once allocation has begun, and
// makes a complex pseudo as a concat of two part pseudos while
// concat_pseudos is set; the pass driver keeps both flags.
extern int pseudo_creation_frozen;
extern int concat_pseudo_mode;
inline int &no_new_pseudos = pseudo_creation_frozen;
inline int &concat_pseudos = concat_pseudo_mode;

rtx gen_reg_rtx(machine_mode mode);
int pseudo_reg_limit();
void mark_user_reg(rtx x);
void mark_reg_pointer(rtx reg, unsigned alignment);
int subreg_lowpart_offset(machine_mode outer, machine_mode inner);
int subreg_highpart_offset(machine_mode outer, machine_mode inner);
bool subreg_lowpart_p(rtx x);
unsigned subreg_lsb(rtx x);
int subreg_regno_offset(int regno, machine_mode xmode, int offset, machine_mode ymode);
int subreg_regno(rtx x);
int subreg_hard_regno(rtx x, bool check_mode);
rtx gen_lowpart_common(machine_mode mode, rtx x);
rtx gen_lowpart(machine_mode mode, rtx x);
rtx gen_highpart(machine_mode mode, rtx x);
// The high part in mode of x, a value of inner_mode: unlike gen_highpart it
// splits an integer constant, whose rtx carries no mode.
rtx gen_highpart_mode(machine_mode mode, machine_mode inner_mode, rtx x);
rtx gen_realpart(machine_mode mode, rtx x);
rtx gen_imagpart(machine_mode mode, rtx x);
rtx constant_word(rtx op, int n, machine_mode mode);
// The real value that a const_double of a float mode holds.
struct real_value;
real_value const_double_real_value(rtx x);
rtx operand_subword(rtx x, int n, bool validate, machine_mode mode);
rtx operand_subword_force(rtx x, int n, machine_mode mode);

// Memory attributes: one shared record per distinct combination.
struct mem_attrs_record {
  int32_t alias_set;  // 0 conflicts with everything
  tree expr;          // declaration or component reference, or null
  rtx offset;         // shared const_int, or null when not recorded
  rtx size;           // shared const_int, or null when not recorded
  unsigned align;     // bits
};

// The attributes of a mem, its defaults filled in when it has no record.
int32_t mem_alias_set(rtx mem);
tree mem_expr(rtx mem);
rtx mem_offset(rtx mem);
rtx mem_size(rtx mem);
unsigned mem_align(rtx mem);

mem_attrs_record *intern_mem_attrs(int32_t alias_set, tree expr, rtx offset, rtx size,
                                   unsigned align, machine_mode mode);
void set_mem_attributes(rtx mem, tree t, bool as_object);
void set_mem_alias_set(rtx mem, int32_t set);
void set_mem_align(rtx mem, unsigned bits);
void set_mem_expr(rtx mem, tree expr);
void set_mem_offset(rtx mem, rtx offset);
tree mem_expr_for_component_ref(tree ref);
rtx change_address_1(rtx mem, machine_mode mode, rtx address, bool validate);
rtx change_address(rtx mem, machine_mode mode, rtx address);
rtx offset_mem_address(rtx mem, machine_mode mode, int offset, bool validate, bool adjust);
rtx offset_mem_with_new_address(rtx mem, machine_mode mode, rtx address, int offset, bool validate);
rtx offset_mem_address_by_rtx(rtx mem, rtx offset, unsigned pow2);
rtx replace_mem_address(rtx mem, rtx address);
rtx replace_mem_address_unchecked(rtx mem, rtx address);

#endif
