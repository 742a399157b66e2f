// RTL constructors and the shared constants; the insn chain of the current
// function and its emission; unsharing and insn copies; pseudo registers and
// parts of values; memory attributes.
#include "rtl/emit-rtl.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/explow.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "core/langhooks.h"
#include "expand/expr.h"
#include "output/debug.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/recog.h"
#include "support/hashtab.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/real.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

// =====================================================================
// Shared nodes.

rtx const_int_cache[const_int_cache_max - const_int_cache_min + 1];
// The same node as the shared constant 1: init_rtl_constants_once sets it from const_int_1, so a
// comparison by address with either one gives the same answer.
rtx const_true;
// The first index is the value 0, 1 or 2 and the second the mode. Integer and float modes fill all
// three rows; vector and condition-code modes have a zero alone, and BI a zero and a one. The
// remaining entries stay null, so a reader must be ready for that.
rtx mode_constants[3][NUM_MACHINE_MODES];
rtx global_rtl[GR_MAX];
rtx role_regs[RR_MAX];
// Found by width in init_rtl_constants_once: the narrowest integer modes of 8 and 32 bits, the
// narrowest float mode of 64 bits, and the 32-bit integer mode for pointers.
machine_mode byte_mode, word_mode, pointer_mode, double_mode;

// Holds the integer constants that const_int_cache does not supply. Together they give one node
// per value, which lets code compare constants by address.
static htab_t const_int_table;
static htab_t mem_attrs_table;

static real_value real_zero, real_one, real_two, real_minus_one;

// The hash is the value itself. It must stay equal to the hash gen_rtx_CONST_INT passes in,
// because the table calls this function to place its entries again when it grows.
static hashval_t const_int_hash(const void *entry) {
  return hashval_t(int_value(static_cast<rtx>(const_cast<void *>(entry))));
}

// The two arguments differ in kind: the entry is a CONST_INT node, while the key points at a bare
// int32_t. A lookup therefore needs no node built beforehand.
static int const_int_eq(const void *entry, const void *key) {
  return int_value(static_cast<rtx>(const_cast<void *>(entry))) == *static_cast<const int32_t *>(key);
}

// The mode argument is ignored, as an integer constant has no mode of its own. A small value comes
// straight from the cache; a cache entry that is still null falls through to the table, where
// INSERT yields an empty slot for a new value and the existing node for a known one. The result is
// shared, so it must not be modified.
rtx gen_rtx_CONST_INT(machine_mode, int32_t value) {
  if (value >= const_int_cache_min && value <= const_int_cache_max && const_int_cache[value - const_int_cache_min])
    return const_int_cache[value - const_int_cache_min];
  void **slot = htab_find_slot_with_hash(const_int_table, &value, hashval_t(value), INSERT);
  if (!*slot) *slot = gen_rtx_fmt_w(CONST_INT, VOID, value);
  return static_cast<rtx>(*slot);
}

rtx gen_int_for_mode(int32_t value, machine_mode mode) {
  return gen_rtx_CONST_INT(VOID, mode_width_truncate(value, mode));
}

// The node has five data words. An integer constant uses the first two, low word first, and leaves
// the others zero; real_const_double overwrites all five with the image of a real value.
rtx gen_rtx_CONST_DOUBLE(machine_mode mode, int32_t low, int32_t high) {
  return gen_rtx_fmt_0wwwww(CONST_DOUBLE, mode, low, high, 0, 0, 0);
}

// Makes a new node on each call, even for a register that has a shared one; callers that want the
// shared node use gen_rtx_REG. The original number starts out equal to the register number.
rtx gen_raw_REG(machine_mode mode, int regno) {
  rtx x = gen_rtx_fmt_i0(REG, mode, regno);
  reg_original_number(x) = regno;
  return x;
}

// In SI mode the frame, stack, argument and PIC pointers come back as their shared nodes, so that
// code such as offset_mem_address_by_rtx can recognise them by address. While reload runs a
// separate node is made instead. The PIC register is shared only when PIC code is wanted and the
// register is fixed; otherwise its number is an ordinary register.
rtx gen_rtx_REG(machine_mode mode, int regno) {
  if (mode == SI && !reload_running) {
    rtx shared = nullptr;
    switch (regno) {
      case frame_pointer_regnum: shared = frame_pointer_reg; break;
      case hard_frame_pointer_regnum: shared = hard_frame_pointer_reg; break;
      case arg_pointer_regnum: shared = arg_pointer_reg; break;
      case pic_table_regnum:
        if (pic_level && hard_reg_is_fixed[pic_table_regnum]) shared = pic_table_reg;
        break;
      case stack_pointer_regnum: shared = stack_pointer_reg; break;
      default: break;
    }
    // The shared pointer can itself be null, when the global node has not been made yet; a fresh
    // node is then the result.
    if (shared) return shared;
  }
  return gen_raw_REG(mode, regno);
}

rtx gen_rtx_MEM(machine_mode mode, rtx address) {
  return gen_rtx_fmt_e0(MEM, mode, address);
}

// The byte offset must be a multiple of the outer mode's size: a 4-byte part at byte 4 passes, at
// byte 2 it aborts. A mode of size zero skips the test, which would otherwise divide by zero.
rtx gen_rtx_SUBREG(machine_mode mode, rtx inner, int byte) {
  unsigned size = mode_size(mode);
  if (size != 0 && unsigned(byte) % size != 0) report_internal_abort("emit-rtl.c", 210, "gen_rtx_SUBREG");
  return gen_rtx_fmt_ei(SUBREG, mode, inner, byte);
}

// An inner value without a mode, such as an integer constant, is treated as having the outer mode,
// since the offset computation needs a real one.
rtx gen_lowpart_SUBREG(machine_mode mode, rtx inner) {
  machine_mode inner_mode = mode_of(inner) == VOID ? mode : mode_of(inner);
  return gen_rtx_SUBREG(mode, inner, subreg_lowpart_offset(mode, inner_mode));
}

// The variable arguments must match the operand format of the code in number, order and type;
// nothing checks them. The four codes handled first go through their own constructors, so a
// CONST_INT or a pointer register may come back as a shared node, while the default case builds a
// new one.
rtx gen_rtx(rtx_code code, int mode_number, ...) {
  machine_mode mode = machine_mode(mode_number);
  va_list ap;
  va_start(ap, mode_number);
  rtx x;
  switch (code) {
    case CONST_INT:
      x = gen_rtx_CONST_INT(mode, va_arg(ap, int32_t));
      break;
    case CONST_DOUBLE: {
      int32_t low = va_arg(ap, int32_t);
      int32_t high = va_arg(ap, int32_t);
      x = gen_rtx_CONST_DOUBLE(mode, low, high);
      break;
    }
    case REG:
      x = gen_rtx_REG(mode, va_arg(ap, int));
      break;
    case MEM:
      x = gen_rtx_MEM(mode, va_arg(ap, rtx));
      break;
    default: {
      x = new_rtx(code);
      put_mode(x, mode);
      const char *format = rtx_format(code);
      for (int i = 0; format[i]; i++) {
        switch (format[i]) {
          // A slot of this kind takes no argument from the caller; it is cleared here and filled
          // in later by whoever owns it.
          case '0': rtx_ptr(x, i) = nullptr; break;
          case 'e':
          case 'u': rtx_op(x, i) = va_arg(ap, rtx); break;
          case 'E': rtx_vec(x, i) = va_arg(ap, rtvec); break;
          case 'i':
          case 'w': rtx_int(x, i) = va_arg(ap, int32_t); break;
          case 's': rtx_str(x, i) = va_arg(ap, const char *); break;
          case 't': rtx_tree(x, i) = va_arg(ap, tree); break;
          case 'b': rtx_bitmap(x, i) = va_arg(ap, bitmap_head *); break;
          default: report_internal_abort("emit-rtl.c", 265, "gen_rtx");
        }
      }
      break;
    }
  }
  va_end(ap);
  return x;
}

// A count of zero gives a null vector, not an empty one, so code that walks operand vectors tests
// the pointer before asking for the length.
rtvec make_rtvec_va(int count, ...) {
  if (count == 0) return nullptr;
  va_list ap;
  va_start(ap, count);
  rtvec v = new_rtvec(count);
  for (int i = 0; i < count; i++) rtvec_elt(v, i) = va_arg(ap, rtx);
  va_end(ap);
  return v;
}

rtvec make_rtvec_from_array(int count, const rtx *elements) {
  if (count == 0) return nullptr;
  rtvec v = new_rtvec(count);
  for (int i = 0; i < count; i++) rtvec_elt(v, i) = elements[i];
  return v;
}

// The zero of the element mode must already be in mode_constants, which is why the initialisation
// does scalar modes before vector modes. The number of elements is the vector size over the
// element size, for example 16 / 4 = 4, and they all point to the same zero node.
rtx gen_const_vector_0(machine_mode mode) {
  int units = mode_unit_size(mode) ? int(mode_size(mode) / mode_unit_size(mode)) : 0;
  rtx element = mode_constants[0][mode_inner(mode)];
  if (!element) report_internal_abort("emit-rtl.c", 300, "gen_const_vector_0");
  rtvec v = new_rtvec(units);
  for (int i = 0; i < units; i++) rtvec_elt(v, i) = element;
  return gen_rtx_fmt_E(CONST_VECTOR, mode, v);
}

// A const_double of a float mode holding a real value.
static rtx real_const_double(const real_value &value, machine_mode mode) {
  // The value is stored as raw words, so const_double_real_value gets back exactly the same bits.
  // The copy goes through an array with memcpy because the node's operands cannot be viewed as a
  // real_value in place.
  rtx x = gen_rtx_CONST_DOUBLE(mode, 0, 0);
  static_assert(sizeof(real_value) == 5 * sizeof(int32_t), "a real value fills five words");
  int32_t words[5];
  std::memcpy(words, &value, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(x, i) = words[i];
  return x;
}

// The inverse of real_const_double. It is meant for a CONST_DOUBLE of a float mode; the words of
// an integer CONST_DOUBLE are not the image of a real value.
real_value const_double_real_value(rtx x) {
  int32_t words[5];
  for (int i = 0; i < 5; i++) words[i] = const_double_word(x, i);
  real_value value;
  std::memcpy(&value, words, sizeof value);
  return value;
}

static void mem_attrs_table_mark(const void *entry);
static hashval_t mem_attrs_hash(const void *entry);
static int mem_attrs_eq(const void *entry, const void *key);

// The per-code counts of -fmem-report.
static const char *rtx_code_names[NUM_RTX_CODE];
static unsigned rtx_code_counts[NUM_RTX_CODE];
static size_t rtx_code_bytes[NUM_RTX_CODE];
static gc_code_statistics rtx_code_statistics = {NUM_RTX_CODE, rtx_code_names, rtx_code_counts, rtx_code_bytes};

// The order of the steps matters. The hash tables come before any constant is looked up, the named
// modes before the reals that are read in double_mode, the small integers before the table that
// refers to them, and the scalar zeros before the vector zeros made from them. The arrays of nodes
// are registered as collector roots because no function's insn chain is certain to hold them.
void init_rtl_constants_once(int line_numbers_wanted) {
  for (int c = 0; c < NUM_RTX_CODE; c++) rtx_code_names[c] = rtx_name(rtx_code(c));
  gc_rtx_code_statistics = &rtx_code_statistics;

  const_int_table = htab_create(37, const_int_hash, const_int_eq, nullptr);
  gc_register_hash_root(const_int_table, nullptr, nullptr);
  mem_attrs_table = htab_create(37, mem_attrs_hash, mem_attrs_eq, nullptr);
  gc_register_hash_root(mem_attrs_table, nullptr, mem_attrs_table_mark);

  // The sense is inverted here: the argument asks for line numbers, the variable suppresses them.
  no_line_numbers = !line_numbers_wanted;

  // VOID doubles as "not found yet". The loops go from narrow to wide, so the first mode of the
  // right width is kept and later ones of the same width are passed over.
  byte_mode = word_mode = double_mode = VOID;
  for (machine_mode m = class_narrowest_mode[MODE_INT]; m != VOID; m = mode_wider(m)) {
    if (mode_bitsize(m) == 8 && byte_mode == VOID) byte_mode = m;
    if (mode_bitsize(m) == 32 && word_mode == VOID) word_mode = m;
  }
  for (machine_mode m = class_narrowest_mode[MODE_FLOAT]; m != VOID; m = mode_wider(m))
    if (mode_bitsize(m) == 64 && double_mode == VOID) double_mode = m;
  pointer_mode = mode_of_bit_size(32, MODE_INT, 0);

  pc_expr = gen_rtx(PC, VOID);
  cc0_expr = gen_rtx(CC0, VOID);
  stack_pointer_reg = gen_raw_REG(SI, stack_pointer_regnum);
  frame_pointer_reg = gen_raw_REG(SI, frame_pointer_regnum);
  if (!hard_frame_pointer_reg) hard_frame_pointer_reg = gen_raw_REG(SI, hard_frame_pointer_regnum);
  if (!arg_pointer_reg) arg_pointer_reg = gen_raw_REG(SI, arg_pointer_regnum);
  virtual_incoming_args_reg = gen_raw_REG(SI, virtual_incoming_args_regnum);
  virtual_stack_vars_reg = gen_raw_REG(SI, virtual_stack_vars_regnum);
  virtual_stack_dynamic_reg = gen_raw_REG(SI, virtual_stack_dynamic_regnum);
  virtual_outgoing_args_reg = gen_raw_REG(SI, virtual_outgoing_args_regnum);
  virtual_cfa_reg = gen_raw_REG(SI, virtual_cfa_regnum);
  gc_register_rtx_root(global_rtl, GR_MAX);

  // The nodes are built directly rather than by gen_rtx_CONST_INT, which would find the cache
  // entry still empty and enter the constant in the hash table as well, giving two nodes for one
  // value.
  for (int i = const_int_cache_min; i <= const_int_cache_max; i++)
    const_int_cache[i - const_int_cache_min] = gen_rtx_fmt_w(CONST_INT, VOID, i);
  gc_register_rtx_root(const_int_cache, sizeof const_int_cache / sizeof const_int_cache[0]);
  const_true = const_int_1;

  real_zero = real_from_string("0", double_mode);
  real_one = real_from_string("1", double_mode);
  real_two = real_from_string("2", double_mode);
  real_minus_one = real_from_string("-1", double_mode);

  // The position in this array is the value, and becomes the first index of mode_constants. The
  // minus one is kept out because that table has no row for it.
  const real_value *reals[3] = {&real_zero, &real_one, &real_two};
  for (int i = 0; i < 3; i++) {
    for (machine_mode m = class_narrowest_mode[MODE_FLOAT]; m != VOID; m = mode_wider(m))
      mode_constants[i][m] = real_const_double(*reals[i], m);
    mode_constants[i][VOID] = const_int_cache[i - const_int_cache_min];
    for (machine_mode m = class_narrowest_mode[MODE_INT]; m != VOID; m = mode_wider(m))
      mode_constants[i][m] = const_int_cache[i - const_int_cache_min];
    for (machine_mode m = class_narrowest_mode[MODE_PARTIAL_INT]; m != VOID; m = mode_wider(m))
      mode_constants[i][m] = const_int_cache[i - const_int_cache_min];
  }
  // Only a zero is made for vector modes. These loops must follow the scalar ones, since
  // gen_const_vector_0 aborts when the zero of the element mode is missing.
  for (machine_mode m = class_narrowest_mode[MODE_VECTOR_INT]; m != VOID; m = mode_wider(m))
    mode_constants[0][m] = gen_const_vector_0(m);
  for (machine_mode m = class_narrowest_mode[MODE_VECTOR_FLOAT]; m != VOID; m = mode_wider(m))
    mode_constants[0][m] = gen_const_vector_0(m);
  // This relies on the condition-code modes being numbered without a gap from CC to CCFPU.
  for (int m = CC; m <= CCFPU; m++) mode_constants[0][m] = const_int_0;
  mode_constants[0][BI] = const_int_0;
  mode_constants[1][BI] = const_true;
  gc_register_rtx_root(&mode_constants[0][0], 3 * NUM_MACHINE_MODES);
  gc_register_rtx_root(&const_true, 1);
  // The free list nodes are garbage once a collection has run.
  init_list_node_caches();

  struct_value_reg = struct_value_incoming_reg = nullptr;
  return_address_pointer_reg = nullptr;
  // Incoming and outgoing static chain are one and the same node here, so a change to one would
  // show in the other.
  static_chain_reg = static_chain_incoming_reg = gen_rtx_REG(SI, static_chain_regnum);
  if (pic_level) pic_table_reg = gen_raw_REG(SI, pic_table_regnum);
  gc_register_rtx_root(role_regs, RR_MAX);
}

// =====================================================================
// The insn chain.

emit_status *current_emit_status;
// Runs on through the whole compilation instead of restarting with each function, so label numbers
// stay unique; the emit_status remembers where its function began.
int label_counter = 1;
// Zero means that no number is recorded. It is used together with label_counter_at_record, which
// tells whether labels have been made since; see label_number_limit.
int recorded_last_label;
int label_counter_at_record;
// When nonzero, notes for source lines are not linked into the chain, but the uid each would have
// had is still used up. The uids of the real insns thus do not depend on whether line numbers are
// wanted.
int no_line_numbers;

// Must be greater than the highest virtual register number, because init_emit_status writes the
// entries of those registers without growing the arrays. gen_reg_rtx doubles the length when it
// runs out.
static constexpr int initial_reg_array_length = 158;

// Makes the state of a new function and installs it as the current one; the previous current state
// is not saved here, so a caller that needs it must keep the pointer. The memory is zeroed, which
// is what makes the insn chain, the sequence stack and the spare list start out empty.
emit_status *init_emit_status() {
  emit_status *es = static_cast<emit_status *>(xcalloc(1, sizeof(emit_status)));
  es->next_regno = first_expansion_pseudo;
  es->first_label = label_counter;
  es->next_uid = 1;
  es->reg_array_length = initial_reg_array_length;
  es->reg_pointer_align = static_cast<unsigned char *>(xcalloc(initial_reg_array_length, 1));
  es->reg_decl = static_cast<tree *>(xcalloc(initial_reg_array_length, sizeof(tree)));
  es->reg_rtx = static_cast<rtx *>(xcalloc(initial_reg_array_length, sizeof(rtx)));
  recorded_last_label = 0;
  // The virtual registers are shared between functions, and are entered here so that a lookup by
  // number finds them. The copy depends on their slots in global_rtl being in the order of their
  // register numbers.
  for (int r = virtual_incoming_args_regnum; r <= virtual_cfa_regnum; r++)
    es->reg_rtx[r] = global_rtl[GR_VIRTUAL_INCOMING_ARGS + (r - virtual_incoming_args_regnum)];
  rtx pointers[] = {stack_pointer_reg, frame_pointer_reg, hard_frame_pointer_reg, arg_pointer_reg,
                    virtual_incoming_args_reg, virtual_stack_vars_reg, virtual_stack_dynamic_reg,
                    virtual_outgoing_args_reg, virtual_cfa_reg};
  // On a REG this flag says that the register holds a pointer, the same mark that mark_reg_pointer
  // sets.
  for (rtx reg : pointers)
    if (reg) set_frame_related_flag(reg);
  int aligned[] = {stack_pointer_regnum, frame_pointer_regnum, hard_frame_pointer_regnum,
                   arg_pointer_regnum};
  // Alignments are kept in bits, so 32 stands for a 4-byte boundary.
  for (int r : aligned) es->reg_pointer_align[r] = 32;
  for (int r = virtual_incoming_args_regnum; r <= virtual_cfa_regnum; r++) es->reg_pointer_align[r] = 32;
  current_emit_status = es;
  return es;
}

// Clears the caller's pointer, and the current one when it is the same state, before anything is
// freed, so neither is left dangling. The insns and registers are not freed here, as they belong
// to the garbage collector.
void free_emit_status(emit_status *&slot) {
  emit_status *status = slot;
  if (!status) return;
  slot = nullptr;
  if (status == current_emit_status) current_emit_status = nullptr;
  std::free(status->reg_pointer_align);
  std::free(status->reg_decl);
  std::free(status->reg_rtx);
  // Both the sequences still open and the closed entries kept for reuse were allocated with
  // xmalloc, and each entry is on one of the two lists.
  for (insn_sequence_entry **list : {&status->sequence_stack, &status->spare_entries})
    while (insn_sequence_entry *e = *list) {
      *list = e->next;
      std::free(e);
    }
  std::free(status);
}

// The recorded last label belongs to the function being left, so it is dropped; label_number_limit
// then falls back on the running counter.
void restore_emit_status(emit_status *status) {
  current_emit_status = status;
  recorded_last_label = 0;
}

// Marks what the collector must keep for a function. The register arrays are walked over their
// whole length, which is why their unused part has to be null. For a chain the first insn alone is
// marked, and the rest has to be reached through its links. Spare entries are not visited: they
// still hold pointers from closed sequences that may no longer be valid.
void mark_emit_status(emit_status *status) {
  if (!status) return;
  for (int i = 0; i < status->reg_array_length; i++) {
    if (status->reg_rtx[i]) gc_mark_rtx_node(status->reg_rtx[i]);
    if (status->reg_decl[i]) gc_mark_tree(status->reg_decl[i]);
  }
  for (insn_sequence_entry *e = status->sequence_stack; e; e = e->next) {
    if (e->first) gc_mark_rtx_node(e->first);
    if (e->rtl_expr) gc_mark_tree(e->rtl_expr);
  }
  if (status->sequence_rtl_expr) gc_mark_tree(status->sequence_rtl_expr);
  if (status->first_insn) gc_mark_rtx_node(status->first_insn);
}

// One more than the highest uid given out, hence the size needed by an array indexed by uid. It
// goes up with each new insn, barrier or note, so such an array must be sized again after
// emission.
int insn_uid_limit() { return current_emit_status->next_uid; }
rtx chain_first_insn() { return current_emit_status->first_insn; }
rtx chain_last_insn() { return current_emit_status->last_insn; }

// The new end must have no successor, otherwise insns would be linked behind what the state takes
// for the last one.
void set_last_insn(rtx insn) {
  if (insn_next(insn)) report_internal_abort("emit-rtl.c", 2210, "set_last_insn");
  current_emit_status->last_insn = insn;
}

// A sequence just opened is still empty, so the search goes outwards through the enclosing ones
// and returns the nearest insn emitted before it. Null means that nothing has been emitted at any
// level.
rtx last_insn_anywhere() {
  emit_status *es = current_emit_status;
  if (es->last_insn) return es->last_insn;
  for (insn_sequence_entry *e = es->sequence_stack; e; e = e->next)
    if (e->last) return e->last;
  return nullptr;
}

// The uid of 0 marks a label that has not been placed yet; place_label relies on it. The label
// number is taken at once, even if the label is never emitted.
rtx new_code_label() {
  return gen_rtx_fmt_iuu00iss(CODE_LABEL, VOID, 0, nullptr, nullptr, label_counter++, nullptr, nullptr);
}

void set_last_label_number(int number) {
  recorded_last_label = number;
  label_counter_at_record = label_counter;
}

// The recorded number holds only while no label has been made since. If 40 is recorded when the
// counter is at 50, the answer is 40; after one more new_code_label the counter is 51 and the
// answer is 51.
int label_number_limit() {
  if (recorded_last_label && label_counter == label_counter_at_record) return recorded_last_label;
  return label_counter;
}

int first_label_number() { return current_emit_status->first_label; }

// Does nothing until more than 24998 uids have been used. After that the current chain is numbered
// again from 1, so a chain of 8000 insns leaves the next uid at 8001. Tables indexed by the old
// uids are of no use afterwards.
void renumber_insns(FILE *stream) {
  emit_status *es = current_emit_status;
  if (es->next_uid <= 24999) return;
  es->next_uid = 1;
  for (rtx insn = es->first_insn; insn; insn = insn_next(insn)) {
    if (stream) std::fprintf(stream, "Renumbering insn %d to %d\n", insn_uid(insn), es->next_uid);
    insn_uid(insn) = es->next_uid++;
  }
}

// Makes the insn without linking it; the caller has to place it. The -1 is the insn code and says
// that the pattern has not been matched against the machine description yet.
rtx new_insn_raw(rtx pattern) {
  return gen_rtx_fmt_iuueiee(INSN, VOID, current_emit_status->next_uid++, nullptr, nullptr, pattern, -1,
                             nullptr, nullptr);
}

rtx new_jump_insn_raw(rtx pattern) {
  return gen_rtx_fmt_iuueiee0(JUMP_INSN, VOID, current_emit_status->next_uid++, nullptr, nullptr, pattern,
                              -1, nullptr, nullptr);
}

rtx new_call_insn_raw(rtx pattern) {
  return gen_rtx_fmt_iuueieee(CALL_INSN, VOID, current_emit_status->next_uid++, nullptr, nullptr, pattern,
                              -1, nullptr, nullptr, nullptr);
}

static rtx new_barrier() {
  return gen_rtx_fmt_iuu(BARRIER, VOID, current_emit_status->next_uid++, nullptr, nullptr);
}

// The line field has two uses: 0 or more is a source line, and a negative number is the kind of a
// note, as the emit_note_before family passes it.
static rtx new_note(const char *file, int line) {
  rtx note = new_rtx(NOTE);
  insn_uid(note) = current_emit_status->next_uid++;
  note_file(note) = file;
  note_line(note) = line;
  return note;
}

// An insn whose pattern is a sequence keeps the ends of its elements in
// step with its own links.
static void sync_sequence_links(rtx insn) {
  if (!insn || code_of(insn) != INSN || code_of(insn_pattern(insn)) != SEQUENCE) return;
  rtvec v = rtx_vec(insn_pattern(insn), 0);
  if (!v || rtvec_len(v) == 0) return;
  // Passes that look inside a sequence can step from its first element to what comes before the
  // whole insn, and from its last to what follows. Each function that changes a link therefore has
  // to call this for the insns on both sides of the change.
  insn_prev(rtvec_elt(v, 0)) = insn_prev(insn);
  insn_next(rtvec_elt(v, rtvec_len(v) - 1)) = insn_next(insn);
}

// Links at the end of the current chain and overwrites both links of the insn, so a caller that
// moves a list must read the next insn first. No basic block is assigned or extended here.
void append_insn(rtx insn) {
  emit_status *es = current_emit_status;
  insn_prev(insn) = es->last_insn;
  insn_next(insn) = nullptr;
  if (es->last_insn) {
    insn_next(es->last_insn) = insn;
    sync_sequence_links(es->last_insn);
  } else {
    es->first_insn = insn;
  }
  es->last_insn = insn;
}

// When the neighbour belongs to a basic block the new insn joins it. The neighbour may lie in the
// current chain or in an enclosing sequence, but it must be in one of them.
void add_insn_after(rtx insn, rtx after) {
  emit_status *es = current_emit_status;
  if (opt_level && insn_deleted_p(after)) report_internal_abort("emit-rtl.c", 2320, "add_insn_after");
  rtx next = insn_next(after);
  insn_next(insn) = next;
  insn_prev(insn) = after;
  if (next) {
    insn_prev(next) = insn;
    sync_sequence_links(next);
  } else if (es->last_insn == after) {
    es->last_insn = insn;
  } else {
    // The neighbour ends a chain, but not the current one, so it should be the end of an enclosing
    // open sequence. That saved end is moved, or closing the inner sequences would bring back a
    // last insn that has a successor.
    insn_sequence_entry *e = es->sequence_stack;
    while (e && e->last != after) e = e->next;
    if (!e) report_internal_abort("emit-rtl.c", 2335, "add_insn_after");
    e->last = insn;
  }
  insn_next(after) = insn;
  sync_sequence_links(after);
  if (cfg_block *b = block_for_insn(after)) {
    set_insn_block(insn, b);
    // The end of the block moves along when the insn is added behind it. A barrier or the
    // basic-block note of a following block lies outside and leaves the end where it was.
    if (b->end == after && code_of(insn) != BARRIER && !basic_block_note_p(insn)) b->end = insn;
  }
}

// The mirror image of add_insn_after: the start of the current chain or of an enclosing sequence
// moves when the insn goes in front of it. The head and end of the basic block are left as they
// are.
void add_insn_before(rtx insn, rtx before) {
  emit_status *es = current_emit_status;
  if (opt_level && insn_deleted_p(before)) report_internal_abort("emit-rtl.c", 2360, "add_insn_before");
  rtx prev = insn_prev(before);
  insn_prev(insn) = prev;
  insn_next(insn) = before;
  if (prev) {
    insn_next(prev) = insn;
    sync_sequence_links(prev);
  } else if (es->first_insn == before) {
    es->first_insn = insn;
  } else {
    insn_sequence_entry *e = es->sequence_stack;
    while (e && e->first != before) e = e->next;
    if (!e) report_internal_abort("emit-rtl.c", 2375, "add_insn_before");
    e->first = insn;
  }
  insn_prev(before) = insn;
  sync_sequence_links(before);
  if (cfg_block *b = block_for_insn(before)) {
    set_insn_block(insn, b);
    // A block starts with its label or its basic-block note.
    if (b->head == insn && code_of(insn) != BARRIER && code_of(insn) != NOTE)
      report_internal_abort("emit-rtl.c", 2390, "add_insn_before");
  }
}

// Unlinks the insn from its neighbours but leaves its own two links as they were. The saved first
// and last insns of enclosing sequences are corrected too, because the insn need not be in the
// current chain.
void remove_insn(rtx insn) {
  emit_status *es = current_emit_status;
  rtx prev = insn_prev(insn), next = insn_next(insn);
  if (prev) {
    insn_next(prev) = next;
    sync_sequence_links(prev);
  } else if (es->first_insn == insn) {
    es->first_insn = next;
  } else {
    insn_sequence_entry *e = es->sequence_stack;
    while (e && e->first != insn) e = e->next;
    if (!e) report_internal_abort("emit-rtl.c", 2420, "remove_insn");
    e->first = next;
  }
  if (next) {
    insn_prev(next) = prev;
    sync_sequence_links(next);
  } else if (es->last_insn == insn) {
    es->last_insn = prev;
  } else {
    insn_sequence_entry *e = es->sequence_stack;
    while (e && e->last != insn) e = e->next;
    if (!e) report_internal_abort("emit-rtl.c", 2435, "remove_insn");
    e->last = prev;
  }
  // A removed label gives up its place as head to the insn after it, and a removed last insn gives
  // up the end to the one before.
  if (cfg_block *b = block_for_insn(insn)) {
    if (b->head == insn) {
      // The basic-block note must not be removed alone.
      if (code_of(insn) == NOTE) report_internal_abort("emit-rtl.c", 2450, "remove_insn");
      b->head = next;
    }
    if (b->end == insn) b->end = prev;
  }
}

// Undoes emission back to a remembered point: a caller keeps the last insn, emits a trial, and
// passes the kept insn here to drop it. Null means that the chain was empty at that point. The
// insn must be in the current chain, and the uids used by the dropped insns are not given back.
void delete_insns_since(rtx from) {
  emit_status *es = current_emit_status;
  if (!from) {
    es->first_insn = es->last_insn = nullptr;
    return;
  }
  insn_next(from) = nullptr;
  sync_sequence_links(from);
  es->last_insn = from;
}

// Moves the run from..to behind after, which must not be part of the run. In a chain A B C D E,
// moving B..C behind D first joins A to D and then gives A D B C E. Both ends of the current chain
// are corrected, but basic blocks are not; reorder_insns sees to those.
void reorder_insns_no_blocks(rtx from, rtx to, rtx after) {
  emit_status *es = current_emit_status;
  rtx before_range = insn_prev(from), after_range = insn_next(to);
  if (before_range) {
    insn_next(before_range) = after_range;
    sync_sequence_links(before_range);
  }
  if (after_range) {
    insn_prev(after_range) = before_range;
    sync_sequence_links(after_range);
  }
  if (es->last_insn == to) es->last_insn = before_range;
  if (es->first_insn == from) es->first_insn = after_range;

  // This must be read after the run has been cut out. If after stands directly before the run, its
  // successor before the cut would be the run itself, and the run would end up linked to its own
  // start.
  rtx next = insn_next(after);
  insn_next(to) = next;
  if (next) {
    insn_prev(next) = to;
    sync_sequence_links(next);
  }
  insn_next(after) = from;
  insn_prev(from) = after;
  sync_sequence_links(after);
  sync_sequence_links(from);
  sync_sequence_links(to);
  // The comparison uses the last insn as corrected above. Moving B..C behind A in A B C first
  // makes A the last insn, and here C takes its place again.
  if (after == es->last_insn) es->last_insn = to;
}

// The insn before the run has to be fetched before the move, which changes that link. It becomes
// the end of the old block if the run used to end it.
void reorder_insns(rtx from, rtx to, rtx after) {
  rtx before_range = insn_prev(from);
  reorder_insns_no_blocks(from, to, after);
  if (cfg_block *b = block_for_insn(after)) {
    if (cfg_block *old = block_for_insn(from); old && old->end == to) old->end = before_range;
    // This follows the correction of the old block because both may be the same block: an end just
    // moved back to after is then moved on to the last insn of the run.
    if (b->end == after) b->end = to;
    for (rtx x = from; x; x = insn_next(x)) {
      set_insn_block(x, b);
      if (x == to) break;
    }
  }
}

static bool block_note_p(rtx insn, int kind) {
  return code_of(insn) == NOTE && note_line(insn) == kind;
}

// Also checks the nesting of the exception region and block notes, with one stack of open notes
// for each kind, and aborts when an end does not match the innermost beginning or something stays
// open. The walk starts at the second insn, so the first is not examined.
void remove_unnecessary_notes() {
  emit_status *es = current_emit_status;
  rtx eh_stack = nullptr, block_stack = nullptr;
  rtx first = es->first_insn;
  if (!first) return;
  rtx next;
  for (rtx insn = insn_next(first); insn; insn = next) {
    // Fetched before the note is looked at, since the note may be removed or its neighbours
    // relinked.
    next = insn_next(insn);
    if (code_of(insn) != NOTE) continue;
    switch (note_line(insn)) {
      case NOTE_INSN_DELETED:
      case NOTE_INSN_LOOP_END_TOP_COND:
        remove_insn(insn);
        break;
      case NOTE_INSN_EH_REGION_BEG:
        eh_stack = cached_insn_list_node(insn, eh_stack);
        break;
      case NOTE_INSN_EH_REGION_END: {
        if (!eh_stack || note_region(note_datum(eh_stack)) != note_region(insn))
          report_internal_abort("emit-rtl.c", 2720, "remove_unnecessary_notes");
        rtx top = eh_stack;
        // The link must be read before the node is released, because releasing it threads the same
        // field into the cache.
        eh_stack = note_next(top);
        release_insn_list_node(top);
        break;
      }
      case NOTE_INSN_BLOCK_BEG:
        if (!note_block(insn)) report_internal_abort("emit-rtl.c", 2728, "remove_unnecessary_notes");
        block_stack = cached_insn_list_node(insn, block_stack);
        break;
      case NOTE_INSN_BLOCK_END: {
        if (!block_stack || note_block(note_datum(block_stack)) != note_block(insn))
          report_internal_abort("emit-rtl.c", 2735, "remove_unnecessary_notes");
        rtx begin = note_datum(block_stack);
        rtx top = block_stack;
        block_stack = note_next(top);
        release_insn_list_node(top);
        // A block with nothing but notes and labels in it can go.
        for (rtx scan = insn_prev(insn); scan; scan = insn_prev(scan)) {
          // The scan goes back from the end note and gives up at a real insn. It also gives up at
          // the end of an inner block: an inner block removed earlier has left no note behind, so
          // one found here is a block that stays, and the outer one is then not empty.
          if (insn_p(scan)) break;
          if (block_note_p(scan, NOTE_INSN_BLOCK_END)) break;
          if (scan == begin) {
            tree block = note_block(insn);
            // The outermost block of the function stays even when it is empty, and for the others
            // the debug output decides whether the block may vanish.
            if (!function_body_block_p(block) && current_debug_hooks->ignore_block(block)) {
              remove_insn(begin);
              remove_insn(insn);
            }
            break;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  if (eh_stack || block_stack) report_internal_abort("emit-rtl.c", 2765, "remove_unnecessary_notes");
}

// Walkers.

rtx next_nonnote_insn(rtx insn) {
  // The search starts behind the given insn, which is therefore not itself a candidate. Null is
  // accepted and returned, and null is also the answer at the end of the chain, so these walkers
  // can be nested without tests in between.
  while (insn && (insn = insn_next(insn)) && code_of(insn) == NOTE) {}
  return insn;
}

rtx prev_nonnote_insn(rtx insn) {
  while (insn && (insn = insn_prev(insn)) && code_of(insn) == NOTE) {}
  return insn;
}

// Skips notes, labels and barriers alike, where next_nonnote_insn would stop at a label or a
// barrier.
rtx next_real_insn(rtx insn) {
  while (insn && (insn = insn_next(insn)) && !insn_p(insn)) {}
  return insn;
}

rtx prev_real_insn(rtx insn) {
  while (insn && (insn = insn_prev(insn)) && !insn_p(insn)) {}
  return insn;
}

// Once reload is done, insns that hold a bare USE or CLOBBER no longer count, as they produce no
// code; before that each INSN counts. The same insn can therefore give a different answer later in
// the compilation.
bool active_insn_p(rtx insn) {
  switch (code_of(insn)) {
    case JUMP_INSN:
    case CALL_INSN:
      return true;
    case INSN:
      return !reload_done || (code_of(insn_pattern(insn)) != USE && code_of(insn_pattern(insn)) != CLOBBER);
    default:
      return false;
  }
}

rtx next_active_insn(rtx insn) {
  while (insn && (insn = insn_next(insn)) && !active_insn_p(insn)) {}
  return insn;
}

rtx next_label(rtx insn) {
  while (insn && (insn = insn_next(insn)) && code_of(insn) != CODE_LABEL) {}
  return insn;
}

// The emit family.

static bool sequence_pattern_p(rtx pattern) { return code_of(pattern) == SEQUENCE; }

// Links the elements of a sequence before `before`; the last one linked,
// or `before` when there is none.
static rtx link_sequence_before(rtx sequence, rtx before) {
  // Each element goes directly in front of the same neighbour, behind those already placed, so the
  // order is kept. The elements are complete insns and are linked as they are, with their uids.
  rtx last = before;
  rtvec v = rtx_vec(sequence, 0);
  for (int i = 0; v && i < rtvec_len(v); i++) {
    last = rtvec_elt(v, i);
    add_insn_before(last, before);
  }
  return last;
}

// Here the neighbour moves along with each element, as inserting all of them behind one fixed insn
// would reverse them. An empty sequence returns the insn that was passed in.
static rtx link_sequence_after(rtx sequence, rtx after) {
  rtvec v = rtx_vec(sequence, 0);
  for (int i = 0; v && i < rtvec_len(v); i++) {
    add_insn_after(rtvec_elt(v, i), after);
    after = rtvec_elt(v, i);
  }
  return after;
}

// A pattern linked before or after an insn: the elements of a sequence,
// else a new insn made by `make`.
static rtx emit_pattern_before(rtx pattern, rtx before, rtx (*make)(rtx)) {
  if (sequence_pattern_p(pattern)) return link_sequence_before(pattern, before);
  rtx insn = make(pattern);
  add_insn_before(insn, before);
  return insn;
}

static rtx emit_pattern_after(rtx pattern, rtx after, rtx (*make)(rtx)) {
  if (sequence_pattern_p(pattern)) return link_sequence_after(pattern, after);
  rtx insn = make(pattern);
  add_insn_after(insn, after);
  return insn;
}

// A label takes the next uid and is linked only the first time.
static rtx place_label(rtx label, rtx neighbour, void (*link)(rtx, rtx)) {
  // A label with a uid has been placed already, so emitting it again changes nothing and returns
  // the label where it stands.
  if (insn_uid(label) == 0) {
    insn_uid(label) = current_emit_status->next_uid++;
    link(label, neighbour);
  }
  return label;
}

// The kind of insn named by these functions applies to a single pattern. The elements of a
// sequence keep the kind they were made with, and the value returned is the last insn linked.
rtx emit_insn_before(rtx pattern, rtx before) { return emit_pattern_before(pattern, before, new_insn_raw); }
rtx emit_jump_insn_before(rtx pattern, rtx before) { return emit_pattern_before(pattern, before, new_jump_insn_raw); }
rtx emit_call_insn_before(rtx pattern, rtx before) { return emit_pattern_before(pattern, before, new_call_insn_raw); }
rtx emit_insn_after(rtx pattern, rtx after) { return emit_pattern_after(pattern, after, new_insn_raw); }
rtx emit_jump_insn_after(rtx pattern, rtx after) { return emit_pattern_after(pattern, after, new_jump_insn_raw); }

rtx emit_barrier_before(rtx before) {
  rtx barrier = new_barrier();
  add_insn_before(barrier, before);
  return barrier;
}

rtx emit_barrier_after(rtx after) {
  rtx barrier = new_barrier();
  add_insn_after(barrier, after);
  return barrier;
}

rtx emit_label_before(rtx label, rtx before) { return place_label(label, before, add_insn_before); }
rtx emit_label_after(rtx label, rtx after) { return place_label(label, after, add_insn_after); }

rtx emit_note_before(int kind, rtx before) {
  rtx note = new_note(nullptr, kind);
  add_insn_before(note, before);
  return note;
}

rtx emit_note_after(int kind, rtx after) {
  rtx note = new_note(nullptr, kind);
  add_insn_after(note, after);
  return note;
}

rtx emit_line_note_after(const char *file, int line, rtx after) {
  if (no_line_numbers && line > 0) {
    // The uid is used up although no note is made, which keeps the numbering the same with and
    // without line numbers.
    current_emit_status->next_uid++;
    return nullptr;
  }
  rtx note = new_note(file, line);
  add_insn_after(note, after);
  return note;
}

// The line note in force at insn: the nearest note at or before it with a
// line of 0 or more.
static rtx line_note_in_force(rtx insn) {
  if (no_line_numbers) return nullptr;
  for (; insn; insn = insn_prev(insn))
    if (code_of(insn) == NOTE && note_line(insn) >= 0) return insn;
  return nullptr;
}

// The result is after, the line note of from, the new insns, and the line note of after once more.
// The new code is thus attributed to the line it came from, and what follows goes back to its own
// line.
void emit_insn_after_with_line_notes(rtx pattern, rtx after, rtx from) {
  rtx from_line = line_note_in_force(from);
  rtx after_line = line_note_in_force(after);
  rtx insn = emit_insn_after(pattern, after);
  if (from_line) emit_line_note_after(note_file(from_line), note_line(from_line), after);
  if (after_line) emit_line_note_after(note_file(after_line), note_line(after_line), insn);
}

// With an empty sequence the result is the insn that was last already, or null in an empty chain.
static rtx append_sequence(rtx sequence) {
  rtx last = current_emit_status->last_insn;
  rtvec v = rtx_vec(sequence, 0);
  for (int i = 0; v && i < rtvec_len(v); i++) {
    last = rtvec_elt(v, i);
    append_insn(last);
  }
  return last;
}

static rtx emit_pattern(rtx pattern, rtx (*make)(rtx)) {
  if (sequence_pattern_p(pattern)) return append_sequence(pattern);
  rtx insn = make(pattern);
  append_insn(insn);
  return insn;
}

rtx emit_insn(rtx pattern) { return emit_pattern(pattern, new_insn_raw); }
rtx emit_jump_insn(rtx pattern) { return emit_pattern(pattern, new_jump_insn_raw); }
rtx emit_call_insn(rtx pattern) { return emit_pattern(pattern, new_call_insn_raw); }

// Moves a separate list of insns, with their uids, to the end of the current chain. The successor
// is saved first because append_insn clears it. An empty list returns null, whereas
// emit_insns_after returns its neighbour.
rtx emit_insns(rtx first) {
  rtx last = nullptr;
  while (first) {
    rtx next = insn_next(first);
    append_insn(first);
    last = first;
    first = next;
  }
  return last;
}

rtx emit_insns_before(rtx first, rtx before) {
  rtx last = nullptr;
  while (first) {
    rtx next = insn_next(first);
    add_insn_before(first, before);
    last = first;
    first = next;
  }
  return last;
}

rtx emit_insns_after(rtx first, rtx after) {
  if (!after) report_internal_abort("emit-rtl.c", 3100, "emit_insns_after");
  if (!first) return after;
  // The end of the list has to be found before it is linked in; afterwards the walk would run on
  // into the rest of the chain.
  rtx last = first;
  while (insn_next(last)) last = insn_next(last);
  rtx next = insn_next(after);
  insn_next(last) = next;
  if (next) {
    insn_prev(next) = last;
    sync_sequence_links(next);
  } else if (current_emit_status->last_insn == after) {
    current_emit_status->last_insn = last;
  }
  insn_next(after) = first;
  insn_prev(first) = after;
  sync_sequence_links(after);
  sync_sequence_links(first);
  sync_sequence_links(last);
  // All the linked insns join the block of the neighbour, and the block is extended to the last of
  // them if the neighbour was its end.
  if (cfg_block *b = block_for_insn(after)) {
    for (rtx x = first; x; x = insn_next(x)) {
      set_insn_block(x, b);
      if (x == last) break;
    }
    if (b->end == after) b->end = last;
  }
  return last;
}

// Gives append_insn the two-argument form that place_label expects; the neighbour is unused.
static void append_after(rtx label, rtx) { append_insn(label); }

rtx emit_label(rtx label) { return place_label(label, nullptr, append_after); }

rtx emit_barrier() {
  rtx barrier = new_barrier();
  append_insn(barrier);
  return barrier;
}

// A source line equal to the last one recorded adds no note and uses no uid, whereas a line
// suppressed by no_line_numbers does use one. Notes with a line of 0 or less, among them the
// special kinds, skip both tests and are made each time.
rtx emit_note(const char *file, int line) {
  emit_status *es = current_emit_status;
  if (line > 0) {
    // Names are compared as text, since equal names may be stored at different addresses. With a
    // null name on either side, only two nulls are equal.
    bool same_file = file && es->last_file ? std::strcmp(file, es->last_file) == 0 : file == es->last_file;
    if (same_file && line == es->last_line) return nullptr;
    es->last_file = file;
    es->last_line = line;
  }
  if (line > 0 && no_line_numbers) {
    es->next_uid++;
    return nullptr;
  }
  rtx note = new_note(file, line);
  append_insn(note);
  return note;
}

rtx emit_line_note(const char *file, int line) {
  record_stmt_file_and_line(file, line);
  return emit_note(file, line);
}

rtx emit_line_note_force(const char *file, int line) {
  // No source line is -1, so the test for a repeated line in emit_note fails and the note is made
  // even for the line in force.
  current_emit_status->last_line = -1;
  return emit_line_note(file, line);
}

void force_next_line_note() { current_emit_status->last_line = -1; }

rtx_code classify_pattern(rtx pattern) {
  switch (code_of(pattern)) {
    case CODE_LABEL:
      return CODE_LABEL;
    case CALL:
      return CALL_INSN;
    case RETURN:
      return JUMP_INSN;
    case SET:
      // Comparing the address is enough, as the program counter has one shared node, pc_expr.
      if (set_dest(pattern) == pc_expr) return JUMP_INSN;
      if (code_of(set_src(pattern)) == CALL) return CALL_INSN;
      return INSN;
    case PARALLEL: {
      rtvec v = rtx_vec(pattern, 0);
      // The elements are tried from last to first and the first one that decides ends the search.
      // A PARALLEL with a call in element 0 and a set of the program counter in element 1 is
      // therefore a jump.
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx elt = rtvec_elt(v, i);
        if (code_of(elt) == CALL) return CALL_INSN;
        if (code_of(elt) == SET && set_dest(elt) == pc_expr) return JUMP_INSN;
        if (code_of(elt) == SET && code_of(set_src(elt)) == CALL) return CALL_INSN;
      }
      return INSN;
    }
    default:
      return INSN;
  }
}

// Chooses the kind of insn from the pattern alone. A caller that needs the insn itself must take
// care with jumps, see below.
rtx emit(rtx pattern) {
  switch (classify_pattern(pattern)) {
    case CODE_LABEL:
      return emit_label(pattern);
    case INSN:
      return emit_insn(pattern);
    case JUMP_INSN: {
      rtx insn = emit_jump_insn(pattern);
      // Control cannot pass such an insn, so a barrier follows it, and the barrier is what is
      // returned; the jump is the insn before it.
      if (is_unconditional_jump(insn) || code_of(pattern) == RETURN) return emit_barrier();
      return insn;
    }
    case CALL_INSN:
      return emit_call_insn(pattern);
    default:
      report_internal_abort("emit-rtl.c", 3270, "emit");
  }
}

// Keeps at most one note of the kind added through here: an existing one has its datum replaced in
// place. Null means that no note was attached, which happens for the equality kinds.
rtx set_unique_reg_note(rtx insn, reg_note_kind kind, rtx datum) {
  rtx note = lookup_reg_note(insn, kind, nullptr);
  if (kind == REG_EQUAL || kind == REG_EQUIV) {
    // An equality note speaks of the value of the one register the insn sets. With several sets it
    // would not be clear which is meant, so none is added, and one already present is an internal
    // error.
    if (insn_has_multiple_sets_p(insn)) {
      if (note) report_internal_abort("emit-rtl.c", 3290, "set_unique_reg_note");
      return nullptr;
    }
    if (code_of(datum) == ASM_OPERANDS) return nullptr;
  }
  if (note) {
    note_datum(note) = datum;
    return note;
  }
  // The note kind is carried in the mode field of the list node, and the new note goes to the
  // front of the list.
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, insn_reg_notes(insn));
  return insn_reg_notes(insn);
}

// Sequences.

// Sequences open and close many times in each function; the entry of a
// closed one is kept on the function's spare list for the next.
void push_insn_sequence() {
  emit_status *es = current_emit_status;
  insn_sequence_entry *e = es->spare_entries;
  if (e)
    es->spare_entries = e->next;
  else
    e = static_cast<insn_sequence_entry *>(xmalloc(sizeof(insn_sequence_entry)));
  // The four fields are all written, so nothing left in a reused entry can show through. The uid
  // and register counters are not part of the entry: they run on through nested sequences, which
  // keeps uids unique across them.
  e->first = es->first_insn;
  e->last = es->last_insn;
  e->rtl_expr = es->sequence_rtl_expr;
  e->next = es->sequence_stack;
  es->sequence_stack = e;
  // What is emitted from here on forms a chain of its own until pop_insn_sequence restores the
  // saved one. The associated expression stays set unless push_insn_sequence_for_expr replaces it.
  es->first_insn = es->last_insn = nullptr;
}

void push_insn_sequence_for_expr(tree expr) {
  push_insn_sequence();
  current_emit_status->sequence_rtl_expr = expr;
}

// Reopens a list so that emission continues at its end. Null opens an empty sequence. When the end
// is known already, push_to_full_sequence avoids the walk.
void push_to_sequence(rtx first) {
  push_insn_sequence();
  rtx last = first;
  while (last && insn_next(last)) last = insn_next(last);
  current_emit_status->first_insn = first;
  current_emit_status->last_insn = last;
}

void push_to_full_sequence(rtx first, rtx last) {
  push_insn_sequence();
  current_emit_status->first_insn = first;
  current_emit_status->last_insn = last;
  if (last && insn_next(last)) report_internal_abort("emit-rtl.c", 3450, "push_to_full_sequence");
}

// The bottom entry holds the function's main chain, saved when the first sequence was opened. Null
// means that no sequence is open.
static insn_sequence_entry *outermost_sequence_entry() {
  insn_sequence_entry *e = current_emit_status->sequence_stack;
  while (e && e->next) e = e->next;
  return e;
}

// The push comes first, which guarantees that there is a bottom entry even when no sequence was
// open; it is then the entry just made. The current chain becomes the main one, and the bottom
// entry goes stale until pop_from_outermost_sequence writes the ends back.
void push_to_outermost_sequence() {
  push_insn_sequence();
  insn_sequence_entry *bottom = outermost_sequence_entry();
  current_emit_status->first_insn = bottom->first;
  current_emit_status->last_insn = bottom->last;
  current_emit_status->sequence_rtl_expr = bottom->rtl_expr;
}

// This has to close what push_to_outermost_sequence opened. A plain pop would forget a first or
// last insn that changed in the meantime. The write comes before the pop because the bottom entry
// may be the very one being popped.
void pop_from_outermost_sequence() {
  insn_sequence_entry *bottom = outermost_sequence_entry();
  bottom->first = current_emit_status->first_insn;
  bottom->last = current_emit_status->last_insn;
  pop_insn_sequence();
}

// A sequence must be open. The ends of the chain being closed are forgotten, so a caller that
// wants its insns must fetch them first, with chain_first_insn or pending_insns_as_sequence.
void pop_insn_sequence() {
  emit_status *es = current_emit_status;
  insn_sequence_entry *top = es->sequence_stack;
  es->first_insn = top->first;
  es->last_insn = top->last;
  es->sequence_rtl_expr = top->rtl_expr;
  es->sequence_stack = top->next;
  top->next = es->spare_entries;
  es->spare_entries = top;
}

bool in_insn_sequence_p() { return current_emit_status->sequence_stack != nullptr; }

rtx pending_insns_as_sequence() {
  emit_status *es = current_emit_status;
  rtx first = es->first_insn;
  // A single ordinary insn is reduced to its pattern, and emitting that later makes a new insn
  // with a new uid. This is not done when the insn carries the frame flag or notes, which would be
  // lost, nor for a jump or a call, whose kind the bare pattern would not record.
  if (first && first == es->last_insn && code_of(first) == INSN && !frame_related_flag(first) &&
      !insn_reg_notes(first))
    return insn_pattern(first);
  int count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) count++;
  // The elements are the insns themselves, still linked to one another; linking the sequence later
  // overwrites those links. With nothing pending the result is a sequence of no elements.
  rtvec v = new_rtvec(count);
  count = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) rtvec_elt(v, count++) = insn;
  return gen_rtx_fmt_E(SEQUENCE, VOID, v);
}

// Returns the old setting, which is to be handed back to restore_line_number_status.
int force_line_numbers() {
  int old = no_line_numbers;
  no_line_numbers = 0;
  // While notes were suppressed, emit_note still recorded their lines as the last ones. Without
  // this reset the next note for the same line would be dropped as a repetition, though none was
  // linked.
  if (old) force_next_line_note();
  return old;
}

void restore_line_number_status(int value) { no_line_numbers = value; }

// List-node caches, emptied by every collection.

static struct {
  // Released nodes are chained through their next field, one list for each of the two node codes,
  // so that a node can be reused without changing its size.
  rtx insn_lists;
  rtx expr_lists;
} list_node_cache;

// The cached nodes are not marked, so a collection frees them. Forgetting both lists at that
// moment keeps later requests from handing out freed memory.
static void clear_list_node_cache(void *) {
  list_node_cache.insn_lists = nullptr;
  list_node_cache.expr_lists = nullptr;
}

void init_list_node_caches() {
  gc_register_root(&list_node_cache, 1, sizeof list_node_cache, clear_list_node_cache);
}

rtx cached_insn_list_node(rtx insn, rtx next) {
  rtx node = list_node_cache.insn_lists;
  if (!node) return gen_rtx_fmt_ue(INSN_LIST, VOID, insn, next);
  // Takes the node off the cache before its next field is overwritten below.
  list_node_cache.insn_lists = note_next(node);
  note_datum(node) = insn;
  note_next(node) = next;
  // A reused node looks like a new one: no mode and no flags (the
  // scheduler marks the costs of its dependence links in the flags).
  node->header = rtx_header_word(INSN_LIST, VOID);
  return node;
}

// The same reuse for note lists. The header is reset first and the kind put in afterwards, because
// the kind lives in the mode field that the reset clears.
rtx cached_expr_list_node(reg_note_kind kind, rtx datum, rtx next) {
  rtx node = list_node_cache.expr_lists;
  if (!node) return gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, next);
  list_node_cache.expr_lists = note_next(node);
  note_datum(node) = datum;
  note_next(node) = next;
  node->header = rtx_header_word(EXPR_LIST, VOID);
  put_note_kind(node, kind);
  return node;
}

// Nothing may refer to the node any more: its next field is overwritten here, and the next request
// may hand it out with other contents.
void release_insn_list_node(rtx node) {
  note_next(node) = list_node_cache.insn_lists;
  list_node_cache.insn_lists = node;
}

void release_expr_list_node(rtx node) {
  note_next(node) = list_node_cache.expr_lists;
  list_node_cache.expr_lists = node;
}

// Gives back a whole list in one step by hanging the old cache on its last node. The caller's
// pointer is cleared, so a second release does nothing.
static void release_list_chain(rtx *list, rtx &cache) {
  rtx head = *list;
  if (!head) return;
  rtx last = head;
  while (note_next(last)) last = note_next(last);
  note_next(last) = cache;
  cache = head;
  *list = nullptr;
}

void release_insn_list_chain(rtx *list) { release_list_chain(list, list_node_cache.insn_lists); }
void release_expr_list_chain(rtx *list) { release_list_chain(list, list_node_cache.expr_lists); }

// =====================================================================
// Sharing and copies of insns.

// The walks below visit every operand of every insn: per code, the slots
// holding an expression or a vector are a table, and an operand that the
// walk would return at once is not called on.  The slots are still visited
// in increasing order, so the copies are made in the same order as a walk
// over the format.
namespace {

struct operand_slots {
  uint32_t expressions;  // bit i: slot i holds an expression
  uint32_t vectors;      // bit i: slot i holds a vector
};

// Only the letters e and E are taken, so the links between insns, letter u, are not followed. For
// INSN, with the format iuueiee, slots 3, 5 and 6 hold expressions and the mask is 8 + 32 + 64 =
// 104.
constexpr operand_slots slots_of(rtx_code code) {
  operand_slots s{0, 0};
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') s.expressions |= uint32_t(1) << i;
    if (format[i] == 'E') s.vectors |= uint32_t(1) << i;
  }
  return s;
}

// Checked at compile time: a slot number above 31 would shift a bit out of the mask.
constexpr bool fits_slot_masks() {
  for (int c = 0; c < NUM_RTX_CODE; c++)
    if (rtx_length(rtx_code(c)) > 32) return false;
  return true;
}
static_assert(fits_slot_masks(), "operand slots fit a 32-bit mask");

struct operand_slot_table {
  operand_slots row[NUM_RTX_CODE];
  constexpr operand_slot_table() : row() {
    for (int c = 0; c < NUM_RTX_CODE; c++) row[c] = slots_of(rtx_code(c));
  }
};
constexpr operand_slot_table operand_slot_rows;

// Codes that copy_rtx_if_shared returns as they are, whatever the node.
struct code_set {
  bool member[NUM_RTX_CODE];
  constexpr code_set(std::initializer_list<rtx_code> codes) : member() {
    for (rtx_code c : codes) member[c] = true;
  }
};
// The two sets differ in two codes. SCRATCH is not copied, yet its flag is cleared by a reset;
// LABEL_REF is copied when used, yet a reset leaves its flag alone. The stamped walk has to treat
// both specially for that reason.
constexpr code_set never_copied = {INSN, JUMP_INSN, CALL_INSN, CODE_LABEL, BARRIER, NOTE, CONST_INT, CONST_DOUBLE,
                                   CONST_VECTOR, PC, REG, SCRATCH, SYMBOL_REF, CC0, QUEUED};
// Codes whose used flag reset_used_flags leaves alone, with their operands.
constexpr code_set never_reset = {INSN, JUMP_INSN, CALL_INSN, CODE_LABEL, BARRIER, NOTE, CONST_INT, CONST_DOUBLE,
                                  CONST_VECTOR, PC, REG, LABEL_REF, SYMBOL_REF, CC0, QUEUED};

// The single-walk unsharing (unshare_all_rtl_again) stands for a reset of
// the used flags of everything reachable from the function's roots
// followed by the copying walk.  Every node the copying walk reaches,
// label references aside, is one the reset would have cleared, so its
// used flag as the copying walk would read it says exactly whether this
// walk has passed the node already: the walk stamps each node it passes
// with its own number and takes a node as used when its flag is set and
// the stamp is this walk's.  Label references keep their flag through a
// reset and are read as they are.  What the reset would clear and the
// copying never sets (scratches, and the constant references returned
// whole) is cleared where the walk meets it, so that every flag ends as
// the two walks leave it.
uint32_t current_unshare_stamp;

// Calls f on each operand of x (expressions and vector elements, in slot
// order) that a reset of the used flags goes into.
template <typename F>
void for_each_reset_operand(rtx x, F f) {
  const operand_slots &slots = operand_slot_rows.row[code_of(x)];
  // Each step takes the lowest set bit and then clears it, so slots come out in increasing order:
  // a mask of binary 1010 gives slot 1 and then slot 3.
  for (uint32_t left = slots.expressions | slots.vectors; left; left &= left - 1) {
    int i = __builtin_ctz(left);
    if (slots.expressions & (uint32_t(1) << i)) {
      rtx op = rtx_op(x, i);
      if (op && !never_reset.member[code_of(op)]) f(op);
    } else if (rtvec v = rtx_vec(x, i)) {
      for (int j = 0; j < rtvec_len(v); j++) {
        rtx op = rtvec_elt(v, j);
        if (op && !never_reset.member[code_of(op)]) f(op);
      }
    }
  }
}

// The reset of a constant reference returned whole, over the nodes this
// walk has not passed (those it passed are used, as the copying leaves
// them, and so is what they hold).
void clear_unstamped(rtx x) {
  if (used_flag(x) && x->unshare_stamp == current_unshare_stamp) return;
  set_used_flag(x, false);
  for_each_reset_operand(x, clear_unstamped);
}

// Whether the walk goes into an operand: not for one never copied (a
// scratch among them is cleared, as the reset would clear it).
template <bool Stamped>
inline bool unshared_operand_p(rtx op) {
  if (!op) return false;
  rtx_code code = code_of(op);
  if (!never_copied.member[code]) return true;
  if (Stamped && code == SCRATCH) set_used_flag(op, false);
  return false;
}

// The copying walk from the node at *location, whose code is not one
// never copied; a copy is stored at *location.  Plain, a node is used when
// its flag is set; stamped, as described above.  An operand to go into is
// held back until the next one is found, so that the last is walked in
// this loop instead of a call of its own: the nodes are entered, and the
// copies made, in the same order as a walk that calls itself on each.
template <bool Stamped>
void unshare_at(rtx *location) {
  for (;;) {
    rtx x = *location;
    rtx_code code = code_of(x);
    // An address made of a symbol plus a constant, and memory at a constant address, may stay
    // shared, so the walk ends here without marking the node or looking inside.
    if ((code == CONST && const_plus_symbol_p(x)) || (code == MEM && constant_address_p(mem_address(x)))) {
      if (Stamped) clear_unstamped(x);
      return;
    }
    bool fresh = false;
    // The first reference to reach a node keeps it and marks it; later ones get copies. If both
    // operands of a PLUS are the same MEM with a register address, the first walk marks that MEM,
    // and the second finds the mark and stores a copy in slot 1.
    if (used_flag(x) && (!Stamped || code == LABEL_REF || x->unshare_stamp == current_unshare_stamp)) {
      *location = x = copy_node_words(x);
      fresh = true;
    }
    set_used_flag(x);
    if (Stamped) x->unshare_stamp = current_unshare_stamp;
    const operand_slots &slots = operand_slot_rows.row[code];
    // The common shapes, one or two expressions first in the node and no
    // vector, take the same steps as the loop below without its
    // bookkeeping: every operand is tested before any is walked.
    if (slots.vectors == 0 && slots.expressions == 1) {
      if (!unshared_operand_p<Stamped>(rtx_op(x, 0))) return;
      location = &rtx_op(x, 0);
      continue;
    }
    // The mask 3 is slots 0 and 1, the shape of a binary operation. A call is made only when both
    // operands have to be walked; otherwise the loop just goes on with the one that does.
    if (slots.vectors == 0 && slots.expressions == 3) {
      bool first = unshared_operand_p<Stamped>(rtx_op(x, 0));
      bool second = unshared_operand_p<Stamped>(rtx_op(x, 1));
      if (first && second) unshare_at<Stamped>(&rtx_op(x, 0));
      if (second) {
        location = &rtx_op(x, 1);
      } else if (first) {
        location = &rtx_op(x, 0);
      } else {
        return;
      }
      continue;
    }
    rtx *pending = nullptr;
    for (uint32_t left = slots.expressions | slots.vectors; left; left &= left - 1) {
      int i = __builtin_ctz(left);
      if (slots.expressions & (uint32_t(1) << i)) {
        if (unshared_operand_p<Stamped>(rtx_op(x, i))) {
          if (pending) unshare_at<Stamped>(pending);
          pending = &rtx_op(x, i);
        }
      } else {
        rtvec v = rtx_vec(x, i);
        if (!v) continue;
        // A copied node still points to the vector of the original. It needs a vector of its own
        // before the elements are walked, or storing a copied element would change the original as
        // well.
        if (fresh && rtvec_len(v) > 0) {
          // The held-back operand's copies are made before the vector's.
          if (pending) unshare_at<Stamped>(pending);
          pending = nullptr;
          rtvec nv = new_rtvec(rtvec_len(v));
          for (int j = 0; j < rtvec_len(v); j++) rtvec_elt(nv, j) = rtvec_elt(v, j);
          rtx_vec(x, i) = v = nv;
        }
        for (int j = 0; j < rtvec_len(v); j++) {
          if (unshared_operand_p<Stamped>(rtvec_elt(v, j))) {
            if (pending) unshare_at<Stamped>(pending);
            pending = &rtvec_elt(v, j);
          }
        }
      }
    }
    // No operand was left over to walk, so this branch of the expression is finished.
    if (!pending) return;
    location = pending;
  }
}

// The walk from a root.
template <bool Stamped>
rtx unshare_root(rtx x) {
  // The location handed over is the local parameter, so a copy of the root itself ends up there
  // and is returned. The caller has to store the result in place of the old root.
  if (unshared_operand_p<Stamped>(x)) unshare_at<Stamped>(&x);
  return x;
}

rtx unshare_stamped(rtx x) { return unshare_root<true>(x); }

}  // namespace

// Relies on the used flags being clear for nodes not yet seen. A flag left over from an earlier
// walk would cause a copy that nothing needs.
rtx copy_rtx_if_shared(rtx x) { return unshare_root<false>(x); }

void reset_used_flags(rtx x) {
  if (!x || never_reset.member[code_of(x)]) return;
  set_used_flag(x, false);
  for_each_reset_operand(x, reset_used_flags);
}

namespace {

template <rtx (*unshare)(rtx)>
void unshare_chain_with(rtx first_insn) {
  // The pattern is walked before the notes and the log links, so an expression shared between them
  // stays in the pattern and the others receive the copies. Notes, labels and barriers have none
  // of these fields and are skipped.
  for (rtx insn = first_insn; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    insn_pattern(insn) = unshare(insn_pattern(insn));
    insn_reg_notes(insn) = unshare(insn_reg_notes(insn));
    insn_log_links(insn) = unshare(insn_log_links(insn));
  }
}

// Follows the sibling blocks in a loop and goes into nested ones by recursion. Declarations
// without RTL are passed over.
template <rtx (*unshare)(rtx)>
void unshare_block_decls_with(tree block) {
  for (; block; block = block->chain) {
    for (tree decl = as_block(block)->vars; decl; decl = decl->chain)
      if (tree_is_decl(decl) && decl_rtl(decl)) decl_rtl(decl) = unshare(decl_rtl(decl));
    unshare_block_decls_with<unshare>(as_block(block)->subblocks);
  }
}

// Returns a reference so that the caller can store the unshared list back. Outside a function it
// refers to a static null, which unsharing leaves null.
rtx &function_stack_slots() {
  static rtx none;
  return current_function ? current_function->frame_slot_refs : none;
}

// The function's roots in the order of the unsharing: parameters, block
// declarations, insns, stack slots.
template <rtx (*unshare)(rtx)>
void unshare_function_with(tree fndecl, rtx first_insn) {
  // Parameters get their RTL from expansion; the declaration-RTL maker
  // refuses them.
  for (tree parm = decl_arguments(fndecl); parm; parm = parm->chain)
    if (decl_rtl(parm)) decl_rtl(parm) = unshare(decl_rtl(parm));
  // The initial value of a function is its outermost block once there is a body; anything else has
  // no declarations to walk.
  tree body = decl_initial(fndecl);
  if (body && body->code == BLOCK) unshare_block_decls_with<unshare>(body);
  unshare_chain_with<unshare>(first_insn);
  rtx &slots = function_stack_slots();
  slots = unshare(slots);
}

}  // namespace

void unshare_insn_chain(rtx first_insn) { unshare_chain_with<copy_rtx_if_shared>(first_insn); }

void unshare_block_decls(tree block) { unshare_block_decls_with<copy_rtx_if_shared>(block); }

void reset_block_decls_used(tree block) {
  for (; block; block = block->chain) {
    for (tree decl = as_block(block)->vars; decl; decl = decl->chain)
      if (tree_is_decl(decl) && decl_rtl(decl)) reset_used_flags(decl_rtl(decl));
    reset_block_decls_used(as_block(block)->subblocks);
  }
}

void unshare_all_rtl(tree fndecl, rtx first_insn) { unshare_function_with<copy_rtx_if_shared>(fndecl, first_insn); }

void unshare_all_rtl_again(rtx first_insn) {
  tree fndecl = current_function ? current_function->function_tree : current_function_tree;
  // One stamped walk stands for the reset and the copying (see above);
  // should the stamps run out, the two walks run as such.
  if (fndecl && current_unshare_stamp != UINT32_MAX) {
    // Raising the stamp makes the marks of all earlier walks out of date at once, with no pass
    // over the insns to clear them.
    current_unshare_stamp++;
    unshare_function_with<unshare_stamped>(fndecl, first_insn);
    return;
  }
  // The fallback once the stamps are used up. The flags are cleared from all the roots before any
  // copying starts, because clearing and copying by turns would lose the marks of nodes shared
  // between two roots.
  for (rtx insn = first_insn; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    reset_used_flags(insn_pattern(insn));
    reset_used_flags(insn_reg_notes(insn));
    reset_used_flags(insn_log_links(insn));
  }
  if (!fndecl) return;
  tree body = decl_initial(fndecl);
  if (body && body->code == BLOCK) reset_block_decls_used(body);
  for (tree parm = decl_arguments(fndecl); parm; parm = parm->chain) reset_used_flags(decl_rtl(parm));
  reset_used_flags(function_stack_slots());
  unshare_all_rtl(fndecl, first_insn);
}

// =====================================================================
// Pseudo registers and parts of values.

rtx gen_reg_rtx(machine_mode mode) {
  // Late passes forbid new pseudos, since their tables are sized by the number of registers that
  // exist.
  if (no_new_pseudos) report_internal_abort("emit-rtl.c", 5010, "gen_reg_rtx");
  // A complex value becomes a pair of separate pseudos with consecutive numbers, real part first.
  // With a unit size of 8 bytes each part is a 64-bit register. The result is then a CONCAT and
  // not a REG, which callers must allow for.
  if (concat_pseudos && complex_mode_p(mode)) {
    mode_class part_class = mode_class_of(mode) == MODE_COMPLEX_FLOAT ? MODE_FLOAT : MODE_INT;
    machine_mode part = mode_of_bit_size(mode_unit_size(mode) * 8, part_class, 0);
    rtx real_part = gen_reg_rtx(part);
    rtx imag_part = gen_reg_rtx(part);
    return gen_rtx_fmt_ee(CONCAT, mode, real_part, imag_part);
  }
  emit_status *es = current_emit_status;
  // The three arrays grow together, from 158 to 316 at first. The new half is as long as the old
  // one and is zeroed, because mark_emit_status reads entries above the highest register in use.
  if (es->next_regno == es->reg_array_length) {
    int old_length = es->reg_array_length, length = old_length * 2;
    es->reg_pointer_align = static_cast<unsigned char *>(xrealloc(es->reg_pointer_align, length));
    std::memset(es->reg_pointer_align + old_length, 0, old_length);
    es->reg_decl = static_cast<tree *>(xrealloc(es->reg_decl, length * sizeof(tree)));
    std::memset(es->reg_decl + old_length, 0, old_length * sizeof(tree));
    es->reg_rtx = static_cast<rtx *>(xrealloc(es->reg_rtx, length * sizeof(rtx)));
    std::memset(es->reg_rtx + old_length, 0, old_length * sizeof(rtx));
    es->reg_array_length = length;
  }
  rtx reg = gen_raw_REG(mode, es->next_regno);
  es->reg_rtx[es->next_regno++] = reg;
  return reg;
}

int pseudo_reg_limit() { return current_emit_status->next_regno; }

// On a REG the volatile flag carries this mark. For a pair of pseudos both halves are marked, as
// the CONCAT itself is no register.
void mark_user_reg(rtx x) {
  if (code_of(x) == CONCAT) {
    set_volatile_flag(rtx_op(x, 0));
    set_volatile_flag(rtx_op(x, 1));
  } else if (code_of(x) == REG) {
    set_volatile_flag(x);
  } else {
    report_internal_abort("emit-rtl.c", 5060, "mark_user_reg");
  }
}

// The first call marks the register and records the alignment in bits; later calls can only lower
// it. After 64 and then 32 the value is 32, and another 64 leaves it so. An alignment of 0 means
// unknown and changes nothing.
void mark_reg_pointer(rtx reg, unsigned alignment) {
  unsigned char &known = current_emit_status->reg_pointer_align[reg_number(reg)];
  if (!reg_pointer_p(reg)) {
    set_frame_related_flag(reg);
    if (alignment) known = static_cast<unsigned char>(alignment);
  } else if (alignment && alignment < known) {
    known = static_cast<unsigned char>(alignment);
  }
}

// The target is little-endian, so the low part of a value starts at byte 0 whatever the two modes
// are.
int subreg_lowpart_offset(machine_mode, machine_mode) { return 0; }

// The high part ends where the value ends: a 4-byte part of an 8-byte value starts at byte 4. The
// part must not be wider than the value.
int subreg_highpart_offset(machine_mode outer, machine_mode inner) {
  if (mode_size(outer) > mode_size(inner)) report_internal_abort("emit-rtl.c", 5100, "subreg_highpart_offset");
  return int(mode_size(inner) - mode_size(outer));
}

// Anything that is not a SUBREG is its own low part. When the inner value has no mode the question
// cannot be decided, and the answer is no.
bool subreg_lowpart_p(rtx x) {
  if (code_of(x) != SUBREG) return true;
  if (mode_of(subreg_inner(x)) == VOID) return false;
  return subreg_byte(x) == subreg_lowpart_offset(mode_of(x), mode_of(subreg_inner(x)));
}

// The bit position of the part within the inner value, so byte 4 gives 32. A part wider than the
// value starts at bit 0.
unsigned subreg_lsb(rtx x) {
  if (mode_bitsize(mode_of(x)) > mode_bitsize(mode_of(subreg_inner(x)))) return 0;
  return unsigned(subreg_byte(x)) * 8;
}

// How many registers beyond regno the part begins. For an 8-byte value in two registers and a
// 4-byte part at byte 4, there are m = 2 parts, one per register, so the result is (4 / 4) / 1 * 1
// = 1. If value and part take the same number of registers, the part is in the first one.
int subreg_regno_offset(int regno, machine_mode xmode, int offset, machine_mode ymode) {
  if (!hard_regno_p(regno)) report_internal_abort("emit-rtl.c", 5140, "subreg_regno_offset");
  int nx = hard_regno_nregs(regno, xmode), ny = hard_regno_nregs(regno, ymode);
  if (offset == 0 || nx == ny) return 0;
  unsigned ysize = mode_size(ymode);
  int m = ysize ? int(mode_size(xmode) / ysize) : 0;
  // A zero ratio or step (a part wider than the value) cannot be computed.
  int per_reg = nx / ny;
  if (m == 0 || per_reg == 0 || m / per_reg == 0) report_internal_abort("emit-rtl.c", 5150, "subreg_regno_offset");
  return ((offset / int(ysize)) / (m / per_reg)) * ny;
}

int subreg_regno(rtx x) {
  rtx inner = subreg_inner(x);
  return reg_number(inner) + subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(x), mode_of(x));
}

// The checked form of subreg_regno: it aborts unless x is a part of a hard register at an offset
// that is a multiple of the part's size, and on request also unless the register can hold the
// inner mode.
int subreg_hard_regno(rtx x, bool check_mode) {
  if (code_of(x) != SUBREG) report_internal_abort("emit-rtl.c", 5180, "subreg_hard_regno");
  rtx reg = subreg_inner(x);
  if (code_of(reg) != REG) report_internal_abort("emit-rtl.c", 5182, "subreg_hard_regno");
  int regno = reg_number(reg);
  if (!hard_regno_p(regno)) report_internal_abort("emit-rtl.c", 5185, "subreg_hard_regno");
  if (check_mode && !hard_reg_mode_valid_p(regno, mode_of(reg)))
    report_internal_abort("emit-rtl.c", 5187, "subreg_hard_regno");
  unsigned size = mode_size(mode_of(x));
  if (size == 0 || unsigned(subreg_byte(x)) % size != 0) report_internal_abort("emit-rtl.c", 5190, "subreg_hard_regno");
  return subreg_regno(x);
}

// The integer constant of two words in mode: a shared const_int when the
// value fits one word, else a const_double.
static rtx double_word_constant(int32_t low, int32_t high, machine_mode mode) {
  // The high word must be just the sign of the low one for a single word to do. In a 64-bit mode,
  // low -1 with high -1 is the constant -1, but low -1 with high 0 is 4294967295 and needs a
  // CONST_DOUBLE.
  if (mode_bitsize(mode) <= 32 || high == (low < 0 ? -1 : 0))
    return gen_rtx_CONST_INT(VOID, mode_width_truncate(low, mode));
  return gen_rtx_CONST_DOUBLE(VOID, low, high);
}

// The target image of a floating constant in four words.
static void float_constant_words(rtx x, machine_mode mode, int32_t words[4], const char *function, int line) {
  real_value value = const_double_real_value(x);
  // Words that the format does not fill stay zero, so callers can read all four. For a 128-bit
  // mode the target flag decides which of two formats is written.
  uint32_t image[4] = {0, 0, 0, 0};
  switch (mode_bitsize(mode)) {
    case 32:
      image[0] = real_to_target_sf_word(value);
      break;
    case 64:
      real_to_target_df_words(value, image);
      break;
    case 96:
      real_to_target_xf_words(value, image);
      break;
    case 128:
      if (target_flag_p(MASK_128BIT_LONG_DOUBLE))
        real_to_target_tf_words(value, image);
      else
        real_to_target_xf_words(value, image);
      break;
    default:
      report_internal_abort("emit-rtl.c", line, function);
  }
  for (int i = 0; i < 4; i++) words[i] = int32_t(image[i]);
}

// Returns null when the low part cannot be expressed directly, and leaves it to gen_lowpart to
// load the value into a register or change an address.
rtx gen_lowpart_common(machine_mode mode, rtx x) {
  machine_mode xmode = mode_of(x);
  if (xmode == mode) return x;
  unsigned msize = mode_size(mode), xsize = mode_size(xmode);
  if (xmode != VOID) {
    // Sizes are compared in whole 4-byte words. A 4-byte view of a 1-byte value passes, since both
    // take one word, while an 8-byte view of a 4-byte value is refused.
    if ((msize + 3) / 4 > (xsize + 3) / 4) return nullptr;
    if (mode_class_of(mode) == MODE_FLOAT && msize > xsize) return nullptr;
  }
  rtx_code code = code_of(x);
  // The low part of an extension can often do without it. For a byte sign-extended to 8 bytes,
  // asking for 1 byte gives the byte itself, and asking for 4 gives a sign extension to 4 bytes. A
  // part narrower than the operand is taken from the operand.
  if ((code == SIGN_EXTEND || code == ZERO_EXTEND) && int_or_partial_mode_p(mode)) {
    rtx op = rtx_op(x, 0);
    if (mode_of(op) == mode) return op;
    if (msize < mode_size(mode_of(op))) return gen_lowpart_common(mode, op);
    if (msize < xsize) return gen_rtx_fmt_e(code, mode, op);
    return nullptr;
  }
  if (code == REG || code == SUBREG || code == CONCAT) return simplify_gen_subreg(mode, x, xmode, 0);
  bool void_int_constant = code == CONST_INT || (code == CONST_DOUBLE && xmode == VOID);
  if (void_int_constant && int_or_partial_mode_p(mode)) {
    unsigned bits = mode_bitsize(mode);
    // Integer constants have no mode, so one that represents a 64-bit value is already right as it
    // stands. Widths between 33 and 63 bits are not handled.
    if (bits >= 64) return x;
    if (bits > 32) return nullptr;
    int32_t low = code == CONST_INT ? int_value(x) : const_double_low(x);
    if (bits == 32) return code == CONST_INT ? x : gen_rtx_CONST_INT(VOID, low);
    int32_t value = mode_width_truncate(low, mode);
    if (code == CONST_INT && value == int_value(x)) return x;
    return gen_rtx_CONST_INT(VOID, value);
  }
  // The bits are reinterpreted, not converted: the integer 1065353216, hexadecimal 3f800000,
  // becomes the float 1.0.
  if (mode_class_of(mode) == MODE_FLOAT && mode_bitsize(mode) == 32 && code == CONST_INT)
    return real_const_double(real_from_target_sf_bits(uint32_t(int_value(x))), mode);
  if (mode_class_of(mode) == MODE_FLOAT && mode_bitsize(mode) == 64 && void_int_constant) {
    uint32_t words[2];
    words[0] = uint32_t(code == CONST_INT ? int_value(x) : const_double_low(x));
    // A one-word constant stands for a sign-extended value, so its upper word is all ones when it
    // is negative and zero otherwise.
    words[1] = uint32_t(code == CONST_INT ? (int_value(x) < 0 ? -1 : 0) : const_double_high(x));
    return real_const_double(real_from_target_df_words(words), mode);
  }
  // The opposite direction: the target image of the float is read as an integer, so 1.0 in a
  // 32-bit float mode gives 1065353216.
  if (int_or_partial_mode_p(mode) && code == CONST_DOUBLE && mode_class_of(xmode) == MODE_FLOAT) {
    int32_t words[4];
    float_constant_words(x, xmode, words, "gen_lowpart_common", 5290);
    return double_word_constant(words[0], words[1], mode);
  }
  return nullptr;
}

// Unlike gen_lowpart_common this does not return null; it may emit insns to get its result and
// aborts when there is none. A register that cannot be viewed directly is copied to a new one and
// tried again.
rtx gen_lowpart(machine_mode mode, rtx x) {
  if (rtx result = gen_lowpart_common(mode, x)) return result;
  switch (code_of(x)) {
    case REG: {
      rtx result = gen_lowpart_common(mode, copy_into_new_reg(x));
      if (!result) report_internal_abort("emit-rtl.c", 5310, "gen_lowpart");
      return result;
    }
    case MEM:
      return offset_mem_address(x, mode, 0, true, true);
    case ADDRESSOF:
      return gen_lowpart(mode, put_value_in_reg(mode_of(x), x));
    default:
      report_internal_abort("emit-rtl.c", 5320, "gen_lowpart");
  }
}

rtx gen_highpart(machine_mode mode, rtx x) {
  unsigned msize = mode_size(mode);
  // The high part is at most one word, except that half of a complex value may be as large as its
  // unit.
  if (msize > 4 && msize != mode_unit_size(mode_of(x))) report_internal_abort("emit-rtl.c", 5340, "gen_highpart");
  rtx result = simplify_gen_subreg(mode, x, mode_of(x), subreg_highpart_offset(mode, mode_of(x)));
  // Moving the address to the high part may have made it invalid, so memory is checked once more.
  if (result && code_of(result) == MEM) result = validate_mem_address(result);
  if (!result) report_internal_abort("emit-rtl.c", 5345, "gen_highpart");
  return result;
}

// For constants, which carry no mode: inner_mode says how wide the value is meant to be, and
// without it the position of the high part would be unknown.
rtx gen_highpart_mode(machine_mode mode, machine_mode inner_mode, rtx x) {
  if (mode_of(x) != VOID) return gen_highpart(mode, x);
  rtx result = simplify_gen_subreg(mode, x, inner_mode, subreg_highpart_offset(mode, inner_mode));
  if (!result) report_internal_abort("emit-rtl.c", 5350, "gen_highpart_mode");
  return result;
}

// The real part of a complex value lies at the low end and the imaginary part at the high end, so
// they are its low and high parts.
rtx gen_realpart(machine_mode mode, rtx x) { return gen_lowpart(mode, x); }

rtx gen_imagpart(machine_mode mode, rtx x) {
  if (code_of(x) == REG && hard_regno_p(reg_number(x)) && mode_size(mode) < 4)
    diag_internal_error("can't access imaginary part of complex value in hard register");
  return gen_highpart(mode, x);
}

// Word n counts 32-bit words from the low end. A constant of one word is returned whatever n is.
// Null means that the constant has no such word or is of a kind not handled here.
rtx constant_word(rtx op, int n, machine_mode mode) {
  mode_class cls = mode_class_of(mode);
  if (cls == MODE_INT && mode_size(mode) == 4) return op;
  if (cls == MODE_FLOAT && code_of(op) == CONST_DOUBLE && mode_bitsize(mode) >= 32) {
    int32_t words[4];
    float_constant_words(op, mode, words, "constant_word", 5390);
    if (mode_bitsize(mode) == 32) return gen_rtx_CONST_INT(VOID, words[0]);
    if (n < 0 || n >= (mode_bitsize(mode) == 64 ? 2 : 4)) return nullptr;
    return gen_rtx_CONST_INT(VOID, words[n]);
  }
  // Zero is zero in each of its words, so this needs no look at the mode class.
  if (op == const_int_0) return op;
  if (cls != MODE_INT) return nullptr;
  int32_t word;
  if (code_of(op) == CONST_INT)
    word = n == 0 ? int_value(op) : (int_value(op) < 0 ? -1 : 0);
  else if (code_of(op) == CONST_DOUBLE)
    // A double word is sign-extended into the words above it.
    word = n == 0 ? const_double_low(op) : n == 1 ? const_double_high(op) : (const_double_high(op) < 0 ? -1 : 0);
  else
    return nullptr;
  return gen_rtx_CONST_INT(VOID, mode_width_truncate(word, word_mode));
}

// Picks word n of a value, counting 4-byte words from the low end. Null means that the word cannot
// be had in this form; operand_subword_force then tries again through a register.
rtx operand_subword(rtx x, int n, bool validate, machine_mode mode) {
  if (mode == VOID) mode = mode_of(x);
  if (mode == VOID) report_internal_abort("emit-rtl.c", 5420, "operand_subword");
  if (mode != BLK) {
    if (mode_size(mode) < 4) return nullptr;
    // Words past the end read as zero: an 8-byte mode has words 0 and 1, and for n = 2 the test is
    // 8 >= 8. A BLK value has no known size and skips this.
    if (unsigned(n) * 4 >= mode_size(mode)) return const_int_0;
  }
  if (code_of(x) == MEM) {
    rtx word = offset_mem_address(x, word_mode, 4 * n, false, true);
    if (!validate) return word;
    // Before the end of reload an invalid address can still be made valid with new insns.
    // Afterwards that is no longer possible, and an address that fails the strict test gives null.
    if (!reload_done) return replace_mem_address(word, mem_address(word));
    if (!strict_valid_address_for_mode(word_mode, mem_address(word))) return nullptr;
  }
  return simplify_gen_subreg(word_mode, x, mode, 4 * n);
}

rtx operand_subword_force(rtx x, int n, machine_mode mode) {
  rtx word = operand_subword(x, n, true, mode);
  if (word) return word;
  // Putting the value in a register needs a mode of known size, so BLK and VOID get no second try.
  if (mode != BLK && mode != VOID) {
    x = code_of(x) == REG ? copy_into_new_reg(x) : put_value_in_reg(mode, x);
    word = operand_subword(x, n, true, mode);
  }
  if (!word) report_internal_abort("emit-rtl.c", 5460, "operand_subword_force");
  return word;
}

// =====================================================================
// Memory attributes.

int32_t mem_alias_set(rtx mem) { return mem_attrs_of(mem) ? mem_attrs_of(mem)->alias_set : 0; }
tree mem_expr(rtx mem) { return mem_attrs_of(mem) ? mem_attrs_of(mem)->expr : nullptr; }
rtx mem_offset(rtx mem) { return mem_attrs_of(mem) ? mem_attrs_of(mem)->offset : nullptr; }
// Null attributes stand for the defaults: alias set 0, no expression or offset, the size of the
// mode and an alignment of 8 bits. These accessors and the null case of intern_mem_attrs must
// agree on that.
rtx mem_size(rtx mem) {
  if (mem_attrs_of(mem)) return mem_attrs_of(mem)->size;
  return mode_of(mem) == BLK ? nullptr : gen_rtx_CONST_INT(VOID, int32_t(mode_size(mode_of(mem))));
}
unsigned mem_align(rtx mem) { return mem_attrs_of(mem) ? mem_attrs_of(mem)->align : 8; }

// The offset and size are hashed by value but compared by address in mem_attrs_eq. The two agree
// because integer constants are shared, so one address means one value.
static hashval_t mem_attrs_hash(const void *entry) {
  const mem_attrs_record *p = static_cast<const mem_attrs_record *>(entry);
  uint32_t h = uint32_t(p->alias_set) ^ (p->align * 1000u);
  if (p->offset) h ^= uint32_t(int_value(p->offset)) * 50000u;
  if (p->size) h ^= uint32_t(int_value(p->size)) * 2500000u;
  h ^= uint32_t(reinterpret_cast<uintptr_t>(p->expr));
  return h;
}

// Comparing offset and size by address requires that they come from gen_rtx_CONST_INT. A constant
// node built in another way would make equal attributes look different.
static int mem_attrs_eq(const void *entry, const void *key) {
  const mem_attrs_record *a = static_cast<const mem_attrs_record *>(entry);
  const mem_attrs_record *b = static_cast<const mem_attrs_record *>(key);
  return a->alias_set == b->alias_set && a->expr == b->expr && a->offset == b->offset &&
         a->size == b->size && a->align == b->align;
}

static void mem_attrs_table_mark(const void *entry) {
  const mem_attrs_record *p = static_cast<const mem_attrs_record *>(entry);
  if (p->expr) gc_mark_tree(p->expr);
  if (p->offset) gc_mark_rtx_node(p->offset);
  if (p->size) gc_mark_rtx_node(p->size);
}

// Equal attributes yield the same record, so they can be compared by address as with_mem_attrs
// does. A record may belong to many mems and must not be changed in place; a new one is requested
// instead. The key on the stack is copied to collected memory only for a new combination.
mem_attrs_record *intern_mem_attrs(int32_t alias_set, tree expr, rtx offset, rtx size, unsigned align,
                                   machine_mode mode) {
  // A missing size counts as the default, as does one equal to the size of the mode. A 4-byte mem
  // of size 4 with no other attributes gets null, while the same mem with size 8 gets a record.
  // For BLK only a missing size is the default.
  bool default_size = !size || (mode != BLK && unsigned(int_value(size)) == mode_size(mode));
  if (alias_set == 0 && !expr && !offset && default_size && align == 8) return nullptr;
  mem_attrs_record key = {alias_set, expr, offset, size, align};
  void **slot = htab_find_slot(mem_attrs_table, &key, INSERT);
  if (!*slot) {
    mem_attrs_record *p = static_cast<mem_attrs_record *>(gc_alloc_object(sizeof(mem_attrs_record)));
    *p = key;
    *slot = p;
  }
  return static_cast<mem_attrs_record *>(*slot);
}

static bool value_conversion_p(tree t) {
  switch (t->code) {
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
    case VIEW_CONVERT_EXPR:
    case SAVE_EXPR:
      return true;
    default:
      return false;
  }
}

// A tree's size in bytes as a shared const_int, when it is a constant that
// fits a host word.
static rtx byte_size_rtx(tree size) {
  if (!size || size->code != INTEGER_CST || !fits_host_word_p(size, 1)) return nullptr;
  return gen_rtx_CONST_INT(VOID, int32_t(tree_low_cst(size, 1)));
}

// Reduces a field reference to what is worth keeping as an attribute: the chain of fields, and the
// base only when it is a declaration. For a field of a variable the reference itself is returned.
// For a field reached through a pointer a new reference with a null base is built.
tree mem_expr_for_component_ref(tree ref) {
  tree object = tree_operand(ref, 0);
  tree simple;
  if (object->code == COMPONENT_REF) {
    simple = mem_expr_for_component_ref(object);
  } else {
    simple = object;
    for (;;) {
      if (value_conversion_p(simple)) {
        simple = tree_operand(simple, 0);
      } else if (simple->code == PLACEHOLDER_EXPR) {
        // A placeholder is replaced by the object it stands for, and the loop goes on with that.
        // If none is found the placeholder stays, is no declaration, and the base becomes null.
        tree found = lookup_placeholder_object(simple, nullptr);
        if (!found) break;
        simple = found;
      } else {
        break;
      }
    }
    if (!tree_is_decl(simple)) simple = nullptr;
  }
  if (simple == object) return ref;
  return build(COMPONENT_REF, ref->type, simple, tree_operand(ref, 1));
}

// Begins with the attributes ref has, replaces those that t can tell more about, and interns the
// result at the end. The mem is changed in place, so it should not be shared with an unrelated
// reference. t may be a type, a declaration or an expression; as_object says that ref is the whole
// object and not a part.
void set_mem_attributes(rtx ref, tree t, bool as_object) {
  if (!t) return;
  int32_t alias = mem_alias_set(ref);
  tree expr = mem_expr(ref);
  rtx offset = mem_offset(ref), size = mem_size(ref);
  unsigned align = mem_align(ref);
  tree type = tree_is_type(t) ? t : t->type;
  if (tree_is_decl(t) && decl_rtl(t) == ref) report_internal_abort("emit-rtl.c", 5580, "set_mem_attributes");

  alias = get_alias_set(t);
  // The type sets or clears the flag here; further down a volatile expression can only add to it.
  set_volatile_flag(ref, type->volatile_flag);
  set_in_struct_flag(ref, aggregate_type_p(type));
  if ((language_hooks.readonly_mem_flag && (type->readonly_flag || t->readonly_flag)) ||
      (!tree_is_type(t) && t->constant_flag))
    set_unchanging_flag(ref);
  // On a mem this flag marks a scalar, as opposed to the in-struct flag for an aggregate or a part
  // of one.
  if ((as_object || tree_is_decl(t)) && !aggregate_type_p(type)) set_frame_related_flag(ref);
  // The type can only raise the alignment known so far, and only where ref really is an object of
  // that type.
  if ((as_object || t->code == INDIRECT_REF) && type_align(type) > align) align = type_align(type);
  if (rtx bytes = byte_size_rtx(type_size_unit(type))) size = bytes;

  if (!tree_is_type(t)) {
    mark_mem_readonly_if_constant(ref, t);
    if (t->volatile_flag) set_volatile_flag(ref);
    while (value_conversion_p(t)) t = tree_operand(t, 0);
    // On a mem the jump flag records that the address of the object cannot be taken.
    if (!can_address_p(t)) set_jump_flag(ref);
    if (tree_is_decl(t)) {
      expr = t;
      // A declaration is known exactly, so its offset, size and alignment replace the earlier
      // values, even a higher alignment.
      offset = const_int_0;
      size = byte_size_rtx(decl_size_unit(t));
      align = decl_align(t);
    } else if (tree_class(t) == 'c') {
      align = unsigned(ix86_constant_alignment(t, int(type_align(type))));
    } else if (t->code == COMPONENT_REF && !as_decl(tree_operand(t, 1))->bit_field_flag) {
      expr = mem_expr_for_component_ref(t);
      offset = const_int_0;
    } else if (t->code == ARRAY_REF) {
      // The byte offset summed over the chain of array references.
      tree inner = t;
      // For element [2][1] of an int array [3][4] inside a structure, the outer reference adds 1 *
      // 4 and the inner one 2 * 16, which gives byte 36.
      uint32_t sum = 0;
      bool known = true;
      while (inner->code == ARRAY_REF) {
        tree index = tree_operand(inner, 1);
        tree element_size = type_size_unit(inner->type);
        if (index->code == INTEGER_CST && element_size && element_size->code == INTEGER_CST &&
            fits_host_word_p(index, 0) && fits_host_word_p(element_size, 1))
          sum += tree_low_cst(index, 0) * tree_low_cst(element_size, 1);
        else
          known = false;
        // The walk continues after an index that is not constant, because the field at the bottom
        // is still useful as the expression; just the offset is then unknown.
        inner = tree_operand(inner, 0);
      }
      if (inner->code == COMPONENT_REF) {
        expr = mem_expr_for_component_ref(inner);
        offset = known ? gen_rtx_CONST_INT(VOID, int32_t(sum)) : nullptr;
      }
    }
  }
  mem_attrs_of(ref) = intern_mem_attrs(alias, expr, offset, size, align, mode_of(ref));
  // A part of something larger that was not marked as a scalar above counts as being in an
  // aggregate. By now t has lost its conversions, so the test sees the reference underneath.
  if (!in_struct_flag(ref) && !frame_related_flag(ref) &&
      (t->code == COMPONENT_REF || t->code == BIT_FIELD_REF || t->code == ARRAY_REF || t->code == ARRAY_RANGE_REF))
    set_in_struct_flag(ref);
}

// Gives `result` the attributes; when result is the original mem and they
// differ, a copy of it is given them instead, since the original may be
// shared.
static rtx with_mem_attrs(rtx result, rtx original, mem_attrs_record *attrs) {
  // Comparing addresses is enough because equal attributes share one record.
  if (mem_attrs_of(result) == attrs) return result;
  if (result == original) result = copy_node_words(result);
  mem_attrs_of(result) = attrs;
  return result;
}

// This and the three setters below change the mem in place, so everything that refers to the same
// node sees the new attribute. The other attributes are read back through the accessors and
// interned again.
void set_mem_alias_set(rtx mem, int32_t set) {
  mem_attrs_of(mem) = intern_mem_attrs(set, mem_expr(mem), mem_offset(mem), mem_size(mem), mem_align(mem),
                                       mode_of(mem));
}

void set_mem_align(rtx mem, unsigned bits) {
  mem_attrs_of(mem) = intern_mem_attrs(mem_alias_set(mem), mem_expr(mem), mem_offset(mem), mem_size(mem),
                                       bits, mode_of(mem));
}

void set_mem_expr(rtx mem, tree expr) {
  mem_attrs_of(mem) = intern_mem_attrs(mem_alias_set(mem), expr, mem_offset(mem), mem_size(mem),
                                       mem_align(mem), mode_of(mem));
}

void set_mem_offset(rtx mem, rtx offset) {
  mem_attrs_of(mem) = intern_mem_attrs(mem_alias_set(mem), mem_expr(mem), offset, mem_size(mem),
                                       mem_align(mem), mode_of(mem));
}

// The common step of the functions below. VOID keeps the mode and a null address keeps the
// address. The attributes are carried over unchanged, so a caller that moves or resizes the
// reference must correct them.
rtx change_address_1(rtx mem, machine_mode mode, rtx address, bool validate) {
  if (code_of(mem) != MEM) report_internal_abort("emit-rtl.c", 5610, "change_address_1");
  if (mode == VOID) mode = mode_of(mem);
  if (!address) address = mem_address(mem);
  if (validate) {
    // From reload on no new registers or insns may be made for an address, so it has to be valid
    // already. Earlier, an invalid one is rewritten, which can emit insns.
    if (reload_running || reload_done) {
      if (!valid_address_for_mode(mode, address)) report_internal_abort("emit-rtl.c", 5616, "change_address_1");
    } else {
      address = make_valid_memory_address(mode, address);
    }
  }
  // With nothing to change the original mem itself comes back, not a copy. Callers must not modify
  // the result before checking for that, which is what with_mem_attrs does.
  if (mode == mode_of(mem) && rtx_equal_p(address, mem_address(mem))) return mem;
  rtx result = gen_rtx_MEM(mode, address);
  // The used flag is not among those copied, so the unsharing walks treat the result as a node
  // they have not met.
  result->header |= mem->header & (RTX_VOLATILE_FLAG | RTX_IN_STRUCT_FLAG | RTX_FRAME_RELATED_FLAG |
                                   RTX_UNCHANGING_FLAG | RTX_JUMP_FLAG);
  mem_attrs_of(result) = mem_attrs_of(mem);
  return result;
}

// Nothing is known about how the new address relates to the old one, so the expression and offset
// are dropped and size and alignment come from the mode. The alias set is kept.
rtx change_address(rtx mem, machine_mode mode, rtx address) {
  rtx result = change_address_1(mem, mode, address, true);
  machine_mode m = mode_of(result);
  rtx size = m == BLK ? nullptr : gen_rtx_CONST_INT(VOID, int32_t(mode_size(m)));
  unsigned align = m == BLK ? 8 : mode_alignment(m);
  return with_mem_attrs(result, mem, intern_mem_attrs(mem_alias_set(mem), nullptr, nullptr, size, align, m));
}

// With adjust, the offset is added to the address; without it the address is taken as already
// moved and just the attributes follow. The address is copied first, so the original mem stays
// intact.
rtx offset_mem_address(rtx mem, machine_mode mode, int offset, bool validate, bool adjust) {
  rtx address = copy_rtx(mem_address(mem));
  if (adjust) {
    machine_mode mem_mode = mode_of(mem);
    // Within the alignment of the mode, adding to the low part cannot carry into the high part, so
    // the LO_SUM keeps its form. With a 64-bit alignment that holds for offsets 0 to 7.
    if (code_of(address) == LO_SUM && mem_mode != BLK && offset >= 0 &&
        unsigned(offset) < mode_alignment(mem_mode) / 8)
      address = gen_rtx_fmt_ee(LO_SUM, SI, rtx_op(address, 0), rtx_add_constant(rtx_op(address, 1), offset));
    else
      address = rtx_add_constant(address, offset);
  }
  rtx result = change_address_1(mem, mode, address, validate);
  machine_mode m = mode_of(result);
  rtx old_offset = mem_offset(mem);
  // An unknown offset stays unknown. The sum is done in unsigned arithmetic, where wrapping is
  // defined.
  rtx new_offset = old_offset ? gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(old_offset)) + uint32_t(offset)))
                              : nullptr;
  unsigned align = mem_align(mem);
  if (offset != 0) {
    // The lowest set bit of the offset is the largest power of two dividing it. Offset 12 gives 4
    // bytes, so an alignment of 64 bits drops to 32; offset 8 leaves it at 64. Offset 0 is kept
    // out because it has no set bit and would give an alignment of 0.
    uint32_t low_bit = uint32_t(offset) & (~uint32_t(offset) + 1);
    if (low_bit * 8 < align) align = low_bit * 8;
  }
  rtx size;
  // With a real mode the size follows from it. A BLK reference keeps what is left of the old size,
  // so 20 bytes moved by 8 leave 12, and an unknown size stays unknown.
  if (m != BLK)
    size = gen_rtx_CONST_INT(VOID, int32_t(mode_size(m)));
  else if (rtx old_size = mem_size(mem))
    size = gen_rtx_CONST_INT(VOID, int32_t(uint32_t(int_value(old_size)) - uint32_t(offset)));
  else
    size = nullptr;
  return with_mem_attrs(result, mem, intern_mem_attrs(mem_alias_set(mem), mem_expr(mem), new_offset, size, align, m));
}

// The address given is the final one, and offset only tells how far it lies from the old, so that
// the attributes can follow. Validation is put off to the second step, where the final mode is
// known.
rtx offset_mem_with_new_address(rtx mem, machine_mode mode, rtx address, int offset, bool validate) {
  rtx moved = change_address_1(mem, VOID, address, false);
  return offset_mem_address(moved, mode, offset, validate, false);
}

// The amount is known only at run time, so offset and size are dropped from the attributes. pow2
// is a number of bytes that divides the amount: with 4, the alignment is at most 32 bits.
rtx offset_mem_address_by_rtx(rtx mem, rtx offset, unsigned pow2) {
  rtx old_address = mem_address(mem);
  rtx address = simplify_gen_binary(PLUS, SI, old_address, offset);
  // An address based on the PIC register may not accept another term. The old address is then
  // computed into a register of its own and the offset added to that.
  if (!valid_address_for_mode(mode_of(mem), address) && code_of(old_address) == PLUS &&
      rtx_op(old_address, 0) == pic_table_reg) {
    rtx base = put_value_in_reg(SI, old_address);
    address = simplify_gen_binary(PLUS, SI, base, offset);
  }
  note_temp_slot_address_change(old_address, address);
  rtx result = change_address_1(mem, VOID, address, true);
  unsigned align = mem_align(mem);
  if (pow2 * 8 < align) align = pow2 * 8;
  return with_mem_attrs(result, mem,
                        intern_mem_attrs(mem_alias_set(mem), mem_expr(mem), nullptr, nullptr, align, mode_of(result)));
}

// All attributes are kept, so the new address must be another way to reach the same memory. The
// temporary-slot bookkeeping is told first, so that it can connect the new address with the slot
// of the old one.
rtx replace_mem_address(rtx mem, rtx address) {
  note_temp_slot_address_change(mem_address(mem), address);
  return change_address_1(mem, VOID, address, true);
}

// Neither checks the address nor informs the temporary-slot bookkeeping, so the caller answers for
// both.
rtx replace_mem_address_unchecked(rtx mem, rtx address) {
  return change_address_1(mem, VOID, address, false);
}
