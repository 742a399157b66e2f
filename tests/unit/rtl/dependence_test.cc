// Memory dependence: base terms, address conflicts, declarations in the
// memory attributes, the per-function base and known-value tables, and
// the dependence tests that combine them.
#include <vector>

#include "core/flags.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "expand/explow.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "tests/unit/rtl/graph_fixture.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

class RtlDependence : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    flag_expensive_optimizations = 0;
    flag_argument_noalias = 0;
    flag_unroll_loops = 0;
  }
  void TearDown() override {
    finish_alias_analysis();
    RtlTest::TearDown();
  }
};

rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
rtx sym_plus(rtx s, int32_t offset) { return gen_rtx_fmt_e(CONST, SI, plus(SI, s, cint(offset))); }
rtx frame_slot(int32_t offset) { return plus(SI, frame_pointer_reg, cint(offset)); }

// Register scan records: every register set once, unless listed.
struct set_counts {
  std::vector<reg_info_record> records;
  explicit set_counts(int count, std::initializer_list<std::pair<int, int>> others = {}) {
    records.assign(size_t(count), reg_info_record{});
    for (reg_info_record &r : records) r.set_count = 1;
    for (auto [regno, sets] : others) records[size_t(regno)].set_count = sets;
    // These records stand in for the table's own, which go first.
    free_reg_info_table();
    reg_n_info = virtual_array_create(count, sizeof(reg_info_record *), "reg_n_info");
    for (int r = 0; r < count; r++) virtual_array_at<reg_info_record *>(reg_n_info, r) = &records[size_t(r)];
  }
  // The table is dropped whole: what the records' growth knows of it too.
  ~set_counts() { free_reg_info_table(); }
};

rtx mem_with(machine_mode mode, rtx address, tree expr, int32_t offset, int32_t size) {
  rtx m = mem(mode, address);
  mem_attrs_of(m) = intern_mem_attrs(0, expr, cint(offset), size ? cint(size) : nullptr, 8, mode);
  return m;
}

}  // namespace

TEST_F(RtlDependence, AddressesConflictByOffsetAndSize) {
  rtx a = sym("a");
  struct row {
    int x_size;
    rtx x;
    int y_size;
    rtx y;
    int32_t c;
    bool conflict;
  } rows[] = {
      {4, a, 4, plus(SI, a, cint(4)), 0, false},
      {4, a, 4, plus(SI, a, cint(2)), 0, true},
      {0, a, 4, plus(SI, a, cint(4)), 0, true},
      {4, sym_plus(a, 0), 4, sym_plus(a, 4), 0, false},
      {4, sym_plus(a, 4), 4, sym_plus(a, 2), 0, true},
      {4, a, 4, sym("b"), 0, false},
      {4, cint(100), 4, cint(104), 0, false},
      {4, cint(100), 4, cint(102), 0, true},
      // A masked address may reach back over the other access.
      {4, gen_rtx_fmt_ee(AND, SI, reg(SI, 60), cint(-8)), 4, reg(SI, 60), 0, true},
      // Addresses that cannot be compared conflict.
      {4, reg(SI, 60), 4, reg(SI, 61), 0, true},
      {4, plus(SI, reg(SI, 60), cint(8)), 4, plus(SI, reg(SI, 60), cint(4)), 0, false},
      {4, gen_rtx_fmt_e(POST_INC, SI, reg(SI, 60)), 4, reg(SI, 60), 0, true},
      {4, gen_rtx_fmt_e(PRE_INC, SI, reg(SI, 60)), 4, reg(SI, 60), 0, false},
  };
  for (const row &r : rows)
    EXPECT_EQ(addresses_conflict_p(r.x_size, r.x, r.y_size, r.y, r.c), r.conflict)
        << rtl_text(r.x) << " / " << rtl_text(r.y);
}

TEST_F(RtlDependence, BaseTerms) {
  rtx s = sym("s");
  EXPECT_EQ(find_base_term(sym_plus(s, 8)), s);
  EXPECT_EQ(find_base_term(gen_rtx_fmt_e(CONST, SI, s)), nullptr) << "only a plus or minus inside a const";
  rtx saved = pic_table_reg;
  pic_table_reg = gen_rtx_REG(SI, pic_table_regnum);
  EXPECT_EQ(find_base_term(plus(SI, pic_table_reg, sym_plus(s, 8))), s);
  pic_table_reg = saved;
  EXPECT_EQ(find_base_term(gen_rtx_fmt_ee(AND, SI, s, cint(-4))), s);
  EXPECT_EQ(find_base_term(gen_rtx_fmt_ee(AND, SI, s, cint(0))), nullptr);
  EXPECT_EQ(find_base_term(gen_rtx_fmt_e(TRUNCATE, HI, s)), nullptr);

  begin_alias_analysis();
  rtx frame_base = find_base_term(frame_slot(-4));
  ASSERT_TRUE(frame_base);
  EXPECT_EQ(rtl_text(frame_base), "(address:SI (reg/f:SI 20 frame))");
  EXPECT_EQ(base_alias_check(frame_slot(-4), sym_plus(s, 0), SI, SI), 0) << "stack against a global";
  EXPECT_EQ(base_alias_check(sym_plus(s, 4), s, SI, SI), 1) << "the same symbol";
  EXPECT_EQ(base_alias_check(s, sym("t"), SI, SI), 0) << "different symbols";
  EXPECT_EQ(base_alias_check(reg(SI, 60), s, SI, SI), 1) << "no base";
  EXPECT_EQ(base_alias_check(gen_rtx_fmt_ee(AND, SI, s, cint(-16)), sym("t"), SI, SI), 1)
      << "a mask wider than the access may reach the other object";
}

TEST_F(RtlDependence, ArgumentBasesFollowTheFlags) {
  begin_alias_analysis();
  rtx arg0 = reg(SI, 0), arg1 = reg(SI, 1), global = sym("g");
  struct row {
    int flag;
    rtx other;
    int expected;
  } rows[] = {{0, arg1, 1}, {0, global, 1}, {2, arg1, 0}, {2, global, 0}, {1, arg1, 1}, {1, global, 0}};
  for (const row &r : rows) {
    flag_argument_noalias = r.flag;
    EXPECT_EQ(base_alias_check(arg0, r.other, SI, SI), r.expected) << r.flag << " " << rtl_text(r.other);
  }
}

TEST_F(RtlDependence, DependenceTests) {
  begin_alias_analysis();
  rtx a = sym("a");
  rtx blk_scratch = mem(BLK, gen_rtx_fmt_0(SCRATCH, VOID));
  struct row {
    rtx store;
    rtx read;
    bool depends;
  } rows[] = {
      {mem(SI, a), mem(SI, sym("b")), false},
      {mem(SI, sym_plus(a, 0)), mem(SI, sym_plus(a, 4)), false},
      {mem(SI, sym_plus(a, 0)), mem(SI, sym_plus(a, 2)), true},
      {blk_scratch, mem(SI, a), true},
      {mem(SI, a), blk_scratch, true},
      {mem(SI, frame_slot(-4)), mem(SI, a), false},
      {mem(SI, reg(SI, 60)), mem(SI, reg(SI, 61)), true},
  };
  for (const row &r : rows) {
    EXPECT_EQ(mem_read_after_write_p(r.store, VOID, r.read, rtx_varies_p), r.depends) << rtl_text(r.read);
    EXPECT_EQ(mem_write_after_write_p(r.store, r.read), r.depends) << rtl_text(r.read);
    EXPECT_EQ(mem_write_after_read_p(r.read, r.store), r.depends) << rtl_text(r.read);
  }

  // A read of read-only memory does not depend on stores elsewhere, nor a
  // later store on it.  A store of read-only memory does depend on other
  // memory: the store of a read-only member's value follows the clearing
  // of its whole object.
  rtx ro = mem(SI, reg(SI, 60));
  set_unchanging_flag(ro);
  EXPECT_FALSE(mem_read_after_write_p(mem(SI, reg(SI, 61)), VOID, ro, rtx_varies_p));
  EXPECT_TRUE(mem_read_after_write_p(ro, VOID, mem(SI, reg(SI, 61)), rtx_varies_p));
  EXPECT_FALSE(mem_write_after_read_p(ro, mem(SI, reg(SI, 61))));
  EXPECT_TRUE(mem_write_after_read_p(mem(SI, reg(SI, 61)), ro));
  EXPECT_TRUE(mem_write_after_write_p(ro, mem(SI, reg(SI, 61))));
  EXPECT_TRUE(mem_write_after_write_p(mem(SI, reg(SI, 61)), ro));

  rtx v1 = mem(SI, reg(SI, 60)), v2 = mem(SI, reg(SI, 61));
  set_volatile_flag(v1);
  EXPECT_FALSE(mem_read_after_read_p(v1, v2));
  set_volatile_flag(v2);
  EXPECT_TRUE(mem_read_after_read_p(v1, v2));
}

TEST_F(RtlDependence, StrictAliasingSeparatesTypes) {
  flag_strict_aliasing = 1;
  begin_alias_analysis();
  tree int_type = make_signed_int_type(32), float_type = make_node(REAL_TYPE);
  rtx store = mem(SI, reg(SI, 60)), read = mem(SF, reg(SI, 60));
  set_mem_alias_set(store, get_alias_set(int_type));
  set_mem_alias_set(read, get_alias_set(float_type));
  EXPECT_FALSE(mem_read_after_write_p(store, VOID, read, rtx_varies_p));
  EXPECT_FALSE(mem_write_after_write_p(store, read));
  set_mem_alias_set(read, get_alias_set(int_type));
  EXPECT_TRUE(mem_read_after_write_p(store, VOID, read, rtx_varies_p));
}

TEST_F(RtlDependence, DeclarationsAndFields) {
  tree record = make_node(RECORD_TYPE);
  tree f0 = build_decl_node(FIELD_DECL, identifier_from_string("f0"), std_int_type);
  tree f1 = build_decl_node(FIELD_DECL, identifier_from_string("f1"), std_int_type);
  decl_context(f0) = decl_context(f1) = record;
  type_fields(record) = chain_append(f0, f1);
  layout_type(record);
  tree s = build_decl_node(VAR_DECL, identifier_from_string("s"), record);
  layout_decl(s, 0);
  decl_rtl(s) = mem_with(BLK, sym("s"), s, 0, 8);

  rtx field0 = mem_with(SI, sym("s"), build(COMPONENT_REF, std_int_type, s, f0), 0, 4);
  rtx field1 = mem_with(SI, sym_plus(sym("s"), 4), build(COMPONENT_REF, std_int_type, s, f1), 0, 4);
  EXPECT_TRUE(disjoint_decl_mems_p(field0, field1)) << "different fields of one record";
  EXPECT_FALSE(disjoint_decl_mems_p(field0, field0));

  // By offsets alone, an access must end strictly before the other begins.
  rtx low = mem_with(SI, sym("s"), s, 0, 4), high = mem_with(SI, sym_plus(sym("s"), 4), s, 4, 4);
  EXPECT_FALSE(disjoint_decl_mems_p(low, high));
  rtx higher = mem_with(SI, sym_plus(sym("s"), 5), s, 5, 4);
  EXPECT_TRUE(disjoint_decl_mems_p(low, higher));

  // Two declarations at different symbols are disjoint.
  tree t = build_decl_node(VAR_DECL, identifier_from_string("t"), std_int_type);
  layout_decl(t, 0);
  decl_rtl(t) = mem_with(SI, sym("t"), t, 0, 4);
  EXPECT_TRUE(disjoint_decl_mems_p(low, mem_with(SI, sym("t"), t, 0, 4)));
}

// Two variables whose pseudos reload left in one stack slot, spilled
// from one hard register in turn: a store into the slot for the second
// must stay after the last read for the first.  Reload turns each such
// pseudo's register into the slot, so the declarations compare by their
// addresses; a declaration still in a pseudo register proves nothing
// after reload, though before it two registers are separate objects.
TEST_F(RtlDependence, VariablesSharingASpillSlot) {
  tree a = build_decl_node(VAR_DECL, identifier_from_string("a"), std_int_type);
  tree b = build_decl_node(VAR_DECL, identifier_from_string("b"), std_int_type);
  layout_decl(a, 0);
  layout_decl(b, 0);
  rtx slot = frame_slot(-8);
  rtx read_a = mem_with(SI, slot, a, 0, 4), store_b = mem_with(SI, slot, b, 0, 4);

  decl_rtl(a) = mem_with(SI, slot, a, 0, 4);
  decl_rtl(b) = mem_with(SI, slot, b, 0, 4);
  reload_done = 1;
  begin_alias_analysis();
  EXPECT_FALSE(disjoint_decl_mems_p(store_b, read_a));
  EXPECT_TRUE(mem_write_after_read_p(read_a, store_b));
  EXPECT_TRUE(mem_write_after_write_p(read_a, store_b));
  finish_alias_analysis();

  decl_rtl(a) = gen_reg_rtx(SI);
  decl_rtl(b) = gen_reg_rtx(SI);
  begin_alias_analysis();
  EXPECT_FALSE(disjoint_decl_mems_p(store_b, read_a));
  EXPECT_TRUE(mem_write_after_read_p(read_a, store_b));
  finish_alias_analysis();
  reload_done = 0;
  EXPECT_TRUE(disjoint_decl_mems_p(store_b, read_a));
}

TEST_F(RtlDependence, BaseValuesOfRegisters) {
  rtx arg_copy = gen_reg_rtx(SI), unique1 = gen_reg_rtx(SI), unique2 = gen_reg_rtx(SI);
  rtx stepped = gen_reg_rtx(SI), lost = gen_reg_rtx(SI), from_static = gen_reg_rtx(SI);
  rtx s = sym("s");
  emit_insn(set(arg_copy, reg(SI, 0)));
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  rtx first = emit_insn(set(unique1, cint(0)));
  set_unique_reg_note(first, REG_NOALIAS, nullptr);
  rtx second = emit_insn(set(unique2, cint(0)));
  set_unique_reg_note(second, REG_NOALIAS, nullptr);
  emit_insn(set(stepped, sym_plus(s, 8)));
  emit_insn(set(stepped, plus(SI, stepped, cint(4))));
  emit_insn(set(lost, sym_plus(s, 8)));
  emit_insn(set(lost, plus(SI, lost, unique1)));
  emit_insn(set(from_static, sym_plus(s, 8)));
  rtx offset = gen_reg_rtx(SI), noted = gen_reg_rtx(SI), twice = gen_reg_rtx(SI);
  emit_insn(set(offset, plus(SI, from_static, cint(4))));
  rtx with_note = emit_insn(set(noted, mem(SI, reg(SI, 0))));
  set_unique_reg_note(with_note, REG_EQUAL, sym_plus(s, 12));
  emit_insn(set(twice, cint(1)));
  emit_insn(set(twice, cint(2)));
  set_counts counts(pseudo_reg_limit(), {{reg_number(stepped), 2}, {reg_number(lost), 2}, {reg_number(twice), 2}});

  begin_alias_analysis();
  EXPECT_EQ(rtl_text(reg_base_value[reg_number(arg_copy)]), "(address (reg:SI 0 eax))");
  rtx base1 = reg_base_value[reg_number(unique1)], base2 = reg_base_value[reg_number(unique2)];
  ASSERT_TRUE(base1 && base2);
  EXPECT_EQ(code_of(base1), ADDRESS);
  EXPECT_EQ(mode_of(base1), SI);
  EXPECT_EQ(code_of(rtx_op(base1, 0)), CONST_INT);
  EXPECT_FALSE(rtx_equal_p(base1, base2)) << "each REG_NOALIAS register is an object of its own";
  EXPECT_EQ(reg_base_value[reg_number(stepped)], s) << "plus a constant keeps the base";
  EXPECT_EQ(reg_base_value[reg_number(lost)], nullptr) << "plus a register with a base of its own";
  EXPECT_EQ(reg_base_value[reg_number(from_static)], s);
  EXPECT_EQ(find_base_term(plus(SI, from_static, cint(12))), s);
  // Known values: a pseudo set once from something that does not vary,
  // one set once to a known value plus a constant, one with a REG_EQUAL
  // note; not one set twice.
  EXPECT_TRUE(rtx_equal_p(canon_rtx(from_static), sym_plus(s, 8)));
  EXPECT_TRUE(rtx_equal_p(canon_rtx(offset), rtx_add_constant(sym_plus(s, 8), 4)));
  EXPECT_TRUE(rtx_equal_p(canon_rtx(noted), sym_plus(s, 12)));
  EXPECT_EQ(canon_rtx(twice), twice);
  EXPECT_TRUE(rtx_equal_for_memref_p(offset, plus(SI, from_static, cint(4))));
  finish_alias_analysis();
  EXPECT_EQ(reg_base_value_size, 0);
  EXPECT_EQ(find_base_term(from_static), nullptr) << "no bases outside the bracket";
}

// A sum met before the set of its base, and a value computed from a known
// value set later, are only right after a second walk over the insns (a
// walk that read nothing it changed ends the analysis): each alone, so
// that neither makes the other's second walk.
TEST_F(RtlDependence, SumMetBeforeTheSetOfItsBase) {
  rtx sum = gen_reg_rtx(SI), pointer = gen_reg_rtx(SI), index = gen_reg_rtx(SI);
  rtx s = sym("s");
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_insn(set(sum, plus(SI, pointer, index)));
  emit_insn(set(pointer, sym_plus(s, 8)));
  emit_insn(set(index, mem(SI, frame_slot(-4))));
  // Counted as set twice: no known value of the sum reads the pointer's.
  set_counts counts(pseudo_reg_limit(), {{reg_number(sum), 2}});
  begin_alias_analysis();
  EXPECT_EQ(reg_base_value[reg_number(sum)], s);
  EXPECT_EQ(reg_base_value[reg_number(pointer)], s);
  EXPECT_EQ(reg_base_value[reg_number(index)], nullptr);
}

TEST_F(RtlDependence, KnownValueMetBeforeItsSet) {
  rtx step = gen_reg_rtx(SI), constant = gen_reg_rtx(SI);
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_insn(set(step, plus(SI, constant, cint(4))));
  emit_insn(set(constant, cint(5)));
  set_counts counts(pseudo_reg_limit());
  begin_alias_analysis();
  EXPECT_EQ(reg_base_value[reg_number(step)], nullptr);
  EXPECT_TRUE(rtx_equal_p(canon_rtx(step), cint(9))) << rtl_text(canon_rtx(step));
  EXPECT_TRUE(rtx_equal_p(canon_rtx(constant), cint(5)));
}

// The walks after the first replay its stores: those in a parallel, the
// unique object of a REG_NOALIAS set, and the end of the argument copies,
// after which an argument slot read is no longer a base.
TEST_F(RtlDependence, SecondWalkRepeatsTheFirst) {
  rtx sum = gen_reg_rtx(SI), unique = gen_reg_rtx(SI), index = gen_reg_rtx(SI);
  rtx in_parallel = gen_reg_rtx(SI), slot_copy = gen_reg_rtx(SI), late_slot = gen_reg_rtx(SI);
  rtx s = sym("s");
  rtx slot = mem(SI, plus(SI, arg_pointer_reg, cint(8)));
  emit_insn(set(slot_copy, slot));
  emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
  emit_insn(set(late_slot, mem(SI, plus(SI, arg_pointer_reg, cint(12)))));
  emit_insn(set(sum, plus(SI, unique, index)));
  rtx noalias = emit_insn(set(unique, cint(0)));
  set_unique_reg_note(noalias, REG_NOALIAS, nullptr);
  emit_insn(parallel({set(in_parallel, sym_plus(s, 4)), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))}));
  emit_insn(set(index, mem(SI, frame_slot(-4))));
  set_counts counts(pseudo_reg_limit(), {{reg_number(sum), 2}});
  begin_alias_analysis();
  rtx unique_base = reg_base_value[reg_number(unique)];
  ASSERT_TRUE(unique_base);
  EXPECT_EQ(code_of(unique_base), ADDRESS);
  EXPECT_TRUE(rtx_equal_p(reg_base_value[reg_number(sum)], unique_base)) << rtl_text(reg_base_value[reg_number(sum)]);
  EXPECT_EQ(reg_base_value[reg_number(in_parallel)], s);
  rtx slot_base = reg_base_value[reg_number(slot_copy)];
  ASSERT_TRUE(slot_base);
  EXPECT_EQ(code_of(slot_base), ADDRESS);
  EXPECT_EQ(mode_of(slot_base), VOID);
  EXPECT_EQ(rtx_op(slot_base, 0), slot);
  EXPECT_EQ(reg_base_value[reg_number(late_slot)], nullptr);
}

TEST_F(RtlDependence, MemrefEquality) {
  rtx a = reg(SI, 60), b = reg(SI, 61);
  EXPECT_TRUE(rtx_equal_for_memref_p(plus(SI, a, b), plus(SI, b, a)));
  EXPECT_FALSE(rtx_equal_for_memref_p(gen_rtx_fmt_ee(MINUS, SI, a, b), gen_rtx_fmt_ee(MINUS, SI, b, a)));
  EXPECT_TRUE(rtx_equal_for_memref_p(sym("x"), sym("x")));
  EXPECT_FALSE(rtx_equal_for_memref_p(cint(1000), cint(1001)));
  EXPECT_TRUE(rtx_equal_for_memref_p(nullptr, nullptr));
  EXPECT_FALSE(rtx_equal_for_memref_p(a, nullptr));
  EXPECT_EQ(rtl_text(address_after_side_effect(gen_rtx_fmt_e(PRE_DEC, SI, a), 4, 0)),
            "(plus:SI (reg:SI 60)\n  (const_int -4 [0xfffffffc]))");
  EXPECT_EQ(address_after_side_effect(gen_rtx_fmt_e(POST_INC, SI, a), 4, 0), a);
}

// ---------------------------------------------------------------------
// Constant functions.

namespace {

class ConstantFunctions : public CfgTest {
 protected:
  tree fn = nullptr;
  void SetUp() override {
    CfgTest::SetUp();
    tree type = make_node(FUNCTION_TYPE);
    type->type = std_int_type;
    layout_type(type);
    fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), type);
    current_function_tree = fn;
  }
  void TearDown() override {
    current_function_tree = nullptr;
    CfgTest::TearDown();
  }
};

}  // namespace

TEST_F(ConstantFunctions, OnlyFunctionsOfTheirArgumentsAreConst) {
  struct row {
    const char *what;
    bool is_public, reads_global, loops;
    bool marked;
  } rows[] = {
      {"computes from its argument", false, false, false, true},
      {"reads a global variable", false, true, false, false},
      {"is public", true, false, false, false},
      {"may loop forever", false, false, true, false},
  };
  for (const row &r : rows) {
    fn->readonly_flag = 0;
    fn->public_flag = r.is_public;
    rtx arg = gen_reg_rtx(SI), sum = gen_reg_rtx(SI);
    emit_insn(set(arg, reg(SI, 0)));
    emit_note(nullptr, NOTE_INSN_FUNCTION_BEG);
    rtx top = new_code_label();
    emit_label(top);
    emit_insn(set(sum, plus(SI, arg, r.reads_global ? mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")) : cint(1))));
    // Stack slots are local.
    emit_insn(set(mem(SI, plus(SI, frame_pointer_reg, cint(-4))), sum));
    if (r.loops) emit_branch(top, NE, sum);
    emit_insn(set(reg(SI, 0), sum));
    build_graph();
    mark_constant_function();
    EXPECT_EQ(fn->readonly_flag, r.marked) << r.what;
    restart_function();
  }
  EXPECT_EQ(reg_base_value_size, 0) << "the tables are gone afterwards";
}
