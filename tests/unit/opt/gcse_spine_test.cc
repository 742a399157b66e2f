// The tables shared by the global CSE sub-passes over hand-built insn
// chains: hashing and equivalence, what a scan records (and refuses), the
// occurrences it keeps per block, the set table's rule for sets whose
// operands change later, operand tests and memory kills, transparency,
// the running sets and the driver's size limits.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/params.h"
#include "opt/gcse.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
rtx mem(const char *name) { return gen_rtx_MEM(SI, sym(name)); }
rtx call_insn_pattern() { return gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(0)); }

class GcseSpine : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 20);
  }
  void TearDown() override {
    finish_tables();
    close_function();
    DriverState::TearDown();
  }

  // Builds the flow graph and the tables of one sub-pass, and scans the
  // chain into the expression table (or the set table).
  gcse_hash_table &scan(int set_p) {
    rtx first = chain_first_insn();
    build_cfg(first);
    gcse_init_copyable_modes();
    obstack_init(&gcse_record_obstack);
    gcse_bytes_used = 0;
    begin_alias_analysis();
    gcse_regno_limit = unsigned(pseudo_reg_limit());
    reg_def_table_build(gcse_regno_limit);
    gcse_alloc_insn_tables(first);
    gcse_alloc_hash_table(&table, gcse_insn_count, set_p);
    gcse_build_table(&table);
    open = true;
    return table;
  }
  void finish_tables() {
    if (!open) return;
    open = false;
    gcse_free_hash_table(&table);
    gcse_free_insn_tables();
    reg_def_table_free();
    obstack_free(&gcse_record_obstack, nullptr);
    finish_alias_analysis();
  }
  // Ends the block being emitted: a label starts the next one.
  void new_block() { emit_label(new_code_label()); }

  gcse_hash_table table{};
  bool open = false;
};

int block_of(rtx insn) { return int(block_for_insn(insn)->index); }

// The contributions of the table's codes, and the codes whose presence
// anywhere refuses the expression.
TEST_F(GcseSpine, HashOfCodes) {
  unsigned sym_ab = 97u * 129u + 98u + 8704u;
  rtx label = new_code_label();
  struct {
    const char *name;
    rtx x;
    machine_mode mode;
    unsigned hash;
    int refused;
  } cases[] = {
      {"reg", gen_rtx_REG(SI, 60), VOID, 60 + 7808, 0},
      {"const_int with the mode argument", cint(5), SI, 6912 + unsigned(SI) + 5, 0},
      {"negative const_int wraps", cint(-1), VOID, 6912 - 1, 0},
      {"label_ref", gen_rtx_fmt_u00(LABEL_REF, VOID, label), VOID, 8576 + unsigned(label_number(label)), 0},
      {"symbol_ref", sym("ab"), VOID, sym_ab, 0},
      {"mem without attributes", gen_rtx_MEM(SI, sym("ab")), VOID, 66 + sym_ab, 0},
      {"plus: operand 1 in VOIDmode, operand 0 in the caller's",
       gen_rtx_fmt_ee(PLUS, SI, gen_rtx_REG(SI, 60), cint(4)), HI,
       unsigned(PLUS) + unsigned(SI) + 6912 + 4 + 7808 + 60, 0},
      {"const_int as operand 0 takes the caller's mode", gen_rtx_fmt_e(NEG, SI, cint(3)), HI,
       unsigned(NEG) + unsigned(SI) + 6912 + unsigned(HI) + 3, 0},
      {"volatile mem", nullptr, VOID, 0, 1},
      {"post_inc address", gen_rtx_MEM(SI, gen_rtx_fmt_e(POST_INC, SI, gen_rtx_REG(SI, 60))), VOID, 0, 1},
      {"pc inside", gen_rtx_fmt_ee(PLUS, SI, pc_expr, cint(1)), VOID, 0, 1},
      {"call", call_insn_pattern(), VOID, 0, 1},
  };
  rtx volatile_mem = mem("v");
  set_volatile_flag(volatile_mem);
  cases[8].x = gen_rtx_fmt_ee(PLUS, SI, gen_rtx_REG(SI, 61), volatile_mem);
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    int refused = 0;
    unsigned hash = hash_expr_1(c.x, c.mode, &refused);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(hash, c.hash);
  }
  int refused = 0;
  EXPECT_EQ(gcse_hash_expr(sym("ab"), VOID, &refused, 11), sym_ab % 11);
}

TEST_F(GcseSpine, Equivalence) {
  rtx a = r(0), b = r(1);
  rtx m1 = mem("x"), m2 = mem("x");
  set_mem_alias_set(m2, 7);
  struct {
    const char *name;
    rtx x, y;
    int equal;
  } cases[] = {
      {"commutative operands swapped", gen_rtx_fmt_ee(PLUS, SI, a, b), gen_rtx_fmt_ee(PLUS, SI, b, a), 1},
      {"eq swapped", gen_rtx_fmt_ee(EQ, SI, a, b), gen_rtx_fmt_ee(EQ, SI, b, a), 1},
      {"minus swapped", gen_rtx_fmt_ee(MINUS, SI, a, b), gen_rtx_fmt_ee(MINUS, SI, b, a), 0},
      {"modes differ", gen_rtx_fmt_ee(PLUS, SI, a, b), gen_rtx_fmt_ee(PLUS, HI, a, b), 0},
      {"same memory", mem("x"), mem("x"), 1},
      {"alias sets differ", m1, m2, 0},
      {"constants", cint(3), cint(3), 1},
      {"one null", a, nullptr, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expr_equiv_p(c.x, c.y), c.equal);
    EXPECT_EQ(expr_equiv_p(c.y, c.x), c.equal);
  }
  // Equivalent expressions hash alike.
  int r1 = 0, r2 = 0;
  EXPECT_EQ(hash_expr_1(cases[0].x, SI, &r1), hash_expr_1(cases[0].y, SI, &r2));
}

TEST_F(GcseSpine, TableSizes) {
  struct {
    int insns, set_p;
    unsigned size;
  } cases[] = {
      {0, 0, 11},  {21, 0, 11}, {22, 0, 11}, {24, 0, 13}, {100, 0, 51},
      {0, 1, 11}, {43, 1, 11}, {44, 1, 11}, {48, 1, 13}, {100, 1, 25},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.insns) + (c.set_p ? " set" : " expr"));
    gcse_hash_table t{};
    gcse_alloc_hash_table(&t, c.insns, c.set_p);
    EXPECT_EQ(t.size, c.size);
    EXPECT_EQ(t.n_elems, 0u);
    gcse_free_hash_table(&t);
  }
}

// Two loads of one location in a block leave the first as anticipatable
// and the last as available; a store between them makes the first not
// available and the second not anticipatable; a store elsewhere or a
// const call does not.
TEST_F(GcseSpine, OccurrencesPerBlock) {
  rtx first = emit_insn(set(r(0), mem("a")));
  emit_insn(use(r(0)));
  rtx second = emit_insn(set(r(1), mem("a")));
  emit_insn(use(r(1)));
  new_block();
  rtx third = emit_insn(set(r(2), mem("a")));
  emit_insn(set(mem("a"), r(5)));
  rtx fourth = emit_insn(set(r(3), mem("a")));
  emit_insn(set(mem("b"), r(5)));
  emit_insn(use(r(2)));
  emit_insn(use(r(3)));
  scan(0);
  gcse_expr *e = gcse_lookup_expr(&table, mem("a"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(table.n_elems, 1u);
  std::vector<rtx> antic, avail;
  for (gcse_occurrence *o = e->antic_occr; o; o = o->next) antic.push_back(o->insn);
  for (gcse_occurrence *o = e->avail_occr; o; o = o->next) avail.push_back(o->insn);
  EXPECT_EQ(antic, (std::vector<rtx>{first, third}));
  EXPECT_EQ(avail, (std::vector<rtx>{second, fourth}));
  EXPECT_NE(block_of(first), block_of(third));
}

// Sources that must never enter the expression table.
TEST_F(GcseSpine, RefusedSources) {
  struct {
    const char *name;
    int kind;
  } cases[] = {{"volatile mem", 0}, {"post-increment", 1}, {"call", 2}, {"hard register destination", 3},
               {"register source", 4}};
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    finish_tables();
    close_function();
    fresh();
    open_function({"-O2"}, 20);
    switch (c.kind) {
      case 0: {
        rtx m = mem("a");
        set_volatile_flag(m);
        emit_insn(set(r(0), m));
        break;
      }
      case 1:
        emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx_fmt_e(POST_INC, SI, r(1)))));
        break;
      case 2:
        emit_call_insn(set(r(0), call_insn_pattern()));
        break;
      case 3:
        emit_insn(set(gen_rtx_REG(SI, 1), mem("a")));
        break;
      case 4:
        emit_insn(set(r(0), r(1)));
        break;
    }
    emit_insn(use(r(0)));
    new_block();
    emit_insn(use(r(0)));
    scan(0);
    EXPECT_EQ(table.n_elems, 0u);
  }
}

// A copy whose source is set again later in its block is not available
// at the block's end, unless the copy is the block's last insn; a
// REG_EQUAL constant stands for the source.
TEST_F(GcseSpine, SetTableRecordsOnlyCopiesThatSurviveTheirBlock) {
  emit_insn(set(r(1), r(0)));            // r0 redefined below: not recorded
  emit_insn(set(r(0), mem("a")));
  emit_insn(set(r(3), r(2)));            // survives: recorded
  rtx last = emit_insn(set(r(5), r(4)));  // last of its block: recorded
  new_block();
  emit_insn(set(r(4), mem("b")));  // the last copy's source changes only in the next block
  rtx noted = emit_insn(set(r(6), mem("c")));
  set_unique_reg_note(noted, REG_EQUAL, cint(9));
  emit_insn(use(r(6)));
  scan(1);
  EXPECT_EQ(gcse_lookup_set(&table, unsigned(reg_number(r(1))), nullptr), nullptr);
  EXPECT_NE(gcse_lookup_set(&table, unsigned(reg_number(r(3))), nullptr), nullptr);
  gcse_expr *e = gcse_lookup_set(&table, unsigned(reg_number(r(5))), nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->avail_occr->insn, last);
  gcse_expr *c = gcse_lookup_set(&table, unsigned(reg_number(r(6))), set(r(6), cint(9)));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(gcse_next_set(&table, unsigned(reg_number(r(6))), c), nullptr);
  EXPECT_EQ(table.n_elems, 3u);
}

// Insns of a libcall sequence are not entered, except that the set table
// enters the sequence's last insn (its REG_RETVAL note ends the sequence
// before that insn is scanned, for the expression table after).
TEST_F(GcseSpine, LibcallSequences) {
  rtx first = emit_insn(set(r(0), mem("a")));
  emit_insn(set(r(1), mem("b")));
  rtx last = emit_insn(set(r(2), mem("c")));
  set_unique_reg_note(last, REG_EQUAL, cint(7));
  rtx after = emit_insn(set(r(3), mem("d")));
  set_unique_reg_note(after, REG_EQUAL, cint(8));
  emit_insn(use(r(2)));
  emit_insn(use(r(3)));
  rtx libcall = cached_insn_list_node(last, insn_reg_notes(first));
  put_note_kind(libcall, REG_LIBCALL);
  insn_reg_notes(first) = libcall;
  rtx retval = cached_insn_list_node(first, insn_reg_notes(last));
  put_note_kind(retval, REG_RETVAL);
  insn_reg_notes(last) = retval;
  for (int set_p : {0, 1}) {
    SCOPED_TRACE(set_p ? "set table" : "expression table");
    finish_tables();
    gcse_hash_table &t = scan(set_p);
    static const char *const names[] = {"a", "b", "c", "d"};
    std::vector<int> entered;
    for (int i = 0; i < 4; i++) {
      bool found = set_p ? gcse_lookup_set(&t, unsigned(reg_number(r(i))), nullptr) != nullptr
                         : gcse_lookup_expr(&t, mem(names[i])) != nullptr;
      if (found) entered.push_back(i);
    }
    EXPECT_EQ(entered, set_p ? (std::vector<int>{2, 3}) : (std::vector<int>{3}));
  }
}

// Transparency of a pseudo follows its definitions, of memory the stores
// and calls of each block; the local properties put the occurrences in
// their blocks.
TEST_F(GcseSpine, TransparencyAndLocalProperties) {
  emit_insn(set(r(0), mem("a")));
  emit_insn(set(r(1), gen_rtx_MEM(SI, r(0))));  // block 0 computes (mem r0)
  emit_insn(use(r(1)));
  new_block();
  emit_insn(set(r(0), mem("b")));  // block 1 sets r0
  emit_insn(use(r(0)));
  new_block();
  emit_call_insn(call_insn_pattern());  // block 2 calls
  new_block();
  emit_insn(set(r(2), gen_rtx_MEM(SI, r(0))));  // block 3 computes it again
  emit_insn(use(r(2)));
  scan(0);
  gcse_expr *e = gcse_lookup_expr(&table, gen_rtx_MEM(SI, r(0)));
  ASSERT_NE(e, nullptr);
  int n = basic_block_count;
  ASSERT_EQ(n, 4);
  fixed_bitset **transp = fixed_bitset_vector_alloc(unsigned(n), table.n_elems);
  fixed_bitset **comp = fixed_bitset_vector_alloc(unsigned(n), table.n_elems);
  fixed_bitset **antloc = fixed_bitset_vector_alloc(unsigned(n), table.n_elems);
  gcse_local_properties(&table, transp, comp, antloc, 0);
  unsigned i = unsigned(e->bitmap_index);
  std::string t, c, a;
  for (int b = 0; b < n; b++) {
    t += fixed_bitset_test(transp[b], i) ? '1' : '0';
    c += fixed_bitset_test(comp[b], i) ? '1' : '0';
    a += fixed_bitset_test(antloc[b], i) ? '1' : '0';
  }
  // Block 0 sets r0 too; the store-free blocks 1 (r0 set) and 2 (call)
  // kill it.
  EXPECT_EQ(t, "0001");
  EXPECT_EQ(c, "1001");
  EXPECT_EQ(a, "0001");
  std::free(transp);
  std::free(comp);
  std::free(antloc);
}

// Many expressions read one register, their indices scattered among
// those of expressions that read another, and all read memory: each is
// killed (or marked altered) in exactly the blocks that set its own
// register and the block that calls.
TEST_F(GcseSpine, TransparencyOfManyReadersOfOneRegister) {
  auto load = [](rtx base, int k) { return gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, base, cint(4 * k))); };
  auto loads = [&] {
    for (int k = 0; k < 100; k++) {
      emit_insn(set(r(2), load(r(0), k)));
      emit_insn(set(r(3), load(r(1), k)));
    }
    emit_insn(use(r(2)));
    emit_insn(use(r(3)));
  };
  loads();
  new_block();
  emit_insn(set(r(0), mem("b")));  // block 1 sets r0
  emit_insn(use(r(0)));
  new_block();
  emit_insn(set(r(1), mem("c")));  // block 2 sets r1
  emit_insn(use(r(1)));
  new_block();
  emit_call_insn(call_insn_pattern());  // block 3 calls
  new_block();
  loads();
  scan(0);
  int n = basic_block_count;
  ASSERT_EQ(n, 5);
  for (int set_p : {0, 1}) {
    fixed_bitset **transp = fixed_bitset_vector_alloc(unsigned(n), table.n_elems);
    gcse_local_properties(&table, transp, nullptr, nullptr, set_p);
    for (int k = 0; k < 100; k++)
      for (int base : {0, 1}) {
        gcse_expr *e = gcse_lookup_expr(&table, load(r(base), k));
        ASSERT_NE(e, nullptr);
        std::string t;
        for (int b = 0; b < n; b++) t += fixed_bitset_test(transp[b], unsigned(e->bitmap_index)) ? '1' : '0';
        const char *expected = set_p ? (base ? "00110" : "01010") : (base ? "11001" : "10101");
        EXPECT_EQ(t, expected) << "set_p " << set_p << " base r" << base << " offset " << 4 * k;
      }
    std::free(transp);
  }
}

// While a sub-pass walks a block: stores and calls so far make operands
// touched; a call touches the registers it clobbers.
TEST_F(GcseSpine, RunningSets) {
  rtx load = emit_insn(set(r(0), mem("a")));
  rtx store = emit_insn(set(mem("a"), r(5)));
  rtx call = emit_call_insn(call_insn_pattern());
  rtx after = emit_insn(set(r(1), gen_rtx_REG(SI, 0)));
  emit_insn(use(r(1)));
  scan(0);
  gcse_reset_block_sets();
  EXPECT_TRUE(gcse_operands_untouched_p(mem("a"), load));
  gcse_record_insn_sets(load);
  EXPECT_FALSE(gcse_operands_untouched_p(r(0), store));
  EXPECT_TRUE(gcse_operands_untouched_p(r(1), store));
  gcse_record_insn_sets(store);
  EXPECT_FALSE(gcse_operands_untouched_p(mem("a"), call));
  EXPECT_TRUE(gcse_operands_untouched_p(gen_rtx_REG(SI, 0), call));
  gcse_record_insn_sets(call);
  EXPECT_FALSE(gcse_operands_untouched_p(gen_rtx_REG(SI, 0), after));
  gcse_reset_block_sets();
  EXPECT_TRUE(gcse_operands_untouched_p(mem("a"), after));
  EXPECT_TRUE(gcse_operands_untouched_p(r(0), after));
}

// A set of a hard register of a wide mode changes its neighbours, and a
// push changes the stack pointer: loads through either are neither
// available at the block's end nor transparent, nor untouched after them.
TEST_F(GcseSpine, RegistersChangedWithoutBeingNamed) {
  rtx dx = gen_rtx_REG(SI, 1);
  rtx sp_slot = gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, cint(8)));
  rtx through_dx = emit_insn(set(r(0), gen_rtx_MEM(SI, dx)));
  rtx through_sp = emit_insn(set(r(1), sp_slot));
  rtx wide = emit_insn(set(gen_rtx_REG(DI, 0), gen_rtx_MEM(DI, sym("d"))));
  rtx push = emit_insn(set(gen_rtx_MEM(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), r(5)));
  emit_insn(use(r(0)));
  emit_insn(use(r(1)));
  new_block();
  emit_insn(use(r(0)));
  scan(0);
  for (rtx x : {gen_rtx_MEM(SI, dx), copy_rtx(sp_slot)}) {
    SCOPED_TRACE(x == sp_slot ? "stack slot" : "through dx");
    gcse_expr *e = gcse_lookup_expr(&table, x);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->antic_occr, nullptr);
    EXPECT_EQ(e->avail_occr, nullptr);
    fixed_bitset **transp = fixed_bitset_vector_alloc(unsigned(basic_block_count), table.n_elems);
    gcse_local_properties(&table, transp, nullptr, nullptr, 0);
    EXPECT_FALSE(fixed_bitset_test(transp[0], unsigned(e->bitmap_index)));
    EXPECT_TRUE(fixed_bitset_test(transp[1], unsigned(e->bitmap_index)));
    std::free(transp);
  }
  gcse_reset_block_sets();
  for (rtx insn : {through_dx, through_sp, wide, push}) gcse_record_insn_sets(insn);
  EXPECT_FALSE(gcse_operands_untouched_p(dx, push));
  EXPECT_FALSE(gcse_operands_untouched_p(stack_pointer_reg, push));
  EXPECT_TRUE(gcse_operands_untouched_p(gen_rtx_REG(SI, 2), push));
}

TEST_F(GcseSpine, RegisterDefinitionTable) {
  rtx a = emit_insn(set(r(0), mem("a")));
  rtx b = emit_insn(set(gen_rtx_SUBREG(HI, r(0), 0), gen_rtx_MEM(HI, sym("b"))));
  emit_insn(use(r(0)));
  scan(0);
  unsigned regno = unsigned(reg_number(r(0)));
  reg_def_entry *list = reg_def_list(regno);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->insn, b);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->insn, a);
  EXPECT_EQ(list->next->next, nullptr);
  EXPECT_EQ(reg_def_list(reg_def_table_size + 5), nullptr);
  unsigned far = reg_def_table_size + 7;
  reg_def_table_add(far, a);
  EXPECT_EQ(reg_def_table_size, far + 100);
  ASSERT_NE(reg_def_list(far), nullptr);
  EXPECT_EQ(reg_def_list(far)->insn, a);
  EXPECT_EQ(reg_def_list(far - 1), nullptr);
}

// More than 1000 blocks with 20 or more edges a block, or bit vectors of
// blocks x registers beyond max-gcse-memory, are refused; the product is
// taken in 64 bits, so a function whose 32-bit product wraps to 0 is
// refused too.
TEST_F(GcseSpine, SizeLimits) {
  warn_disabled_optimization = 1;
  struct {
    int blocks, edges, regs, refused;
    const char *message;
  } cases[] = {
      {1001, 20 * 1001, 100, 1, "GCSE disabled: 1001 > 1000 basic blocks and 20 >= 20 edges/basic block"},
      {1001, 20 * 1001 - 1, 100, 0, nullptr},
      {1000, 40 * 1000, 100, 0, nullptr},
      {1048576, 2 * 1048576, 32768, 1, "GCSE disabled: 1048576 basic blocks and 32768 registers"},
      {5000, 10000, 2000, 0, nullptr},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.blocks) + " blocks");
    std::string before = messages();
    EXPECT_EQ(gcse_function_too_large_p(c.blocks, c.edges, c.regs), c.refused);
    std::string text = messages().substr(before.size());
    if (c.message)
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    else
      EXPECT_EQ(text, "");
  }
  set_param_value(PARAM_MAX_GCSE_MEMORY, 1000);
  EXPECT_EQ(gcse_function_too_large_p(10, 20, 800), 0);  // 25 words x 10 x 4 = 1000 fits
  EXPECT_EQ(gcse_function_too_large_p(10, 20, 801), 1);
}

}  // namespace
