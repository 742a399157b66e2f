// The register-transfer language: expressions (rtx), vectors (rtvec), the
// tables of RTL codes and machine modes, register and note numbering, and
// the operations on RTL that every pass shares.
//
// An rtx is one header word (code in the low 16 bits, mode in the next 8,
// the eight flags in the top 8) followed by one operand slot per letter of
// its code's format.  Slots are pointer-sized on the host; the integer
// letters i, n and w always hold exactly 32 bits.
#ifndef QUELM_RTL_RTL_H
#define QUELM_RTL_RTL_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "core/vgc.h"

// ---------------------------------------------------------------------
// RTL codes.

enum rtx_code : uint16_t {
#define DEF_RTL_EXPR(ENUM, NAME, FORMAT, CLASS) ENUM,
#include "rtl/rtl.def"
#undef DEF_RTL_EXPR
  NUM_RTX_CODE
};
static_assert(NUM_RTX_CODE == 153, "the RTL code table has 153 rows");

struct rtx_code_info {
  const char *name;    // printed name
  const char *format;  // one letter per operand slot
  char cls;            // class letter
  int length;          // operand slots; 1 for the two "*" codes
};

constexpr int rtx_format_length(const char *format) {
  int n = 0;
  while (format[n]) n++;
  return n;
}

inline constexpr rtx_code_info rtx_code_table[NUM_RTX_CODE] = {
#define DEF_RTL_EXPR(ENUM, NAME, FORMAT, CLASS) {NAME, FORMAT, CLASS, rtx_format_length(FORMAT)},
#include "rtl/rtl.def"
#undef DEF_RTL_EXPR
};

constexpr const char *rtx_name(rtx_code c) { return rtx_code_table[c].name; }
constexpr const char *rtx_format(rtx_code c) { return rtx_code_table[c].format; }
constexpr char rtx_class(rtx_code c) { return rtx_code_table[c].cls; }
constexpr int rtx_length(rtx_code c) { return rtx_code_table[c].length; }

// By code, a bit for each operand slot of a format letter: an expression
// ('e'), a vector ('E'), an insn reference ('u') or a vector of insns
// ('V'), bit i for slot i.  Walks that visit a code's slots read these
// rather than the format string.
struct rtx_slot_mask_table {
  uint32_t expression[NUM_RTX_CODE] = {};
  uint32_t vector[NUM_RTX_CODE] = {};
  uint32_t insn_ref[NUM_RTX_CODE] = {};
  uint32_t insn_vector[NUM_RTX_CODE] = {};
  constexpr rtx_slot_mask_table() {
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      const char *format = rtx_format(rtx_code(c));
      for (int i = 0; format[i]; i++) {
        uint32_t bit = uint32_t(1) << i;
        if (format[i] == 'e') expression[c] |= bit;
        if (format[i] == 'E') vector[c] |= bit;
        if (format[i] == 'u') insn_ref[c] |= bit;
        if (format[i] == 'V') insn_vector[c] |= bit;
      }
    }
  }
};

constexpr bool rtx_lengths_fit_a_word() {
  for (int c = 0; c < NUM_RTX_CODE; c++)
    if (rtx_length(rtx_code(c)) > 32) return false;
  return true;
}
static_assert(rtx_lengths_fit_a_word(), "a code's slots must fit the masks' 32 bits");

inline constexpr rtx_slot_mask_table rtx_slot_masks;

// ---------------------------------------------------------------------
// Machine modes.

enum mode_class : uint8_t {
  MODE_RANDOM,
  MODE_INT,
  MODE_FLOAT,
  MODE_PARTIAL_INT,
  MODE_CC,
  MODE_COMPLEX_INT,
  MODE_COMPLEX_FLOAT,
  MODE_VECTOR_INT,
  MODE_VECTOR_FLOAT,
  NUM_MODE_CLASSES
};

enum machine_mode : uint8_t {
#define DEF_MACHMODE(MODE, CLASS, BITS, SIZE, UNIT, WIDER, INNER) MODE,
#include "rtl/machmode.def"
#undef DEF_MACHMODE
  NUM_MACHINE_MODES
};
static_assert(NUM_MACHINE_MODES == 59, "the machine mode table has 59 rows");

struct machine_mode_info {
  const char *name;
  mode_class cls;
  unsigned bits;
  unsigned size;       // bytes
  unsigned unit_size;  // bytes of one element (complex and vector modes)
  machine_mode wider;  // VOID ends the chain
  machine_mode inner;  // element mode of complex and vector modes, else VOID
  uint32_t mask;       // all-ones value of the mode's width
};

constexpr uint32_t mode_mask_of_bits(unsigned bits) {
  return bits == 0 ? 0 : bits >= 32 ? 0xffffffffu : (uint32_t(1) << bits) - 1;
}

inline constexpr machine_mode_info mode_table[NUM_MACHINE_MODES] = {
#define DEF_MACHMODE(MODE, CLASS, BITS, SIZE, UNIT, WIDER, INNER) \
  {#MODE, CLASS, BITS, SIZE, UNIT, WIDER, INNER, mode_mask_of_bits(BITS)},
#include "rtl/machmode.def"
#undef DEF_MACHMODE
};

constexpr const char *mode_name(machine_mode m) { return mode_table[m].name; }
constexpr mode_class mode_class_of(machine_mode m) { return mode_table[m].cls; }
constexpr unsigned mode_bitsize(machine_mode m) { return mode_table[m].bits; }
constexpr unsigned mode_size(machine_mode m) { return mode_table[m].size; }
constexpr unsigned mode_unit_size(machine_mode m) { return mode_table[m].unit_size; }
constexpr machine_mode mode_wider(machine_mode m) { return mode_table[m].wider; }
constexpr machine_mode mode_inner(machine_mode m) { return mode_table[m].inner; }
constexpr uint32_t mode_mask(machine_mode m) { return mode_table[m].mask; }

// The narrowest mode of each class, where a search along the wider chain
// starts.
inline constexpr machine_mode class_narrowest_mode[NUM_MODE_CLASSES] = {
    VOID, QI, QF, PQI, CC, CQI, QC, V2QI, V2SF};

constexpr bool complex_mode_p(machine_mode m) {
  return mode_class_of(m) == MODE_COMPLEX_INT || mode_class_of(m) == MODE_COMPLEX_FLOAT;
}
constexpr bool float_mode_p(machine_mode m) {
  return mode_class_of(m) == MODE_FLOAT || mode_class_of(m) == MODE_COMPLEX_FLOAT ||
         mode_class_of(m) == MODE_VECTOR_FLOAT;
}
constexpr bool int_or_partial_mode_p(machine_mode m) {
  return mode_class_of(m) == MODE_INT || mode_class_of(m) == MODE_PARTIAL_INT;
}

// Alignment of a mode in bits: the lowest set bit of its size (the unit
// size for complex modes) times 8, at least 1 and at most 128.
constexpr unsigned mode_alignment(machine_mode m) {
  unsigned size = complex_mode_p(m) ? mode_unit_size(m) : mode_size(m);
  unsigned bits = (size & (~size + 1)) * 8;
  if (bits > 128) bits = 128;
  return bits ? bits : 1;
}

// A 32-bit value truncated to the width of mode and sign-extended back (BI
// keeps its low bit; widths of 32 bits or more leave the value alone).
constexpr int32_t mode_width_truncate(int32_t value, machine_mode mode) {
  unsigned bits = mode_bitsize(mode);
  if (mode == BI) return value & 1;
  if (bits == 0 || bits >= 32) return value;
  uint32_t sign = uint32_t(1) << (bits - 1);
  uint32_t low = uint32_t(value) & ((sign << 1) - 1);
  return int32_t((low ^ sign) - sign);
}

// ---------------------------------------------------------------------
// Register notes and note insns.

enum reg_note_kind : uint8_t {
  REG_NOTE_NONE,
#define DEF_REG_NOTE(KIND) KIND,
#include "rtl/reg-notes.def"
#undef DEF_REG_NOTE
  NUM_REG_NOTE_KINDS
};
static_assert(NUM_REG_NOTE_KINDS == 31, "30 register note kinds after kind 0");

// Printed names of the register notes by kind (kind 0 is the empty name).
extern const char *const reg_note_names[NUM_REG_NOTE_KINDS];

enum insn_note_kind : int {
  NOTE_INSN_BIAS = -100,
#define DEF_INSN_NOTE(KIND) KIND,
#include "rtl/insn-notes.def"
#undef DEF_INSN_NOTE
  NOTE_INSN_MAX
};
static_assert(NOTE_INSN_DELETED == -99 && NOTE_INSN_EXPECTED_VALUE == -79,
              "note insn kinds run from -99 to -79");

// Printed names of note kinds, indexed by kind + 100 (index 0 is empty).
extern const char *const insn_note_names[NOTE_INSN_MAX - NOTE_INSN_BIAS];

// ---------------------------------------------------------------------
// Register numbers.

// Hard registers are 0 .. 52; every number from 53 on, the virtual
// registers included, counts as a pseudo register in hard-register tests.
constexpr int first_pseudo_register = 53;
constexpr int stack_pointer_regnum = 7;
constexpr int hard_frame_pointer_regnum = 6;
constexpr int frame_pointer_regnum = 20;
constexpr int arg_pointer_regnum = 16;
constexpr int pic_table_regnum = 3;
constexpr int static_chain_regnum = 2;
constexpr int virtual_incoming_args_regnum = 53;
constexpr int virtual_stack_vars_regnum = 54;
constexpr int virtual_stack_dynamic_regnum = 55;
constexpr int virtual_outgoing_args_regnum = 56;
constexpr int virtual_cfa_regnum = 57;
constexpr int last_virtual_register = 57;
constexpr int first_expansion_pseudo = 58;  // pseudos made by expansion start here

constexpr bool hard_regno_p(int regno) { return regno < first_pseudo_register; }

// Registers a value of mode m occupies from hard register r (one for a
// pseudo register).
constexpr int hard_regno_nregs_rule(int regno, machine_mode mode) {
  if (!hard_regno_p(regno)) return 1;
  bool integer_reg = regno <= 7 || (regno >= 16 && regno <= 20) || (regno >= 37 && regno <= 44);
  if (integer_reg) {
    if (mode == TF) return 3;
    if (mode == TC) return 6;
    return int((mode_size(mode) + 3) / 4);
  }
  return complex_mode_p(mode) ? 2 : 1;
}

// The rule for every hard register and mode, worked out when the compiler
// is built: life analysis and reload ask it for every register they meet.
struct hard_regno_nregs_table_t {
  uint8_t count[first_pseudo_register][NUM_MACHINE_MODES];
};
inline constexpr hard_regno_nregs_table_t hard_regno_nregs_table = [] {
  hard_regno_nregs_table_t t{};
  for (int r = 0; r < first_pseudo_register; r++)
    for (int m = 0; m < NUM_MACHINE_MODES; m++) t.count[r][m] = uint8_t(hard_regno_nregs_rule(r, machine_mode(m)));
  return t;
}();

inline int hard_regno_nregs(int regno, machine_mode mode) {
  if (unsigned(regno) < unsigned(first_pseudo_register)) return hard_regno_nregs_table.count[regno][mode];
  return hard_regno_nregs_rule(regno, mode);
}

// ---------------------------------------------------------------------
// Expressions and vectors.

struct mem_attrs_record;
struct cfg_block;
struct bitmap_head;

union rtunion {
  rtx rt_rtx;
  rtvec rt_rtvec;
  int32_t rt_int;  // letters i, n, w: exactly 32 bits
  const char *rt_str;
  tree rt_tree;
  bitmap_head *rt_bitmap;  // letter b: a sparse bitmap
  mem_attrs_record *rt_mem;
  cfg_block *rt_bb;
  void *rt_ptr;  // private data of "0" slots
};

struct rtx_def {
  uint32_t header;
  // The word the operands' alignment leaves free: the number of the last
  // single-walk unsharing that set the used flag (see emit-rtl.cc).  Zero
  // from allocation and copied with the node; nothing else reads it.
  uint32_t unshare_stamp;
  rtunion fld[];
};
static_assert(sizeof(rtx_def) == 8, "the unsharing stamp fills the header's padding");

struct rtvec_def {
  int32_t num_elem;
  rtx elem[];
};

// Flags, as bits of the header word.
enum rtx_flag_bit : uint32_t {
  RTX_JUMP_FLAG = 1u << 24,
  RTX_CALL_FLAG = 1u << 25,
  RTX_UNCHANGING_FLAG = 1u << 26,
  RTX_VOLATILE_FLAG = 1u << 27,
  RTX_IN_STRUCT_FLAG = 1u << 28,
  RTX_USED_FLAG = 1u << 29,
  RTX_INTEGRATED_FLAG = 1u << 30,
  RTX_FRAME_RELATED_FLAG = 1u << 31,
};

constexpr uint32_t rtx_header_word(rtx_code code, machine_mode mode, uint32_t flags = 0) {
  return uint32_t(code) | (uint32_t(mode) << 16) | flags;
}

inline rtx_code code_of(const rtx_def *x) { return rtx_code(x->header & 0xffff); }
inline machine_mode mode_of(const rtx_def *x) { return machine_mode((x->header >> 16) & 0xff); }
inline void put_code(rtx x, rtx_code c) { x->header = (x->header & ~0xffffu) | c; }
inline void put_mode(rtx x, machine_mode m) {
  x->header = (x->header & ~0xff0000u) | (uint32_t(m) << 16);
}

inline bool rtx_flag(const rtx_def *x, rtx_flag_bit f) { return (x->header & f) != 0; }
inline void set_rtx_flag(rtx x, rtx_flag_bit f, bool on) {
  x->header = on ? x->header | f : x->header & ~uint32_t(f);
}

#define QUELM_RTX_FLAG(NAME, BIT)                                          \
  inline bool NAME(const rtx_def *x) { return rtx_flag(x, BIT); }           \
  inline void set_##NAME(rtx x, bool on = true) { set_rtx_flag(x, BIT, on); }
QUELM_RTX_FLAG(jump_flag, RTX_JUMP_FLAG)
QUELM_RTX_FLAG(call_flag, RTX_CALL_FLAG)
QUELM_RTX_FLAG(unchanging_flag, RTX_UNCHANGING_FLAG)
QUELM_RTX_FLAG(volatile_flag, RTX_VOLATILE_FLAG)
QUELM_RTX_FLAG(in_struct_flag, RTX_IN_STRUCT_FLAG)
QUELM_RTX_FLAG(used_flag, RTX_USED_FLAG)
QUELM_RTX_FLAG(integrated_flag, RTX_INTEGRATED_FLAG)
QUELM_RTX_FLAG(frame_related_flag, RTX_FRAME_RELATED_FLAG)
#undef QUELM_RTX_FLAG

// Operand slots by letter.
inline rtx &rtx_op(rtx x, int n) { return x->fld[n].rt_rtx; }
inline int32_t &rtx_int(rtx x, int n) { return x->fld[n].rt_int; }
inline int32_t &rtx_wint(rtx x, int n) { return x->fld[n].rt_int; }
inline const char *&rtx_str(rtx x, int n) { return x->fld[n].rt_str; }
inline rtvec &rtx_vec(rtx x, int n) { return x->fld[n].rt_rtvec; }
inline tree &rtx_tree(rtx x, int n) { return x->fld[n].rt_tree; }
inline bitmap_head *&rtx_bitmap(rtx x, int n) { return x->fld[n].rt_bitmap; }
inline void *&rtx_ptr(rtx x, int n) { return x->fld[n].rt_ptr; }
inline rtunion &rtx_slot(rtx x, int n) { return x->fld[n]; }

inline int rtvec_len(const rtvec_def *v) { return v->num_elem; }
inline rtx &rtvec_elt(rtvec v, int i) { return v->elem[i]; }
inline int rtx_vec_len(rtx x, int n) { return rtx_vec(x, n)->num_elem; }
inline rtx &rtx_vec_elt(rtx x, int n, int i) { return rtx_vec(x, n)->elem[i]; }

// Classes and kinds.
inline char rtx_class_of(const rtx_def *x) { return rtx_class(code_of(x)); }
constexpr bool insn_code_p(rtx_code c) {
  return c == INSN || c == JUMP_INSN || c == CALL_INSN;
}
constexpr bool chain_code_p(rtx_code c) {
  return insn_code_p(c) || c == CODE_LABEL || c == BARRIER || c == NOTE;
}
inline bool insn_p(const rtx_def *x) { return insn_code_p(code_of(x)); }
inline bool chain_member_p(const rtx_def *x) { return chain_code_p(code_of(x)); }

// Constants, as the analysis routines count them.
constexpr bool constant_code_p(rtx_code c) {
  return c == CONST_INT || c == CONST_DOUBLE || c == CONST_VECTOR || c == CONST ||
         c == LABEL_REF || c == SYMBOL_REF || c == HIGH || c == CONSTANT_P_RTX;
}
inline bool constant_p(const rtx_def *x) { return constant_code_p(code_of(x)); }

// Addresses that are constants: a memory reference at one may be shared.
inline bool constant_address_p(const rtx_def *x) {
  rtx_code c = code_of(x);
  return c == CONST_INT || c == CONST_DOUBLE || c == CONST || c == LABEL_REF || c == SYMBOL_REF;
}

// A const of the plus of a symbol_ref and a const_int, which is shared.
bool const_plus_symbol_p(rtx x);

// Insn chain members.
inline int32_t &insn_uid(rtx x) { return rtx_int(x, 0); }
inline rtx &insn_prev(rtx x) { return rtx_op(x, 1); }
inline rtx &insn_next(rtx x) { return rtx_op(x, 2); }
inline rtx &insn_pattern(rtx x) { return rtx_op(x, 3); }
inline int32_t &insn_icode(rtx x) { return rtx_int(x, 4); }
inline rtx &insn_log_links(rtx x) { return rtx_op(x, 5); }
inline rtx &insn_reg_notes(rtx x) { return rtx_op(x, 6); }
inline rtx &jump_label(rtx x) { return rtx_op(x, 7); }
inline rtx &call_usage(rtx x) { return rtx_op(x, 7); }
inline bool insn_deleted_p(const rtx_def *x) { return volatile_flag(x); }
constexpr int32_t noop_move_icode = 2147483647;  // icode of a known no-op move

inline int32_t &label_uses(rtx x) { return rtx_int(x, 3); }
inline rtx &label_refs(rtx x) { return rtx_op(x, 4); }
inline int32_t &label_number(rtx x) { return rtx_int(x, 5); }
inline const char *&label_name(rtx x) { return rtx_str(x, 6); }
inline const char *&label_alt_name(rtx x) { return rtx_str(x, 7); }

inline const char *&note_file(rtx x) { return rtx_str(x, 3); }
inline tree &note_block(rtx x) { return rtx_tree(x, 3); }
inline int32_t &note_region(rtx x) { return rtx_int(x, 3); }
inline cfg_block *&note_basic_block(rtx x) { return x->fld[3].rt_bb; }
inline rtx &note_expr(rtx x) { return rtx_op(x, 3); }
inline int32_t &note_line(rtx x) { return rtx_int(x, 4); }
inline int32_t &note_label_number(rtx x) { return rtx_int(x, 5); }

// Register notes: the kind lives in the mode byte.
inline reg_note_kind note_kind(const rtx_def *x) { return reg_note_kind(mode_of(x)); }
inline void put_note_kind(rtx x, reg_note_kind k) { put_mode(x, machine_mode(k)); }
inline rtx &note_datum(rtx x) { return rtx_op(x, 0); }
inline rtx &note_next(rtx x) { return rtx_op(x, 1); }

// Objects.
inline int32_t &reg_number(rtx x) { return rtx_int(x, 0); }
inline int32_t &reg_original_number(rtx x) { return rtx_int(x, 1); }
inline bool reg_user_var_p(const rtx_def *x) { return volatile_flag(x); }
inline bool reg_pointer_p(const rtx_def *x) { return frame_related_flag(x); }
inline bool reg_function_value_p(const rtx_def *x) { return integrated_flag(x); }
inline rtx &mem_address(rtx x) { return rtx_op(x, 0); }
inline mem_attrs_record *&mem_attrs_of(rtx x) { return x->fld[1].rt_mem; }
inline rtx &subreg_inner(rtx x) { return rtx_op(x, 0); }
inline int32_t &subreg_byte(rtx x) { return rtx_int(x, 1); }
inline int32_t &int_value(rtx x) { return rtx_wint(x, 0); }
inline rtx &const_double_chain(rtx x) { return rtx_op(x, 0); }
inline int32_t &const_double_word(rtx x, int i) { return rtx_wint(x, 1 + i); }
inline int32_t &const_double_low(rtx x) { return rtx_wint(x, 1); }
inline int32_t &const_double_high(rtx x) { return rtx_wint(x, 2); }
inline rtx &label_ref_label(rtx x) { return rtx_op(x, 0); }
inline const char *&symbol_name(rtx x) { return rtx_str(x, 0); }
inline bool symbol_pool_p(const rtx_def *x) { return unchanging_flag(x); }
inline bool symbol_weak_p(const rtx_def *x) { return integrated_flag(x); }
inline rtx &set_dest(rtx x) { return rtx_op(x, 0); }
inline rtx &set_src(rtx x) { return rtx_op(x, 1); }
inline rtx &addressof_reg(rtx x) { return rtx_op(x, 0); }
inline int32_t &addressof_regno(rtx x) { return rtx_int(x, 1); }
inline tree &addressof_decl(rtx x) { return rtx_tree(x, 2); }

// asm_operands: template, output constraint, output index, inputs, input
// constraints (asm_input nodes), source file and line.
inline const char *&asm_template(rtx x) { return rtx_str(x, 0); }
inline const char *&asm_output_constraint(rtx x) { return rtx_str(x, 1); }
inline int32_t &asm_output_index(rtx x) { return rtx_int(x, 2); }
inline rtvec &asm_inputs(rtx x) { return rtx_vec(x, 3); }
inline rtvec &asm_input_constraints(rtx x) { return rtx_vec(x, 4); }
inline const char *&asm_source_file(rtx x) { return rtx_str(x, 5); }
inline int32_t &asm_source_line(rtx x) { return rtx_int(x, 6); }

// ---------------------------------------------------------------------
// Allocation (rtl.cc).

rtx new_rtx(rtx_code code);  // header and every slot cleared
rtx new_rtx_of_mode(rtx_code code, machine_mode mode);  // the same, of `mode`
// A node of `code` and `mode` with `length` slots, the code's length, that
// is not cleared: the caller writes every slot (the generated constructors).
inline rtx new_rtx_to_fill(rtx_code code, machine_mode mode, int length) {
  rtx x = static_cast<rtx>(gc_alloc_object(sizeof(rtx_def) + size_t(length) * sizeof(rtunion)));
  x->header = rtx_header_word(code, mode);
  x->unshare_stamp = 0;
  return x;
}
rtvec new_rtvec(int count);  // elements cleared
rtx copy_node_words(rtx x);  // a new node with x's header and operand words

// ---------------------------------------------------------------------
// Constructors and shared constants (emit-rtl.cc, genrtl.cc).

#include "rtl/genrtl.h"

rtx gen_rtx(rtx_code code, int mode, ...);  // mode: a machine_mode
rtx gen_rtx_CONST_INT(machine_mode mode, int32_t value);
// The CONST_INT of a value, as operands take it.
inline rtx int_rtx(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
rtx gen_int_for_mode(int32_t value, machine_mode mode);
rtx gen_rtx_CONST_DOUBLE(machine_mode mode, int32_t low, int32_t high);
rtx gen_raw_REG(machine_mode mode, int regno);
rtx gen_rtx_REG(machine_mode mode, int regno);
rtx gen_rtx_MEM(machine_mode mode, rtx address);
rtx gen_rtx_SUBREG(machine_mode mode, rtx inner, int byte);
rtx gen_lowpart_SUBREG(machine_mode mode, rtx inner);
rtvec make_rtvec_va(int count, ...);
rtvec make_rtvec_from_array(int count, const rtx *elements);
rtx gen_const_vector_0(machine_mode mode);
void init_rtl_constants_once(int line_numbers_wanted);

constexpr int const_int_cache_min = -64;
constexpr int const_int_cache_max = 64;
extern rtx const_int_cache[const_int_cache_max - const_int_cache_min + 1];
extern rtx const_true;
// Rows 0, 1 and 2: the zero, one and two of each mode (null where none).
extern rtx mode_constants[3][NUM_MACHINE_MODES];

inline rtx &const_int_0 = const_int_cache[0 - const_int_cache_min];
inline rtx &const_int_1 = const_int_cache[1 - const_int_cache_min];
inline rtx &const_int_2 = const_int_cache[2 - const_int_cache_min];
inline rtx &const_int_m1 = const_int_cache[-1 - const_int_cache_min];

// The eleven shared nodes of fixed role, one collector root.
enum global_rtl_index {
  GR_PC, GR_CC0,
  GR_STACK_POINTER, GR_FRAME_POINTER, GR_HARD_FRAME_POINTER, GR_ARG_POINTER,
  GR_VIRTUAL_INCOMING_ARGS, GR_VIRTUAL_STACK_VARS, GR_VIRTUAL_STACK_DYNAMIC,
  GR_VIRTUAL_OUTGOING_ARGS, GR_VIRTUAL_CFA,
  GR_MAX
};
extern rtx global_rtl[GR_MAX];
inline rtx &pc_expr = global_rtl[GR_PC];
inline rtx &cc0_expr = global_rtl[GR_CC0];
inline rtx &stack_pointer_reg = global_rtl[GR_STACK_POINTER];
inline rtx &frame_pointer_reg = global_rtl[GR_FRAME_POINTER];
inline rtx &hard_frame_pointer_reg = global_rtl[GR_HARD_FRAME_POINTER];
inline rtx &arg_pointer_reg = global_rtl[GR_ARG_POINTER];
inline rtx &virtual_incoming_args_reg = global_rtl[GR_VIRTUAL_INCOMING_ARGS];
inline rtx &virtual_stack_vars_reg = global_rtl[GR_VIRTUAL_STACK_VARS];
inline rtx &virtual_stack_dynamic_reg = global_rtl[GR_VIRTUAL_STACK_DYNAMIC];
inline rtx &virtual_outgoing_args_reg = global_rtl[GR_VIRTUAL_OUTGOING_ARGS];
inline rtx &virtual_cfa_reg = global_rtl[GR_VIRTUAL_CFA];

// The six registers whose presence depends on the target and options, one
// collector root.
enum role_reg_index {
  RR_PIC_TABLE, RR_STRUCT_VALUE, RR_STRUCT_VALUE_INCOMING, RR_STATIC_CHAIN,
  RR_STATIC_CHAIN_INCOMING, RR_RETURN_ADDRESS_POINTER,
  RR_MAX
};
extern rtx role_regs[RR_MAX];
inline rtx &pic_table_reg = role_regs[RR_PIC_TABLE];
inline rtx &struct_value_reg = role_regs[RR_STRUCT_VALUE];
inline rtx &struct_value_incoming_reg = role_regs[RR_STRUCT_VALUE_INCOMING];
inline rtx &static_chain_reg = role_regs[RR_STATIC_CHAIN];
inline rtx &static_chain_incoming_reg = role_regs[RR_STATIC_CHAIN_INCOMING];
inline rtx &return_address_pointer_reg = role_regs[RR_RETURN_ADDRESS_POINTER];

// The byte, word and pointer modes (QI, SI, SI) and the mode of the shared
// real constants (DF), found by init_rtl_constants_once.
extern machine_mode byte_mode, word_mode, pointer_mode, double_mode;

// ---------------------------------------------------------------------
// Copying, sharing and equality (rtl.cc, emit-rtl.cc).

rtx copy_rtx(rtx x);
rtx shallow_copy_rtx(rtx x);
rtx copy_most_rtx(rtx x, rtx may_share);
rtx copy_insn(rtx pattern);
rtx copy_insn_1(rtx x);
rtx copy_rtx_if_shared(rtx x);
void reset_used_flags(rtx x);
void unshare_all_rtl(tree fndecl, rtx first_insn);
void unshare_all_rtl_again(rtx first_insn);
void unshare_insn_chain(rtx first_insn);
void unshare_block_decls(tree block);
void reset_block_decls_used(tree block);
bool rtx_equal_p(rtx x, rtx y);

// rtx_equal_p tells the function's return-value register from the same hard
// register used otherwise while compare_function_value_regs (core/toplev.h)
// is set.

// ---------------------------------------------------------------------
// Analysis predicates and walkers (rtlanal.cc).

// Calls f on the sub-expressions of x from the last operand to the first
// (vector elements likewise from the last; null ones are passed over),
// stopping at the first true.
template <class F>
inline bool any_subexpr(rtx x, F f) {
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i) && f(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (rtx_vec_elt(x, i, j) && f(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

bool rtx_unstable_p(rtx x);
bool rtx_varies_p(rtx x, bool for_alias);
bool rtx_addr_varies_p(rtx x, bool for_alias);
bool rtx_addr_can_trap_p(rtx address);
bool may_trap_p(rtx x);
bool volatile_insn_p(rtx x);
bool volatile_refs_p(rtx x);
bool rtx_has_side_effects_p(rtx x);
bool inequality_comparison_p(rtx x);

bool rtx_mentioned_in_p(rtx reg, rtx in);
bool refers_to_regno_range_p(int first, int end, rtx x, rtx *skip_location);
bool reg_overlap_mentioned_p(rtx x, rtx in);
int count_occurrences(rtx x, rtx find, bool count_dest);
bool loc_mentioned_in_p(rtx *location, rtx in);
rtx find_regno_use(int regno, rtx x);
int32_t get_integer_term(rtx x);
rtx get_related_value(rtx x);

bool no_labels_between_p(rtx from, rtx to);
bool reg_used_between_p(rtx reg, rtx from, rtx to);
bool reg_set_between_p(rtx reg, rtx from, rtx to);
bool regs_set_between_p(rtx x, rtx from, rtx to);
bool rtx_changed_between_p(rtx x, rtx from, rtx to);
bool rtx_changed_by_insn_p(rtx x, rtx insn);
bool pattern_references_reg_p(rtx reg, rtx pattern);
bool insn_sets_reg_p(rtx reg, rtx insn);
bool insns_safe_to_move_p(rtx from, rtx to, rtx *new_end);

void walk_pattern_stores(rtx pattern, void (*fn)(rtx dest, rtx setter, void *data), void *data);
void walk_pattern_uses(rtx *pattern, void (*fn)(rtx *location, void *data), void *data);
rtx find_store_of_rtx(rtx x, rtx insn_or_pattern);
rtx pattern_single_set(rtx insn, rtx pattern);
// The single set of an insn: its pattern when that is a set, else what
// pattern_single_set finds; null for a non-insn.  Inline: most callers
// meet a plain set.
inline rtx insn_single_set(rtx insn) {
  if (!insn_p(insn)) return nullptr;
  rtx pattern = insn_pattern(insn);
  return code_of(pattern) == SET ? pattern : pattern_single_set(insn, pattern);
}
bool insn_has_multiple_sets_p(rtx insn);
// Whether the set copies a place onto itself with no side effects.  A
// register destination, the common case, is answered inline: it is a copy
// only of the same register.
bool noop_set_other_p(rtx set);
inline bool noop_set_p(rtx set) {
  rtx dst = set_dest(set);
  if (code_of(dst) != REG) return noop_set_other_p(set);
  rtx src = set_src(set);
  return code_of(src) == REG && reg_number(src) == reg_number(dst);
}
bool noop_move_insn_p(rtx insn);
rtx find_last_value(rtx x, rtx *insn, rtx valid_to, bool allow_hard);
bool dead_or_set_p(rtx insn, rtx x);
bool dead_or_set_regno_p(rtx insn, int regno);
rtx lookup_reg_note(rtx insn, reg_note_kind kind, rtx datum);
rtx lookup_regno_note(rtx insn, reg_note_kind kind, int regno);
rtx lookup_equal_or_equiv_note(rtx insn);
bool find_reg_fusage(rtx insn, rtx_code code, rtx datum);
bool find_regno_fusage(rtx insn, rtx_code code, int regno);
bool pure_call_p(rtx insn);
void remove_note(rtx insn, rtx note);
bool in_expr_list_p(rtx list, rtx node);
void remove_from_expr_list(rtx node, rtx *list);

rtx replace_rtx(rtx x, rtx from, rtx to);
rtx replace_regs(rtx x, rtx *map, int count, bool replace_dest);
int walk_rtx_subexprs(rtx *location, int (*fn)(rtx *location, void *data), void *data);
bool computed_jump_p(rtx insn);
int commutative_precedence(rtx x);
bool swap_commutative_operands_p(rtx x, rtx y);
rtx find_first_parameter_load(rtx call_insn, rtx boundary);

// ---------------------------------------------------------------------
// Simplification (simplify-rtx.cc) and condition codes (jump.cc).

rtx simplify_unary_operation(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode);
rtx simplify_binary_operation(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx simplify_subreg(machine_mode outer, rtx op, machine_mode inner, int byte);
rtx simplify_gen_subreg(machine_mode outer, rtx op, machine_mode inner, int byte);
rtx simplify_gen_unary(rtx_code code, machine_mode mode, rtx op, machine_mode op_mode);
rtx simplify_gen_binary(rtx_code code, machine_mode mode, rtx op0, rtx op1);
rtx_code swap_condition(rtx_code code);
bool is_unconditional_jump(rtx insn);

// ---------------------------------------------------------------------
// Alias sets (alias.cc).

int32_t new_alias_set();
int32_t get_alias_set(tree t);
void record_alias_subset(int32_t superset, int32_t subset);
void record_component_alias_sets(tree type);
bool alias_sets_conflict_p(int32_t set1, int32_t set2);
bool mems_in_disjoint_alias_sets_p(rtx mem1, rtx mem2);
bool readonly_fields_p(tree type);
bool aggregate_type_p(tree type);  // array, set, record, union or qualified union
bool objects_must_conflict_p(tree type1, tree type2);
bool can_address_p(tree ref);
tree base_decl_of_pointer(tree expr);
int32_t varargs_alias_set();
int32_t frame_alias_set();
void init_alias_analysis_once();
// The hard registers that can carry an argument in SI (bit per register).
extern uint64_t argument_registers;

// ---------------------------------------------------------------------
// Dumps (print-rtl.cc).

extern const char *rtx_line_prefix;
extern int rtx_simple_form;
extern int rtx_graph_form;
extern int rtx_printed_close;

void print_rtx(rtx x);
void print_rtx_indented(FILE *stream, rtx x, int indent);
void print_rtx_to_stderr(rtx x);
void dump_insn_sequence(FILE *stream, rtx x);
int print_single_insn(FILE *stream, rtx x);
void print_insns_simple(FILE *stream, rtx x);
void print_insn_list(rtx x, int n);
void print_insn_range(rtx start, rtx end);
rtx find_and_print_insn(rtx x, int uid);
void print_memory_expression(FILE *stream, tree expr);

// ---------------------------------------------------------------------
// Insn diagnostics (rtl-error.cc).

void asm_insn_location(rtx insn, const char **file, int *line);
void diagnose_at_asm_insn(rtx insn, const char *format, va_list args, bool as_warning);
void error_at_asm_insn(rtx insn, const char *format, ...);
[[noreturn]] void fatal_insn_dump(const char *message, rtx insn, const char *file, int line,
                                  const char *function);
[[noreturn]] void fatal_bad_insn(rtx insn, const char *file, int line, const char *function);

// ---------------------------------------------------------------------
// The heap pointers an rtx holds outside its format's operands: the
// collector marks them, and so does whatever walks the heap as it does.
// A memory reference's attributes go to `on_attrs`.

template <typename OnRtx, typename OnTree, typename OnAttrs>
inline void for_each_rtx_private_slot(rtx x, OnRtx on_rtx, OnTree on_tree, OnAttrs on_attrs) {
  switch (code_of(x)) {
    case JUMP_INSN:
      on_rtx(jump_label(x));
      break;
    case CODE_LABEL:
      on_rtx(label_refs(x));
      break;
    case LABEL_REF:
      on_rtx(rtx_op(x, 1));
      on_rtx(rtx_op(x, 2));
      break;
    case MEM:
      if (mem_attrs_of(x)) on_attrs(mem_attrs_of(x));
      break;
    case ADDRESSOF:
      on_tree(addressof_decl(x));
      break;
    case CONST_DOUBLE:
      on_rtx(const_double_chain(x));
      break;
    case NOTE:
      switch (note_line(x)) {
        case NOTE_INSN_BLOCK_BEG:
        case NOTE_INSN_BLOCK_END:
          on_tree(note_block(x));
          break;
        case NOTE_INSN_RANGE_BEG:
        case NOTE_INSN_RANGE_END:
        case NOTE_INSN_LIVE:
        case NOTE_INSN_EXPECTED_VALUE:
          on_rtx(note_expr(x));
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

#endif
