// The i386 frame: the per-function target record, the frame layout, the
// prologue and epilogue, data alignment and trampolines.
//
#include "target-i386/i386-frame.h"

#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/vgc.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/final.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/predict.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// The per-function target record.  It lives in the ordinary heap; only the
// slot references in it are collected objects, kept alive by the marker.

void ix86_machine_status_init(function_context *function) {
  // The zero fill matters: assign_386_stack_local takes a null slot as not yet allocated, and
  // uses_outer_frame has to start at 0.
  function->target_state = static_cast<machine_status *>(xcalloc(1, sizeof(machine_status)));
}

void ix86_machine_status_mark(function_context *function) {
  machine_status *status = function->target_state;
  // A function may have no record, for instance once ix86_machine_status_free has cleared the
  // pointer.
  if (!status) return;
  for (auto &row : status->stack_local_slots)
    for (rtx slot : row)
      if (slot) gc_mark_rtx_node(slot);
}

void ix86_machine_status_free(function_context *function) {
  std::free(function->target_state);
  function->target_state = nullptr;
}

// Each pair of mode and slot number gets one stack slot, allocated on the first request and
// returned again afterwards, so two uses of the same pair share the same memory and must not
// overlap in time.
rtx assign_386_stack_local(machine_mode mode, int slot) {
  if (slot < 0 || slot > 2) report_internal_abort("i386.c", 11337, "assign_386_stack_local");
  machine_status *status = current_function ? current_function->target_state : nullptr;
  if (!status) report_internal_abort("i386.c", 11338, "assign_386_stack_local");
  // A reference, so that the new slot is stored in the record, where the marker finds it.
  rtx &entry = status->stack_local_slots[mode][slot];
  if (!entry) entry = allocate_frame_slot(mode, int(mode_size(mode)), 0);
  return entry;
}

// ---------------------------------------------------------------------
// Frame layout.

int fast_prologue_epilogue;

static function_context &this_function() { return *current_function; }

// Decides which registers the prologue saves and the epilogue restores. The count, pushes, stores,
// loads and pops all ask here, so a change alters the layout of the save area for all of them
// together.
int ix86_register_saved_p(int regno, int maybe_eh_return) {
  // The data registers of an exception return are saved and given back.
  if (this_function().has_eh_return && maybe_eh_return && (regno == 0 || regno == 1)) return 1;
  // With a frame pointer, bp is pushed by the prologue itself and stays out of the save area;
  // without one it is treated like the other registers.
  if (regno == hard_frame_pointer_regnum && need_frame_pointer) return 0;
  return hard_reg_ever_live[regno] && !hard_reg_is_call_used[regno] && !hard_reg_is_fixed[regno];
}

// Counts with maybe_eh_return set, so in a function with an exception return the two data
// registers are included and the epilogue has to allow for them.
int ix86_saved_register_count() {
  int count = 0;
  for (int regno = HARD_REGISTER_COUNT - 1; regno >= 0; regno--) count += ix86_register_saved_p(regno, 1);
  return count;
}

// For offsets that are not negative and a nonzero alignment: 36 rounded to 16 is (36 + 15) / 16 *
// 16 = 48.
static int32_t round_up(int32_t offset, int32_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

// Walks down from the incoming arguments, with offset as the distance in bytes so far. With a
// frame pointer, one saved register, 20 bytes of locals needing 8-byte alignment, a preferred
// boundary of 16 and a call but no outgoing area: 8 + 4 = 12, padded to 16, plus 20 is 36, padded
// to 48. The allocation is then 20 + 4 + 12 = 36.
void ix86_compute_frame_layout(ix86_frame_layout *layout) {
  function_context &function = this_function();
  int32_t size = current_frame_size();
  int32_t needed = function.needed_stack_alignment / 8;
  int32_t preferred = function.wanted_stack_boundary / 8;
  *layout = ix86_frame_layout{};
  layout->register_count = ix86_saved_register_count();
  // The return address takes 4 bytes and the saved bp, if there is one, another 4.
  int32_t offset = need_frame_pointer ? 8 : 4;
  layout->hard_frame_pointer_offset = offset;

  int32_t limit = preferred_stack_boundary / 8;
  if ((size && !needed) || preferred < 4 || preferred > limit || needed > limit)
    report_internal_abort("i386.c", 20301, "ix86_compute_frame_layout");
  // A frame without locals may have a needed alignment of 0, which round_up would divide by.
  if (needed < 4) needed = 4;

  offset += 4 * layout->register_count;
  layout->padding_before_locals = round_up(offset, needed) - offset;
  offset += layout->padding_before_locals;
  layout->frame_pointer_offset = offset;
  offset += size;
  bool leaf = current_function_leaf != 0;
  if (target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS) && !leaf) {
    layout->outgoing_arguments_size = function.outgoing_args_bytes;
    offset += layout->outgoing_arguments_size;
  }
  // A leaf function without alloca passes no aligned stack on to anyone, so it skips this padding.
  if (!leaf || function.has_alloca_call) layout->padding_after_outgoing = round_up(offset, preferred) - offset;
  offset += layout->padding_after_outgoing;
  layout->stack_pointer_offset = offset;
  // Leaves out the return address, the saved bp and the saved registers. The prologue adds 4 bytes
  // per register itself when it stores them with moves instead of pushes.
  layout->allocation_size =
      size + layout->padding_before_locals + layout->padding_after_outgoing + layout->outgoing_arguments_size;
}

// Recomputes the layout on each call, because the set of saved registers and the frame size may
// have changed since the last one. In the example at the layout, the frame pointer eliminates to
// bp with 8 - 16 = -8 and to sp with 48 - 16 = 32.
int ix86_initial_elimination_offset(int from, int to) {
  ix86_frame_layout layout;
  ix86_compute_frame_layout(&layout);
  if (from == arg_pointer_regnum && to == hard_frame_pointer_regnum) return layout.hard_frame_pointer_offset;
  if (from == frame_pointer_regnum && to == hard_frame_pointer_regnum)
    return layout.hard_frame_pointer_offset - layout.frame_pointer_offset;
  if (from == arg_pointer_regnum && to == stack_pointer_regnum) return layout.stack_pointer_offset;
  if (from == frame_pointer_regnum && to == stack_pointer_regnum)
    return layout.stack_pointer_offset - layout.frame_pointer_offset;
  report_internal_abort("i386.c", 20302, "ix86_initial_elimination_offset");
}

int ix86_frame_pointer_required() {
  machine_status *status = current_function ? current_function->target_state : nullptr;
  if (status && status->uses_outer_frame) return 1;
  // Under this option just the leaf functions may do without a frame pointer, so one that makes
  // calls must keep it.
  return target_flag_p(MASK_OMIT_LEAF_FRAME_POINTER) && !function_is_leaf();
}

void ix86_mark_frame_pointer_needed() {
  if (current_function && current_function->target_state) current_function->target_state->uses_outer_frame = 1;
}

int ix86_can_use_return_insn_p() {
  // Before reload the saved registers and the frame size are not final, so the layout cannot yet
  // prove the frame empty.
  if (!reload_done || need_frame_pointer) return 0;
  function_context &function = this_function();
  if (function.popped_arg_bytes && function.incoming_args_bytes > 32767) return 0;
  ix86_frame_layout layout;
  ix86_compute_frame_layout(&layout);
  return layout.allocation_size == 0 && layout.register_count == 0;
}

// ---------------------------------------------------------------------
// Prologue and epilogue.

rtx ix86_push_mem(machine_mode mode) { return gen_rtx_MEM(mode, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)); }

// Builds the pattern and emits nothing; the caller wraps it in emit_insn.
rtx make_push_set(rtx value) { return gen_rtx_fmt_ee(SET, VOID, ix86_push_mem(SI), value); }

// Marks the prologue insns that change the frame, for the call frame information. The insns of the
// epilogue are left unmarked.
static rtx frame_related(rtx insn) {
  set_frame_related_flag(insn);
  return insn;
}

static rtx word_reg(int regno) { return gen_rtx_REG(SI, regno); }

// The word at base + offset.
static rtx frame_word(rtx base, int32_t offset) {
  return gen_rtx_MEM(SI, offset ? gen_rtx_fmt_ee(PLUS, SI, base, gen_rtx_CONST_INT(VOID, offset)) : base);
}

// Runs from the highest number down so that the lowest register ends at the lowest address. If 3
// and 5 are saved, 5 is pushed first and 3 lies below it, the order that the stores, loads and
// ascending pops rely on.
void ix86_emit_register_pushes() {
  for (int regno = HARD_REGISTER_COUNT - 1; regno >= 0; regno--)
    if (ix86_register_saved_p(regno, 1)) frame_related(emit_insn(make_push_set(word_reg(regno))));
}

void ix86_emit_register_stores(rtx base, int offset) {
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++)
    if (ix86_register_saved_p(regno, 1)) {
      frame_related(emit_move_insn(frame_word(base, offset), word_reg(regno)));
      offset += 4;
    }
}

// With maybe_eh_return 0 the registers of the exception return are passed over without advancing
// offset, so the caller must start beyond their words.
void ix86_emit_register_loads(rtx base, int offset, int maybe_eh_return) {
  for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++)
    if (ix86_register_saved_p(regno, maybe_eh_return)) {
      emit_move_insn(word_reg(regno), frame_word(base, offset));
      offset += 4;
    }
}

// The amount is added to source: allocation passes a negative number, release a positive one, and
// 0 makes a plain copy.
static rtx adjust_stack(rtx destination, rtx source, int32_t amount) {
  return emit_insn(gen_pro_epilogue_adjust_stack(destination, source, gen_rtx_CONST_INT(VOID, amount)));
}

static rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

static bool function_named_main() {
  tree decl = this_function().function_tree;
  return decl && decl_name(decl) && std::strcmp(identifier_text(decl_name(decl)), "main") == 0;
}

void ix86_expand_prologue() {
  function_context &function = this_function();
  bool use_moves = false;
  if (!opt_size) {
    // The epilogue reads this variable when it picks between moves and pops, so the prologue has
    // to be expanded first.
    fast_prologue_epilogue = !expensive_function_p(30);
    use_moves = fast_prologue_epilogue && tune_mask_p(tune_prologue_using_move);
  }
  ix86_frame_layout frame;
  ix86_compute_frame_layout(&frame);

  if (need_frame_pointer) {
    // The push comes before the copy, so bp addresses the caller's saved bp and the arguments
    // start at bp + 8, as hard_frame_pointer_offset says.
    frame_related(emit_insn(make_push_set(hard_frame_pointer_reg)));
    frame_related(emit_move_insn(hard_frame_pointer_reg, stack_pointer_reg));
  }

  int32_t allocate = frame.allocation_size;
  // With no locals and at most one register, a push does the whole work and moves would need an
  // extra stack adjustment.
  if (!allocate && frame.register_count <= 1) use_moves = false;
  if (!use_moves) ix86_emit_register_pushes();
  else allocate += 4 * frame.register_count;

  if (allocate) {
    if (target_flag_p(MASK_STACK_PROBE) && allocate >= 4000) {
      // Large frames are allocated page by page by the run-time routine,
      // which takes the size in ax.  An argument that arrives in ax is
      // pushed as the allocation's top word and loaded back.  Whether the
      // body still reads that ax is known only to life analysis after
      // reload, which may then delete the load: the note allows it.
      rtx ax = word_reg(0);
      tree decl = function.function_tree;
      bool keep_ax = decl && decl->type && ix86_ax_carries_argument_p(decl->type);
      if (keep_ax) {
        emit_insn(make_push_set(ax));
        // The push has already taken 4 bytes of the frame. For 5000 bytes the routine is asked for
        // 4996, and the saved ax is then found at sp + 4996.
        allocate -= 4;
      }
      emit_move_insn(ax, gen_rtx_CONST_INT(VOID, allocate));
      rtx call = emit_call_insn(gen_call(gen_rtx_MEM(QI, symbol("_alloca")), const_int_0, const_int_m1));
      // Records that the call reads ax; without it the load of the size would look dead and could
      // be deleted.
      call_usage(call) = gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, ax), call_usage(call));
      if (keep_ax) {
        rtx load = emit_move_insn(ax, frame_word(stack_pointer_reg, allocate));
        insn_reg_notes(load) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_MAYBE_DEAD), const_int_0, insn_reg_notes(load));
      }
    } else {
      frame_related(adjust_stack(stack_pointer_reg, stack_pointer_reg, -allocate));
    }
  }

  if (use_moves) {
    // The stores come after the allocation, since the save area lies below the old sp. It sits
    // directly under bp, so two registers go to bp - 8 and bp - 4; seen from sp it begins just
    // above the rest of the allocation.
    if (need_frame_pointer && frame.allocation_size)
      ix86_emit_register_stores(hard_frame_pointer_reg, -4 * frame.register_count);
    else
      ix86_emit_register_stores(stack_pointer_reg, frame.allocation_size);
  }

  if (function.profiled && function_named_main())
    emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, symbol("_monstartup")), const_int_0));
  // Keep the profiling code before the body.
  if (function.profiled) emit_insn(gen_blockage());
}

// Restores the registers, releases the frame and returns. Style 0 emits no return insn, and style
// 2 is the exception return, which is handled in the branch with moves alone and so relies on
// has_eh_return being set.
void ix86_expand_epilogue(int style) {
  function_context &function = this_function();
  bool frame_pointer = need_frame_pointer != 0;
  // When sp may have moved by an unknown amount, as after alloca, the save area can be found
  // through bp only.
  bool sp_valid = !frame_pointer || stack_pointer_unchanging;
  bool eh_return = function.has_eh_return != 0;
  ix86_frame_layout frame;
  ix86_compute_frame_layout(&frame);
  // The save area relative to bp; the normal epilogue of a function with
  // an exception return does not restore ax and dx, the lowest two words.
  int32_t skipped = eh_return && style != 2 ? 2 : 0;
  // With four saved words, ax and dx among them, the area starts at bp - 16. The exception return
  // loads from there, while the normal epilogue starts at bp - 8.
  int32_t offset = -4 * (frame.register_count - skipped);
  rtx sp = stack_pointer_reg, bp = hard_frame_pointer_reg;

  // Moves leave sp alone until one final adjustment or leave. An exception return is forced this
  // way because the pops below know nothing of the words of ax and dx.
  bool use_moves = (!sp_valid && frame.register_count <= 1) ||
                   (tune_mask_p(tune_epilogue_using_move) && fast_prologue_epilogue &&
                    (frame.register_count > 1 || frame.allocation_size)) ||
                   (frame_pointer && frame.register_count == 0 && frame.allocation_size) ||
                   (frame_pointer && tune_mask_p(tune_use_leave) && fast_prologue_epilogue &&
                    frame.register_count == 1) ||
                   eh_return;
  if (use_moves) {
    if (!frame_pointer || (sp_valid && !frame.allocation_size))
      ix86_emit_register_loads(sp, frame.allocation_size + 4 * skipped, style == 2);
    else
      ix86_emit_register_loads(bp, offset, style == 2);

    if (style == 2) {
      // The stack adjustment of the exception return is in cx.
      rtx cx = word_reg(2);
      // Order matters here: cx is computed while bp still addresses the frame, bp is reloaded
      // next, and sp moves last, so the saved words are not below sp while they are still to be
      // read. bp + 4 is where the return address lies.
      if (frame_pointer) {
        rtx sum = gen_rtx_fmt_ee(PLUS, SI, gen_rtx_fmt_ee(PLUS, SI, bp, cx), gen_rtx_CONST_INT(VOID, 4));
        emit_insn(gen_rtx_fmt_ee(SET, VOID, cx, sum));
        emit_move_insn(bp, gen_rtx_MEM(SI, bp));
        adjust_stack(sp, cx, 0);
      } else {
        // Brings sp up to the return address, to which the adjustment in cx is added in the same
        // insn: 12 allocated bytes and two registers give 20.
        int32_t popped = frame.allocation_size + 4 * frame.register_count;
        emit_insn(gen_rtx_fmt_ee(SET, VOID, sp,
                                 gen_rtx_fmt_ee(PLUS, SI, gen_rtx_fmt_ee(PLUS, SI, sp, cx),
                                                gen_rtx_CONST_INT(VOID, popped))));
      }
    } else if (!frame_pointer) {
      // The loads did not move sp, so the locals and the save area are released together.
      adjust_stack(sp, sp, frame.allocation_size + 4 * frame.register_count);
    } else if (tune_mask_p(tune_use_leave) || opt_size || !fast_prologue_epilogue) {
      emit_insn(gen_leave());
    } else {
      // The two halves of leave as separate insns: sp goes back to the saved bp, which is then
      // popped.
      adjust_stack(sp, bp, 0);
      emit_insn(gen_popsi1(bp));
    }
  } else {
    if (!sp_valid) {
      if (!frame_pointer) report_internal_abort("i386.c", 20303, "ix86_expand_epilogue");
      // Points sp at the lowest saved register, bp - 12 for three of them, whatever the body did
      // to it.
      adjust_stack(sp, bp, offset);
    } else if (frame.allocation_size) {
      adjust_stack(sp, sp, frame.allocation_size);
    }
    // Ascending order undoes the descending pushes. Passing 0 is right because a function with an
    // exception return does not come this way.
    for (int regno = 0; regno < HARD_REGISTER_COUNT; regno++)
      if (ix86_register_saved_p(regno, 0)) emit_insn(gen_popsi1(word_reg(regno)));
    // After the pops sp equals bp, so leave and a plain pop have the same effect.
    if (frame_pointer) emit_insn(tune_mask_p(tune_use_leave) ? gen_leave() : gen_popsi1(bp));
  }

  // At this point sp addresses the return address.
  if (style == 0) return;
  int32_t popped = function.popped_arg_bytes;
  if (popped && function.incoming_args_bytes) {
    rtx count = gen_rtx_CONST_INT(VOID, popped);
    if (popped > 65535) {
      // ret takes a 16-bit count: pop the return address and jump to it.
      rtx cx = word_reg(2);
      emit_insn(gen_popsi1(cx));
      // The return address lay below the arguments, so it has to be out of the way in cx before
      // they are dropped.
      emit_insn(gen_addsi3(sp, sp, count));
      emit_jump_insn(gen_return_indirect_internal(cx));
    } else {
      emit_jump_insn(gen_return_pop_internal(count));
    }
  } else {
    emit_jump_insn(gen_return_internal());
  }
}

// ---------------------------------------------------------------------
// Alignment.

// Doubles want 8 bytes, the 16-byte modes and long double 16.
static int mode_raised_alignment(machine_mode mode, int alignment) {
  // Alignments are in bits, and a larger one passed in is kept: for a double 32 becomes 64, while
  // 128 stays 128.
  if (mode == DF && alignment < 64) return 64;
  if (mode == TI || mode == XF || mode == TF || mode == V4SF || mode == V4SI) return alignment > 128 ? alignment : 128;
  return alignment;
}

int ix86_constant_alignment(tree constant, int alignment) {
  if (constant->code == REAL_CST) return mode_raised_alignment(type_mode(constant->type), alignment);
  // A length of 31 is the first to get 256 bits, that is 32 bytes.
  if (constant->code == STRING_CST && string_length(constant) > 30) return alignment > 256 ? alignment : 256;
  return alignment;
}

// The rules shared by static and local variables.
static int variable_alignment(tree type, int alignment) {
  switch (type->code) {
    case ARRAY_TYPE:
      // Goes by the mode of the element, so an array of double gets 64 bits whatever its length.
      return mode_raised_alignment(type_mode(type->type), alignment);
    case COMPLEX_TYPE:
      if (type_mode(type) == DC && alignment < 64) return 64;
      if (type_mode(type) == XC) return alignment > 128 ? alignment : 128;
      return alignment;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      if (!type_fields(type)) return alignment;
      // Looks at the first field alone: a structure that starts with a double is raised to 64
      // bits, one that starts with a char and has a double later is not.
      return mode_raised_alignment(decl_mode(type_fields(type)), alignment);
    case INTEGER_TYPE:
    case REAL_TYPE:
    case VECTOR_TYPE:
      return mode_raised_alignment(type_mode(type), alignment);
    default:
      return alignment;
  }
}

// Aggregates of 32 bytes or more start on a 32-byte boundary.
int ix86_data_alignment(tree type, int alignment) {
  tree size = type_size(type);
  // The high word is tested as well, since a huge size can have a small low word. An absent or
  // variable size falls through to the rules by type.
  if (aggregate_type_p(type) && size && size->code == INTEGER_CST &&
      (int_cst_low(size) >= 256 || int_cst_high(size) != 0))
    return alignment > 256 ? alignment : 256;
  return variable_alignment(type, alignment);
}

// Locals do not get the 32-byte boundary for large aggregates, just the shared rules.
int ix86_local_alignment(tree type, int alignment) { return variable_alignment(type, alignment); }

// Without -malign-double, fields of double, complex double and integer
// types (arrays by their element type) are aligned to at most 32 bits.
int ix86_field_alignment(tree field, int alignment) {
  if (target_flag_p(MASK_ALIGN_DOUBLE)) return alignment;
  tree type = field->type;
  while (type->code == ARRAY_TYPE) type = type->type;
  machine_mode mode = type_mode(type);
  mode_class cls = mode_class_of(mode);
  // This caps the alignment and does not raise it: a double asking for 64 bits gets 32, a short
  // asking for 16 keeps 16.
  if (mode == DF || mode == DC || cls == MODE_INT || cls == MODE_COMPLEX_INT)
    return alignment < 32 ? alignment : 32;
  return alignment;
}

// ---------------------------------------------------------------------
// Trampolines.

// The byte at the trampoline's address plus offset, in the mode.
static rtx trampoline_part(machine_mode mode, rtx trampoline, int offset) {
  return gen_rtx_MEM(mode, rtx_add_constant(trampoline, offset));
}

// Writes ten bytes of code at run time: an opcode and its 4-byte operand, twice, at offsets 0, 1,
// 5 and 6. The operands are not aligned, which the processor allows.
void ix86_initialize_trampoline(rtx trampoline, rtx function, rtx static_chain) {
  // The jump is relative to the end of the 10 bytes.
  rtx displacement = expand_binop(SI, sub_ops, function, rtx_add_constant(trampoline, ix86_trampoline_size), nullptr,
                                  1, METHOD_PATTERN_ONLY);
  // A QImode constant is kept sign-extended, so 0xb9 has to become -71 before it can be an operand
  // of the move.
  emit_move_insn(trampoline_part(QI, trampoline, 0), gen_int_for_mode(0xb9, QI));  // mov $chain, %ecx
  emit_move_insn(trampoline_part(SI, trampoline, 1), static_chain);
  emit_move_insn(trampoline_part(QI, trampoline, 5), gen_int_for_mode(0xe9, QI));  // jmp function
  // For a trampoline at 0x1000 and a function at 0x2000 this is 0x2000 - 0x100a = 0xff6.
  emit_move_insn(trampoline_part(SI, trampoline, 6), displacement);
}
