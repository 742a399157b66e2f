// The i386 register description: the hard registers and the 25 register
// classes, the initial fixed and call-used tables, which registers may
// hold which modes, the allocation order, and what reload and the
// allocators ask of the target: preferred reload classes, copies that need
// memory, and the costs of register and memory moves.
//
// The class list (i386-regclass.def) and the register list
// (i386-registers.def) are the one definition of the register file: the
// register allocators derive their tables from them.
#ifndef QUELM_TARGET_I386_I386_REGCLASS_H
#define QUELM_TARGET_I386_I386_REGCLASS_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// The register classes, numbered in the order of the class list.
enum register_class : int {
#define REG_CLASS(NAME, WORD0, WORD1) NAME,
#include "target-i386/i386-regclass.def"
#undef REG_CLASS
  LIM_REG_CLASSES
};
constexpr int REG_CLASS_COUNT = 25;
static_assert(LIM_REG_CLASSES == REG_CLASS_COUNT, "rows of the register-class list");

constexpr int HARD_REGISTER_COUNT = 53;

// The groups of the register file by number: the x87 stack (8 = st(0)),
// the SSE registers (xmm0-xmm7, then the xmm8-xmm15 of 64-bit code), the
// MMX registers and the extra integer registers of 64-bit code.
constexpr bool x87_regno_p(int regno) { return regno >= 8 && regno <= 15; }
constexpr bool sse_regno_p(int regno) { return (regno >= 21 && regno <= 28) || (regno >= 45 && regno <= 52); }
constexpr bool mmx_regno_p(int regno) { return regno >= 29 && regno <= 36; }
constexpr bool rex_int_regno_p(int regno) { return regno >= 37 && regno <= 44; }

// The names of the classes (printed by the dumps) and their register sets
// as two words (register r is bit r % 32 of word r / 32).
extern const char *const reg_class_names[REG_CLASS_COUNT];
extern const uint32_t reg_class_words[REG_CLASS_COUNT][2];

// Names of the 53 hard registers, and of the byte registers of 0-7.
extern const char *const hard_register_name_table[HARD_REGISTER_COUNT];
extern const char *const byte_register_name_table[8];

// The initial fixed and call-used bytes of each hard register: bit 0 for
// this 32-bit target, bit 1 for 64-bit code.
extern const unsigned char initial_fixed_register_table[HARD_REGISTER_COUNT];
extern const unsigned char initial_call_used_register_table[HARD_REGISTER_COUNT];

// The order in which the allocators hand out hard registers: the identity
// at first, rewritten by ix86_set_reg_alloc_order before local
// allocation.
extern int hard_reg_alloc_order[HARD_REGISTER_COUNT];

// Whether hard register regno is in a class; whether every register of
// class a is in class b; whether two classes share a register.
bool reg_class_has_register_p(int reg_class, int regno);
bool reg_class_subset_p(int a, int b);
bool reg_classes_intersect_p(int a, int b);

// The own class of a hard register, whether a class holds a hard
// register, and the largest class whose registers all lie in the union of
// two classes (what a constraint with two class letters allows).
int hard_reg_class(int regno);
int reg_class_contains_p(int reg_class, int regno);
int reg_class_subunion(int class1, int class2);

// The number of consecutive hard registers a value of the mode takes from
// regno; whether the register may hold the mode; the register's natural
// mode (the widest mode it holds alone).
int hard_register_count(int regno, machine_mode mode);
int hard_reg_mode_valid_p(int regno, machine_mode mode);
machine_mode hard_reg_raw_mode(int regno);

// Rewrites hard_reg_alloc_order: call-used integer registers, call-saved
// ones, then the floating, SSE and MMX registers.
void ix86_set_reg_alloc_order();

// The class reload should load x into when it asks for reg_class, or
// NO_REGS when x must stay in memory.
int ix86_preferred_reload_class(rtx x, int reg_class);
// Whether a copy between the classes in the mode must pass through memory;
// with strict set a class that mixes register files is a consistency
// failure.
int ix86_secondary_memory_needed(int class1, int class2, machine_mode mode, int strict);
// The cost of a register copy (2 for a plain move) and of a load (in
// non-zero) or store of a register of the class.
int ix86_register_move_cost(machine_mode mode, int from_class, int to_class);
int ix86_memory_move_cost(machine_mode mode, int reg_class, int in);

// After reload: pushes an operand so that it can be used as memory, and
// pops it again.
rtx ix86_force_to_memory(machine_mode mode, rtx operand);
void ix86_release_forced_memory(machine_mode mode);

// Whether records lay their bit-fields out by the Microsoft rules.
int ix86_ms_bitfield_layout_p(tree record);

#endif
