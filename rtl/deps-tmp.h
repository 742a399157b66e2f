// Declarations of services owned by other components, used until their
// headers exist.  Each block names the header that will replace it.
#ifndef QUELM_RTL_DEPS_TMP_H
#define QUELM_RTL_DEPS_TMP_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

// Declares functions, variables and small structs that are defined elsewhere, so that callers can
// compile against these signatures while the linker supplies the bodies. Nothing here allocates or
// runs. The linker does not notice a wrong variable type or return type, so these lines must match
// the real definitions exactly. Types used just through pointers stay incomplete, while the two
// enums have a fixed underlying type and can be passed by value without their enumerators.
struct htab;
struct cfg_block;

// core/vgc.h
void *gc_alloc_object(size_t size);
void *gc_alloc_cleared(size_t size);
void gc_register_root(void *base, size_t count, size_t element_size, void (*marker)(void *));
void gc_register_rtx_root(rtx *base, size_t count);
void gc_register_hash_root(htab *table, int (*marked)(const void *), void (*marker)(const void *));
void gc_mark_tree(tree t);
void gc_mark_rtx_node(rtx x);
int gc_set_mark_bit(const void *object);

// core/diagnostic.h
[[noreturn]] void report_internal_abort(const char *file, int line, const char *function);
void diag_internal_error(const char *format, ...);
void diag_error(const char *format, ...);
// Takes a va_list, so the caller runs va_start before the call and va_end after it.
void diag_report_at(const char *file, int line, bool is_warning, const char *format, va_list args);
void diag_uncount_error();

// core/toplev.h, core/flags.h
extern const char *current_input_name;
extern int current_line;
extern int opt_level;
extern int flag_pic;
extern int flag_strict_aliasing;
extern int flag_dump_unnumbered;

// regalloc (reload)
extern int reload_done;
extern int reload_in_progress;

// The full definition has to name the same underlying type, int here and uint8_t for mode_class,
// or the two declarations conflict.
enum machine_mode : int;
enum mode_class : uint8_t;

// tree/real.h
struct real_value {
  // Six 16-bit words take 12 bytes and the two 32-bit words 8 more, so the struct is 20 bytes with
  // no padding between them.
  uint16_t words[6];
  uint32_t zero[2];
};
real_value real_from_string(const char *text, machine_mode mode);
int32_t real_to_target_sf_word(real_value x);
// The bound of out is not checked here or in the next two functions: the parameter is a plain
// pointer, and the caller has to provide room for 2, 3 or 4 words as declared.
void real_to_target_df_words(real_value x, int32_t out[2]);
void real_to_target_xf_words(real_value x, int32_t out[3]);
void real_to_target_tf_words(real_value x, int32_t out[4]);
real_value real_from_target_sf_bits(int32_t image);
real_value real_from_target_df_words(const int32_t words[2]);

// tree/tree.h (layout)
machine_mode mode_of_bit_size(unsigned bits, mode_class cls, int limit);

// target-i386/i386.h
extern char fixed_regs[53];
int hard_reg_mode_valid_p(int regno, machine_mode mode);
bool target_long_double_128();

// expand
bool function_body_block_p(tree block);
void record_stmt_file_and_line(const char *file, int line);
rtx copy_into_new_reg(rtx value);
rtx put_value_in_reg(machine_mode mode, rtx value);
rtx validate_mem_address(rtx mem);
rtx make_valid_memory_address(machine_mode mode, rtx address);
void note_temp_slot_address_change(rtx old_address, rtx new_address);
rtx rtx_add_constant(rtx x, int32_t c);

// output (debug hooks)
bool debug_ignore_block(tree block);

// regalloc
int strict_valid_address_for_mode(machine_mode mode, rtx address);
int operands_match_p(rtx x, rtx y);
int earlyclobber_safe_p(rtx operand, rtx clobbered);

// target-i386: the pattern tables and target services
struct operand_table_row {
  int (*predicate)(rtx, machine_mode);
  const char *constraint;
  uint16_t operand_mode;
  uint8_t strict_low;
  uint8_t eliminable;
};
struct insn_table_row {
  const char *name;
  const void *output;
  void *generator;
  const operand_table_row *operand_rows;
  int8_t n_operands;
  uint8_t n_dups;
  uint8_t n_alternatives;
  uint8_t output_kind;
};
extern const insn_table_row *insn_pattern_table;
const char *insn_name_of_code(int icode);
void insn_extract(rtx insn);
void add_clobbers(rtx pattern, int icode);
int added_clobbers_hard_reg_p(int icode);
int classify_387_constant(rtx x);
int classify_sse_constant(rtx x);
int sign_extended_imm32_p(rtx x);
int zero_extended_imm32_p(rtx x);
int valid_pic_displacement_p(rtx x);
int mentions_symbolic_reference_p(rtx x);
int ix86_legitimate_address_p(machine_mode mode, rtx address, int strict);
int ix86_function_arg_regno_p(int regno);
int regno_reg_class(int regno);
bool reg_class_contains(int reg_class, int regno);
int reg_class_subunion(int a, int b);
bool target_float_regs_p();
bool target_sse_p();
bool target_sse2_p();
bool target_mmx_p();

// Holds 8 names against 53 in hard_register_name_table, so a register number of 8 or more must not
// index it.
extern const char *const byte_register_name_table[8];
extern const char *const hard_register_name_table[53];

// cfg
int cfg_block_index(cfg_block *block);

// core/bitmap.h
void bitmap_print_members(FILE *stream, void *b, const char *prefix, const char *suffix);

// recogniser
int recognize_insn_pattern(rtx pattern, rtx insn, int *num_clobbers);

// expand
enum extraction_pattern { EXTRACTION_INSV, EXTRACTION_EXTV, EXTRACTION_EXTZV };
machine_mode mode_for_extraction(extraction_pattern pattern, int operand);

#endif
