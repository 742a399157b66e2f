// The pairing, micro-op and decode attributes, the function units of the
// scheduling model and the scheduling hooks, on insns built in hard
// registers and recognised on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386-sched.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-units.h"
#include "tests/unit/i386-output/capture.h"
#include "tests/unit/i386-output/output_test.h"

namespace {

rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOID, dest, src); }
rtx clobber_flags() { return gen_rtx(CLOBBER, VOID, reg(CC, 17)); }
rtx parallel(std::initializer_list<rtx> elements) {
  std::vector<rtx> v(elements);
  return gen_rtx(PARALLEL, VOID, make_rtvec_from_array(static_cast<int>(v.size()), v.data()));
}

class Units : public OutputTest {
 protected:
  // An insn of the pattern, recognised when code is -1.
  rtx insn(rtx pattern, int code = -1) {
    rtx i = emit_insn(pattern);
    insn_icode(i) = code;
    return i;
  }
  // (parallel [(set DEST (OP:M DEST SOURCE)) (clobber flags)])
  rtx arith(rtx_code op, machine_mode mode, rtx dest, rtx source) {
    return insn(parallel({set(dest, gen_rtx(op, mode, copy_rtx(dest), source)), clobber_flags()}));
  }
  rtx add_reg() { return arith(PLUS, SI, reg(SI, 0), reg(SI, 1)); }
  rtx add_to_memory() { return arith(PLUS, SI, frame_slot(SI), reg(SI, 1)); }
  rtx add_imm_to_memory() { return arith(PLUS, SI, frame_slot(SI), cint(8)); }
  rtx add_hi() { return arith(PLUS, HI, reg(HI, 0), reg(HI, 1)); }
  rtx add_qi() { return arith(PLUS, QI, reg(QI, 0), reg(QI, 1)); }
  rtx call() { return insn(gen_rtx(CALL, VOID, mem(QI, symbol("f")), cint(0))); }
  rtx asm_statement() { return insn(gen_rtx_fmt_s(ASM_INPUT, VOID, "nop")); }
  rtx load_xf() { return insn(set(reg(XF, 8), frame_slot(XF))); }
  rtx move_xf() { return insn(set(reg(XF, 8), reg(XF, 9))); }
  rtx divide_xf() { return insn(set(reg(XF, 8), gen_rtx(DIV, XF, reg(XF, 8), reg(XF, 9)))); }
  rtx multiply() { return arith(MULT, SI, reg(SI, 0), reg(SI, 1)); }
  rtx divide() {
    return insn(parallel({set(reg(SI, 0), gen_rtx(DIV, SI, reg(SI, 0), reg(SI, 2))),
                          set(reg(SI, 1), gen_rtx(MOD, SI, reg(SI, 0), reg(SI, 2))), gen_rtx(USE, VOID, reg(SI, 1)),
                          clobber_flags()}),
                273);
  }
  // strmovsi_1: a word moved from (%esi) to (%edi), both stepped.
  rtx string_move() {
    return insn(parallel({set(mem(SI, reg(SI, 5)), mem(SI, reg(SI, 4))), set(reg(SI, 5), plus(reg(SI, 5), cint(4))),
                          set(reg(SI, 4), plus(reg(SI, 4), cint(4))), gen_rtx(USE, VOID, reg(SI, 19))}),
                584);
  }
  rtx compare(rtx a, rtx b) { return insn(set(reg(CC, 17), gen_rtx(COMPARE, CC, a, b))); }
  rtx jcc() {
    rtx label = new_code_label();
    rtx test = gen_rtx(NE, VOID, reg(CC, 17), cint(0));
    return insn(set(pc_expr, gen_rtx(IF_THEN_ELSE, VOID, test, gen_rtx(LABEL_REF, VOID, label), pc_expr)));
  }
  rtx link(int kind = 0) { return gen_rtx(INSN_LIST, kind, nullptr, nullptr); }
};

TEST_F(Units, PairingMicroOpAndDecodeAttributes) {
  rtx to_memory = add_imm_to_memory();
  EXPECT_EQ(get_attr_imm_disp(to_memory), IMM_DISP_TRUE);
  EXPECT_EQ(get_attr_pent_pair(to_memory), PENT_PAIR_NP);
  rtx to_register = add_reg();
  EXPECT_EQ(get_attr_pent_pair(to_register), PENT_PAIR_UV);
  EXPECT_EQ(get_attr_pent_prefix(to_register), PENT_PREFIX_FALSE);

  rtx half = add_hi();
  EXPECT_EQ(get_attr_pent_prefix(half), PENT_PREFIX_TRUE);
  EXPECT_EQ(get_attr_pent_pair(half), PENT_PAIR_U);

  rtx c = call();
  EXPECT_EQ(get_attr_pent_pair(c), PENT_PAIR_V);
  EXPECT_EQ(get_attr_athlon_decode(c), ATHLON_DECODE_VECTOR);
  EXPECT_EQ(get_attr_ppro_uops(c), PPRO_UOPS_MANY_UOPS);

  rtx load = load_xf();
  EXPECT_EQ(get_attr_athlon_decode(load), ATHLON_DECODE_VECTOR);
  EXPECT_EQ(get_attr_athlon_fpunits(load), ATHLON_FPUNITS_ANY);
  rtx move = move_xf();
  EXPECT_EQ(get_attr_athlon_decode(move), ATHLON_DECODE_DIRECT);
  EXPECT_EQ(get_attr_athlon_fpunits(move), ATHLON_FPUNITS_MULADD);

  // A load into a register is one micro-operation, a store a few.
  EXPECT_EQ(get_attr_ppro_uops(insn(set(reg(SI, 0), frame_slot(SI)))), PPRO_UOPS_ONE_UOP);
  EXPECT_EQ(get_attr_ppro_uops(insn(set(frame_slot(SI), reg(SI, 0)))), PPRO_UOPS_FEW_UOPS);

  rtx a = asm_statement();
  EXPECT_EQ(get_attr_pent_prefix(a), PENT_PREFIX_FALSE);
  EXPECT_EQ(get_attr_pent_pair(a), PENT_PAIR_NP);
  EXPECT_EQ(get_attr_ppro_uops(a), PPRO_UOPS_MANY_UOPS);
  EXPECT_EQ(get_attr_athlon_decode(a), ATHLON_DECODE_VECTOR);
  EXPECT_EQ(get_attr_athlon_fpunits(a), ATHLON_FPUNITS_NONE);
}

TEST_F(Units, TableRows) {
  ASSERT_EQ(function_unit_count, 26);
  EXPECT_STREQ(function_unit_table[0].name, "pent_np");
  EXPECT_STREQ(function_unit_table[25].name, "athlon_load");
  int largest_blockage = 0;
  for (int i = 0; i < function_unit_count; i++) {
    const function_unit_row &row = function_unit_table[i];
    EXPECT_EQ(row.bitmask, 1 << i);
    EXPECT_EQ(row.max_issue_delay, row.max_blockage) << row.name;
    EXPECT_EQ(!row.blockage_fn, !row.blockage_range_fn) << row.name;
    EXPECT_EQ(row.default_cost, row.conflict_cost_fn ? 0 : 1) << row.name;
    largest_blockage = std::max(largest_blockage, row.max_blockage);
  }
  EXPECT_EQ(largest_blockage, 70);
  EXPECT_EQ(function_unit_table[16].blockage_fn, athlon_vectordec_unit_blockage);
  EXPECT_EQ(function_unit_table[16].conflict_cost_fn, nullptr);
  EXPECT_EQ(function_unit_table[4].multiplicity, 2);
  EXPECT_EQ(function_unit_table[1].simultaneity, 1);
}

TEST_F(Units, ProcessorsWithoutUnitsAndAsmStatements) {
  for (processor_type p : {PROCESSOR_I386, PROCESSOR_I486, PROCESSOR_PENTIUM4}) {
    tune_processor = p;
    for (rtx i : {add_to_memory(), divide(), asm_statement()}) {
      EXPECT_EQ(result_ready_cost(i), 1) << p;
      EXPECT_EQ(insn_units_used_mask(i), -1) << p;
    }
  }
  struct {
    processor_type processor;
    int mask;
  } asm_cases[] = {{PROCESSOR_PENTIUM, 0}, {PROCESSOR_PENTIUMPRO, 7}, {PROCESSOR_K6, -1}, {PROCESSOR_ATHLON, 16}};
  for (auto c : asm_cases) {
    tune_processor = c.processor;
    rtx a = asm_statement();
    EXPECT_EQ(insn_units_used_mask(a), c.mask) << c.processor;
    EXPECT_EQ(result_ready_cost(a), 1) << c.processor;
  }
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(pent_np_unit_blockage_range(asm_statement()), 0x1002Eu);
}

TEST_F(Units, PentiumUnits) {
  rtx add = add_reg(), to_memory = add_to_memory(), mul = multiply(), div = divide();
  EXPECT_EQ(insn_units_used_mask(add), -18);
  EXPECT_EQ(result_ready_cost(add), 1);
  EXPECT_EQ(insn_units_used_mask(to_memory), -18);
  EXPECT_EQ(result_ready_cost(to_memory), 3);
  EXPECT_EQ(insn_units_used_mask(jcc()), -50);
  EXPECT_EQ(insn_units_used_mask(mul), -4);
  EXPECT_EQ(result_ready_cost(mul), 11);
  // Two pairable insns start in one cycle; a non-pairable successor waits.
  EXPECT_EQ(pent_np_unit_blockage(add, add_reg()), 0);
  EXPECT_EQ(pent_np_unit_blockage(add, div), 1);
  EXPECT_EQ(pent_np_unit_blockage(to_memory, div), 3);
  EXPECT_EQ(pent_np_unit_blockage(div, add), 46);
  EXPECT_EQ(pent_np_unit_blockage(string_move(), add), 12);
  EXPECT_EQ(pent_np_unit_blockage(mul, add), 11);
  EXPECT_EQ(pent_mul_unit_blockage(mul, add), 11);
  EXPECT_EQ(pent_np_unit_blockage_range(add), 46u);
  // The x87 divide: 39 cycles to its result, 37 on fpu; ranges and the
  // ready cost of a unit the insn does not use.
  rtx fdiv = divide_xf();
  EXPECT_EQ(result_ready_cost(fdiv), 39);
  EXPECT_EQ(fpu_unit_blockage(fdiv, add), 37);
  EXPECT_EQ(fpu_unit_blockage_range(fdiv), 0x10044u);
  EXPECT_EQ(pent_mul_unit_blockage_range(fdiv), 0x20046u);
  EXPECT_EQ(fpu_unit_ready_cost(add), 70);
  EXPECT_EQ(pent_uv_unit_ready_cost(fdiv), 3);
  // An XF load costs and blocks 3 on pent_np and fpu.
  rtx load = load_xf();
  EXPECT_EQ(pent_np_unit_ready_cost(load), 3);
  EXPECT_EQ(fpu_unit_blockage(load, add), 3);
  EXPECT_EQ(pent_np_unit_blockage(load, add), 3);
}

TEST_F(Units, PentiumProK6AndAthlonUnits) {
  tune_processor = PROCESSOR_PENTIUMPRO;
  EXPECT_EQ(insn_units_used_mask(add_to_memory()), -897);
  EXPECT_EQ(result_ready_cost(add_to_memory()), 3);
  EXPECT_EQ(insn_units_used_mask(add_reg()), 7);
  EXPECT_EQ(result_ready_cost(add_reg()), 1);
  EXPECT_EQ(result_ready_cost(divide_xf()), 56);
  EXPECT_EQ(fpu_unit_blockage(divide_xf(), add_reg()), 56);

  tune_processor = PROCESSOR_K6;
  rtx s = string_move();
  EXPECT_EQ(result_ready_cost(s), 10);
  EXPECT_EQ(k6_store_unit_blockage(s, add_reg()), 10);
  EXPECT_EQ(k6_load_unit_blockage(s, add_reg()), 1);
  EXPECT_EQ(k6_load_unit_blockage_range(s), 0x1000Au);
  EXPECT_EQ(insn_units_used_mask(add_qi()), -3073);
  EXPECT_EQ(insn_units_used_mask(add_hi()), 11);

  tune_processor = PROCESSOR_ATHLON;
  rtx direct = add_reg(), vector = divide();
  EXPECT_EQ(athlon_vectordec_unit_blockage(direct, add_reg()), 0);
  EXPECT_EQ(athlon_vectordec_unit_blockage(direct, vector), 1);
  EXPECT_EQ(athlon_vectordec_unit_blockage(vector, direct), 1);
  EXPECT_EQ(athlon_vectordec_unit_blockage_range(direct), 1u);
  EXPECT_EQ(athlon_vectordec_unit_blockage_range(vector), 0x10001u);
  EXPECT_EQ(athlon_muldiv_unit_blockage(vector, direct), 42);
  EXPECT_EQ(athlon_muldiv_unit_blockage(multiply(), direct), 1);
  EXPECT_EQ(athlon_ieu_unit_blockage(vector, direct), 1);
  EXPECT_EQ(result_ready_cost(vector), 42);
}

TEST_F(Units, ConflictCostIsTheBlockage) {
  std::vector<rtx> insns = {add_reg(), add_to_memory(), divide(), multiply(), string_move(), divide_xf(),
                            load_xf(), jcc(),           call(),   asm_statement()};
  for (processor_type p : {PROCESSOR_PENTIUM, PROCESSOR_PENTIUMPRO, PROCESSOR_K6, PROCESSOR_ATHLON}) {
    tune_processor = p;
    for (const function_unit_row &row : function_unit_table) {
      if (!row.conflict_cost_fn) continue;
      for (rtx e : insns)
        for (rtx c : insns) EXPECT_EQ(row.conflict_cost_fn(e, c), row.blockage_fn(e, c)) << row.name;
    }
  }
}

TEST_F(Units, HookSlotsAndIssueRates) {
  EXPECT_EQ(target_hooks.adjust_cost, ix86_adjust_cost);
  EXPECT_EQ(target_hooks.issue_rate, ix86_issue_rate);
  EXPECT_EQ(target_hooks.variable_issue, ix86_variable_issue);
  EXPECT_EQ(target_hooks.sched_init, ix86_sched_init);
  EXPECT_EQ(target_hooks.reorder, ix86_sched_reorder);
  EXPECT_EQ(target_hooks.adjust_priority, nullptr);
  EXPECT_EQ(target_hooks.sched_finish, nullptr);
  EXPECT_EQ(target_hooks.reorder2, nullptr);
  EXPECT_EQ(target_hooks.cycle_display, nullptr);
  int rates[] = {1, 1, 2, 3, 2, 3, 3};
  for (int p = PROCESSOR_I386; p < PROCESSOR_MAX; p++) {
    tune_processor = processor_type(p);
    EXPECT_EQ(ix86_issue_rate(), rates[p]) << p;
  }
}

TEST_F(Units, AdjustCost) {
  // On the Pentium a jump after its compare pairs; an address that the
  // previous insn computes costs a cycle more.
  rtx cmp = compare(reg(SI, 0), reg(SI, 1));
  EXPECT_EQ(ix86_adjust_cost(jcc(), link(), cmp, 1), 0);
  rtx base = add_reg();
  rtx load = insn(set(reg(SI, 2), mem(SI, reg(SI, 0))));
  EXPECT_EQ(ix86_adjust_cost(load, link(), base, 1), 2);
  rtx independent = insn(set(reg(SI, 2), mem(SI, reg(SI, 3))));
  EXPECT_EQ(ix86_adjust_cost(independent, link(), base, 1), 1);
  // An anti or output dependence costs nothing anywhere.
  for (processor_type p : {PROCESSOR_I386, PROCESSOR_PENTIUM, PROCESSOR_PENTIUMPRO, PROCESSOR_K6, PROCESSOR_ATHLON}) {
    tune_processor = p;
    EXPECT_EQ(ix86_adjust_cost(load, link(REG_DEP_ANTI), base, 5), 0) << p;
    EXPECT_EQ(ix86_adjust_cost(load, link(REG_DEP_OUTPUT), base, 5), 0) << p;
  }
  // On the K6 a push after a pop costs 1.
  tune_processor = PROCESSOR_K6;
  rtx pop = insn(parallel({set(reg(SI, 0), mem(SI, stack_pointer_reg)), set(stack_pointer_reg, plus(stack_pointer_reg, cint(4)))}));
  rtx push = insn(set(mem(SI, gen_rtx(PRE_DEC, SI, stack_pointer_reg)), reg(SI, 1)));
  ASSERT_EQ(get_attr_type(pop), TYPE_POP);
  ASSERT_EQ(get_attr_type(push), TYPE_PUSH);
  EXPECT_EQ(ix86_adjust_cost(push, link(), pop, 4), 1);
  // An insn that cannot be recognised keeps its cost.
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(ix86_adjust_cost(asm_statement(), link(), base, 7), 7);
  // Without a processor rule the cost stays.
  tune_processor = PROCESSOR_I486;
  EXPECT_EQ(ix86_adjust_cost(jcc(), link(), cmp, 1), 1);
}

TEST_F(Units, PentiumReorderPairs) {
  ix86_sched_init(nullptr, 0, 0);
  // The head pairs in either pipe; a U-only partner goes first.
  rtx other = divide(), partner = add_hi(), head = add_reg();
  rtx ready[] = {partner, other, head};
  int n = 3;
  EXPECT_EQ(ix86_sched_reorder(nullptr, 0, ready, &n, 0), 2);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(ready[2], partner);
  EXPECT_EQ(ready[1], head);
  EXPECT_EQ(ready[0], other);
  // An insn that cannot be recognised heads no pair.
  rtx a = asm_statement();
  rtx ready2[] = {partner, a};
  n = 2;
  ix86_sched_reorder(nullptr, 0, ready2, &n, 0);
  EXPECT_EQ(ready2[1], a);
}

TEST_F(Units, PentiumProDecoders) {
  tune_processor = PROCESSOR_PENTIUMPRO;
  ix86_sched_init(nullptr, 0, 0);
  // A few-uop insn goes to decoder 0, two one-uop insns follow it.
  rtx store = insn(set(frame_slot(SI), reg(SI, 0)));
  rtx one_a = add_reg(), one_b = insn(set(reg(SI, 2), reg(SI, 3))), many = call();
  ASSERT_EQ(get_attr_ppro_uops(store), PPRO_UOPS_FEW_UOPS);
  rtx ready[] = {one_a, store, many, one_b};
  int n = 4;
  EXPECT_EQ(ix86_sched_reorder(nullptr, 0, ready, &n, 0), 3);
  EXPECT_EQ(ready[3], store);
  EXPECT_EQ(ready[2], one_b);
  EXPECT_EQ(ready[1], one_a);
  EXPECT_EQ(ready[0], many);
  std::string trace = stream_text([&](FILE *f) {
    int more = 3;
    more = ix86_variable_issue(f, 1, ready[3], more);
    EXPECT_EQ(more, 2);
    more = ix86_variable_issue(f, 1, ready[2], more);
    more = ix86_variable_issue(f, 1, ready[1], more);
    EXPECT_EQ(more, 0);
    // A many-uop insn is a packet of its own.
    ix86_variable_issue(f, 1, many, 1);
  });
  std::string expected = "PPRO packet: " + std::to_string(insn_uid(store)) + " " + std::to_string(insn_uid(one_b)) +
                         " " + std::to_string(insn_uid(one_a)) + "\nPPRO packet: " + std::to_string(insn_uid(many)) +
                         "\n";
  EXPECT_EQ(trace, expected);
  // Without verbosity nothing is written.
  EXPECT_EQ(stream_text([&](FILE *f) { ix86_variable_issue(f, 0, many, 1); }), "");
}

// The attributes the scheduling hooks read, through their readers and
// through the cache.
std::vector<int> uncached_attributes(rtx i) {
  return std::vector<int>{ix86_safe_length(i),    ix86_safe_length_prefix(i), ix86_safe_memory(i),
                          ix86_safe_pent_pair(i), ix86_safe_ppro_uops(i),     result_ready_cost(i)};
}

std::vector<int> cached_attributes(rtx i) {
  ix86_sched_attributes a = ix86_sched_cached_attributes(i);
  return std::vector<int>{a.length, a.length_prefix, a.memory, a.pent_pair, a.ppro_uops, a.ready_cost};
}

// The hooks' cache answers what the readers answer, on a block of every
// kind of insn (an asm statement among them) under every tuning, on the
// first read and from the cache; a new block, or a pattern changed in
// place, is read afresh.
TEST_F(Units, CachedAttributesAgree) {
  std::vector<rtx> block = {add_reg(),   add_to_memory(),  add_imm_to_memory(), add_hi(),   add_qi(),
                            call(),      asm_statement(),  load_xf(),           move_xf(),  divide_xf(),
                            multiply(),  divide(),         string_move(),       jcc(),      compare(reg(SI, 0), cint(3)),
                            insn(set(frame_slot(SI), reg(SI, 0))), insn(set(reg(SI, 0), frame_slot(SI)))};
  for (processor_type p : {PROCESSOR_I386, PROCESSOR_PENTIUM, PROCESSOR_PENTIUMPRO, PROCESSOR_K6, PROCESSOR_ATHLON,
                           PROCESSOR_PENTIUM4}) {
    tune_processor = p;
    ix86_sched_init(nullptr, 0, 0);
    for (int pass = 0; pass < 2; pass++)
      for (size_t k = 0; k < block.size(); k++) EXPECT_EQ(cached_attributes(block[k]), uncached_attributes(block[k])) << p << " " << k;
  }
  // The asm statement is no pair and many micro-operations.
  EXPECT_EQ(cached_attributes(block[6]), uncached_attributes(block[6]));
  EXPECT_EQ(ix86_sched_cached_attributes(block[6]).length, 128);
  EXPECT_EQ(ix86_sched_cached_attributes(block[6]).length_prefix, 0);
  // The divide takes the multiply's pattern in place (same uid): read
  // afresh in the same block and the next.
  tune_processor = PROCESSOR_PENTIUM;
  ix86_sched_init(nullptr, 0, 0);
  rtx changed = block[11];
  std::vector<int> before = cached_attributes(changed);
  insn_pattern(changed) = copy_rtx(insn_pattern(block[10]));
  insn_icode(changed) = -1;
  EXPECT_NE(cached_attributes(changed), before);
  EXPECT_EQ(cached_attributes(changed), uncached_attributes(block[10]));
  ix86_sched_init(nullptr, 0, 0);
  EXPECT_EQ(cached_attributes(changed), uncached_attributes(changed));
}

// The cache follows the block being scheduled whatever its size: blocks
// larger than the table's first size, then small ones and the large ones
// again in another order, each read twice, answer what the readers answer
// (a uid must never find another insn's record).
TEST_F(Units, CachedAttributesAgreeAcrossBlockSizes) {
  std::vector<rtx> pool;
  for (int k = 0; k < 1200; k++) {
    switch (k % 6) {
      case 0: pool.push_back(add_reg()); break;
      case 1: pool.push_back(add_to_memory()); break;
      case 2: pool.push_back(call()); break;
      case 3: pool.push_back(multiply()); break;
      case 4: pool.push_back(load_xf()); break;
      default: pool.push_back(add_qi()); break;
    }
  }
  tune_processor = PROCESSOR_PENTIUM;
  // Blocks of insns taken at a stride through the pool, so that their
  // uids fall on colliding places of the table.
  struct span {
    size_t first, count, stride;
  };
  for (span b : {span{0, 300, 1}, span{5, 3, 1}, span{1, 150, 7}, span{0, 1, 1}, span{2, 30, 37}, span{3, 200, 5},
                 span{0, 19, 61}, span{4, 240, 3}, span{0, 1200, 1}, span{7, 100, 11}}) {
    ix86_sched_init(nullptr, 0, 0);
    for (int pass = 0; pass < 2; pass++)
      for (size_t k = 0; k < b.count; k++) {
        rtx i = pool[(b.first + k * b.stride) % pool.size()];
        EXPECT_EQ(cached_attributes(i), uncached_attributes(i)) << b.first << " " << b.count << " " << k;
      }
  }

  // Many blocks of the same size, each emptying the table for the next:
  // every block finds free places and its own records.
  for (size_t b = 0; b < 3000; b++) {
    ix86_sched_init(nullptr, 0, 0);
    for (size_t k = 0; k < 40; k++) {
      rtx i = pool[(b * 13 + k * 29) % pool.size()];
      ASSERT_EQ(cached_attributes(i), uncached_attributes(i)) << b << " " << k;
    }
  }
}

}  // namespace
