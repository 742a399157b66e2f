// Call-frame information: the instructions that tell an unwinder where
// the canonical frame address and the saved registers are at each point
// of a function, recorded while the final pass writes the function, and
// their output as ".eh_frame" at the end of the unit; the location
// expressions of an indirect CFA.

#include "output/dwarf2out.h"

#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "output/dwarf2asm.h"
#include "output/final.h"
#include "output/varasm.h"
#include "regalloc/reload1.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/i386.h"
#include "tree/stringpool.h"

// Records how to find the canonical frame address (CFA) and the saved registers as each function
// is written, then prints it all as one CIE and an FDE per described function.
// init_call_frame_info puts the rules that hold at function entry on common_cfi_list.
// start_function_fde then opens a table entry, dwarf2out_frame_debug, called first with null and
// then for the insns, appends instructions to it, and end_function_fde closes it. The tracking
// state uses hard register numbers while the recorded instructions use DWARF numbers, with
// dwarf_regno converting between them. finish_call_frame_info writes the result at the end of the
// unit, and dwarf2out_reset frees it.
int function_label_number;
int cfi_label_number;
cfi_record *common_cfi_list;
fde_record *frame_description_table;
int frame_description_count;

namespace {

[[noreturn]] void dwarf2out_abort(int line, const char *function) {
  report_internal_abort("dwarf2out.c", line, function);
}

// DWARF numbers of the registers the rules name.
constexpr int dwarf_stack_pointer = 5;
// The column under which the return address is described; the CIE announces the same number, so
// the two must agree.
constexpr int dwarf_return_column = 8;
// Save offsets are divided by this factor before they are stored in an instruction, and the CIE
// states it so that a reader can multiply it back: a register saved at CFA-8 is recorded as 2.
constexpr int data_alignment_factor = -4;

int frame_description_capacity;

// The tracking state of the function being written, in hard register
// numbers.
cfa_location tracked_cfa;
// The register through which registers are being stored and the CFA
// offset it corresponds to.
struct base_offset {
  int reg;
  // The CFA is the register plus this offset, so the register points at CFA minus the offset. In
  // scratch_base it can instead be a plain constant that has been loaded into the register.
  int offset;
};
base_offset save_area_base;
// A temporary holding a known offset or value.
base_offset scratch_base;
// The bytes of arguments pushed at the moment, as against recorded_args_size, the last size for
// which an instruction was recorded; comparing sizes there suppresses duplicates.
int outgoing_args_size;
int recorded_args_size;

struct deferred_save {
  deferred_save *next;
  rtx reg;
  int offset;
};
deferred_save *deferred_saves;
// One label serves the whole list, and a later save replaces it. That holds as long as the list is
// flushed before an insn changes one of the saved registers, since until then the register still
// has its old value.
const char *deferred_saves_label;

// Gives -1 for a number outside the hard registers, the same value that stands for "no register"
// in a cfa_location.
int dwarf_regno(int regno) { return regno >= 0 && regno < HARD_REGISTER_COUNT ? debug_register_map[regno] : -1; }

bool reg_p(rtx x, int regno) { return code_of(x) == REG && reg_number(x) == regno; }

const char *internal_label(const char *prefix, long number) {
  char buffer[40];
  // The star is not part of the assembler name: start_function_fde prints "LFB1:" directly and
  // refers to the same place as "*LFB1". The text is copied to the pool because the buffer ends
  // with this call.
  std::snprintf(buffer, sizeof buffer, "*%s%ld", prefix, number);
  return pool_copy_string(buffer, -1);
}

void output_label_line(const char *name) {
  output_symbol_name(asm_output, name);
  std::fputs(":\n", asm_output);
}

// The last table entry is the function being written. The table may move when start_function_fde
// grows it, so this pointer must not be kept across that call.
fde_record *current_fde() { return frame_description_count ? &frame_description_table[frame_description_count - 1] : nullptr; }

cfi_record *new_cfi(int opcode) {
  // Zeroed memory leaves the next link null, which append_to_list relies on when it walks to the
  // end of a list.
  cfi_record *cfi = static_cast<cfi_record *>(xcalloc(1, sizeof(cfi_record)));
  cfi->opcode = opcode;
  return cfi;
}

void append_to_list(cfi_record **list, cfi_record *cfi) {
  while (*list) list = &(*list)->next;
  *list = cfi;
}

// The label chooses the destination. Null puts the instruction on the common list, an empty string
// asks for a fresh label at the current output position, and other text is a label already
// written. The last two go to the current function and abort when there is none.
void append_cfi(const char *label, cfi_record *cfi) {
  if (!label) {
    append_to_list(&common_cfi_list, cfi);
    return;
  }
  fde_record *fde = current_fde();
  if (!fde) dwarf2out_abort(310, "append_cfi");
  if (!*label) label = emit_cfi_label();
  // An advance is added just when the label differs from the last one used, so several
  // instructions for the same place share one advance. The common list gets none, which is why
  // output_cfi can take a null fde for it.
  if (!fde->current_label || std::strcmp(fde->current_label, label) != 0) {
    fde->current_label = pool_copy_string(label, -1);
    cfi_record *advance = new_cfi(DW_CFA_advance_loc4);
    advance->operand1.label = fde->current_label;
    append_to_list(&fde->instructions, advance);
  }
  append_to_list(&fde->instructions, cfi);
}

void apply_cfa_instruction(cfa_location *cfa, const cfi_record *cfi) {
  // Only the instructions that define the CFA matter here. Register saves and argument sizes fall
  // through to the default and leave the location as it was.
  switch (cfi->opcode) {
    case DW_CFA_def_cfa:
      cfa->reg = cfi->operand1.number;
      cfa->offset = cfi->operand2;
      break;
    case DW_CFA_def_cfa_register:
      cfa->reg = cfi->operand1.number;
      break;
    case DW_CFA_def_cfa_offset:
      cfa->offset = cfi->operand1.number;
      break;
    case DW_CFA_def_cfa_expression:
      cfa_from_loc_expr(cfa, cfi->operand1.expression);
      break;
    default:
      break;
  }
}

// The initial rule of the return address, kept in a register or in the
// word at the stack pointer plus a constant.
void initial_return_save(rtx location) {
  switch (code_of(location)) {
    case REG:
      record_register_save(nullptr, dwarf_return_column, dwarf_regno(reg_number(location)), 0);
      return;
    case MEM: {
      rtx address = mem_address(location);
      int offset;
      if (reg_p(address, stack_pointer_regnum))
        offset = 0;
      else if ((code_of(address) == PLUS || code_of(address) == MINUS) &&
               reg_p(rtx_op(address, 0), stack_pointer_regnum) && code_of(rtx_op(address, 1)) == CONST_INT)
        offset = code_of(address) == PLUS ? int_value(rtx_op(address, 1)) : -int_value(rtx_op(address, 1));
      else
        dwarf2out_abort(1138, "initial_return_save");
      // Turns an offset from the stack pointer into one from the CFA. At entry the word is at the
      // stack pointer itself and the CFA is 4 above it, so the result is 0 - 4 = -4.
      record_register_save(nullptr, dwarf_return_column, -1, offset - tracked_cfa.offset);
      return;
    }
    case PLUS:
      if (code_of(rtx_op(location, 1)) == CONST_INT) {
        // The constant is dropped: the rule describes where the return address is kept, not an
        // adjustment applied to its value.
        initial_return_save(rtx_op(location, 0));
        return;
      }
      break;
    default:
      break;
  }
  dwarf2out_abort(1157, "initial_return_save");
}

// The bytes by which one set grows the stack.
int stack_adjust_offset(rtx pattern) {
  rtx dest = set_dest(pattern), src = set_src(pattern);
  // Growth counts as positive because the stack grows downwards: subtracting 12 from the stack
  // pointer gives 12, adding 8 gives -8, and a four-byte push through PRE_DEC gives 4. A set that
  // does not move the stack pointer in a recognized form gives 0.
  if (reg_p(dest, stack_pointer_regnum)) {
    if ((code_of(src) == PLUS || code_of(src) == MINUS) && reg_p(rtx_op(src, 0), stack_pointer_regnum) &&
        code_of(rtx_op(src, 1)) == CONST_INT) {
      int amount = int_value(rtx_op(src, 1));
      return code_of(src) == PLUS ? -amount : amount;
    }
    return 0;
  }
  if (code_of(dest) != MEM) return 0;
  rtx address = mem_address(dest);
  switch (code_of(address)) {
    case PRE_DEC:
    case PRE_INC:
      if (!reg_p(rtx_op(address, 0), stack_pointer_regnum)) return 0;
      return code_of(address) == PRE_DEC ? int(mode_size(mode_of(dest))) : -int(mode_size(mode_of(dest)));
    case PRE_MODIFY: {
      if (!reg_p(rtx_op(address, 0), stack_pointer_regnum)) return 0;
      rtx value = rtx_op(address, 1);
      if (code_of(value) != PLUS || code_of(rtx_op(value, 1)) != CONST_INT) dwarf2out_abort(1192, "stack_adjust_offset");
      return -int_value(rtx_op(value, 1));
    }
    default:
      return 0;
  }
}

// Follows the stack adjustments of an insn that is not frame related
// while arguments are pushed.
void dwarf2out_stack_adjust(rtx insn) {
  // Without asynchronous tables the description has to be right at calls and not at each
  // instruction, so the argument size is taken from the call itself. The empty label makes
  // append_cfi write a label, and record_args_size returns before that when the size is unchanged.
  if (!flag_asynchronous_unwind_tables) {
    if (code_of(insn) == CALL_INSN) {
      rtx call = insn_pattern(insn);
      if (code_of(call) == PARALLEL) call = rtx_vec_elt(call, 0, 0);
      if (code_of(call) == SET) call = set_src(call);
      if (code_of(call) != CALL) dwarf2out_abort(1230, "dwarf2out_stack_adjust");
      record_args_size("", int_value(rtx_op(call, 1)));
      return;
    }
    // When the CFA hangs on another register, pushes do not move it and there is nothing to
    // record.
    if (tracked_cfa.reg != stack_pointer_regnum) return;
  }

  int adjustment = 0;
  if (code_of(insn) == BARRIER) {
    // Control does not continue past a barrier, so whatever the code before it had pushed is taken
    // off the count again.
    adjustment = -outgoing_args_size;
  } else if (insn_p(insn)) {
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == SET) {
      adjustment = stack_adjust_offset(pattern);
    } else if (code_of(pattern) == PARALLEL || code_of(pattern) == SEQUENCE) {
      // The effects of the elements are summed, so the direction of the loop does not matter.
      for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
        rtx element = rtx_vec_elt(pattern, 0, i);
        if (code_of(element) == SET) adjustment += stack_adjust_offset(element);
      }
    } else {
      return;
    }
  } else {
    return;
  }
  if (adjustment == 0) return;

  // The CFA itself stays put while the stack pointer moves, so a push of 4 raises the distance
  // from 8 to 12. The argument count moves by the same amount but is kept from going below zero.
  if (tracked_cfa.reg == stack_pointer_regnum) tracked_cfa.offset += adjustment;
  outgoing_args_size += adjustment;
  if (outgoing_args_size < 0) outgoing_args_size = 0;
  const char *label = emit_cfi_label();
  record_cfa(label, tracked_cfa);
  record_args_size(label, outgoing_args_size);
}

void defer_register_save(const char *label, rtx reg, int offset) {
  // Holds the save back instead of recording it at once, so that neighbouring saves can share one
  // label; flush_deferred_saves turns the list into instructions.
  deferred_save *save = static_cast<deferred_save *>(xmalloc(sizeof(deferred_save)));
  *save = {deferred_saves, reg, offset};
  deferred_saves = save;
  deferred_saves_label = label;
}

void flush_deferred_saves() {
  // Entries come off the front, so the latest save is recorded first. They all take the same
  // label, so their order among themselves does not change the description.
  while (deferred_saves) {
    deferred_save *save = deferred_saves;
    deferred_saves = save->next;
    record_reg_save_at(deferred_saves_label, reg_number(save->reg), save->offset);
    std::free(save);
  }
  deferred_saves_label = nullptr;
}

bool insn_clobbers_deferred_save(rtx insn) {
  for (deferred_save *save = deferred_saves; save; save = save->next)
    if (rtx_changed_by_insn_p(save->reg, insn)) return true;
  return false;
}

// The frame effect of a set into a register.
void frame_debug_set_reg(rtx dest, rtx src) {
  // Each case keeps the CFA fixed and works out how to reach it after the set: if the new register
  // is the old one plus k, the offset drops by k. A form that cannot be followed aborts, as a
  // wrong description would go unnoticed until something unwinds through it.
  int regno = reg_number(dest);
  switch (code_of(src)) {
    case REG:
      // A plain copy must come from the register that holds the CFA; the offset carries over
      // unchanged. With the CFA at stack pointer + 8, copying it to the frame pointer gives frame
      // pointer + 8.
      if (reg_number(src) != tracked_cfa.reg) dwarf2out_abort(1316, "dwarf2out_frame_debug_expr");
      tracked_cfa.reg = regno;
      scratch_base = {regno, tracked_cfa.offset};
      return;
    case CONST_INT:
      scratch_base = {regno, int_value(src)};
      return;
    // The high part alone gives no usable value; the LO_SUM that follows sets scratch_base to the
    // whole constant.
    case HIGH:
      return;
    case IOR:
      // Completes a constant built in two steps, so the source has to be the register that
      // received the first part.
      if (!reg_p(rtx_op(src, 0), scratch_base.reg) || code_of(rtx_op(src, 1)) != CONST_INT)
        dwarf2out_abort(1330, "dwarf2out_frame_debug_expr");
      scratch_base.reg = regno;
      scratch_base.offset |= int_value(rtx_op(src, 1));
      return;
    case PLUS:
    case MINUS:
    case LO_SUM:
      break;
    default:
      dwarf2out_abort(1340, "dwarf2out_frame_debug_expr");
  }

  rtx_code code = code_of(src);
  rtx first = rtx_op(src, 0), second = rtx_op(src, 1);
  if (regno == stack_pointer_regnum) {
    int amount;
    if (code_of(second) == CONST_INT)
      amount = int_value(second);
    else if (code_of(second) == REG && reg_number(second) == scratch_base.reg)
      amount = scratch_base.offset;
    else
      dwarf2out_abort(1360, "dwarf2out_frame_debug_expr");
    // The stack pointer is recomputed from the frame pointer, so the CFA moves back to the stack
    // pointer. With the CFA at frame pointer + 8 and the new stack pointer at frame pointer - 12,
    // the amount of -12 is negated and the offset becomes 8 + 12 = 20.
    if (reg_p(first, hard_frame_pointer_regnum)) {
      if (tracked_cfa.reg != hard_frame_pointer_regnum) dwarf2out_abort(1363, "dwarf2out_frame_debug_expr");
      tracked_cfa.reg = stack_pointer_regnum;
    } else if (code != LO_SUM && !reg_p(first, stack_pointer_regnum)) {
      dwarf2out_abort(1366, "dwarf2out_frame_debug_expr");
    }
    // From here on the amount is the growth of the stack: an addition is negated and a subtraction
    // is kept.
    if (code != MINUS) amount = -amount;
    if (tracked_cfa.reg == stack_pointer_regnum) tracked_cfa.offset += amount;
    // The base for stores follows the stack pointer even when the CFA is tracked through another
    // register.
    if (save_area_base.reg == stack_pointer_regnum) save_area_base.offset += amount;
    return;
  }

  if (regno == hard_frame_pointer_regnum) {
    if (!need_frame_pointer || code_of(first) != REG || reg_number(first) != tracked_cfa.reg ||
        code_of(second) != CONST_INT)
      dwarf2out_abort(1377, "dwarf2out_frame_debug_expr");
    int amount = int_value(second);
    // With the CFA at stack pointer + 24, setting the frame pointer to stack pointer + 16 leaves
    // it at frame pointer + 8.
    tracked_cfa.offset += code == MINUS ? amount : -amount;
    tracked_cfa.reg = hard_frame_pointer_regnum;
    return;
  }

  if (code == MINUS) dwarf2out_abort(1385, "dwarf2out_frame_debug_expr");
  if (code_of(first) == REG && reg_number(first) == tracked_cfa.reg && code_of(second) == CONST_INT) {
    // The CFA register plus a constant goes to a temporary, which takes over as the CFA register.
    // scratch_base gets the same distance, so that later stores through the temporary can be
    // resolved.
    tracked_cfa.offset -= int_value(second);
    tracked_cfa.reg = regno;
    scratch_base = {regno, tracked_cfa.offset};
  } else if (code_of(first) == REG && reg_number(first) == scratch_base.reg && reg_p(second, stack_pointer_regnum)) {
    if (tracked_cfa.reg != stack_pointer_regnum) dwarf2out_abort(1392, "dwarf2out_frame_debug_expr");
    // The register is now the stack pointer plus the known constant, so its distance to the CFA is
    // shorter by that constant. With the CFA at stack pointer + 40 and a constant of 16, the new
    // base has offset 24.
    save_area_base = {regno, tracked_cfa.offset - scratch_base.offset};
  } else if (code == LO_SUM && code_of(second) == CONST_INT) {
    scratch_base = {regno, int_value(second)};
  } else {
    dwarf2out_abort(1397, "dwarf2out_frame_debug_expr");
  }
}

// The offset from the CFA of a word stored through `address`.
int frame_debug_store_offset(rtx address, machine_mode mode) {
  int size = int(mode_size(mode));
  switch (code_of(address)) {
    case REG:
      // A base with offset 24 points at CFA-24, hence the minus sign. In the PLUS case below, a
      // displacement of 8 from that base gives 8 - 24 = -16.
      if (reg_number(address) == save_area_base.reg) return -save_area_base.offset;
      if (reg_number(address) == scratch_base.reg) return -scratch_base.offset;
      dwarf2out_abort(1420, "dwarf2out_frame_debug_expr");
    case PLUS:
    case MINUS:
    case LO_SUM: {
      rtx base = rtx_op(address, 0), constant = rtx_op(address, 1);
      if (code_of(constant) != CONST_INT || code_of(base) != REG) dwarf2out_abort(1426, "dwarf2out_frame_debug_expr");
      int offset = code_of(address) == MINUS ? -int_value(constant) : int_value(constant);
      if (reg_number(base) == save_area_base.reg) return offset - save_area_base.offset;
      if (reg_number(base) == scratch_base.reg) return offset - scratch_base.offset;
      dwarf2out_abort(1430, "dwarf2out_frame_debug_expr");
    }
    case PRE_DEC:
    case PRE_INC:
    case PRE_MODIFY: {
      if (!reg_p(rtx_op(address, 0), stack_pointer_regnum) || save_area_base.reg != stack_pointer_regnum)
        dwarf2out_abort(1436, "dwarf2out_frame_debug_expr");
      int amount = size;
      if (code_of(address) == PRE_INC) {
        amount = -size;
      } else if (code_of(address) == PRE_MODIFY) {
        rtx value = rtx_op(address, 1);
        if (code_of(value) != PLUS || code_of(rtx_op(value, 1)) != CONST_INT)
          dwarf2out_abort(1443, "dwarf2out_frame_debug_expr");
        amount = -int_value(rtx_op(value, 1));
      }
      // The stack pointer moves before the word is stored, so the base is updated first and the
      // result read from the new value. At entry the offset is 4; a four-byte push makes it 8, and
      // the word lies at CFA-8.
      save_area_base.offset += amount;
      // Keeps the two distances equal while both hang on the stack pointer; otherwise the
      // record_cfa that follows would describe the state before the push.
      if (tracked_cfa.reg == stack_pointer_regnum) tracked_cfa.offset = save_area_base.offset;
      return -save_area_base.offset;
    }
    case POST_INC: {
      if (!reg_p(rtx_op(address, 0), scratch_base.reg)) dwarf2out_abort(1451, "dwarf2out_frame_debug_expr");
      // The store uses the address from before the increment, so the result is taken first; the
      // register then moves up towards the CFA and its distance shrinks by the size.
      int offset = -scratch_base.offset;
      scratch_base.offset -= size;
      return offset;
    }
    default:
      dwarf2out_abort(1457, "dwarf2out_frame_debug_expr");
  }
}

void frame_debug_set_mem(rtx dest, rtx src, const char *label) {
  if (code_of(src) != REG) dwarf2out_abort(1462, "dwarf2out_frame_debug_expr");
  rtx address = mem_address(dest);
  int offset = frame_debug_store_offset(address, mode_of(dest));
  int regno = reg_number(src);
  // The stack and frame pointers are left out of this test: storing one of them is an ordinary
  // save, and the CFA stays reachable through it. Another register that carries the CFA may be
  // reused after the store, so the description has to change.
  if (regno != stack_pointer_regnum && regno != hard_frame_pointer_regnum && regno == tracked_cfa.reg) {
    // The register that holds the CFA is being stored.
    if (tracked_cfa.offset == 0) {
      record_cfa(label, tracked_cfa);
      defer_register_save(label, stack_pointer_reg, offset);
      return;
    }
    rtx base = code_of(address) == REG ? address : rtx_op(address, 0);
    if (code_of(base) != REG) dwarf2out_abort(1474, "dwarf2out_frame_debug_expr");
    tracked_cfa.reg = reg_number(base);
    tracked_cfa.base_offset = offset;
    // From here the CFA is found by loading the stored word and adding the offset, and record_cfa
    // writes it as a location expression. No register save is deferred in this case.
    tracked_cfa.indirect = 1;
    record_cfa(label, tracked_cfa);
    return;
  }
  // The CFA is recorded before the save because a push has just moved it; the save may wait, but
  // the CFA has to be right from this label on.
  record_cfa(label, tracked_cfa);
  defer_register_save(label, src, offset);
}

void dwarf2out_frame_debug_expr(rtx expr, const char *label) {
  if (code_of(expr) == PARALLEL || code_of(expr) == SEQUENCE) {
    int count = rtx_vec_len(expr, 0);
    // Elements are taken in order because each one updates the state the next one reads. The first
    // set counts even without the frame-related flag; the later ones need it.
    for (int i = 0; i < count; i++) {
      rtx element = rtx_vec_elt(expr, 0, i);
      if (code_of(element) == SET && (i == 0 || frame_related_flag(element))) dwarf2out_frame_debug_expr(element, label);
    }
    return;
  }
  if (code_of(expr) != SET) dwarf2out_abort(1497, "dwarf2out_frame_debug_expr");
  rtx dest = set_dest(expr), src = set_src(expr);
  switch (code_of(dest)) {
    case REG:
      frame_debug_set_reg(dest, src);
      // record_cfa compares with the description so far, so a set that did not change the CFA adds
      // no instruction here.
      record_cfa(label, tracked_cfa);
      return;
    case MEM:
      frame_debug_set_mem(dest, src, label);
      return;
    default:
      dwarf2out_abort(1508, "dwarf2out_frame_debug_expr");
  }
}

}  // namespace

// ---------------------------------------------------------------------
// Recording.

int frame_info_wanted() { return flag_exceptions || flag_unwind_tables; }

void init_call_frame_info() {
  frame_description_capacity = 256;
  // The table must exist with a count of 0 before the first rules are recorded:
  // compute_current_cfa then sees the common list alone.
  frame_description_table = static_cast<fde_record *>(xcalloc(size_t(frame_description_capacity), sizeof(fde_record)));
  frame_description_count = 0;
  // At function entry the return address is at the top of the stack, so the CFA is stack pointer +
  // 4. This has to come before the return-address rule, which subtracts the tracked offset.
  record_cfa_reg_offset(nullptr, stack_pointer_regnum, 4);
  initial_return_save(gen_rtx_MEM(pointer_mode, stack_pointer_reg));
}

void start_function_fde() {
  // Cleared before the early return, so that a function without frame information does not keep
  // the label of the one before it.
  current_function_begin_label = nullptr;
  if (!frame_info_wanted()) return;
  function_label_number++;
  switch_to_function_section(current_function_tree);
  std::fprintf(asm_output, "%s%d:\n", "LFB", function_label_number);
  const char *begin = internal_label("LFB", function_label_number);
  current_function_begin_label = identifier_from_string(begin);
  if (frame_description_count == frame_description_capacity) {
    frame_description_capacity += 256;
    frame_description_table = static_cast<fde_record *>(
        xrealloc(frame_description_table, size_t(frame_description_capacity) * sizeof(fde_record)));
  }
  fde_record &fde = frame_description_table[frame_description_count++];
  // Memory gained through xrealloc is not zeroed, so the entry is cleared before its fields are
  // set; a stray instructions pointer would be followed by append_to_list.
  fde = {};
  fde.begin_label = begin;
  fde.function_number = function_label_number;
  fde.cannot_throw = current_function_cannot_throw ? 1 : 0;
  fde.uses_lsda = current_function && current_function->needs_eh_table ? 1 : 0;
  outgoing_args_size = recorded_args_size = 0;
}

void end_function_fde() {
  // Saves still deferred belong to this function's description (the
  // insns they name live only while the function is written).
  flush_deferred_saves();
  // The number is still the one start_function_fde gave out, so the LFB and LFE labels of a
  // function match.
  const char *end = internal_label("LFE", function_label_number);
  output_label_line(end);
  if (fde_record *fde = current_fde()) fde->end_label = end;
}

// Follows one insn; null starts a function. For a usual prologue, pushing the frame pointer
// records a CFA offset of 8 and defers the save at CFA-8. Copying the stack pointer into the frame
// pointer then changes that saved register, so the save is flushed first, and the CFA register
// changes to the frame pointer with the offset still 8.
void dwarf2out_frame_debug(rtx insn) {
  if (!insn) {
    flush_deferred_saves();
    // The function's own list is expected to be empty here, so the common rules give stack pointer
    // + 4. The result is in DWARF numbers, so the register is set again to its hard number before
    // the tracking begins.
    cfa_location cfa = compute_current_cfa();
    if (cfa.reg != dwarf_stack_pointer) dwarf2out_abort(1720, "dwarf2out_frame_debug");
    tracked_cfa = cfa;
    tracked_cfa.reg = stack_pointer_regnum;
    save_area_base = {stack_pointer_regnum, tracked_cfa.offset};
    // No scratch value is known yet, and -1 matches no register number.
    scratch_base = {-1, 0};
    return;
  }
  // This must come before the insn's own effects are recorded. An insn that overwrites a saved
  // register, or anything other than a plain INSN such as a call or a jump, ends the time in which
  // the saves may stay unrecorded.
  if (code_of(insn) != INSN || insn_clobbers_deferred_save(insn)) flush_deferred_saves();
  if (!frame_related_flag(insn)) {
    if (!target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS)) dwarf2out_stack_adjust(insn);
    return;
  }
  const char *label = emit_cfi_label();
  // A note attached to the insn takes the place of its pattern, for insns whose pattern does not
  // show the frame effect in a form that can be followed.
  rtx note = lookup_reg_note(insn, REG_FRAME_RELATED_EXPR, nullptr);
  dwarf2out_frame_debug_expr(note ? note_datum(note) : insn_pattern(insn), label);
}

const char *emit_cfi_label() {
  const char *label = internal_label("LCFI", cfi_label_number++);
  // The label lands at the current place in the assembler output, so it must be asked for at the
  // point where the new rule starts to hold.
  output_label_line(label);
  return label;
}

void record_cfa_reg_offset(const char *label, int regno, int offset) { record_cfa(label, {regno, offset, 0, 0}); }

void record_cfa(const char *label, const cfa_location &location) {
  // The tracking state is updated even if no instruction turns out to be needed, and callers may
  // pass tracked_cfa itself.
  tracked_cfa = location;
  if (save_area_base.reg == location.reg && !location.indirect) save_area_base.offset = location.offset;

  cfa_location wanted = location;
  wanted.reg = dwarf_regno(location.reg);
  // The old location is replayed from the recorded instructions and not remembered separately, so
  // the comparison is against what a reader of the tables would have at this point.
  cfa_location old = compute_current_cfa();
  if (wanted.reg == old.reg && wanted.offset == old.offset && wanted.indirect == old.indirect &&
      (!wanted.indirect || wanted.base_offset == old.base_offset))
    return;

  cfi_record *cfi;
  // Picks the shortest instruction that makes the change: the offset alone, the register alone,
  // both, or an expression. From stack pointer + 4, a push needs a new offset of 8; at function
  // entry with nothing recorded, register -1 rules out the shorter forms and a full definition is
  // written.
  if (wanted.reg == old.reg && !wanted.indirect) {
    cfi = new_cfi(DW_CFA_def_cfa_offset);
    cfi->operand1.number = wanted.offset;
  } else if (wanted.offset == old.offset && old.reg != -1 && !wanted.indirect) {
    cfi = new_cfi(DW_CFA_def_cfa_register);
    cfi->operand1.number = wanted.reg;
  } else if (!wanted.indirect) {
    cfi = new_cfi(DW_CFA_def_cfa);
    cfi->operand1.number = wanted.reg;
    cfi->operand2 = wanted.offset;
  } else {
    cfi = new_cfi(DW_CFA_def_cfa_expression);
    cfi->operand1.expression = build_cfa_loc(wanted);
  }
  append_cfi(label, cfi);
}

void record_register_save(const char *label, int column, int source, int offset) {
  cfi_record *cfi;
  // A source of -1 means the value is in memory at the CFA plus the offset; any other source is
  // the DWARF number of a register that holds it.
  if (source == -1) {
    // Offsets are whole words on this target; one that is not would be
    // described wrongly by the factored form.
    if (offset % data_alignment_factor != 0) dwarf2out_abort(1010, "record_register_save");
    cfi = new_cfi(column < 64 ? DW_CFA_offset : DW_CFA_offset_extended);
    // An offset above the CFA gives a negative number after the division, which the unsigned forms
    // cannot carry: 4 / -4 is -1 and needs the signed form, whereas -8 / -4 is 2 and does not.
    if (offset >= 4) cfi->opcode = DW_CFA_offset_extended_sf;
    cfi->operand1.number = column;
    cfi->operand2 = offset / data_alignment_factor;
  } else if (source == column) {
    // The value is already in its own column, which needs no rule.
    return;
  } else {
    cfi = new_cfi(DW_CFA_register);
    cfi->operand1.number = column;
    cfi->operand2 = source;
  }
  append_cfi(label, cfi);
}

void record_reg_save_at(const char *label, int regno, int offset) {
  record_register_save(label, dwarf_regno(regno), -1, offset);
}

void record_args_size(const char *label, int size) {
  // Returns before append_cfi is reached, so a repeated size adds neither an instruction nor a
  // label.
  if (size == recorded_args_size) return;
  recorded_args_size = size;
  cfi_record *cfi = new_cfi(DW_CFA_ZEB_args_size);
  cfi->operand1.number = size;
  append_cfi(label, cfi);
}

void record_window_save(const char *label) { append_cfi(label, new_cfi(DW_CFA_ZEB_window_save)); }

void record_return_save_at(const char *label, int offset) {
  record_register_save(label, dwarf_return_column, -1, offset);
}

void record_return_in_register(const char *label, int regno) {
  record_register_save(label, dwarf_return_column, dwarf_regno(regno), 0);
}

cfa_location compute_current_cfa() {
  // Replays the common rules and then those of the current function, in that order, since later
  // ones override earlier ones. The register in the result is a DWARF number, -1 when no rule has
  // set one. Each call walks both lists from the start.
  cfa_location cfa = {-1, 0, 0, 0};
  for (const cfi_record *cfi = common_cfi_list; cfi; cfi = cfi->next) apply_cfa_instruction(&cfa, cfi);
  if (fde_record *fde = current_fde())
    for (const cfi_record *cfi = fde->instructions; cfi; cfi = cfi->next) apply_cfa_instruction(&cfa, cfi);
  return cfa;
}

// The DWARF number of the frame pointer.
rtx expand_dwarf_fp_regnum() { return gen_rtx_CONST_INT(VOID, 4); }

void expand_init_dwarf_reg_sizes(tree address) {
  rtx table = expand_expr(address, nullptr, VOID, MODIFIER_NORMAL);
  if (!table) return;
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++) {
    int column = debug_register_map[regno];
    // The table has one byte for each column from 0 to 16; registers without a DWARF number, or
    // with a higher one, get no entry.
    if (column < 0 || column > 16) continue;
    // Column 0 uses the address as it stands, so no addition of zero is generated.
    rtx slot = gen_rtx_MEM(QI, column ? gen_rtx_fmt_ee(PLUS, SI, table, gen_rtx_CONST_INT(VOID, column)) : table);
    emit_move_insn(slot, gen_rtx_CONST_INT(VOID, int32_t(mode_size(hard_reg_raw_mode(regno)))));
  }
}

void switch_to_eh_frame_section() { named_section_flags(".eh_frame", sf_write); }

// ---------------------------------------------------------------------
// Location expressions.

const char *cfa_opcode_name(int opcode) {
  // Counts the rows of the table by expanding each to +1; the assertion below stops the build when
  // a row is added or lost without this count being changed.
  constexpr int rows = 0
#define DW_CFA(name, value) +1
#include "output/dwarf-cfa.def"
#undef DW_CFA
      ;
  static_assert(rows == 27, "the call-frame opcodes");
  switch (opcode) {
#define DW_CFA(name, value) \
  case value:               \
    return #name;
#include "output/dwarf-cfa.def"
#undef DW_CFA
    default: return "DW_CFA_<unknown>";
  }
}

const char *loc_opcode_name(int opcode) {
  constexpr int rows = 0
#define DW_OP(name, value) +1
#define DW_OP_FAMILY(name, value) +1
#include "output/dwarf-op.def"
#undef DW_OP
#undef DW_OP_FAMILY
      ;
  static_assert(rows == 52, "the single location-expression opcodes and the three numbered families");
  switch (opcode) {
#define DW_OP(name, value) \
  case value:              \
    return #name;
// A family row covers 32 opcodes under one base name, so it gives no case here and is looked up
// after the switch.
#define DW_OP_FAMILY(name, value)
#include "output/dwarf-op.def"
#undef DW_OP
#undef DW_OP_FAMILY
    default: break;
  }
  // The numbered families: their names are made on first use.
  static const struct {
    const char *name;
    int first;
  } families[] = {
#define DW_OP(name, value)
#define DW_OP_FAMILY(name, value) {#name, value},
#include "output/dwarf-op.def"
#undef DW_OP
#undef DW_OP_FAMILY
  };
  constexpr int family_count = sizeof families / sizeof families[0];
  // One slot for each opcode of the families. The storage is static, so an empty first character
  // means the name has not been made yet, and a returned pointer stays valid.
  static char numbered[family_count * 32][16];
  for (int f = 0; f < family_count; f++)
    if (opcode >= families[f].first && opcode < families[f].first + 32) {
      char *name = numbered[f * 32 + opcode - families[f].first];
      if (!name[0]) std::snprintf(name, sizeof numbered[0], "%s%d", families[f].name, opcode - families[f].first);
      return name;
    }
  return "OP_<unknown>";
}

int loc_op_size(const loc_op *op) {
  // Starts with the opcode byte and adds the operands. For example DW_OP_breg0 + 5 with operand -8
  // takes 2 bytes, and with operand 100 it takes 3, because 100 does not fit one signed LEB128
  // byte.
  int size = 1;
  int code = op->opcode;
  switch (code) {
    case DW_OP_addr:
    case DW_OP_const4u:
    case DW_OP_const4s:
      return size + 4;
    case DW_OP_const1u:
    case DW_OP_const1s:
    case DW_OP_pick:
    case DW_OP_deref_size:
    case DW_OP_xderef_size:
      return size + 1;
    case DW_OP_const2u:
    case DW_OP_const2s:
    case DW_OP_bra:
    case DW_OP_skip:
      return size + 2;
    case DW_OP_const8u:
    case DW_OP_const8s:
      return size + 8;
    case DW_OP_constu:
    case DW_OP_plus_uconst:
    case DW_OP_regx:
    case DW_OP_piece:
      return size + dw2_uleb128_size(uint32_t(op->operand1));
    case DW_OP_consts:
    case DW_OP_fbreg:
      return size + dw2_sleb128_size(op->operand1);
    case DW_OP_bregx:
      return size + dw2_uleb128_size(uint32_t(op->operand1)) + dw2_sleb128_size(op->operand2);
    default:
      if (code >= DW_OP_breg0 && code < DW_OP_breg0 + 32) return size + dw2_sleb128_size(op->operand1);
      return size;
  }
}

int loc_expr_size(loc_op *first) {
  int size = 0;
  for (loc_op *op = first; op; op = op->next) {
    // Also notes each operation's distance from the start of the expression, which is why the list
    // is not const here.
    op->offset = size;
    size += loc_op_size(op);
  }
  return size;
}

void output_loc_operands(const loc_op *op) {
  int code = op->opcode;
  switch (code) {
    case DW_OP_addr:
    case DW_OP_const2u:
    case DW_OP_const2s:
    case DW_OP_const4u:
    case DW_OP_const4s:
    case DW_OP_const8u:
    case DW_OP_const8s:
    case DW_OP_bra:
    case DW_OP_skip:
      // These operations have a size but no output here. build_cfa_loc creates none of them, so
      // the expressions made for a CFA do not reach this abort.
      dwarf2out_abort(2672, "output_loc_operands");
    case DW_OP_const1u:
    case DW_OP_const1s:
    case DW_OP_pick:
    case DW_OP_deref_size:
    case DW_OP_xderef_size:
      dw2_asm_output_data(1, uint32_t(op->operand1), nullptr);
      return;
    case DW_OP_constu:
    case DW_OP_plus_uconst:
    case DW_OP_regx:
    case DW_OP_piece:
      dw2_asm_output_data_uleb128(uint32_t(op->operand1), nullptr);
      return;
    case DW_OP_consts:
    case DW_OP_fbreg:
      dw2_asm_output_value_sleb128(op->operand1, nullptr);
      return;
    case DW_OP_bregx:
      dw2_asm_output_data_uleb128(uint32_t(op->operand1), nullptr);
      dw2_asm_output_value_sleb128(op->operand2, nullptr);
      return;
    default:
      if (code >= DW_OP_breg0 && code < DW_OP_breg0 + 32) dw2_asm_output_value_sleb128(op->operand1, nullptr);
      return;
  }
}

namespace {

loc_op *new_loc_op(int opcode, int operand1, int operand2) {
  loc_op *op = static_cast<loc_op *>(xcalloc(1, sizeof(loc_op)));
  op->opcode = opcode;
  op->operand1 = operand1;
  op->operand2 = operand2;
  return op;
}

}  // namespace

// Describes the CFA as a load followed by an addition. For register 5, base offset -8 and offset
// 4, the operations are breg5 -8, deref and plus_uconst 4; the addition is left out when the
// offset is 0. The register has to be a DWARF number, and numbers above 31 take the forms with an
// explicit register operand. The caller owns the list.
loc_op *build_cfa_loc(const cfa_location &location) {
  if (!location.indirect) dwarf2out_abort(2790, "build_cfa_loc");
  loc_op *head;
  if (location.base_offset != 0)
    head = location.reg <= 31 ? new_loc_op(DW_OP_breg0 + location.reg, location.base_offset, 0)
                              : new_loc_op(DW_OP_bregx, location.reg, location.base_offset);
  else
    head = location.reg <= 31 ? new_loc_op(DW_OP_reg0 + location.reg, 0, 0) : new_loc_op(DW_OP_regx, location.reg, 0);
  loc_op *tail = head->next = new_loc_op(DW_OP_deref, 0, 0);
  if (location.offset != 0) tail->next = new_loc_op(DW_OP_plus_uconst, location.offset, 0);
  return head;
}

// The inverse of build_cfa_loc, used when the recorded instructions are replayed: breg5 -8, deref,
// plus_uconst 4 gives back register 5, base offset -8, offset 4 and the indirect flag. An
// operation it does not know is an internal error.
void cfa_from_loc_expr(cfa_location *location, const loc_op *first) {
  *location = {-1, 0, 0, 0};
  for (const loc_op *op = first; op; op = op->next) {
    int code = op->opcode;
    if (code == DW_OP_deref) {
      location->indirect = 1;
    } else if (code == DW_OP_plus_uconst) {
      location->offset = op->operand1;
    } else if (code >= DW_OP_reg0 && code < DW_OP_reg0 + 32) {
      location->reg = code - DW_OP_reg0;
    } else if (code == DW_OP_regx) {
      location->reg = op->operand1;
    } else if (code >= DW_OP_breg0 && code < DW_OP_breg0 + 32) {
      location->reg = code - DW_OP_breg0;
      location->base_offset = op->operand1;
    } else if (code == DW_OP_bregx) {
      location->reg = op->operand1;
      location->base_offset = op->operand2;
    } else {
      diag_internal_error("DW_LOC_OP %s not implemented\n", loc_opcode_name(code));
    }
  }
}

// ---------------------------------------------------------------------
// Output.

void output_cfi(const cfi_record *cfi, fde_record *fde, int for_eh) {
  int opcode = cfi->opcode;
  int operand = cfi->operand1.number;
  switch (opcode) {
    case DW_CFA_advance_loc:
      dw2_asm_output_data(1, uint32_t(0x40 + (operand & 0x3f)), "DW_CFA_advance_loc 0x%lx", long(operand));
      return;
    case DW_CFA_offset:
      // This opcode shares its byte with the column, which leaves six bits for it, and
      // record_register_save uses it just for columns below 64. The return address at CFA-4 is
      // written as 0x88 followed by 1.
      dw2_asm_output_data(1, uint32_t(0x80 | (operand & 0x3f)), "DW_CFA_offset, column 0x%lx", long(operand));
      dw2_asm_output_data_uleb128(uint32_t(cfi->operand2), nullptr);
      return;
    case DW_CFA_restore:
      dw2_asm_output_data(1, uint32_t(0xc0 + (operand & 0x3f)), "DW_CFA_restore, column 0x%lx", long(operand));
      return;
    case DW_CFA_ZEB_negative_offset_extended:
      dwarf2out_abort(2880, "output_cfi");
    default:
      break;
  }
  dw2_asm_output_data(1, uint32_t(opcode), "%s", cfa_opcode_name(opcode));
  switch (opcode) {
    case DW_CFA_set_loc: {
      rtx label = gen_rtx_fmt_s(SYMBOL_REF, SI, cfi->operand1.label);
      if (for_eh)
        dw2_asm_output_encoded_addr_rtx(pic_level ? 0x1b : 0x00, label, nullptr);
      else
        dw2_asm_output_label_addr(4, cfi->operand1.label, nullptr);
      // Moves the reference point, so that a following advance is measured from this label.
      if (fde) fde->current_label = cfi->operand1.label;
      return;
    }
    case DW_CFA_advance_loc1:
    case DW_CFA_advance_loc2:
    case DW_CFA_advance_loc4:
    case DW_CFA_MIPS_advance_loc8: {
      int size = opcode == DW_CFA_advance_loc1   ? 1
                 : opcode == DW_CFA_advance_loc2 ? 2
                 : opcode == DW_CFA_advance_loc4 ? 4
                                                 : 8;
      // The distance is from the previous label to this one, after which this label becomes the
      // reference point. The fde must not be null here, which holds because append_cfi puts no
      // advance on the common list.
      dw2_asm_output_label_diff(size, cfi->operand1.label, fde->current_label, nullptr);
      fde->current_label = cfi->operand1.label;
      return;
    }
    case DW_CFA_offset_extended:
    case DW_CFA_register:
    case DW_CFA_def_cfa:
      dw2_asm_output_data_uleb128(uint32_t(operand), nullptr);
      dw2_asm_output_data_uleb128(uint32_t(cfi->operand2), nullptr);
      return;
    case DW_CFA_restore_extended:
    case DW_CFA_undefined:
    case DW_CFA_same_value:
    case DW_CFA_def_cfa_register:
    case DW_CFA_def_cfa_offset:
    case DW_CFA_ZEB_args_size:
      dw2_asm_output_data_uleb128(uint32_t(operand), nullptr);
      return;
    case DW_CFA_def_cfa_expression:
    case DW_CFA_expression: {
      loc_op *expression = cfi->operand1.expression;
      // The length comes before the operations, so the whole expression is measured first.
      dw2_asm_output_data_uleb128(uint32_t(loc_expr_size(expression)), nullptr);
      for (const loc_op *op = expression; op; op = op->next) {
        dw2_asm_output_data(1, uint32_t(op->opcode), "%s", loc_opcode_name(op->opcode));
        output_loc_operands(op);
      }
      return;
    }
    case DW_CFA_offset_extended_sf:
    case DW_CFA_def_cfa_sf:
      dw2_asm_output_data_uleb128(uint32_t(operand), nullptr);
      dw2_asm_output_value_sleb128(cfi->operand2, nullptr);
      return;
    case DW_CFA_def_cfa_offset_sf:
      dw2_asm_output_value_sleb128(operand, nullptr);
      return;
    default:
      return;
  }
}

void output_call_frame_info(int for_eh) {
  // A function needs an entry if it has an exception table or may throw. When no function does and
  // asynchronous tables are off, nothing is written, not even the CIE.
  bool any_lsda = false, any_may_throw = false;
  for (int i = 0; i < frame_description_count; i++) {
    if (frame_description_table[i].uses_lsda) any_lsda = true;
    if (!frame_description_table[i].cannot_throw) any_may_throw = true;
  }
  if (!any_lsda && !any_may_throw && !flag_asynchronous_unwind_tables) return;

  if (annotate_asm_flag) enter_asm_text_mode();
  target_hooks.eh_frame_section();
  output_label_line("*Lframe1");

  int fde_encoding = pic_level ? 0x1b : 0x00;
  int lsda_encoding = pic_level ? 0x1b : 0x00;
  char augmentation[4] = "";
  // The string lists what follows it: "z" for a size, "L" for an exception-table pointer and "R"
  // for the pointer encoding. Without an exception table and without position-independent code it
  // stays empty, and the augmentation data is left out of the CIE and the FDEs alike. "zLR" and
  // its NUL fill the four characters.
  if (any_lsda || fde_encoding != 0) {
    std::strcpy(augmentation, "z");
    if (any_lsda) std::strcat(augmentation, "L");
    if (fde_encoding != 0) std::strcat(augmentation, "R");
  }

  // The length runs between labels placed after the length word and after the padding, so it
  // counts the alignment bytes but not itself.
  dw2_asm_output_label_diff(4, "*LECIE1", "*LSCIE1", "Length of Common Information Entry");
  output_label_line("*LSCIE1");
  dw2_asm_output_data(4, 0, "CIE Identifier Tag");
  dw2_asm_output_data(1, 1, "CIE Version");
  dw2_asm_output_string(augmentation, -1, "CIE Augmentation");
  dw2_asm_output_data_uleb128(1, "CIE Code Alignment Factor");
  dw2_asm_output_value_sleb128(data_alignment_factor, "CIE Data Alignment Factor");
  dw2_asm_output_data(1, dwarf_return_column, "CIE RA Column");
  if (augmentation[0]) {
    // Each letter after the "z" adds one encoding byte below, so "zLR" gives 2. The bytes must
    // come in the order of the letters.
    dw2_asm_output_data_uleb128(uint32_t(std::strlen(augmentation) - 1), "Augmentation size");
    if (any_lsda) dw2_asm_output_data(1, uint32_t(lsda_encoding), "LSDA Encoding (%s)", eh_data_format_name(lsda_encoding));
    if (fde_encoding != 0)
      dw2_asm_output_data(1, uint32_t(fde_encoding), "FDE Encoding (%s)", eh_data_format_name(fde_encoding));
  }
  // The common rules hold for each function that follows, and they contain no advances, so they
  // are written with a null fde.
  for (const cfi_record *cfi = common_cfi_list; cfi; cfi = cfi->next) output_cfi(cfi, nullptr, for_eh);
  output_align_directive(32);
  output_label_line("*LECIE1");

  for (int i = 0; i < frame_description_count; i++) {
    fde_record &fde = frame_description_table[i];
    // Labels are numbered from the table index, giving 1, 3, 5 and so on; a skipped entry leaves a
    // gap and does not shift the others.
    int k = 1 + 2 * i;
    // Uses the same three conditions as the test at the top, applied to a single function.
    if (fde.cannot_throw && !fde.uses_lsda && !flag_asynchronous_unwind_tables) continue;
    char after_start[32], end[32];
    std::snprintf(after_start, sizeof after_start, "*%s%d", "LASFDE", k);
    std::snprintf(end, sizeof end, "*%s%d", "LEFDE", k);
    std::fprintf(asm_output, "%s%d:\n", "LSFDE", k);
    dw2_asm_output_label_diff(4, end, after_start, "FDE Length");
    output_label_line(after_start);
    // This word is the distance from itself back to the CIE, which starts at Lframe1.
    dw2_asm_output_label_diff(4, after_start, "*Lframe1", "FDE CIE offset");
    dw2_asm_output_encoded_addr_rtx(fde_encoding, gen_rtx_fmt_s(SYMBOL_REF, SI, fde.begin_label),
                                    "FDE initial location");
    // A missing end label falls back to the begin label and gives a range of 0.
    dw2_asm_output_label_diff(4, fde.end_label ? fde.end_label : fde.begin_label, fde.begin_label,
                              "FDE address range");
    // The CIE's augmentation is shared, so once one function has an exception table each FDE has a
    // four-byte pointer field, and a function without a table fills it with 0.
    if (augmentation[0]) dw2_asm_output_data_uleb128(any_lsda ? 4 : 0, "Augmentation size");
    if (any_lsda) {
      if (fde.uses_lsda)
        dw2_asm_output_encoded_addr_rtx(lsda_encoding,
                                        gen_rtx_fmt_s(SYMBOL_REF, SI, internal_label("LLSDA", fde.function_number)),
                                        "Language Specific Data Area");
      else
        dw2_asm_output_data(4, 0, "Language Specific Data Area (none)");
    }
    // While the function was being recorded this field held the last label used; it now starts
    // again at the beginning so that the first advance is measured from there.
    fde.current_label = fde.begin_label;
    for (const cfi_record *cfi = fde.instructions; cfi; cfi = cfi->next) output_cfi(cfi, &fde, for_eh);
    // The padding comes before the end label so that the entry's length includes it and the next
    // entry starts aligned.
    output_align_directive(32);
    output_label_line(end);
  }

  if (annotate_asm_flag) leave_asm_text_mode();
}

void finish_call_frame_info() {
  if (flag_exceptions || flag_unwind_tables) output_call_frame_info(1);
}

// Frees a list of call-frame instructions with the expressions they own.
static void free_cfi_list(cfi_record *cfi) {
  while (cfi) {
    cfi_record *next = cfi->next;
    // operand1 holds an expression pointer just for these two opcodes; for the others it is a
    // number or a label from the string pool, which is not freed here.
    if (cfi->opcode == DW_CFA_def_cfa_expression || cfi->opcode == DW_CFA_expression)
      for (loc_op *op = cfi->operand1.expression; op;) {
        loc_op *after = op->next;
        std::free(op);
        op = after;
      }
    std::free(cfi);
    cfi = next;
  }
}

void dwarf2out_reset() {
  function_label_number = 0;
  cfi_label_number = 0;
  free_cfi_list(common_cfi_list);
  common_cfi_list = nullptr;
  // Each entry's instructions are freed before the table that points to them, and the loop needs
  // the count that is cleared further down.
  for (int i = 0; i < frame_description_count; i++) free_cfi_list(frame_description_table[i].instructions);
  std::free(frame_description_table);
  frame_description_table = nullptr;
  frame_description_count = 0;
  frame_description_capacity = 0;
  while (deferred_saves) {
    deferred_save *save = deferred_saves;
    deferred_saves = save->next;
    std::free(save);
  }
  deferred_saves_label = nullptr;
  // Register -1 marks the tracking state as unset; init_call_frame_info has to run again before
  // another unit is described.
  tracked_cfa = {-1, 0, 0, 0};
  save_area_base = scratch_base = {-1, 0};
  outgoing_args_size = recorded_args_size = 0;
}
