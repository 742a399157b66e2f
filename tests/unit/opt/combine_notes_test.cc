// The combiner's repair of register notes, log links and deaths after a
// combination, over hand-built insn chains whose notes and links come from
// life analysis: where each old note lands, which earlier insns become
// dead, where links go, and the liveness and cuid questions the combiner
// asks.
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "opt/combine-state.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

using namespace combine_state;

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx clobber(rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); }
rtx mem(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx hard(machine_mode mode, int regno) { return gen_rtx_REG(mode, regno); }

std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

bool has_note(rtx insn, reg_note_kind kind, int regno) { return lookup_regno_note(insn, kind, regno) != nullptr; }
int note_count(rtx insn, reg_note_kind kind) {
  int n = 0;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) n += note_kind(note) == kind;
  return n;
}
bool links_to(rtx insn, rtx setter) {
  for (rtx link = insn_log_links(insn); link; link = note_next(link))
    if (note_datum(link) == setter) return true;
  return false;
}
void add_note(rtx insn, reg_note_kind kind, rtx datum) {
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, insn_reg_notes(insn));
}
rtx take_notes(rtx insn) {
  rtx notes = insn_reg_notes(insn);
  insn_reg_notes(insn) = nullptr;
  return notes;
}
bool deleted_p(rtx insn) { return code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_DELETED; }

class CombineNotes : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    open_function({"-O2"}, 20);
  }
  void TearDown() override {
    end_pass();
    close_function();
    DriverState::TearDown();
  }

  // The chain as the combiner starts with it: blocks, life information,
  // death notes, links and register statistics; then the pass's tables:
  // cuids in chain order, empty value records with the last death of each
  // register as the chain's notes give it, and the first block current.
  void start_pass(bool with_life = true) {
    rtx first = chain_first_insn();
    int count = register_count_now();
    reg_scan_insns(first, count);
    build_cfg(first);
    if (with_life) analyse_register_life(first, nullptr, PROP_DEATH_NOTES | PROP_LOG_LINKS | PROP_REG_INFO);
    max_cuid_uid = insn_uid_limit() - 1;
    cuid_of_uid = static_cast<int *>(std::calloc(size_t(max_cuid_uid) + 1, sizeof(int)));
    combine_register_count = count;
    reg_values = static_cast<reg_value_record *>(std::calloc(size_t(count), sizeof(reg_value_record)));
    int cuid = 0;
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      cuid_of_uid[insn_uid(insn)] = ++cuid;
      if (insn_p(insn))
        for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
          if (note_kind(note) == REG_DEAD) reg_values[reg_number(note_datum(note))].last_death = insn;
    }
    combine_block_index = 0;
    refresh_blocks = fixed_bitset_alloc(unsigned(basic_block_count > 0 ? basic_block_count : 1));
    refresh_needed = 0;
    earliest_relinked_insn = nullptr;
    new_pattern_hard_regs = 0;
  }
  void end_pass() {
    std::free(cuid_of_uid);
    cuid_of_uid = nullptr;
    max_cuid_uid = 0;
    std::free(reg_values);
    reg_values = nullptr;
    std::free(refresh_blocks);
    refresh_blocks = nullptr;
    combine_block_index = -1;
  }
  int deaths(rtx reg) { return reg_info_or_empty(reg_number(reg)).death_count; }

  // The combination of i2 into i3 as the combiner commits it: i3 takes the
  // new pattern, i2 becomes a deleted note, and their old notes and links
  // are put back.
  void combine_into(rtx i3, rtx pattern, rtx i2, rtx elim_i2) {
    rtx i3_notes = take_notes(i3), i2_notes = take_notes(i2);
    rtx i3_links = insn_log_links(i3), i2_links = insn_log_links(i2);
    insn_log_links(i3) = insn_log_links(i2) = nullptr;
    insn_pattern(i3) = pattern;
    turn_into_deleted_note(i2);
    rtx moved = nullptr;
    gather_deaths(pattern, nullptr, insn_cuid(i2), i3, &moved);
    distribute_notes(i3_notes, i3, i3, nullptr, elim_i2, nullptr);
    distribute_notes(i2_notes, i2, i3, nullptr, elim_i2, nullptr);
    distribute_notes(moved, nullptr, i3, nullptr, elim_i2, nullptr);
    redistribute_links(i3_links);
    redistribute_links(i2_links);
  }

};

// i2 computes r1 from r0, where r0 dies; i3 stores r1, where r1 dies.  Once
// i2 is merged into i3, r0 dies in i3, the note of the eliminated r1 goes,
// and i3 takes over i2's link to the setter of r0.
TEST_F(CombineNotes, DeathOfAnInputMovesToTheMergedInsn) {
  rtx a = emit_insn(set(r(0), mem("a")));
  rtx i2 = emit_insn(set(r(1), plus(r(0), cint(1))));
  rtx i3 = emit_insn(set(mem("b"), r(1)));
  start_pass();
  ASSERT_TRUE(has_note(i2, REG_DEAD, reg_number(r(0))));
  ASSERT_TRUE(has_note(i3, REG_DEAD, reg_number(r(1))));
  int r1_deaths = deaths(r(1));
  combine_into(i3, set(mem("b"), plus(r(0), cint(1))), i2, r(1));
  EXPECT_TRUE(has_note(i3, REG_DEAD, reg_number(r(0)))) << flat(i3);
  EXPECT_FALSE(has_note(i3, REG_DEAD, reg_number(r(1)))) << flat(i3);
  EXPECT_EQ(note_count(i3, REG_DEAD), 1) << flat(i3);
  EXPECT_EQ(deaths(r(0)), 1);
  EXPECT_EQ(deaths(r(1)), r1_deaths - 1);
  EXPECT_EQ(reg_values[reg_number(r(0))].last_death, i3);
  EXPECT_TRUE(links_to(i3, a));
  EXPECT_EQ(earliest_relinked_insn, i3);
  EXPECT_FALSE(refresh_needed);
}

// When the merged pattern no longer reads a register that died in i2, its
// death goes to the last earlier insn that reads it; an earlier insn whose
// only effect was to set it for i2 is deleted, and its own notes and links
// are placed in turn.
TEST_F(CombineNotes, DeathsOfRegistersNoLongerRead) {
  for (bool earlier_reader : {true, false}) {
    SCOPED_TRACE(earlier_reader ? "read earlier" : "only set earlier");
    end_pass();
    delete_insns_since(nullptr);
    release_basic_blocks(false);
    rtx p = emit_insn(set(r(5), mem("p")));
    rtx setter = emit_insn(set(r(2), gen_rtx_MEM(SI, r(5))));
    rtx reader = earlier_reader ? emit_insn(set(mem("c"), r(2))) : nullptr;
    rtx i2 = emit_insn(set(r(1), gen_rtx_fmt_ee(AND, SI, r(2), r(0))));
    rtx i3 = emit_insn(set(mem("b"), r(1)));
    emit_insn(use(r(0)));
    start_pass();
    ASSERT_TRUE(has_note(i2, REG_DEAD, reg_number(r(2))));
    // r0 is known zero, say: the AND became zero and r2 is read no more.
    combine_into(i3, set(mem("b"), cint(0)), i2, r(1));
    if (earlier_reader) {
      EXPECT_TRUE(has_note(reader, REG_DEAD, reg_number(r(2)))) << flat(reader);
      EXPECT_TRUE(insn_p(setter));
      EXPECT_TRUE(insn_p(p));
    } else {
      // The setter's address register died in the setter: the insn that
      // set it became dead in turn.
      EXPECT_TRUE(deleted_p(setter));
      EXPECT_TRUE(deleted_p(p));
      EXPECT_EQ(deaths(r(2)), 0);
      EXPECT_EQ(deaths(r(5)), 0);
    }
    EXPECT_EQ(note_count(i3, REG_DEAD), 0) << flat(i3);
    EXPECT_FALSE(refresh_needed);
  }
}

// A register that died in i2 and is stored again before i3 holds another
// value in i3: the old death belongs nowhere at or after that store, even
// though the merged i3 reads the register, so the note goes and the block
// is marked for recomputation.
TEST_F(CombineNotes, DeathBeforeALaterStoreStaysOffI3) {
  emit_insn(set(r(0), mem("a")));
  emit_insn(set(r(2), mem("c")));
  rtx i2 = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(r(1), plus(r(0), cint(1))), use(r(2)))));
  emit_insn(set(r(2), mem("s")));
  rtx i3 = emit_insn(set(mem("b"), plus(r(1), r(2))));
  emit_insn(use(r(2)));
  start_pass();
  ASSERT_TRUE(has_note(i2, REG_DEAD, reg_number(r(2))));
  combine_into(i3, set(mem("b"), plus(plus(r(0), cint(1)), r(2))), i2, r(1));
  EXPECT_FALSE(has_note(i3, REG_DEAD, reg_number(r(2)))) << flat(i3);
  EXPECT_TRUE(has_note(i3, REG_DEAD, reg_number(r(0)))) << flat(i3);
  EXPECT_TRUE(refresh_needed);
}

// An earlier setter whose store cannot go (its source has side effects)
// keeps its insn with a REG_UNUSED note for the register; one that also
// reads the register gets no death besides, and the death count follows
// the notes.
TEST_F(CombineNotes, SettersThatStayGetUnusedNotes) {
  for (bool reads_too : {false, true}) {
    SCOPED_TRACE(reads_too ? "reads and sets" : "volatile source");
    end_pass();
    delete_insns_since(nullptr);
    release_basic_blocks(false);
    rtx source = mem("v");
    set_volatile_flag(source);
    emit_insn(set(r(2), mem("w")));
    rtx setter = emit_insn(set(r(2), reads_too ? plus(r(2), source) : source));
    rtx i2 = emit_insn(set(r(1), gen_rtx_fmt_ee(AND, SI, r(2), r(0))));
    rtx i3 = emit_insn(set(mem("b"), r(1)));
    emit_insn(use(r(0)));
    start_pass();
    combine_into(i3, set(mem("b"), cint(0)), i2, r(1));
    ASSERT_TRUE(insn_p(setter));
    EXPECT_TRUE(has_note(setter, REG_UNUSED, reg_number(r(2)))) << flat(setter);
    EXPECT_FALSE(has_note(setter, REG_DEAD, reg_number(r(2)))) << flat(setter);
    EXPECT_EQ(deaths(r(2)), 1 + (reads_too ? 0 : 1));
  }
}

// REG_UNUSED notes: kept by i3 for its own stores, dropped for stores
// that were I2's, turned into deaths where i3 now only reads the register.
TEST_F(CombineNotes, UnusedNotes) {
  rtx i2 = emit_insn(set(r(3), mem("x")));
  rtx i3 = emit_insn(set(mem("y"), r(4)));
  start_pass();
  struct {
    const char *name;
    rtx pattern;
    rtx from;
    bool on_i3;
    reg_note_kind kind;
  } cases[] = {
      {"set by i3, from i3", set(r(4), r(5)), i3, true, REG_UNUSED},
      {"set by i3, from i2", set(r(4), r(5)), i2, false, REG_NOTE_NONE},
      {"read by i3", set(mem("y"), r(4)), i2, true, REG_DEAD},
      {"neither", set(mem("y"), r(5)), i3, false, REG_NOTE_NONE},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    insn_reg_notes(i3) = nullptr;
    insn_pattern(i3) = c.pattern;
    distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_UNUSED), r(4), nullptr), c.from, i3, nullptr,
                     nullptr, nullptr);
    rtx note = insn_reg_notes(i3);
    ASSERT_EQ(note != nullptr, c.on_i3) << flat(i3);
    if (note) EXPECT_EQ(note_kind(note), c.kind);
  }
  // A death already noted for the register is not doubled.
  insn_pattern(i3) = set(mem("y"), r(4));
  insn_reg_notes(i3) = nullptr;
  add_note(i3, REG_DEAD, r(4));
  distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_UNUSED), r(4), nullptr), i2, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(note_count(i3, REG_DEAD), 1);
  EXPECT_EQ(note_count(i3, REG_UNUSED), 0);
}

// Notes about results stay on i3 only when they came from it and hold a
// constant; notes about earlier values go; branch notes stay on i3.
TEST_F(CombineNotes, NotesAboutValues) {
  rtx i2 = emit_insn(set(r(3), mem("x")));
  rtx i3 = emit_insn(set(r(4), plus(r(3), cint(1))));
  start_pass();
  struct {
    const char *name;
    reg_note_kind kind;
    rtx datum;
    rtx from;
    bool kept;
  } cases[] = {
      {"constant equal from i3", REG_EQUAL, cint(7), i3, true},
      {"non-constant equal from i3", REG_EQUAL, plus(r(5), cint(1)), i3, false},
      {"constant equal from i2", REG_EQUAL, cint(7), i2, false},
      {"symbolic equiv from i3", REG_EQUIV, gen_rtx_fmt_s(SYMBOL_REF, SI, "s"), i3, true},
      {"was zero", REG_WAS_0, i2, i3, false},
      {"non-negative", REG_NONNEG, r(4), i3, false},
      {"branch probability", REG_BR_PROB, cint(5000), i2, true},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    insn_reg_notes(i3) = nullptr;
    distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(c.kind), c.datum, nullptr), c.from, i3, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(lookup_reg_note(i3, c.kind, nullptr) != nullptr, c.kept);
  }
}

// Notes that describe a call stay with the call, whichever of the two
// insns it is.
TEST_F(CombineNotes, CallNotesStayWithTheCall) {
  rtx call_pattern = gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0));
  rtx call = emit_call_insn(call_pattern);
  rtx plain = emit_insn(set(mem("b"), r(1)));
  start_pass(false);
  for (reg_note_kind kind : {REG_ALWAYS_RETURN, REG_SETJMP, REG_NORETURN, REG_EH_REGION}) {
    SCOPED_TRACE(reg_note_names[kind]);
    for (bool call_is_i3 : {true, false}) {
      insn_reg_notes(call) = insn_reg_notes(plain) = nullptr;
      rtx i3 = call_is_i3 ? call : plain, i2 = call_is_i3 ? plain : call;
      distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), cint(1), nullptr), call, i3, i2, nullptr,
                       nullptr);
      EXPECT_NE(lookup_reg_note(call, kind, nullptr), nullptr);
      EXPECT_EQ(insn_reg_notes(plain), nullptr);
    }
  }
}

// The death of a hard register pair placed where only one half is read
// becomes one death per half, each where that half is last read.  A half
// that the insn sets without reading died earlier: at its last reader,
// not at the insn that set it before that reader.
TEST_F(CombineNotes, DeathOfARegisterPairIsSplit) {
  rtx sets_pair = emit_insn(set(hard(DI, 0), gen_rtx_MEM(DI, gen_rtx_fmt_s(SYMBOL_REF, SI, "q"))));
  rtx reads_high = emit_insn(set(mem("h"), hard(SI, 1)));
  rtx i3 = emit_insn(set(mem("l"), hard(SI, 0)));
  start_pass(false);
  struct {
    const char *name;
    rtx pattern;
  } cases[] = {
      {"low half read", set(mem("l"), hard(SI, 0))},
      {"low half read, high half set", gen_rtx_fmt_E(PARALLEL, VOID,
                                                      make_rtvec_va(2, set(mem("l"), hard(SI, 0)),
                                                                    set(hard(SI, 1), cint(0))))},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    insn_reg_notes(i3) = insn_reg_notes(reads_high) = nullptr;
    insn_pattern(i3) = c.pattern;
    distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), hard(DI, 0), nullptr), i3, i3, nullptr,
                     nullptr, nullptr);
    EXPECT_TRUE(has_note(i3, REG_DEAD, 0)) << flat(i3);
    EXPECT_FALSE(has_note(i3, REG_DEAD, 1)) << flat(i3);
    EXPECT_TRUE(has_note(reads_high, REG_DEAD, 1)) << flat(reads_high);
    EXPECT_FALSE(has_note(reads_high, REG_DEAD, 0)) << flat(reads_high);
    EXPECT_EQ(insn_reg_notes(sets_pair), nullptr) << flat(sets_pair);
    for (rtx note = insn_reg_notes(i3); note; note = note_next(note)) EXPECT_EQ(mode_of(note_datum(note)), SI);
  }
}

// A death found nowhere in the block, for a register live into it, asks for
// the block's life information to be recomputed; one for a register the
// block starts without asks nothing.
TEST_F(CombineNotes, UnplacedDeathsAskForARefresh) {
  rtx i3 = emit_insn(set(mem("b"), r(1)));
  emit_insn(use(r(6)));
  start_pass();
  bitmap_add_bit(basic_block_at(0)->live_at_start, reg_number(r(6)));
  int count = deaths(r(7));
  distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), r(7), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_FALSE(refresh_needed);
  EXPECT_EQ(deaths(r(7)), count - 1);
  distribute_notes(gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), r(6), nullptr), i3, i3, nullptr, nullptr,
                   nullptr);
  EXPECT_TRUE(refresh_needed);
  EXPECT_TRUE(fixed_bitset_test(refresh_blocks, 0));
  EXPECT_EQ(note_count(i3, REG_DEAD), 1) << flat(i3);  // only i3's own death of r1
}

// A link goes to the first later insn that reads the register, once, and
// to none when a store to the register or the end of the block comes
// first.
TEST_F(CombineNotes, LinksGoToTheNextReader) {
  rtx setter = emit_insn(set(r(0), mem("a")));
  rtx other = emit_insn(set(r(1), mem("b")));
  rtx reader = emit_insn(set(mem("c"), plus(r(0), r(1))));
  emit_label(new_code_label());
  rtx beyond = emit_insn(set(mem("d"), r(1)));
  start_pass();
  insn_log_links(reader) = nullptr;
  rtx links = gen_rtx_fmt_ue(INSN_LIST, VOID, setter, gen_rtx_fmt_ue(INSN_LIST, VOID, setter, nullptr));
  redistribute_links(links);
  EXPECT_TRUE(links_to(reader, setter));
  EXPECT_EQ(insn_log_links(reader) ? note_next(insn_log_links(reader)) : nullptr, nullptr);
  EXPECT_EQ(earliest_relinked_insn, reader);
  // Past the block's end no reader counts.
  insn_pattern(reader) = set(mem("c"), r(0));
  redistribute_links(gen_rtx_fmt_ue(INSN_LIST, VOID, other, nullptr));
  EXPECT_FALSE(links_to(beyond, other));
  // A store before any read.
  insn_pattern(reader) = set(r(0), mem("e"));
  insn_log_links(reader) = nullptr;
  redistribute_links(gen_rtx_fmt_ue(INSN_LIST, VOID, setter, nullptr));
  EXPECT_EQ(insn_log_links(reader), nullptr);
}

// The deaths of registers that the merged pattern reads are taken from the
// insns between the first merged insn and i3, and only from there; a
// pattern that sets a register without reading it takes none of its
// deaths.
TEST_F(CombineNotes, GatheringDeaths) {
  rtx i1 = emit_insn(set(r(0), mem("a")));
  rtx mid = emit_insn(set(mem("m"), plus(r(2), r(3))));
  rtx i3 = emit_insn(set(mem("b"), r(0)));
  start_pass(false);
  add_note(mid, REG_DEAD, r(2));
  add_note(i1, REG_DEAD, r(3));
  reg_values[reg_number(r(2))].last_death = mid;
  reg_values[reg_number(r(3))].last_death = i1;
  rtx pattern = set(mem("b"), plus(r(2), r(3)));
  rtx moved = nullptr;
  gather_deaths(pattern, nullptr, insn_cuid(mid), i3, &moved);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(reg_number(note_datum(moved)), reg_number(r(2)));
  EXPECT_EQ(note_next(moved), nullptr);  // i1 is before the range
  EXPECT_FALSE(has_note(mid, REG_DEAD, reg_number(r(2))));
  EXPECT_TRUE(has_note(i1, REG_DEAD, reg_number(r(3))));
  // Killed by the new pattern of i2: the death stays.
  add_note(mid, REG_DEAD, r(2));
  moved = nullptr;
  gather_deaths(pattern, set(r(2), cint(0)), insn_cuid(mid), i3, &moved);
  EXPECT_EQ(moved, nullptr);
  EXPECT_TRUE(has_note(mid, REG_DEAD, reg_number(r(2))));
}

// A wider death note of a hard register pair, of which the merged pattern
// reads one half: that half's death moves, the other's stays behind.
TEST_F(CombineNotes, GatheringHalfOfAPairDeath) {
  rtx i2 = emit_insn(set(mem("m"), gen_rtx_fmt_e(TRUNCATE, SI, hard(DI, 0))));
  rtx i3 = emit_insn(set(mem("b"), r(0)));
  start_pass(false);
  add_note(i2, REG_DEAD, hard(DI, 0));
  reg_values[0].last_death = i2;
  rtx moved = nullptr;
  gather_deaths(set(mem("b"), hard(SI, 0)), nullptr, insn_cuid(i2), i3, &moved);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(flat(note_datum(moved)), flat(hard(SI, 0)));
  EXPECT_TRUE(has_note(i2, REG_DEAD, 1));
  EXPECT_FALSE(has_note(i2, REG_DEAD, 0));
}

// Whether a hard register is free to clobber before an insn: decided by the
// nearest earlier store or death in the block, else by the block's start.
TEST_F(CombineNotes, RegisterDeadBeforeInsn) {
  struct {
    const char *name;
    rtx earlier;      // pattern of the insn before, or null
    bool dead_note;   // that insn has a death of (reg:SI 2)
    bool live_in;     // register 2 live at the block's start
    rtx reg;
    bool dead;
  } cases[] = {
      {"clobbered before", clobber(hard(SI, 2)), false, true, hard(SI, 2), true},
      {"set before", set(hard(SI, 2), cint(1)), false, false, hard(SI, 2), false},
      {"died before", set(mem("z"), hard(SI, 2)), true, true, hard(SI, 2), true},
      {"live into the block", nullptr, false, true, hard(SI, 2), false},
      {"not live into the block", nullptr, false, false, hard(SI, 2), true},
      {"half of a pair clobbered", clobber(hard(SI, 2)), false, false, hard(DI, 1), false},
      {"half of a pair died", set(mem("z"), hard(SI, 2)), true, true, hard(DI, 1), false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    end_pass();
    delete_insns_since(nullptr);
    release_basic_blocks(false);
    rtx earlier = c.earlier ? emit_insn(c.earlier) : nullptr;
    rtx insn = emit_insn(set(mem("y"), r(0)));
    start_pass(false);
    allocate_block_live_sets();
    if (c.live_in) {
      bitmap_add_bit(basic_block_at(0)->live_at_start, 1);
      bitmap_add_bit(basic_block_at(0)->live_at_start, 2);
    }
    if (c.dead_note) add_note(earlier, REG_DEAD, hard(SI, 2));
    EXPECT_EQ(reg_dead_before_p(c.reg, insn), c.dead);
  }
  // A register the new pattern uses is never free.
  new_pattern_hard_regs = 0;
  mark_hard_regs_used(set(gen_rtx_MEM(SI, hard(SI, 1)), plus(hard(SI, 2), stack_pointer_reg)));
  EXPECT_EQ(new_pattern_hard_regs, hard_reg_bit(1) | hard_reg_bit(2));
  EXPECT_FALSE(reg_dead_before_p(hard(SI, 2), chain_last_insn()));
  new_pattern_hard_regs = 0;
  mark_hard_regs_used(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(hard(SI, 0), cint(1)), clobber(hard(SI, 3)))));
  EXPECT_EQ(new_pattern_hard_regs, hard_reg_set(0));
}

TEST_F(CombineNotes, FieldStoreTargets) {
  rtx low = set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(QI, r(0), 0)), cint(1));
  rtx field = set(gen_rtx_fmt_eee(ZERO_EXTRACT, SI, hard(SI, 1), cint(8), cint(8)), cint(1));
  rtx whole = set(r(0), cint(1));
  struct {
    const char *name;
    rtx reg;
    rtx pattern;
    bool target;
  } cases[] = {
      {"low part of the pseudo", r(0), low, true},
      {"low part of another pseudo", r(1), low, false},
      {"field of an overlapping pair", hard(DI, 0), field, true},
      {"field of another register", hard(SI, 2), field, false},
      {"whole store", r(0), whole, false},
      {"in a parallel", r(0), gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, whole, low)), true},
  };
  for (auto &c : cases) EXPECT_EQ(field_store_target_p(c.reg, c.pattern), c.target) << c.name;
}

// Insns made during the pass take the cuid of the mapped insn they precede
// when they are USEs; any other unmapped insn is an internal error.
TEST_F(CombineNotes, CuidsOfNewInsns) {
  emit_insn(set(r(0), mem("a")));
  rtx second = emit_insn(set(mem("b"), r(0)));
  start_pass(false);
  rtx made = emit_insn_before(use(r(0)), second);
  EXPECT_GT(insn_uid(made), max_cuid_uid);
  EXPECT_EQ(insn_cuid(made), insn_cuid(second));
  rtx other = emit_insn_before(set(r(1), cint(0)), second);
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        insn_cuid(other);
      },
      "insn_cuid");
}

// A library call's end note moves with the end when the last insn is
// deleted, and its start note follows.
TEST_F(CombineNotes, LibraryCallNotesFollowTheirEnds) {
  rtx first = emit_insn(set(r(0), mem("a")));
  rtx middle = emit_insn(set(r(1), plus(r(0), cint(1))));
  rtx last = emit_insn(set(r(2), r(1)));
  emit_insn(use(r(2)));
  start_pass(false);
  insn_reg_notes(first) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LIBCALL), last, nullptr);
  rtx retval = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_RETVAL), first, nullptr);
  turn_into_deleted_note(last);
  distribute_notes(retval, last, middle, nullptr, nullptr, nullptr);
  EXPECT_EQ(lookup_reg_note(middle, REG_RETVAL, nullptr), retval);
  EXPECT_EQ(note_datum(lookup_reg_note(first, REG_LIBCALL, nullptr)), middle);
  // Without a start note to update, the end note goes.
  insn_reg_notes(first) = nullptr;
  insn_reg_notes(middle) = nullptr;
  turn_into_deleted_note(middle);
  rtx orphan = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_RETVAL), first, nullptr);
  distribute_notes(orphan, middle, first, nullptr, nullptr, nullptr);
  EXPECT_EQ(lookup_reg_note(first, REG_RETVAL, nullptr), nullptr);
}

}  // namespace
