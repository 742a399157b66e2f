// Inline string operations: block copy, block clear and string length
// with the x86 string instructions, or a refusal that leaves them to the
// library routines.
#include "target-i386/i386-expand-internal.h"


rtx ix86_count_to_pointer_reg(rtx count) {
  if (mode_of(count) == VOID) return put_value_in_reg(SI, count);
  if (mode_of(count) == SI) return copy_to_mode_reg(SI, count);
  return copy_to_mode_reg(SI, convert_rtx_to_mode(SI, count, 1));
}

rtx ix86_emit_align_test(rtx reg, int value) {
  rtx label = new_code_label();
  machine_mode mode = mode_of(reg);
  rtx t = gen_reg_rtx(mode);
  emit_insn(mode == DI ? gen_anddi3(t, reg, int_rtx(value)) : gen_andsi3(t, reg, int_rtx(value)));
  emit_cmp_and_jump_insns(t, const_int_0, EQ, nullptr, mode, 1, label);
  return label;
}

void ix86_emit_count_decrement(rtx count, int value) {
  if (mode_of(count) == DI)
    emit_insn(gen_adddi3(count, count, int_rtx(-value)));
  else
    emit_insn(gen_addsi3(count, count, int_rtx(-value)));
}

static void emit_used_label(rtx label) {
  emit_label(label);
  label_uses(label) = 1;
}

// The alignment in bytes that the expander passed (0 when unknown) and
// the constant byte count (0 when not constant).
static int known_alignment(rtx align, int without_alignment) {
  if (target_flag_p(MASK_NO_ALIGN_STROPS)) return without_alignment;
  return code_of(align) == CONST_INT ? int_value(align) : 0;
}
static uint32_t known_count(rtx count) { return code_of(count) == CONST_INT ? uint32_t(int_value(count)) : 0; }

// Whether the byte form is used: small code matters more than speed, and
// the count is not known to be a multiple of 4.
static bool byte_form_p(uint32_t count) { return (!opt_level || opt_size) && (count == 0 || (count & 3)); }

// Whether a known count is stored word by word, the tail by pieces.
static bool word_form_p(uint32_t count, int align) {
  return count && (align >= 8 || (tune_processor != PROCESSOR_PENTIUMPRO && align >= 4) || opt_size || count < 64);
}

// The alignment the general form brings the destination to.
static int desired_alignment(uint32_t count) {
  return tune_processor == PROCESSOR_PENTIUMPRO && (count == 0 || count >= 260) ? 8 : 4;
}

// The single steps of the general form: a copy or a store of one
// element of 1, 2 or 4 bytes.
struct string_steps {
  rtx dest;
  rtx src;   // null for a clear
  rtx zero;  // the SImode zero of a clear
  void step(int size) const {
    if (src) {
      emit_insn(size == 1 ? gen_strmovqi(dest, src) : size == 2 ? gen_strmovhi(dest, src) : gen_strmovsi(dest, src));
    } else if (size == 4) {
      emit_insn(gen_strsetsi(dest, zero));
    } else {
      rtx part = gen_rtx_SUBREG(size == 1 ? QI : HI, zero, 0);
      emit_insn(size == 1 ? gen_strsetqi(dest, part) : gen_strsethi(dest, part));
    }
  }
  void words(rtx count) const {
    if (src)
      emit_insn(gen_rep_movsi(dest, src, count, dest, src, count));
    else
      emit_insn(gen_rep_stossi(dest, count, zero, dest, count));
  }
};

// The general form, for unknown counts and large blocks of little
// alignment: align the destination, store words, then the tail.  0 when
// the alignment is too poor to gain over the library routine.  A clear
// gets its zero register here.
static int expand_general_string_form(string_steps steps, rtx count_exp, uint32_t count, int align) {
  int desired = desired_alignment(count);
  if (!target_flag_p(MASK_INLINE_ALL_STROPS) && align < 4) return 0;
  bool single = tune_mask_p(tune_single_stringop);
  if (single) emit_insn(gen_cld());
  rtx countreg2 = gen_reg_rtx(SI);
  rtx countreg = copy_to_mode_reg(SI, count_exp);
  if (!steps.src) steps.zero = copy_to_mode_reg(SI, const_int_0);

  // Short blocks skip the alignment prologue and the word loop.
  rtx skip = nullptr;
  if (count == 0 && align < desired) {
    skip = new_code_label();
    emit_cmp_and_jump_insns(countreg, int_rtx(desired - 1), LEU, nullptr, SI, 1, skip);
  }
  for (int size = 1; size <= 4; size *= 2) {
    if (align > size || (size == 4 && desired <= 4)) continue;
    rtx aligned = ix86_emit_align_test(steps.dest, size);
    steps.step(size);
    ix86_emit_count_decrement(countreg, size);
    emit_used_label(aligned);
  }
  if (skip && desired > 4) {
    emit_used_label(skip);
    skip = nullptr;
  }

  if (!single) emit_insn(gen_cld());
  emit_insn(gen_lshrsi3(countreg2, countreg, int_rtx(2)));
  steps.words(countreg2);
  if (skip) emit_used_label(skip);

  // The tail: known bits of the count directly, unknown ones by tests.
  for (int size = 2; size >= 1; size /= 2) {
    if (align > size && count != 0 && (count & size)) steps.step(size);
    if (align <= size || count == 0) {
      rtx done = ix86_emit_align_test(countreg, size);
      steps.step(size);
      emit_used_label(done);
    }
  }
  return 1;
}

int ix86_expand_block_copy(rtx dest, rtx src, rtx count_exp, rtx align_exp) {
  push_insn_sequence();
  int align = known_alignment(align_exp, 64);
  uint32_t count = known_count(count_exp);
  rtx destreg = copy_to_mode_reg(SI, mem_address(dest));
  rtx srcreg = copy_to_mode_reg(SI, mem_address(src));
  emit_insn(gen_cld());

  if (byte_form_p(count)) {
    rtx countreg = ix86_count_to_pointer_reg(count_exp);
    emit_insn(gen_rep_movqi(destreg, srcreg, countreg, destreg, srcreg, countreg));
  } else if (word_form_p(count, align)) {
    if (count & ~3u) {
      rtx countreg = copy_to_mode_reg(SI, int_rtx(int32_t(count >> 2)));
      emit_insn(gen_rep_movsi(destreg, srcreg, countreg, destreg, srcreg, countreg));
    }
    if (count & 2) emit_insn(gen_strmovhi(destreg, srcreg));
    if (count & 1) emit_insn(gen_strmovqi(destreg, srcreg));
  } else if (!expand_general_string_form({destreg, srcreg, nullptr}, count_exp, count, align)) {
    pop_insn_sequence();
    return 0;
  }

  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // The memory the string insns touch is that of the two blocks.
  ix86_copy_block_move_mem_attrs(insns, dest, src, destreg, srcreg);
  emit_insns(insns);
  return 1;
}

int ix86_expand_block_clear(rtx dest, rtx count_exp, rtx align_exp) {
  int align = known_alignment(align_exp, 32);
  uint32_t count = known_count(count_exp);
  rtx destreg = copy_to_mode_reg(SI, mem_address(dest));
  emit_insn(gen_cld());

  if (byte_form_p(count)) {
    rtx countreg = ix86_count_to_pointer_reg(count_exp);
    rtx zero = copy_to_mode_reg(QI, const_int_0);
    emit_insn(gen_rep_stosqi(destreg, countreg, zero, destreg, countreg));
    return 1;
  }
  if (word_form_p(count, align)) {
    string_steps steps = {destreg, nullptr, copy_to_mode_reg(SI, const_int_0)};
    if (count & ~3u) {
      rtx countreg = copy_to_mode_reg(SI, int_rtx(int32_t(count >> 2)));
      steps.words(countreg);
    }
    if (count & 2) steps.step(2);
    if (count & 1) steps.step(1);
    return 1;
  }
  return expand_general_string_form({destreg, nullptr, nullptr}, count_exp, count, align);
}

int ix86_expand_string_length(rtx result, rtx src, rtx end_char, rtx align) {
  bool unroll = tune_mask_p(tune_unroll_strlen) && end_char == const_int_0 && opt_level > 1;
  // Without a known alignment the library routine is as fast.
  if (unroll && !target_flag_p(MASK_INLINE_ALL_STROPS) && !opt_size &&
      !(code_of(align) == CONST_INT && int_value(align) >= 4))
    return 0;

  rtx address = put_value_in_reg(SI, mem_address(src));
  rtx scratch1 = gen_reg_rtx(SI);
  if (unroll && !opt_size) {
    emit_move_insn(result, address);
    ix86_expand_strlen_unrolled(result, align);
    emit_insn(gen_subsi3(result, result, address));
    return 1;
  }

  // repnz scasb with a count of -1 leaves -(length + 2) in the count.
  rtx scratch2 = gen_reg_rtx(SI);
  rtx scratch3 = gen_reg_rtx(SI);
  rtx minus_one = put_value_in_reg(SI, const_int_m1);
  emit_move_insn(scratch3, address);
  end_char = put_value_in_reg(QI, end_char);
  emit_insn(gen_cld());
  emit_insn(gen_strlenqi_1(scratch1, scratch3, end_char, align, minus_one, scratch3));
  emit_insn(gen_one_cmplsi2(scratch2, scratch1));
  emit_insn(gen_addsi3(result, scratch2, const_int_m1));
  return 1;
}

void ix86_expand_strlen_unrolled(rtx pointer, rtx align_rtx) {
  int align = code_of(align_rtx) == CONST_INT ? int_value(align_rtx) : 0;
  rtx aligned_label = new_code_label();
  rtx end_label = new_code_label();
  rtx word = gen_reg_rtx(SI);
  rtx t = gen_reg_rtx(SI);

  // Step byte by byte to a word boundary.
  if (align < 4) {
    rtx start = copy_to_mode_reg(SI, pointer);
    rtx label2 = nullptr, label3 = nullptr;
    if (align != 2) {
      label2 = new_code_label();
      label3 = new_code_label();
      rtx low = expand_binop(SI, and_ops, start, int_rtx(3), nullptr, 0, METHOD_NO_LIBCALL);
      emit_cmp_and_jump_insns(low, const_int_0, EQ, nullptr, SI, 1, aligned_label);
      emit_cmp_and_jump_insns(low, const_int_2, EQ, nullptr, SI, 1, label2);
      emit_cmp_and_jump_insns(low, const_int_2, GTU, nullptr, SI, 1, label3);
    } else {
      rtx low = expand_binop(SI, and_ops, start, const_int_2, nullptr, 0, METHOD_NO_LIBCALL);
      emit_cmp_and_jump_insns(low, const_int_0, EQ, nullptr, SI, 1, aligned_label);
    }
    rtx byte = gen_rtx_MEM(QI, pointer);
    auto check_byte = [&]() {
      emit_cmp_and_jump_insns(byte, const_int_0, EQ, nullptr, QI, 1, end_label);
      emit_insn(gen_addsi3(pointer, pointer, const_int_1));
    };
    check_byte();
    if (align != 2) {
      emit_label(label2);
      check_byte();
      emit_label(label3);
    }
    check_byte();
  }

  // A word at a time: (w - 0x01010101) & ~w & 0x80808080 is non-zero
  // exactly when some byte of w is zero.
  emit_label(aligned_label);
  emit_move_insn(word, gen_rtx_MEM(SI, pointer));
  emit_insn(gen_addsi3(pointer, pointer, int_rtx(4)));
  emit_insn(gen_addsi3(t, word, int_rtx(int32_t(0xfefefeffu))));
  emit_insn(gen_one_cmplsi2(word, word));
  emit_insn(gen_andsi3(t, t, word));
  emit_insn(gen_andsi3(t, t, int_rtx(int32_t(0x80808080u))));
  emit_cmp_and_jump_insns(t, const_int_0, EQ, nullptr, SI, 1, aligned_label);

  // Which half of the word: without a zero in the low half, the high
  // half's marks move down and the pointer on by 2.
  if (ix86_cmove_available_p()) {
    rtx high = gen_reg_rtx(SI);
    emit_insn(gen_lshrsi3(high, t, int_rtx(16)));
    emit_insn(gen_testsi_ccno_1(t, int_rtx(0x8080)));
    emit_insn(ix86_set(t, gen_rtx_fmt_eee(IF_THEN_ELSE, SI, ix86_flags_test(EQ, CCNO), high, t)));
    rtx advanced = gen_reg_rtx(SI);
    emit_insn(ix86_set(advanced, gen_rtx_fmt_ee(PLUS, SI, pointer, const_int_2)));
    emit_insn(ix86_set(pointer, gen_rtx_fmt_eee(IF_THEN_ELSE, SI, ix86_flags_test(EQ, CCNO), advanced, pointer)));
  } else {
    rtx low_half = new_code_label();
    emit_insn(gen_testsi_ccno_1(t, int_rtx(0x8080)));
    rtx jump = emit_jump_insn(ix86_conditional_jump(ix86_flags_test(NE, CCNO), low_half));
    jump_label(jump) = low_half;
    emit_insn(gen_lshrsi3(t, t, int_rtx(16)));
    emit_insn(gen_addsi3(pointer, pointer, const_int_2));
    emit_label(low_half);
  }

  // The pointer is 4 past the pair; the carry of doubling the low mark
  // byte says whether the zero is the first byte of the pair.
  rtx mark = gen_lowpart(QI, t);
  emit_insn(gen_addqi3_cc(mark, mark, mark));
  emit_insn(gen_subsi3_carry(pointer, pointer, int_rtx(3)));
  emit_label(end_label);
}
