// Register life analysis and the propagation of life through blocks and
// insns.  Without optimisation, the recount of register usage before
// local allocation takes the analysis's counts again when nothing changed
// since (see "The recount of register usage that follows an analysis"),
// and the final walk of an update of life takes the registers each
// pattern uses from the solver's walks (see "The registers that insn
// patterns use").
#include "rtl/flow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/ssa.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/alias.h"
#include "rtl/cfgcleanup.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

int max_regno;
bitmap regs_live_at_setjmp;
bool (*missing_noreturn_ok_hook)(tree decl);

// The hard registers that register elimination may replace.
static uint64_t eliminable_set;

constexpr int max_tracked_stores = 100;

static uint64_t hard_bit(int regno) { return uint64_t(1) << regno; }

static reg_info_record *info_of(int regno) { return reg_info_of(regno); }

// Records that a pseudo is referenced in BLOCK: its only block while every
// reference lies there, -2 once two blocks reference it.
static inline void note_reference_block(reg_info_record *info, int block) {
  if (info->only_block == -1)
    info->only_block = block;
  else if (info->only_block != block)
    info->only_block = -2;
}

static bool frame_pointer_kept() { return !reload_done || need_frame_pointer; }

// Whether the function's type keeps the stack pointer depressed on return.
static bool returns_stack_depressed() {
  tree decl = current_function_tree;
  return decl && decl->type && decl->type->code == FUNCTION_TYPE && as_type(decl->type)->no_force_blk_flag;
}

// The registers of the range that a register rtx covers.
static int last_regno_of(int regno, machine_mode mode) {
  return hard_regno_p(regno) ? regno + hard_regno_nregs(regno, mode) - 1 : regno;
}

void turn_into_deleted_note(rtx insn) {
  put_code(insn, NOTE);
  put_mode(insn, VOID);
  note_file(insn) = nullptr;
  note_line(insn) = NOTE_INSN_DELETED;
  note_label_number(insn) = 0;
}

// ---------------------------------------------------------------------
// The registers that insn patterns use, kept from the solver's walks to
// the final walk of one update of life without optimisation.
//
// Without optimisation mark_used_regs tracks no stores: all it does to a
// pattern is to call mark_one_use for the registers it meets, in an order
// fixed by the pattern alone (and by whether the frame pointer is kept,
// which holds through an update).  Nothing changes a pattern between the
// solver's walks and the final walk of one update, so the final walk
// calls mark_one_use for the registers that a solver's walk met in the
// insn instead of walking the pattern again.  A record holds the pattern
// it was made from, which must still be the insn's.  The records are
// forgotten when the final walk deletes an insn and when the update ends.
namespace {
struct pattern_uses_record {
  bool recording;              // the solver's walks make records
  bool replaying;              // the final walk reads them
  uint32_t generation;         // of the update under way
  std::vector<uint32_t> stamp; // by insn uid: the generation of its record
  std::vector<rtx> pattern;    // by insn uid: the pattern recorded
  std::vector<uint32_t> start; // by insn uid: its first register in regs
  std::vector<uint32_t> end;   // by insn uid: past its last register
  std::vector<rtx> regs;       // the registers in the order met
};
}  // namespace

static pattern_uses_record pattern_uses;
static std::vector<rtx> *uses_being_recorded;  // set while a pattern's uses are recorded

static void start_recording_pattern_uses() {
  pattern_uses_record &u = pattern_uses;
  if (++u.generation == 0) {
    std::fill(u.stamp.begin(), u.stamp.end(), 0);
    u.generation = 1;
  }
  size_t uids = size_t(insn_uid_limit());
  if (u.stamp.size() < uids) {
    u.stamp.resize(uids, 0);
    u.pattern.resize(uids);
    u.start.resize(uids);
    u.end.resize(uids);
  }
  u.regs.clear();
  u.recording = true;
}

// Tables that a large function grew are released when an update ends,
// so that they are not held through the passes after it.
constexpr size_t max_kept_pattern_use_uids = size_t(1) << 16;

template <class T> static void release_vector(std::vector<T> &v) { std::vector<T>().swap(v); }

static void stop_pattern_uses() {
  pattern_uses_record &u = pattern_uses;
  u.recording = u.replaying = false;
  if (u.stamp.size() > max_kept_pattern_use_uids || u.regs.capacity() > 4 * max_kept_pattern_use_uids) {
    release_vector(u.stamp);
    release_vector(u.pattern);
    release_vector(u.start);
    release_vector(u.end);
    release_vector(u.regs);
  }
}

// mark_used_regs (s, pattern, nullptr, insn), from the record of the insn
// when one is kept.
static void mark_pattern_uses(life_propagation_state *s, rtx pattern, rtx insn) {
  pattern_uses_record &u = pattern_uses;
  if (u.recording || u.replaying) {
    size_t uid = size_t(insn_uid(insn));
    if (uid < u.stamp.size()) {
      if (u.replaying) {
        if (u.stamp[uid] == u.generation && u.pattern[uid] == pattern) {
          for (uint32_t i = u.start[uid], end = u.end[uid]; i < end; i++) mark_one_use(s, u.regs[i], nullptr, insn);
          return;
        }
      } else {
        uint32_t start = uint32_t(u.regs.size());
        uses_being_recorded = &u.regs;
        mark_used_regs(s, pattern, nullptr, insn);
        uses_being_recorded = nullptr;
        u.stamp[uid] = u.generation;
        u.pattern[uid] = pattern;
        u.start[uid] = start;
        u.end[uid] = uint32_t(u.regs.size());
        return;
      }
    }
  }
  mark_used_regs(s, pattern, nullptr, insn);
}

// ---------------------------------------------------------------------
// The analysis.

static void build_eliminable_set() {
  eliminable_set = 0;
  for (int regno : eliminable_registers) eliminable_set |= hard_bit(regno);
}

// Whether any table was deleted.
static bool delete_dead_jump_tables(rtx first) {
  bool deleted = false;
  rtx next;
  for (rtx insn = first; insn; insn = next) {
    next = insn_next(insn);
    if (code_of(insn) != CODE_LABEL || label_uses(insn) != (in_struct_flag(insn) ? 1 : 0)) continue;
    rtx table = jump_table_after_label(insn);
    if (!table) continue;
    next = insn_next(table);
    if (pass_dump_stream) std::fprintf(pass_dump_stream, "Dead jumptable %i removed\n", insn_uid(insn));
    delete_insn(table);
    delete_insn(insn);
    deleted = true;
  }
  return deleted;
}

// ---------------------------------------------------------------------
// The recount of register usage that follows an analysis unchanged.
//
// Without optimisation only splitting and mode switching come between
// life analysis and the recount before local allocation, and mostly they
// change nothing.  The recount's walk then reads what the analysis's last
// walk read: the same insns, blocks and live sets at their ends.  With no
// insn found dead, the last walk took the same path through every insn as
// the recount's (which finds none dead), so the recount would find the
// same counts and add each register's weighted references to its
// frequency once more.  The analysis keeps the records it left, the
// frequencies its last walk added and the hard registers that walk saw,
// with the insn chain, the blocks and their live sets as it left them.
// The recount compares all of these and, when they are the same and the
// records untouched, adds the frequencies again instead of walking.
// Nothing is kept when the last walk deleted an insn, made an rtx (the
// recount would make it again in the collected heap), found a block's
// start other than the solver's (the recount would report it) or when a
// jump table was deleted after it; any other propagation or update of
// life forgets what was kept, and so does the release of the graph.
namespace {
struct kept_usage_record {
  bool valid;        // kept by the last analysis and not forgotten since
  bool counts_kept;  // the counts of the analysis under way are kept
  int regs;          // max_regno of the analysis
  std::vector<reg_info_record> records;  // per register, after the walk
  std::vector<unsigned char> present;    // whether the register had one
  std::vector<int32_t> added;            // the frequency the walk added
  char hard_live[sizeof hard_reg_ever_live];
  std::vector<uintptr_t> shape;          // see walk_usage_shape
};
}  // namespace

static kept_usage_record kept_usage;
static bool usage_keeping;            // the analysis under way may keep its counts
static bool usage_walk_unrepeatable;  // its last walk did what stops keeping them

static void forget_kept_usage() { kept_usage.valid = false; }

static void start_keeping_usage() {
  usage_walk_unrepeatable = false;
  kept_usage.counts_kept = false;
  kept_usage.regs = max_regno;
  kept_usage.added.assign(size_t(max_regno), 0);
  for (int r = 0; r < max_regno; r++)
    if (reg_info_record *info = info_of(r)) kept_usage.added[size_t(r)] = info->ref_frequency;
}

static void finish_keeping_usage() {
  if (usage_walk_unrepeatable || max_regno != kept_usage.regs) return;
  kept_usage.records.assign(size_t(max_regno), reg_info_record{});
  kept_usage.present.assign(size_t(max_regno), 0);
  for (int r = 0; r < max_regno; r++)
    if (reg_info_record *info = info_of(r)) {
      kept_usage.records[size_t(r)] = *info;
      kept_usage.present[size_t(r)] = 1;
      // The frequency only grows during the walk and stops at the largest
      // value: adding this again gives what adding each reference does.
      kept_usage.added[size_t(r)] = info->ref_frequency - kept_usage.added[size_t(r)];
    }
  std::memcpy(kept_usage.hard_live, hard_reg_ever_live, sizeof hard_reg_ever_live);
  kept_usage.counts_kept = true;
}

// Everything the recount's walk reads besides the register records, as
// words given to put in order (false from put stops the walk, which then
// answers false): the settings it tests, each insn of the chain with its
// pattern, notes and call usage (which no pass changes in place before
// local allocation without replacing the insn or making new ones), each
// block with its bounds, frequency and live sets, the entry's live set and
// the registers live across setjmp.  A set's chunks (whose index words are
// below 2^32) end in an all-ones word and the chain in a null one, so that
// equal words mean equal contents.
template <typename Put>
static bool walk_usage_shape(Put put) {
  constexpr uintptr_t end_of_set = ~uintptr_t(0);
  auto put_set = [&put](bitmap set) {
    if (set)
      for (bitmap_chunk *c = set->first; c; c = c->next)
        if (!put(uintptr_t(c->index)) || !put(uintptr_t(c->bits[0]) | uintptr_t(c->bits[1]) << 32)) return false;
    return put(end_of_set);
  };
  for (uintptr_t setting :
       {uintptr_t(current_emit_status), uintptr_t(current_function), uintptr_t(current_function_tree),
        uintptr_t(max_regno), uintptr_t(opt_size), uintptr_t(flag_branch_probabilities), uintptr_t(target_flags),
        uintptr_t(uint32_t(entry_block->count)), uintptr_t(basic_block_count), uintptr_t(call_clobbered_set)})
    if (!put(setting)) return false;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!put(uintptr_t(insn)) || !put(uintptr_t(code_of(insn)))) return false;
    if (!insn_p(insn)) continue;
    if (!put(uintptr_t(insn_pattern(insn))) || !put(uintptr_t(insn_reg_notes(insn)))) return false;
    if (code_of(insn) == CALL_INSN && !put(uintptr_t(call_usage(insn)))) return false;
  }
  if (!put(0)) return false;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    for (uintptr_t field : {uintptr_t(b), uintptr_t(b->head), uintptr_t(b->end), uintptr_t(uint32_t(b->index)),
                            uintptr_t(uint32_t(b->frequency))})
      if (!put(field)) return false;
    if (!put_set(b->live_at_end) || !put_set(b->live_at_start)) return false;
  }
  return put_set(entry_block->live_at_end) && put_set(regs_live_at_setjmp);
}

static void record_usage_shape(std::vector<uintptr_t> *shape) {
  shape->clear();
  walk_usage_shape([shape](uintptr_t word) {
    shape->push_back(word);
    return true;
  });
}

static bool usage_shape_unchanged(const std::vector<uintptr_t> &shape) {
  const uintptr_t *word = shape.data(), *end = word + shape.size();
  return walk_usage_shape([&word, end](uintptr_t w) { return word != end && *word++ == w; }) && word == end;
}

// Does what recount_register_usage's walk would do from what the last
// analysis kept, when nothing it read has changed; false, having changed
// nothing the walk would not, when anything has.
static bool replay_kept_usage() {
  if (!kept_usage.valid) return false;
  kept_usage.valid = false;
  if (opt_level || reload_done || !current_emit_status) return false;
  int regs = pseudo_reg_limit();
  if (regs != kept_usage.regs) return false;
  // What reset_reg_life_counters does besides clearing the counts.
  max_regno = regs;
  grow_reg_info_table(max_regno, 0, 0);
  if (!usage_shape_unchanged(kept_usage.shape)) return false;
  for (int r = 0; r < regs; r++) {
    reg_info_record *info = info_of(r);
    if (bool(info) != bool(kept_usage.present[size_t(r)])) return false;
    if (info && std::memcmp(info, &kept_usage.records[size_t(r)], sizeof *info) != 0) return false;
  }
  for (int r = 0; r < regs; r++)
    if (reg_info_record *info = info_of(r))
      info->ref_frequency = frequency_sum(info->ref_frequency, kept_usage.added[size_t(r)]);
  for (size_t h = 0; h < sizeof hard_reg_ever_live; h++)
    if (kept_usage.hard_live[h]) hard_reg_ever_live[h] = 1;
  return true;
}

void analyse_register_life(rtx first, FILE *dump, int flags) {
  forget_kept_usage();
  kept_usage.counts_kept = false;
  build_eliminable_set();
  if (!opt_level) flags &= ~(PROP_LOG_LINKS | PROP_AUTOINC | PROP_ALLOW_CFG_CHANGES);
  if (reload_done) flags &= ~(PROP_REG_INFO | PROP_AUTOINC);
  // Alias analysis looks at the function's registers: only with a function.
  bool alias = opt_level && (flags & PROP_SCAN_DEAD_CODE) && current_emit_status;
  if (alias) begin_alias_analysis();
  delete_noop_move_insns(first);
  purge_dead_edges_everywhere(false);
  if (!reload_done) note_stack_pointer_changes(first);
  reset_reg_life_counters();
  allocate_block_live_sets();
  mark_exit_live_registers(exit_block->live_at_start);
  if (flags & PROP_REG_INFO) std::memset(hard_reg_ever_live, 0, sizeof hard_reg_ever_live);
  usage_keeping = !opt_level && !reload_done && (flags & PROP_REG_INFO);
  update_life_info(nullptr, LIFE_UPDATE_GLOBAL, flags);
  usage_keeping = false;
  if (alias) finish_alias_analysis();
  if (dump) dump_flow_graph(dump);
  release_basic_blocks(true);
  bool tables_deleted = delete_dead_jump_tables(first);
  // The shape walks the current insn chain: without one nothing is kept.
  if (kept_usage.counts_kept && !tables_deleted && current_emit_status) {
    record_usage_shape(&kept_usage.shape);
    kept_usage.valid = true;
  }
}

void update_life_info(fixed_bitset *blocks, int extent, int flags) {
  if ((flags & PROP_ALLOW_CFG_CHANGES) && (extent == LIFE_UPDATE_LOCAL || blocks))
    report_internal_abort("flow.c", 652, "update_life_info");
  bitmap_head scratch;
  bitmap tmp = bitmap_init_head(&scratch);
  forget_kept_usage();
  if (flags & PROP_LOG_LINKS) free_log_links(blocks);

  // Without optimisation the final walk reads the uses the solver's walks
  // recorded (see "The registers that insn patterns use"); the records go
  // by the uids of the function's insns, which need its emit status.
  bool keep_uses = !opt_level && extent != LIFE_UPDATE_LOCAL && current_emit_status;
  if (extent != LIFE_UPDATE_LOCAL) {
    for (;;) {
      if (keep_uses) start_recording_pattern_uses();
      solve_global_liveness(blocks, blocks, flags & (PROP_SCAN_DEAD_CODE | PROP_ALLOW_CFG_CHANGES));
      if (keep_uses) {
        pattern_uses.recording = false;
        pattern_uses.replaying = true;
      }
      if ((flags & (PROP_KILL_DEAD_CODE | PROP_ALLOW_CFG_CHANGES)) != (PROP_KILL_DEAD_CODE | PROP_ALLOW_CFG_CHANGES))
        break;
      // The walks below and the clean-up may change patterns.
      stop_pattern_uses();
      // Dead code removed may let the graph simplify, which may in turn
      // make more code dead.
      bool changed = false;
      for (int i = basic_block_count - 1; i >= 0; i--) {
        cfg_block *b = basic_block_at(i);
        bitmap_copy(tmp, b->live_at_end);
        changed |= propagate_block_life(b, tmp, nullptr, nullptr, flags & (PROP_SCAN_DEAD_CODE | PROP_KILL_DEAD_CODE));
      }
      // Life is final for this call from here on: the last walk must
      // not act on dead code again.
      flags &= ~(PROP_SCAN_DEAD_CODE | PROP_KILL_DEAD_CODE);
      if (!changed) break;
      cleanup_flow_graph(CLEANUP_EXPENSIVE);
    }
    if (extent == LIFE_UPDATE_GLOBAL_RM_NOTES) count_or_drop_death_notes(blocks, true);
  }

  bool keep = usage_keeping && extent == LIFE_UPDATE_GLOBAL && !blocks && (flags & PROP_REG_INFO);
  if (keep) start_keeping_usage();
  auto final_walk = [&](cfg_block *b) {
    bitmap_copy(tmp, b->live_at_end);
    propagate_block_life(b, tmp, nullptr, nullptr, flags);
    if (extent == LIFE_UPDATE_LOCAL) verify_local_live_at_start(tmp, b);
    // A recount would find this block's start other than the solver's.
    if (keep && !bitmap_same_p(tmp, b->live_at_start)) usage_walk_unrepeatable = true;
  };
  if (blocks) {
    for (int i = 0; i < basic_block_count; i++)
      if (fixed_bitset_test(blocks, unsigned(i))) final_walk(basic_block_at(i));
  } else {
    for (int i = basic_block_count - 1; i >= 0; i--) final_walk(basic_block_at(i));
  }
  stop_pattern_uses();
  bitmap_make_empty(tmp);

  if (flags & PROP_REG_INFO) {
    // A pseudo live on entry is used before any set: local allocation
    // must not take it as local to one block.
    if (entry_block->live_at_end)
      bitmap_for_each_bit(entry_block->live_at_end, [](int r) {
        if (r >= first_pseudo_register)
          if (reg_info_record *info = info_of(r)) info->only_block = -2;
      });
    // A pseudo live across a setjmp keeps its value only in memory.
    emit_status *es = current_emit_status;
    if (regs_live_at_setjmp)
      bitmap_for_each_bit(regs_live_at_setjmp, [es](int r) {
        if (r < first_pseudo_register || !es || r >= es->reg_array_length || !es->reg_rtx[r]) return;
        if (reg_info_record *info = info_of(r)) {
          info->live_insns = -1;
          info->only_block = -1;
        }
      });
  }
  if (keep) finish_keeping_usage();
}

// The records go back to the flow storage, so that the life analyses of
// one function reuse them instead of piling up new ones.
static void release_live_sets(cfg_block *b) {
  for (bitmap *set : {&b->live_at_start, &b->live_at_end, &b->local_set, &b->cond_local_set})
    if (*set) {
      release_flow_regset(*set);
      *set = nullptr;
    }
}

void release_basic_blocks(bool keep) {
  if (keep) return;
  forget_kept_usage();
  settle_block_numbers();
  clear_edges();
  for (int i = 0; i < basic_block_count; i++) release_live_sets(basic_block_at(i));
  std::free(basic_block_info);
  basic_block_info = nullptr;
  basic_block_count = 0;
  release_live_sets(entry_block);
  release_live_sets(exit_block);
  entry_block->aux = nullptr;
  exit_block->aux = nullptr;
  if (regs_live_at_setjmp) release_flow_regset(regs_live_at_setjmp);
  regs_live_at_setjmp = nullptr;
}

void reset_reg_life_counters() {
  max_regno = current_emit_status ? pseudo_reg_limit() : first_pseudo_register;
  grow_reg_info_table(max_regno, 0, 0);
  for (int r = 0; r < max_regno; r++) {
    reg_info_record *info = info_of(r);
    if (!info) continue;
    info->set_count = info->ref_count = info->death_count = info->calls_across = info->live_insns = 0;
    info->only_block = -1;
  }
}

static bitmap fresh_set(bitmap old) {
  if (old) {
    bitmap_make_empty(old);
    return old;
  }
  return alloc_flow_regset();
}

void allocate_block_live_sets() {
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    b->live_at_start = fresh_set(b->live_at_start);
    b->live_at_end = fresh_set(b->live_at_end);
  }
  entry_block->live_at_end = fresh_set(entry_block->live_at_end);
  exit_block->live_at_start = fresh_set(exit_block->live_at_start);
  regs_live_at_setjmp = fresh_set(regs_live_at_setjmp);
}

void recount_register_usage() {
  if (replay_kept_usage()) return;
  reset_reg_life_counters();
  update_life_info(nullptr, LIFE_UPDATE_LOCAL, PROP_REG_INFO);
}

int count_or_drop_death_notes(fixed_bitset *blocks, bool kill) {
  int count = 0;
  for (int i = basic_block_count - 1; i >= 0; i--) {
    if (blocks && !fixed_bitset_test(blocks, unsigned(i))) continue;
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head;; insn = insn_next(insn)) {
      if (insn_p(insn)) {
        rtx *link = &insn_reg_notes(insn);
        while (*link) {
          rtx note = *link;
          reg_note_kind kind = note_kind(note);
          if (kind == REG_DEAD && code_of(note_datum(note)) == REG) {
            rtx reg = note_datum(note);
            count += hard_regno_p(reg_number(reg)) ? hard_regno_nregs(reg_number(reg), mode_of(reg)) : 1;
          }
          if (kill && (kind == REG_DEAD || kind == REG_UNUSED)) {
            *link = note_next(note);
            release_expr_list_node(note);
          } else {
            link = &note_next(note);
          }
        }
      }
      if (insn == b->end) break;
    }
  }
  return count;
}

void free_log_links(fixed_bitset *blocks) {
  if (!blocks) {
    if (!current_emit_status) return;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (insn_p(insn)) release_insn_list_chain(&insn_log_links(insn));
    return;
  }
  for (int i = 0; i < basic_block_count; i++) {
    if (!fixed_bitset_test(blocks, unsigned(i))) continue;
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head;; insn = insn_next(insn)) {
      if (insn_p(insn)) release_insn_list_chain(&insn_log_links(insn));
      if (insn == b->end) break;
    }
  }
}

bool reg_maybe_uninitialized(int regno) {
  if (basic_block_count == 0) return false;
  if (hard_regno_p(regno) &&
      (hard_reg_is_global[regno] || hard_reg_is_fixed[regno] || ix86_function_arg_regno_p(regno)))
    return false;
  return bitmap_test_bit(basic_block_at(0)->live_at_start, regno);
}

bool reg_live_across_setjmp(int regno) {
  if (basic_block_count == 0) return false;
  reg_info_record *info = info_of(regno);
  return ((info && info->set_count > 1) || bitmap_test_bit(basic_block_at(0)->live_at_start, regno)) &&
         regs_live_at_setjmp && bitmap_test_bit(regs_live_at_setjmp, regno);
}

void regset_to_hard_set(uint64_t *hard_set, bitmap set) {
  for (bitmap_chunk *c = set->first; c; c = c->next)
    for (unsigned w = 0; w < 2; w++)
      for (uint32_t word = c->bits[w]; word; word &= word - 1) {
        int r = int(c->index * bitmap_chunk_bits + w * 32 + unsigned(__builtin_ctz(word)));
        if (r >= first_pseudo_register) return;
        *hard_set |= hard_bit(r);
      }
}

void mark_reg(rtx reg, bitmap set) {
  if (mode_of(reg) == BLK) report_internal_abort("flow.c", 920, "mark_reg");
  int regno = reg_number(reg);
  for (int r = regno; r <= last_regno_of(regno, mode_of(reg)); r++) bitmap_add_bit(set, r);
}

static void mark_return_value_reg(rtx reg, void *set) { mark_reg(reg, static_cast<bitmap>(set)); }

void mark_exit_live_registers(bitmap set) {
  function_context *fn = current_function;
  bool calls_alloca = fn && fn->has_alloca_call;
  if (reload_done || (!ix86_frame_pointer_required() && !calls_alloca && omit_frame_pointer_flag) ||
      (fn && stack_pointer_unchanging))
    bitmap_add_bit(set, stack_pointer_regnum);
  if (frame_pointer_kept()) {
    bitmap_add_bit(set, frame_pointer_regnum);
    bitmap_add_bit(set, hard_frame_pointer_regnum);
  }
  if (pic_level && hard_reg_is_fixed[pic_table_regnum]) bitmap_add_bit(set, pic_table_regnum);
  for (int r = 0; r < first_pseudo_register; r++) {
    if (hard_reg_is_global[r]) bitmap_add_bit(set, r);
    // What the epilogue restores lives on to the caller.
    if (reload_done && hard_reg_ever_live[r] && !(call_clobbered_set & hard_bit(r))) bitmap_add_bit(set, r);
  }
  if (fn && fn->has_eh_return) {
    if (reload_done) {
      bitmap_add_bit(set, 0);
      bitmap_add_bit(set, 1);
    } else {
      mark_reg(gen_rtx_REG(SI, 2), set);
    }
  }
  for_each_return_value_reg(mark_return_value_reg, set);
}

// ---------------------------------------------------------------------
// The global solver.

static int add_phi_alternative(rtx, int, int src_regno, void *set) {
  bitmap_add_bit(static_cast<bitmap>(set), src_regno);
  return 0;
}

void solve_global_liveness(fixed_bitset *in, fixed_bitset *out, int flags) {
  int n = basic_block_count;
  bitmap_head tmp_head, new_end_head, call_used_head;
  bitmap tmp = bitmap_init_head(&tmp_head);
  bitmap new_live_at_end = bitmap_init_head(&new_end_head);
  bitmap call_used = bitmap_init_head(&call_used_head);
  // The hard registers are all in the first chunk, added at once.
  static_assert(first_pseudo_register <= 64);
  uint64_t call_used_bits = 0;
  for (int r = 0; r < first_pseudo_register; r++)
    if (hard_reg_is_call_used[r]) call_used_bits |= hard_bit(r);
  bitmap_add_chunk_bits(call_used, 0, call_used_bits);

  // A circular queue with room for every block, the entry block and one
  // empty slot; a queued block's aux points to itself.
  int slots = n + 2;
  cfg_block **queue = static_cast<cfg_block **>(std::calloc(size_t(slots), sizeof(cfg_block *)));
  int qhead = slots, qtail = 0;
  auto push_front = [&](cfg_block *b) {
    queue[--qhead] = b;
    b->aux = b;
  };
  if (in) {
    for (int i = n - 1; i >= 0; i--) basic_block_at(i)->aux = nullptr;
    for (int i = 0; i < n; i++)
      if (fixed_bitset_test(in, unsigned(i))) push_front(basic_block_at(i));
  } else {
    for (int i = 0; i < n; i++) push_front(basic_block_at(i));
  }
  if (qhead == slots) qhead = 0;
  entry_block->aux = nullptr;
  exit_block->aux = nullptr;
  if (out) fixed_bitset_zero(out);

  while (qhead != qtail) {
    cfg_block *b = queue[qhead++];
    if (qhead == slots) qhead = 0;
    b->aux = nullptr;

    // The first successor's set is written over the chunks of the last
    // block's, the others or-ed in.
    bool none_yet = true;
    for (cfg_edge *e = b->succ; e; e = e->succ_next) {
      bitmap start = e->dest->live_at_start;
      if (!start) continue;
      // Call-clobbered registers die across exception edges.
      if (e->flags & EDGE_EH) {
        if (none_yet) {
          bitmap_operation(new_live_at_end, start, call_used, bitmap_op_and_not);
        } else {
          bitmap_operation(tmp, start, call_used, bitmap_op_and_not);
          bitmap_operation(new_live_at_end, new_live_at_end, tmp, bitmap_op_ior);
        }
      } else if (none_yet) {
        bitmap_copy(new_live_at_end, start);
      } else {
        bitmap_operation(new_live_at_end, new_live_at_end, start, bitmap_op_ior);
      }
      none_yet = false;
    }
    if (none_yet) bitmap_make_empty(new_live_at_end);
    // The stack pointer is always live; before reload so are the
    // registers that reloads may need, even in endless loops.  They are
    // all in the first chunk, added at once.
    static_assert(stack_pointer_regnum < 64 && frame_pointer_regnum < 64 && arg_pointer_regnum < 64 &&
                  pic_table_regnum < 64);
    uint64_t always_live = hard_bit(stack_pointer_regnum);
    if (!reload_done) {
      always_live |= hard_bit(frame_pointer_regnum);
      if (hard_reg_is_fixed[arg_pointer_regnum]) always_live |= hard_bit(arg_pointer_regnum);
      if (pic_level && hard_reg_is_fixed[pic_table_regnum]) always_live |= hard_bit(pic_table_regnum);
    }
    bitmap_add_chunk_bits(new_live_at_end, 0, always_live);
    if (in_ssa_form) for_each_successor_phi(b, add_phi_alternative, new_live_at_end);

    if (b == entry_block) {
      bitmap_copy(b->live_at_end, new_live_at_end);
      continue;
    }

    bool rescan;
    if (!b->local_set) {
      b->local_set = alloc_flow_regset();
      b->cond_local_set = alloc_flow_regset();
      rescan = true;
    } else {
      // A register no longer live at the end needs a rescan.
      rescan = bitmap_and_not_any_p(b->live_at_end, new_live_at_end);
      if (!rescan) {
        // A register set only conditionally here stays live through the
        // block from its successors: changes there need a rescan.
        rescan = bitmap_intersect_p(new_live_at_end, b->cond_local_set);
      }
      if (!rescan) {
        if (bitmap_same_p(b->live_at_end, new_live_at_end)) continue;
        // So does a change in a register that the block sets.
        rescan = bitmap_xor_and_any_p(b->live_at_end, new_live_at_end, b->local_set);
      }
    }

    if (out) fixed_bitset_set(out, unsigned(b->index));

    if (!rescan) {
      bitmap_operation(tmp, new_live_at_end, b->live_at_end, bitmap_op_and_not);
      bitmap_copy(b->live_at_end, new_live_at_end);
      if (!bitmap_operation(b->live_at_start, b->live_at_start, tmp, bitmap_op_ior)) continue;
    } else {
      bitmap_copy(b->live_at_end, new_live_at_end);
      propagate_block_life(b, new_live_at_end, b->local_set, b->cond_local_set, flags);
      if (bitmap_same_p(b->live_at_start, new_live_at_end)) continue;
      bitmap_copy(b->live_at_start, new_live_at_end);
    }

    for (cfg_edge *e = b->pred; e; e = e->pred_next) {
      cfg_block *p = e->src;
      if (p->aux) continue;
      queue[qtail++] = p;
      if (qtail == slots) qtail = 0;
      p->aux = p;
    }
  }

  bitmap_make_empty(tmp);
  bitmap_make_empty(new_live_at_end);
  bitmap_make_empty(call_used);
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    if (out && !fixed_bitset_test(out, unsigned(i))) continue;
    // Their records go back to the flow storage for the next solution.
    for (bitmap *set : {&b->local_set, &b->cond_local_set})
      if (*set) {
        release_flow_regset(*set);
        *set = nullptr;
      }
  }
  std::free(queue);
}

static void report_block(const char *format, int regno, cfg_block *block) {
  if (!pass_dump_stream) return;
  std::fprintf(pass_dump_stream, format, regno);
  dump_block(block, pass_dump_stream);
}

// The first reference of regno in the block's patterns must be wider
// than a word: only then may a local update find it newly live.
static int find_regno_reference(rtx *location, void *data) {
  rtx x = *location;
  return x && code_of(x) == REG && reg_number(x) == *static_cast<int *>(data) ? 1 : 0;
}

static rtx first_reference_of(int regno, cfg_block *block) {
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rtx found = nullptr;
      struct search {
        int regno;
        rtx *found;
      } s = {regno, &found};
      walk_rtx_subexprs(
          &insn_pattern(insn),
          [](rtx *location, void *data) {
            auto *s = static_cast<search *>(data);
            if (!find_regno_reference(location, &s->regno)) return 0;
            *s->found = *location;
            return 1;
          },
          &s);
      if (found) return found;
    }
    if (insn == block->end) return nullptr;
  }
}

static void verify_wide_reg(int regno, cfg_block *block) {
  rtx reg = first_reference_of(regno, block);
  if (reg && mode_bitsize(mode_of(reg)) > 32) return;
  report_block("Register %d died unexpectedly.\n", regno, block);
  report_internal_abort("flow.c", 559, "verify_wide_reg");
}

void verify_local_live_at_start(bitmap new_start, cfg_block *block) {
  if (reload_done) {
    if (bitmap_same_p(new_start, block->live_at_start)) return;
    if (pass_dump_stream) {
      std::fprintf(pass_dump_stream, "live_at_start mismatch in bb %d, aborting\nNew:\n", int(block->index));
      bitmap_dump_to_stream(pass_dump_stream, new_start);
      std::fputs("Old:\n", pass_dump_stream);
      dump_block(block, pass_dump_stream);
    }
    report_internal_abort("flow.c", 585, "verify_local_live_at_start");
  }
  bitmap_operation(new_start, new_start, block->live_at_start, bitmap_op_xor);
  bitmap_for_each_bit(new_start, [block](int r) {
    // No register may die; one that became live must be wider than a
    // word and set only in part.
    if (bitmap_test_bit(block->live_at_start, r)) {
      report_block("Register %d died unexpectedly.\n", r, block);
      report_internal_abort("flow.c", 611, "verify_local_live_at_start");
    }
    verify_wide_reg(r, block);
  });
}

// ---------------------------------------------------------------------
// Clean-ups before the analysis.

void delete_noop_move_insns(rtx) {
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    rtx stop = insn_next(b->end);
    rtx next;
    for (rtx insn = b->head; insn && insn != stop; insn = next) {
      next = insn_next(insn);
      if (!insn_p(insn)) continue;
      // A single set that copies nothing onto itself is no no-op move
      // whatever its notes, which the full test reads first.
      // (noop_set_p answers the register and memory shapes at once.)
      if (insn_icode(insn) != noop_move_icode && code_of(insn_pattern(insn)) == SET && !noop_set_p(insn_pattern(insn)))
        continue;
      if (!noop_move_insn_p(insn)) continue;
      // The libcall that began here begins at the next real insn now.
      rtx note = lookup_reg_note(insn, REG_LIBCALL, nullptr);
      if (note && note_datum(note) != insn) {
        rtx first = next_real_insn(insn);
        rtx last = note_datum(note);
        rtx libcall = cached_insn_list_node(last, insn_reg_notes(first));
        put_note_kind(libcall, REG_LIBCALL);
        insn_reg_notes(first) = libcall;
        if (rtx retval = lookup_reg_note(last, REG_RETVAL, nullptr)) note_datum(retval) = first;
      }
      turn_into_deleted_note(insn);
    }
  }
}

namespace {
struct sp_scan {
  bool changed;
};
}  // namespace

static void note_stack_pointer_store(rtx dest, rtx, void *data) {
  bool sp = code_of(dest) == REG && reg_number(dest) == stack_pointer_regnum;
  if (code_of(dest) == MEM) {
    rtx address = mem_address(dest);
    sp = rtx_class_of(address) == 'a' && code_of(rtx_op(address, 0)) == REG &&
         reg_number(rtx_op(address, 0)) == stack_pointer_regnum;
  }
  if (sp) static_cast<sp_scan *>(data)->changed = true;
}

void note_stack_pointer_changes(rtx first) {
  function_context *fn = current_function;
  if (!fn) return;
  stack_pointer_unchanging = !fn->has_alloca_call;
  if (!stack_pointer_unchanging) return;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    sp_scan scan = {false};
    walk_pattern_stores(insn_pattern(insn), note_stack_pointer_store, &scan);
    if (scan.changed) {
      stack_pointer_unchanging = 0;
      return;
    }
  }
}

// ---------------------------------------------------------------------
// Services to the pass driver.

namespace {
struct partial_search {
  int regno;
  rtx found;
};
}  // namespace

static int find_partial_reference(rtx *location, void *data) {
  rtx x = *location;
  if (!x) return 0;
  auto *s = static_cast<partial_search *>(data);
  switch (code_of(x)) {
    case ZERO_EXTRACT:
    case SIGN_EXTRACT:
    case STRICT_LOW_PART:
    case SUBREG: {
      rtx inner = rtx_op(x, 0);
      if (code_of(inner) == REG && reg_number(inner) == s->regno) {
        s->found = inner;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

bool zero_init_entry_live_subregs() {
  bool queued = false;
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) {
    bitmap live = e->dest->live_at_start;
    if (!live) continue;
    // Collect first: queueing moves does not change the set, but the
    // walk must not depend on that.
    bitmap_head regs_head;
    bitmap regs = bitmap_init_head(&regs_head);
    bitmap_assign(regs, live);
    bitmap_for_each_bit(regs, [&](int r) {
      if (r < first_pseudo_register) return;
      reg_info_record *info = info_of(r);
      if (!info) return;
      rtx insn = chain_first_insn();
      while (insn && insn_uid(insn) != info->first_insn_uid) insn = insn_next(insn);
      if (!insn) return;
      partial_search s = {r, nullptr};
      walk_rtx_subexprs(&insn, find_partial_reference, &s);
      if (!s.found) return;
      rtx move = gen_move_insn(s.found, mode_constants[0][mode_of(s.found)]);
      if (!move) return;
      insert_insn_on_edge(move, e);
      queued = true;
    });
    bitmap_make_empty(regs);
  }
  if (queued) commit_pending_edge_insertions();
  return queued;
}

void emit_function_end_warnings() {
  tree decl = current_function_tree;
  bool noreturn = decl && decl->volatile_flag;
  if (warn_missing_noreturn && decl && !noreturn && !exit_block->pred && missing_noreturn_ok_hook &&
      !missing_noreturn_ok_hook(decl))
    diag_warning("function might be possible candidate for attribute `noreturn'");
  if (noreturn && exit_block->pred) {
    diag_warning("`noreturn' function does return");
    return;
  }
  if (warn_return_type && current_function && current_function->return_clobbers_end && exit_block->pred) {
    rtx insn = current_function->return_clobbers_end;
    if (insn_uid(insn) < insn_uid_limit() && block_for_insn(insn))
      diag_warning("control reaches end of non-void function");
  }
}

// ---------------------------------------------------------------------
// Propagation through one block.

// The next-use slot of a register, or null for a register made after the
// table was sized.
static rtx *next_use_slot(life_propagation_state *s, int regno) {
  return s->next_use && regno < max_regno ? &s->next_use[regno] : nullptr;
}

// The next-use table that the propagations share one after another: the
// slots a block sets are cleared at its end, so that a block costs its
// insns rather than a cleared table as long as all the registers.  A
// propagation begun while another holds it gets a table of its own.
static rtx *shared_next_use;
static size_t shared_next_use_size;
static bool shared_next_use_held;
static std::vector<int> shared_next_use_set;  // the slots set since it was taken

static rtx *take_next_use_table() {
  size_t size = size_t(max_regno) + 1;
  if (shared_next_use_held) return static_cast<rtx *>(std::calloc(size, sizeof(rtx)));
  if (shared_next_use_size < size) {
    std::free(shared_next_use);
    shared_next_use_size = size + size / 4;
    shared_next_use = static_cast<rtx *>(std::calloc(shared_next_use_size, sizeof(rtx)));
  }
  shared_next_use_held = true;
  return shared_next_use;
}

static void release_next_use_table(rtx *table) {
  if (table != shared_next_use) {
    std::free(table);
    return;
  }
  for (int regno : shared_next_use_set) table[regno] = nullptr;
  shared_next_use_set.clear();
  shared_next_use_held = false;
}

static void set_next_use(life_propagation_state *s, rtx *slot, int regno, rtx insn) {
  if (s->next_use == shared_next_use && !*slot) shared_next_use_set.push_back(regno);
  *slot = insn;
}

static int block_weight(cfg_block *block) {
  if (opt_size || (flag_branch_probabilities && entry_block->count == 0)) return 1000;
  int weight = block->frequency / 10;
  return weight > 0 ? weight : 1;
}

// The registers the current insn sets: most insns set one or two, kept
// in a short list; the bitmap takes them all past its length.  Only the
// death tests of uses read them, which a walk makes only for death notes
// or register information: other walks keep no list (insn_sets_recorded).
constexpr int set_list_length = int(sizeof(life_propagation_state::set_list) / sizeof(int));

static void forget_insn_sets(life_propagation_state *s) {
  if (s->set_list_count > set_list_length) bitmap_make_empty(s->new_set);
  s->set_list_count = 0;
}

static void note_insn_set(life_propagation_state *s, int r) {
  int count = s->set_list_count;
  if (count <= set_list_length) {
    for (int i = 0; i < count; i++)
      if (s->set_list[i] == r) return;
    if (count < set_list_length) {
      s->set_list[s->set_list_count++] = r;
      return;
    }
    for (int i = 0; i < count; i++) bitmap_add_bit(s->new_set, s->set_list[i]);
    s->set_list_count = set_list_length + 1;
  }
  bitmap_quick_add_bit(s->new_set, r);
}

static bool insn_sets_recorded(const life_propagation_state *s) {
  return s->flags & (PROP_DEATH_NOTES | PROP_REG_INFO);
}

static bool insn_sets_p(life_propagation_state *s, int r) {
  int count = s->set_list_count;
  if (count > set_list_length) return bitmap_quick_test_bit(s->new_set, r);
  for (int i = 0; i < count; i++)
    if (s->set_list[i] == r) return true;
  return false;
}

// The count of insns each register lives across is kept lazily: a
// register that becomes live records how many insns the walk has counted,
// and when it stops being live (or the walk ends) it is credited with the
// insns counted since.  That is the same sum as adding one to every live
// register at every counted insn, which nothing reads during the walk.
static reg_info_record *const *live_count_records(int *capacity) {
  virtual_array *table = reg_n_info;
  if (!table || table->element_size != int(sizeof(reg_info_record *))) return nullptr;
  *capacity = table->capacity;
  return virtual_array_elements<reg_info_record *>(table);
}

static int *shared_live_since;
static int shared_live_since_size;
static bool shared_live_since_held;

static void start_live_counts(life_propagation_state *s) {
  int capacity = 0;
  if (!live_count_records(&capacity) || capacity <= 0) return;
  int *table;
  if (shared_live_since_held) {
    table = static_cast<int *>(std::malloc(size_t(capacity) * sizeof(int)));
  } else {
    if (shared_live_since_size < capacity) {
      std::free(shared_live_since);
      shared_live_since_size = capacity + capacity / 4;
      shared_live_since = static_cast<int *>(std::malloc(size_t(shared_live_since_size) * sizeof(int)));
    }
    shared_live_since_held = true;
    table = shared_live_since;
  }
  s->live_since = table;
  s->live_since_limit = capacity;
  s->insns_counted = 0;
  bitmap_for_each_bit(s->live, [s](int r) {
    if (r < s->live_since_limit) s->live_since[r] = 0;
  });
}

// Credits a live register with the insns counted since it became live.
static void credit_live_insns(life_propagation_state *s, int r) {
  int count = s->insns_counted - s->live_since[r];
  if (!count) return;
  int capacity = 0;
  reg_info_record *const *records = live_count_records(&capacity);
  if (records && r < capacity)
    if (reg_info_record *info = records[r]) info->live_insns += count;
}

static void finish_live_counts(life_propagation_state *s) {
  bitmap_for_each_bit(s->live, [s](int r) {
    if (r < s->live_since_limit) credit_live_insns(s, r);
  });
  if (s->live_since == shared_live_since)
    shared_live_since_held = false;
  else
    std::free(s->live_since);
  s->live_since = nullptr;
}

// Makes register r live.
static void add_live_reg(life_propagation_state *s, int r) {
  if (s->live_since && r < s->live_since_limit && !bitmap_quick_test_bit(s->live, r))
    s->live_since[r] = s->insns_counted;
  bitmap_quick_add_bit(s->live, r);
}

// Makes register r dead.
static void remove_live_reg(life_propagation_state *s, int r) {
  if (s->live_since && r < s->live_since_limit && bitmap_quick_test_bit(s->live, r)) credit_live_insns(s, r);
  bitmap_remove_bit(s->live, r);
}

// The state that the propagations share one after another, as they
// mostly come; a propagation begun while another holds it gets its own.
static life_propagation_state shared_state;
static bool shared_state_held;

life_propagation_state *life_propagation_begin(cfg_block *block, bitmap live, bitmap local_set,
                                               bitmap cond_local_set, int flags) {
  forget_kept_usage();
  life_propagation_state *s;
  if (!shared_state_held) {
    shared_state_held = true;
    s = &shared_state;
    *s = life_propagation_state{};
  } else {
    s = static_cast<life_propagation_state *>(std::calloc(1, sizeof(life_propagation_state)));
  }
  s->block = block;
  s->live = live;
  s->local_set = local_set;
  s->cond_local_set = cond_local_set;
  s->flags = flags;
  s->weight = block_weight(block);
  if (flags & (PROP_LOG_LINKS | PROP_AUTOINC))
    s->next_use = take_next_use_table();
  s->new_set = bitmap_init_head(&s->new_set_head);
  if (flags & PROP_REG_INFO) start_live_counts(s);

  // Stores to the frame in a block that leaves the function are dead
  // unless read later in the block: seed the list with them.
  function_context *fn = current_function;
  bool leaves = !block->succ || (single_successor_p(block) && block->succ->dest == exit_block &&
                                 !(fn && fn->has_eh_return));
  if (opt_level && !returns_stack_depressed() && (flags & PROP_SCAN_DEAD_CODE) && leaves) {
    for (rtx insn = block->end; insn != block->head; insn = insn_prev(insn)) {
      if (code_of(insn) != INSN) continue;
      rtx set = insn_single_set(insn);
      if (!set || code_of(set_dest(set)) != MEM) continue;
      rtx mem = canon_rtx(set_dest(set));
      if (unchanging_flag(mem)) continue;
      rtx address = mem_address(mem);
      auto frame_pointer_p = [](rtx x) { return code_of(x) == REG && reg_number(x) == frame_pointer_regnum; };
      if (frame_pointer_p(address) ||
          (code_of(address) == PLUS && frame_pointer_p(rtx_op(address, 0)) &&
           code_of(rtx_op(address, 1)) == CONST_INT))
        record_memory_store(s, mem);
    }
  }
  return s;
}

void life_propagation_end(life_propagation_state *state) {
  if (state->live_since) finish_live_counts(state);
  release_expr_list_chain(&state->stores);
  bitmap_make_empty(state->new_set);
  if (state->next_use) release_next_use_table(state->next_use);
  if (state == &shared_state)
    shared_state_held = false;
  else
    std::free(state);
}

// Records register r as set in the block's set lists, where the caller
// keeps them (the callers test that): conditionally set unless already
// set outright.  Both
// sets may be one bitmap, so the removal comes first.
static void record_block_set(life_propagation_state *s, int r, rtx cond) {
  // The conditional set is mostly empty, where the removal does nothing.
  if (s->cond_local_set->first) bitmap_remove_bit(s->cond_local_set, r);
  if (cond && !bitmap_quick_test_bit(s->local_set, r))
    bitmap_quick_add_bit(s->cond_local_set, r);
  else
    bitmap_quick_add_bit(s->local_set, r);
}

bool propagate_block_life(cfg_block *block, bitmap live, bitmap local_set, bitmap cond_local_set, int flags) {
  life_propagation_state *s = life_propagation_begin(block, live, local_set, cond_local_set, flags);
  if (flags & PROP_REG_INFO)
    bitmap_for_each_bit(live, [](int r) {
      if (reg_info_record *info = info_of(r)) info->only_block = -2;
    });
  bool changed = false;
  for (rtx insn = block->end; insn;) {
    // What is not an insn changes nothing (see propagate_one_insn).
    if (!insn_p(insn)) {
      if (insn == block->head) break;
      insn = insn_prev(insn);
      continue;
    }
    if ((flags & PROP_REG_INFO) && code_of(insn) == CALL_INSN && lookup_reg_note(insn, REG_SETJMP, nullptr) &&
        regs_live_at_setjmp)
      bitmap_operation(regs_live_at_setjmp, regs_live_at_setjmp, live, bitmap_op_ior);
    rtx prev = propagate_one_insn(s, insn);
    rtx after = prev ? insn_next(prev) : chain_first_insn();
    if (after != insn) changed = true;
    if (insn == block->head) break;
    insn = prev;
  }
  life_propagation_end(s);
  return changed;
}

// A call's condition: the test of a cond_exec pattern.
static rtx pattern_condition(rtx pattern) { return code_of(pattern) == COND_EXEC ? rtx_op(pattern, 0) : nullptr; }

// The hard register `r` in its raw mode, for the clobbers of a call,
// which life analysis only reads: one rtx per register, made again only
// when the mode changes.
static rtx call_clobbered_reg(int r) {
  static rtx made[first_pseudo_register];
  static bool rooted = (gc_register_rtx_root(made, first_pseudo_register), true);
  (void)rooted;
  machine_mode mode = hard_reg_raw_mode(r);
  if (!made[r] || mode_of(made[r]) != mode) made[r] = gen_rtx_REG(mode, r);
  return made[r];
}

// The words of each hard register in its raw mode, kept as long as the
// target flags that choose the raw modes stay the same.
static int raw_word_counts[first_pseudo_register];
static uint64_t raw_multiword;  // the registers of other than one word
static const int *raw_mode_words() {
  static uint32_t words_flags;
  static bool made;
  if (!made || words_flags != target_flags) {
    raw_multiword = 0;
    for (int h = 0; h < first_pseudo_register; h++) {
      raw_word_counts[h] = hard_regno_nregs(h, hard_reg_raw_mode(h));
      if (raw_word_counts[h] != 1) raw_multiword |= hard_bit(h);
    }
    words_flags = target_flags;
    made = true;
  }
  return raw_word_counts;
}

// The registers whose raw mode has other than one word, as of the last
// raw_mode_words.
static uint64_t raw_multiword_mask() { return raw_multiword; }

// Whether pattern_is_dead (s, pattern, false) must answer "not dead" for
// one of the two usual shapes, which it would take its full path to find:
// a SET of a live pseudo, and a SET to memory without optimisation, where
// no store is tracked.
static bool set_plainly_live(life_propagation_state *s, rtx pattern) {
  if (code_of(pattern) != SET) return false;
  rtx dest = set_dest(pattern);
  if (code_of(dest) == MEM) return !opt_level && !s->stores;
  return code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && bitmap_quick_test_bit(s->live, reg_number(dest));
}

rtx propagate_one_insn(life_propagation_state *s, rtx insn) {
  rtx prev = insn_prev(insn);
  int flags = s->flags;
  if (!insn_p(insn)) return prev;

  // The libcall's end note matters only to a dead insn.
  rtx retval = nullptr;
  bool dead = false, libcall_dead = false;
  if (flags & PROP_SCAN_DEAD_CODE) {
    dead = !set_plainly_live(s, insn_pattern(insn)) && pattern_is_dead(s, insn_pattern(insn), false);
    if (dead) retval = lookup_reg_note(insn, REG_RETVAL, nullptr);
    libcall_dead = retval && libcall_result_is_dead(s, retval, insn);
  }

  if ((flags & PROP_KILL_DEAD_CODE) && dead) {
    usage_walk_unrepeatable = true;
    stop_pattern_uses();
    if (reload_done && !returns_stack_depressed() &&
        (insn_in_prologue_or_epilogue_p(insn) || insn_in_sibcall_epilogue_p(insn)) &&
        !lookup_reg_note(insn, REG_MAYBE_DEAD, nullptr))
      fatal_insn_dump("Attempt to delete prologue/epilogue insn:", insn, "flow.c", 1617, "propagate_one_insn");
    // Its sets kill the values all the same.
    mark_set_regs(s, insn_pattern(insn), insn);
    if (libcall_dead) {
      prev = delete_dead_libcall(insn, retval);
    } else {
      // The rest of a libcall block stays without its first or last insn:
      // the note that marks the other end goes too, so that no later
      // deletion of the block runs from an insn that is gone.
      if (retval)
        if (rtx note = lookup_reg_note(note_datum(retval), REG_LIBCALL, nullptr)) remove_note(note_datum(retval), note);
      if (rtx libcall = lookup_reg_note(insn, REG_LIBCALL, nullptr))
        if (rtx note = lookup_reg_note(note_datum(libcall), REG_RETVAL, nullptr)) remove_note(note_datum(libcall), note);
      delete_dead_insn_in_block(s->block, insn);
    }
    return prev;
  }

  forget_insn_sets(s);
  rtx pattern = insn_pattern(insn);
  if (libcall_dead) {
    // The call's arguments are not needed: skip the whole libcall.
    mark_set_regs(s, pattern, insn);
    return insn_prev(note_datum(retval));
  }
  auto sp_p = [](rtx x) { return code_of(x) == REG && reg_number(x) == stack_pointer_regnum; };
  if (code_of(pattern) == SET && sp_p(set_dest(pattern)) && code_of(set_src(pattern)) == PLUS &&
      sp_p(rtx_op(set_src(pattern), 0)) && code_of(rtx_op(set_src(pattern), 1)) == CONST_INT) {
    // Popping a constant amount off the stack changes no life.
  } else {
    if (code_of(insn) == CALL_INSN && (flags & PROP_REG_INFO))
      bitmap_for_each_bit(s->live, [](int r) {
        if (reg_info_record *info = info_of(r)) info->calls_across++;
      });
    mark_set_regs(s, pattern, insn);
    if (code_of(insn) == CALL_INSN) {
      rtx cond = pattern_condition(pattern);
      // Calls other than const and pure ones clobber memory.
      if (!unchanging_flag(insn)) {
        release_expr_list_chain(&s->stores);
        s->store_count = 0;
      }
      for (rtx link = call_usage(insn); link; link = note_next(link))
        if (code_of(note_datum(link)) == CLOBBER) mark_one_set(s, CLOBBER, rtx_op(note_datum(link), 0), cond, insn, flags);
      // With no stores to forget, the clobber of a register none of whose
      // words is live only records the words as set in the block and ends
      // their next uses, which is done here; the full walk is kept for
      // the live ones.
      bool dead_clobbers_simple = !(opt_level && (flags & PROP_SCAN_DEAD_CODE) && s->stores);
      uint64_t live_hard = 0;
      if (dead_clobbers_simple) regset_to_hard_set(&live_hard, s->live);
      const int *raw_words = raw_mode_words();
      // The clobbered registers in increasing order.
      uint64_t clobbered = call_clobbered_set & ((uint64_t(1) << first_pseudo_register) - 1);
      // Without a next-use table, the clobber of a dead one-word register
      // only records it as set in the block: nothing where the block's set
      // lists are not kept, and where the set is unconditional and nothing
      // is conditionally set yet, an addition to the set list that the
      // others' sets do not read, made for all of them at once.  Only the
      // registers with a word live, of more than one word or excepted are
      // then visited.
      if (dead_clobbers_simple && !(flags & (PROP_LOG_LINKS | PROP_AUTOINC)) &&
          (!s->local_set || (!cond && !s->cond_local_set->first))) {
        uint64_t dead_words = clobbered & ~(live_hard | raw_multiword_mask() | hard_bit(frame_pointer_regnum) |
                                            hard_bit(hard_frame_pointer_regnum) | hard_bit(arg_pointer_regnum));
        if (s->local_set) bitmap_add_chunk_bits(s->local_set, 0, dead_words);
        clobbered &= ~dead_words;
      }
      for (; clobbered; clobbered &= clobbered - 1) {
        int r = __builtin_ctzll(clobbered);
        if (dead_clobbers_simple && r != frame_pointer_regnum && r != hard_frame_pointer_regnum &&
            r != arg_pointer_regnum) {
          int words = raw_words[r];
          uint64_t covered = (words >= 64 ? ~uint64_t(0) : (uint64_t(1) << words) - 1) << r;
          if (!(live_hard & covered)) {
            for (int w = r; w < r + words; w++) {
              if (s->local_set) record_block_set(s, w, cond);
              if (flags & (PROP_LOG_LINKS | PROP_AUTOINC))
                if (rtx *slot = next_use_slot(s, w)) *slot = nullptr;
            }
            continue;
          }
        }
        mark_one_set(s, CLOBBER, call_clobbered_reg(r), cond, insn, flags & ~(PROP_DEATH_NOTES | PROP_REG_INFO));
      }
    }
    if (!dead) mark_pattern_uses(s, pattern, insn);
    if (flags & PROP_EQUAL_NOTES) {
      rtx note = lookup_reg_note(insn, REG_EQUAL, nullptr);
      if (!note) note = lookup_reg_note(insn, REG_EQUIV, nullptr);
      if (note) mark_used_regs(s, note_datum(note), nullptr, insn);
    }
    if (!dead && code_of(insn) == CALL_INSN) {
      rtx cond = pattern_condition(pattern);
      for (rtx link = call_usage(insn); link; link = note_next(link))
        if (code_of(note_datum(link)) == USE) mark_used_regs(s, rtx_op(note_datum(link), 0), cond, insn);
      add_live_reg(s, stack_pointer_regnum);
      // Global registers are rare: most functions have none to walk.
      static const unsigned char no_globals[first_pseudo_register] = {};
      if (std::memcmp(hard_reg_is_global, no_globals, sizeof no_globals) != 0)
        for (int r = 0; r < first_pseudo_register; r++)
          if (hard_reg_is_global[r]) {
            usage_walk_unrepeatable = true;
            mark_one_use(s, gen_rtx_REG(hard_reg_raw_mode(r), r), cond, insn);
          }
    }
  }
  if (s->live_since) s->insns_counted++;
  return prev;
}

bool pattern_is_dead(life_propagation_state *s, rtx x, bool call_ok) {
  switch (code_of(x)) {
    case SET: {
      rtx dest = set_dest(x);
      bool call = code_of(set_src(x)) == CALL;
      if (call && !call_ok) return false;
      if (code_of(dest) == MEM) {
        // Without optimisation no store is tracked, and canon_rtx, with no
        // alias analysis under way, makes nothing: the tests below can
        // only answer "not dead".
        if (!opt_level && !s->stores) return false;
        if (!call && volatile_refs_p(set_src(x))) return false;
        if (volatile_flag(dest) || mode_of(dest) == BLK) return false;
        rtx canon = canon_rtx(dest);
        for (rtx link = s->stores; link; link = note_next(link)) {
          rtx stored = note_datum(link);
          if (mem_write_after_read_p(dest, stored) && rtx_equal_p(mem_address(canon), mem_address(stored)) &&
              mode_size(mode_of(canon)) <= mode_size(mode_of(stored)))
            return true;
        }
        return false;
      }
      while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT)
        dest = rtx_op(dest, 0);
      if (code_of(dest) != REG) return false;
      int regno = reg_number(dest);
      for (int r = regno; r <= last_regno_of(regno, mode_of(dest)); r++)
        if (bitmap_quick_test_bit(s->live, r)) return false;
      if (hard_regno_p(regno) && hard_reg_is_global[regno]) return false;
      if (regno == stack_pointer_regnum) return false;
      if ((regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum) && frame_pointer_kept()) return false;
      if (regno == arg_pointer_regnum && hard_reg_is_fixed[regno]) return false;
      // Last, as every test of a register store answers only "not dead"
      // and none has an effect: most stored registers are live below.
      return call || !volatile_refs_p(set_src(x));
    }
    case PARALLEL: {
      rtvec v = rtx_vec(x, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx elt = rtvec_elt(v, i);
        if (code_of(elt) != CLOBBER && code_of(elt) != USE && !pattern_is_dead(s, elt, call_ok)) return false;
      }
      return true;
    }
    case CLOBBER: {
      rtx dest = rtx_op(x, 0);
      return code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && !bitmap_quick_test_bit(s->live, reg_number(dest));
    }
    default:
      return false;
  }
}

bool libcall_result_is_dead(life_propagation_state *s, rtx retval_note, rtx insn) {
  rtx set = insn_single_set(insn);
  if (!set || code_of(set_src(set)) != REG) return true;
  rtx call = note_datum(retval_note);
  while (call != insn && code_of(call) != CALL_INSN) call = insn_next(call);
  if (call == insn) return false;
  rtx pattern = insn_pattern(call);
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    int i = (v ? rtvec_len(v) : 0) - 1;
    for (; i >= 0; i--) {
      rtx elt = rtvec_elt(v, i);
      if (code_of(elt) == SET && code_of(set_src(elt)) == CALL) break;
    }
    // A library call returning its value through memory.
    if (i < 0) return false;
    pattern = rtvec_elt(v, i);
  }
  return pattern_is_dead(s, pattern, true);
}

static void mark_one_word_set(life_propagation_state *s, rtx_code code, rtx reg, bool keep_old, rtx cond, rtx insn,
                              int flags);

// mark_one_set for the destination of a SET or CLOBBER, taking its two
// usual cases at once when no store is tracked: a register of one word
// stored outright, other than the excepted ones, goes straight to the
// one-word case, and a store to memory does nothing.
static void mark_set_dest(life_propagation_state *s, rtx_code code, rtx dest, rtx cond, rtx insn) {
  if (!(opt_level && (s->flags & PROP_SCAN_DEAD_CODE))) {
    if (code_of(dest) == MEM) return;
    if (code_of(dest) == REG) {
      int regno = reg_number(dest);
      if (!hard_regno_p(regno) ||
          (hard_regno_nregs(regno, mode_of(dest)) == 1 && regno != frame_pointer_regnum &&
           regno != hard_frame_pointer_regnum && regno != arg_pointer_regnum)) {
        mark_one_word_set(s, code, dest, false, cond, insn, s->flags);
        return;
      }
    }
  }
  mark_one_set(s, code, dest, cond, insn, s->flags);
}

void mark_set_regs(life_propagation_state *s, rtx x, rtx insn) {
  if (insn)
    for (rtx link = insn_reg_notes(insn); link; link = note_next(link))
      if (note_kind(link) == REG_INC) mark_one_set(s, SET, note_datum(link), pattern_condition(x), insn, s->flags);
  rtx cond = nullptr;
  if (code_of(x) == COND_EXEC) {
    cond = rtx_op(x, 0);
    x = rtx_op(x, 1);
  }
  switch (code_of(x)) {
    case SET:
    case CLOBBER:
      mark_set_dest(s, code_of(x), set_dest(x), cond, insn);
      return;
    case PARALLEL: {
      rtvec v = rtx_vec(x, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--) {
        rtx sub = rtvec_elt(v, i);
        if (code_of(sub) == COND_EXEC) {
          if (cond) report_internal_abort("flow.c", 2470, "mark_set_regs");
          cond = rtx_op(sub, 0);
          sub = rtx_op(sub, 1);
        }
        if (code_of(sub) == SET || code_of(sub) == CLOBBER) mark_set_dest(s, code_of(sub), set_dest(sub), cond, insn);
      }
      return;
    }
    default:
      return;
  }
}

// The store to a register of one word that is not excepted, the usual
// case, which mark_one_set hands on here: its steps with the loops over
// the words taken out.
static void mark_one_word_set(life_propagation_state *s, rtx_code code, rtx reg, bool keep_old, rtx cond, rtx insn,
                              int flags) {
  int regno = reg_number(reg);
  bool was_live = bitmap_quick_test_bit(s->live, regno);
  if (s->local_set) record_block_set(s, regno, cond);
  if (code != CLOBBER && insn_sets_recorded(s)) note_insn_set(s, regno);
  if (flags & (PROP_LOG_LINKS | PROP_REG_INFO | PROP_DEATH_NOTES | PROP_AUTOINC)) {
    rtx next_use = nullptr;
    if (flags & (PROP_LOG_LINKS | PROP_AUTOINC))
      if (rtx *slot = next_use_slot(s, regno)) {
        next_use = *slot;
        *slot = nullptr;
      }
    reg_info_record *info = flags & PROP_REG_INFO ? info_of(regno) : nullptr;
    if (info) {
      info->set_count++;
      info->ref_count++;
      info->ref_frequency = frequency_sum(info->ref_frequency, s->weight);
      info->live_insns++;
    }
    if (flags & PROP_REG_INFO) {
      if (hard_regno_p(regno)) {
        hard_reg_ever_live[regno] = 1;
      } else if (info) {
        note_reference_block(info, s->block->index);
      }
    }
    if (was_live) {
      if ((flags & PROP_LOG_LINKS) && next_use && block_for_insn(next_use) == s->block &&
          (!hard_regno_p(regno) || count_asm_operands(insn_pattern(next_use)) < 0))
        insn_log_links(next_use) = cached_insn_list_node(insn, insn_log_links(next_use));
    } else if (!keep_old) {
      if (info) info->death_count++;
      if (flags & PROP_DEATH_NOTES) insn_reg_notes(insn) = cached_expr_list_node(REG_UNUSED, reg, insn_reg_notes(insn));
    }
  }
  // The stack pointer never dies.  The test above left the cursor on the
  // register's chunk.
  if (was_live && regno != stack_pointer_regnum && !keep_old) {
    if (s->live_since && regno < s->live_since_limit) credit_live_insns(s, regno);
    bitmap_quick_remove_bit(s->live, regno);
  }
}

void mark_one_set(life_propagation_state *s, rtx_code code, rtx reg, rtx cond, rtx insn, int flags) {
  int first = -1, last = -1;
  bool keep_old = false;
  switch (code_of(reg)) {
    case PARALLEL: {
      rtvec v = rtx_vec(reg, 0);
      for (int i = (v ? rtvec_len(v) : 0) - 1; i >= 0; i--)
        if (rtx part = rtx_op(rtvec_elt(v, i), 0)) mark_one_set(s, code, part, cond, insn, flags);
      return;
    }
    case ZERO_EXTRACT:
    case SIGN_EXTRACT:
    case STRICT_LOW_PART:
      do reg = rtx_op(reg, 0);
      while (code_of(reg) == SUBREG || code_of(reg) == ZERO_EXTRACT || code_of(reg) == SIGN_EXTRACT ||
             code_of(reg) == STRICT_LOW_PART);
      if (code_of(reg) != REG) break;
      // A partial store keeps the rest of the old value.
      keep_old = bitmap_quick_test_bit(s->live, reg_number(reg));
      first = reg_number(reg);
      last = last_regno_of(first, mode_of(reg));
      break;
    case REG:
      first = reg_number(reg);
      last = last_regno_of(first, mode_of(reg));
      break;
    case SUBREG: {
      rtx inner = subreg_inner(reg);
      if (code_of(inner) != REG) {
        reg = inner;
        break;
      }
      machine_mode outer_mode = mode_of(reg), inner_mode = mode_of(inner);
      first = reg_number(inner);
      if (hard_regno_p(first)) {
        first += subreg_regno_offset(first, inner_mode, subreg_byte(reg), outer_mode);
        last = first + hard_regno_nregs(first, outer_mode) - 1;
        usage_walk_unrepeatable = true;
        reg = gen_rtx_REG(outer_mode, first);
      } else {
        last = first;
        // Fewer words than the register: the other words stay defined.
        if ((mode_size(outer_mode) + 3) / 4 < (mode_size(inner_mode) + 3) / 4)
          keep_old = bitmap_quick_test_bit(s->live, first);
        reg = inner;
      }
      break;
    }
    default:
      break;
  }

  if (opt_level && (flags & PROP_SCAN_DEAD_CODE)) {
    if (code_of(reg) == REG) forget_stores_using_reg(s, reg);
    if (insn && code_of(reg) == MEM) forget_stores_through_autoinc(s, insn);
    if (code_of(reg) == MEM && !rtx_has_side_effects_p(reg) && !cond) {
      bool via_sp = false;
      walk_rtx_subexprs(
          &reg,
          [](rtx *location, void *data) {
            rtx x = *location;
            if (x && code_of(x) == REG && reg_number(x) == stack_pointer_regnum) *static_cast<bool *>(data) = true;
            return 0;
          },
          &via_sp);
      // Stores through the stack pointer are never taken as dead: pushes
      // change it without notes.
      if (!via_sp) record_memory_store(s, canon_rtx(reg));
    }
  }

  if (code_of(reg) == REG) {
    bool excepted = ((first == frame_pointer_regnum || first == hard_frame_pointer_regnum) && frame_pointer_kept()) ||
                    (first == arg_pointer_regnum && hard_reg_is_fixed[first]);
    if (excepted) {
      if (rtx *slot = next_use_slot(s, first); slot && (flags & (PROP_LOG_LINKS | PROP_AUTOINC))) *slot = nullptr;
      return;
    }
    if (first == last) {
      mark_one_word_set(s, code, reg, keep_old, cond, insn, flags);
      return;
    }
    bool some_live = false, some_dead = false;
    for (int r = first; r <= last; r++) {
      bool was_live = bitmap_quick_test_bit(s->live, r);
      if (s->local_set) record_block_set(s, r, cond);
      if (code != CLOBBER && insn_sets_recorded(s)) note_insn_set(s, r);
      some_live |= was_live;
      some_dead |= !was_live;
    }

    if (flags & (PROP_LOG_LINKS | PROP_REG_INFO | PROP_DEATH_NOTES | PROP_AUTOINC)) {
      rtx next_use = nullptr;
      if (flags & (PROP_LOG_LINKS | PROP_AUTOINC)) {
        if (rtx *slot = next_use_slot(s, first)) next_use = *slot;
        for (int r = first; r <= last; r++)
          if (rtx *slot = next_use_slot(s, r)) *slot = nullptr;
      }
      if (flags & PROP_REG_INFO) {
        for (int r = first; r <= last; r++)
          if (reg_info_record *info = info_of(r)) {
            info->set_count++;
            info->ref_count++;
            info->ref_frequency = frequency_sum(info->ref_frequency, s->weight);
            info->live_insns++;
          }
        if (hard_regno_p(first)) {
          if (first == last)
            hard_reg_ever_live[first] = 1;
          else
            for (int r = first; r <= last; r++) hard_reg_ever_live[r] = 1;
        } else if (reg_info_record *info = info_of(first)) {
          note_reference_block(info, s->block->index);
        }
      }
      if (!some_dead) {
        if ((flags & PROP_LOG_LINKS) && next_use && block_for_insn(next_use) == s->block &&
            (!hard_regno_p(first) || count_asm_operands(insn_pattern(next_use)) < 0))
          insn_log_links(next_use) = cached_insn_list_node(insn, insn_log_links(next_use));
      } else if (keep_old) {
      } else if (!some_live) {
        if (flags & PROP_REG_INFO)
          if (reg_info_record *info = info_of(first)) info->death_count++;
        if (flags & PROP_DEATH_NOTES) insn_reg_notes(insn) = cached_expr_list_node(REG_UNUSED, reg, insn_reg_notes(insn));
      } else if (flags & PROP_DEATH_NOTES) {
        // Some words of a multi-word hard register are needed below.
        for (int r = first; r <= last; r++)
          if (!bitmap_quick_test_bit(s->live, r))
            insn_reg_notes(insn) =
                cached_expr_list_node(REG_UNUSED, gen_rtx_REG(hard_reg_raw_mode(r), r), insn_reg_notes(insn));
      }
    }

    // The stack pointer never dies.
    if (some_live && first != stack_pointer_regnum) {
      if (first == last) {
        // One word, live: the usual case, without testing it again.
        if (!keep_old) {
          if (s->live_since && first < s->live_since_limit) credit_live_insns(s, first);
          bitmap_remove_bit(s->live, first);
        }
      } else {
        for (int r = first; r <= last; r++)
          if (!(keep_old && r == first)) remove_live_reg(s, r);
      }
    }
  } else if (code_of(reg) == SCRATCH) {
    if (flags & PROP_DEATH_NOTES) insn_reg_notes(insn) = cached_expr_list_node(REG_UNUSED, reg, insn_reg_notes(insn));
  }
}

// The usual addresses, a register and a register plus a constant, whose
// walk by mark_used_regs comes to one use of the register: that use, made
// at once, and true; false for any other address.
static bool mark_address_register(life_propagation_state *s, rtx address, rtx cond, rtx insn) {
  if (address && code_of(address) == PLUS)
    if (rtx offset = rtx_op(address, 1); offset && code_of(offset) == CONST_INT) address = rtx_op(address, 0);
  if (!address || code_of(address) != REG) return false;
  mark_one_use(s, address, cond, insn);
  return true;
}

void mark_used_regs(life_propagation_state *s, rtx x, rtx cond, rtx insn) {
  int flags = s->flags;
  for (;;) {
    if (!x) return;
    rtx_code code = code_of(x);
    switch (code) {
      case LABEL_REF:
      case SYMBOL_REF:
      case CONST_INT:
      case CONST:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case PC:
      case ADDR_VEC:
      case ADDR_DIFF_VEC:
      case PHI_RTX:
        return;
      case CLOBBER:
        if (code_of(rtx_op(x, 0)) == MEM) mark_used_regs(s, mem_address(rtx_op(x, 0)), cond, insn);
        return;
      case MEM:
        if (opt_level && (flags & PROP_SCAN_DEAD_CODE)) {
          rtx address = mem_address(x);
          if (!(code_of(address) == SYMBOL_REF && symbol_pool_p(address))) {
            for (rtx *link = &s->stores; *link;) {
              rtx node = *link;
              if (mem_write_after_read_p(note_datum(node), x)) {
                *link = note_next(node);
                release_expr_list_node(node);
                s->store_count--;
              } else {
                link = &note_next(node);
              }
            }
          }
          if (insn) forget_stores_through_autoinc(s, insn);
        }
        if (mark_address_register(s, mem_address(x), cond, insn)) return;
        x = mem_address(x);
        continue;
      case SUBREG:
        x = subreg_inner(x);
        if (code_of(x) != REG) continue;
        mark_one_use(s, x, cond, insn);
        return;
      case REG:
        mark_one_use(s, x, cond, insn);
        return;
      case SET: {
        rtx dest = set_dest(x);
        if (code_of(dest) == MEM) {
          if (!mark_address_register(s, mem_address(dest), cond, insn)) mark_used_regs(s, mem_address(dest), cond, insn);
          x = set_src(x);
          continue;
        }
        // A partial store uses the rest of the old value.
        bool uses_old = false;
        while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
               code_of(dest) == SUBREG) {
          if (code_of(dest) != SUBREG ||
              (mode_size(mode_of(subreg_inner(dest))) + 3) / 4 > (mode_size(mode_of(dest)) + 3) / 4)
            uses_old = true;
          dest = rtx_op(dest, 0);
        }
        bool plain_reg = code_of(dest) == REG &&
                         !((reg_number(dest) == frame_pointer_regnum || reg_number(dest) == hard_frame_pointer_regnum) &&
                           frame_pointer_kept()) &&
                         !(reg_number(dest) == arg_pointer_regnum && hard_reg_is_fixed[arg_pointer_regnum]);
        if ((code_of(dest) == PARALLEL && mode_of(dest) == BLK) || plain_reg) {
          if (uses_old) mark_used_regs(s, set_dest(x), cond, insn);
          x = set_src(x);
          continue;
        }
        break;
      }
      case ASM_OPERANDS:
      case UNSPEC_VOLATILE:
      case TRAP_IF:
      case ASM_INPUT:
        // These may use and change anything: no store below stays dead.
        if (code != ASM_OPERANDS || volatile_flag(x)) {
          release_expr_list_chain(&s->stores);
          s->store_count = 0;
        }
        if (code == ASM_OPERANDS) {
          rtvec inputs = asm_inputs(x);
          for (int j = 0; inputs && j < rtvec_len(inputs); j++) mark_used_regs(s, rtvec_elt(inputs, j), cond, insn);
          return;
        }
        break;
      case COND_EXEC:
        if (cond) report_internal_abort("flow.c", 3895, "mark_used_regs");
        mark_used_regs(s, rtx_op(x, 0), nullptr, insn);
        cond = rtx_op(x, 0);
        x = rtx_op(x, 1);
        continue;
      default:
        break;
    }
    // The operands from the last to the first; the one- and two-operand
    // shapes go on with their first operand in this loop.
    const char *format = rtx_format(code);
    int length = rtx_length(code);
    if (length == 2 && format[0] == 'e' && format[1] == 'e') {
      // A constant second operand (the usual address offset) uses nothing.
      rtx second = rtx_op(x, 1);
      if (!second || code_of(second) != CONST_INT) mark_used_regs(s, second, cond, insn);
      x = rtx_op(x, 0);
      continue;
    }
    if (length >= 1 && length <= 2 && format[0] == 'e' && (length == 1 || (format[1] != 'e' && format[1] != 'E'))) {
      x = rtx_op(x, 0);
      continue;
    }
    for (int i = length - 1; i >= 0; i--) {
      if (format[i] == 'e') {
        mark_used_regs(s, rtx_op(x, i), cond, insn);
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = 0; j < rtx_vec_len(x, i); j++) mark_used_regs(s, rtx_vec_elt(x, i, j), cond, insn);
      }
    }
    return;
  }
}

// The use of a register of one word, the usual case, which mark_one_use
// hands on here: its steps with the loops over the words taken out.  A
// register found live is not added again: the test left the cursor on its
// chunk, where the addition changes nothing.
static void mark_one_word_use(life_propagation_state *s, rtx reg, int regno, rtx insn) {
  int flags = s->flags;
  bool live = bitmap_quick_test_bit(s->live, regno);
  if (flags & (PROP_LOG_LINKS | PROP_AUTOINC))
    if (rtx *slot = next_use_slot(s, regno)) set_next_use(s, slot, regno, insn);
  reg_info_record *info = flags & PROP_REG_INFO ? info_of(regno) : nullptr;
  if (flags & PROP_REG_INFO) {
    if (hard_regno_p(regno)) {
      // A register that elimination may replace becomes live only if
      // reload keeps it.
      if (!((eliminable_set & hard_bit(regno)) && (regno == frame_pointer_regnum || regno == arg_pointer_regnum)))
        hard_reg_ever_live[regno] = 1;
    } else if (info) {
      note_reference_block(info, s->block->index);
      info->ref_frequency = frequency_sum(info->ref_frequency, s->weight);
      info->ref_count++;
    }
  }
  if (live) return;
  if ((flags & (PROP_DEATH_NOTES | PROP_REG_INFO)) && !insn_sets_p(s, regno)) {
    if ((flags & PROP_DEATH_NOTES) && !lookup_regno_note(insn, REG_DEAD, regno))
      insn_reg_notes(insn) = cached_expr_list_node(REG_DEAD, reg, insn_reg_notes(insn));
    if (info) info->death_count++;
  }
  if (s->live_since && regno < s->live_since_limit) s->live_since[regno] = s->insns_counted;
  bitmap_quick_add_bit(s->live, regno);
}

void mark_one_use(life_propagation_state *s, rtx reg, rtx, rtx insn) {
  if (uses_being_recorded) uses_being_recorded->push_back(reg);
  int first = reg_number(reg);
  if (!hard_regno_p(first) || hard_regno_nregs(first, mode_of(reg)) == 1) {
    mark_one_word_use(s, reg, first, insn);
    return;
  }
  int flags = s->flags;
  int last = last_regno_of(first, mode_of(reg));
  bool some_live = false, some_dead = false, some_not_set = false;
  for (int r = first; r <= last; r++) {
    bool live = bitmap_quick_test_bit(s->live, r);
    some_live |= live;
    some_dead |= !live;
    some_not_set |= !insn_sets_p(s, r);
  }
  if (rtx *slot = next_use_slot(s, first); slot && (flags & (PROP_LOG_LINKS | PROP_AUTOINC)))
    set_next_use(s, slot, first, insn);
  if (flags & PROP_REG_INFO) {
    if (hard_regno_p(first)) {
      // A register that elimination may replace becomes live only if
      // reload keeps it.
      bool eliminated = (eliminable_set & hard_bit(first)) && (first == frame_pointer_regnum || first == arg_pointer_regnum);
      if (first == last && !eliminated)
        hard_reg_ever_live[first] = 1;
      else if (!eliminated)
        for (int r = first; r <= last; r++) hard_reg_ever_live[r] = 1;
    } else if (reg_info_record *info = info_of(first)) {
      note_reference_block(info, s->block->index);
      info->ref_frequency = frequency_sum(info->ref_frequency, s->weight);
      info->ref_count++;
    }
  }
  if ((flags & (PROP_DEATH_NOTES | PROP_REG_INFO)) && some_dead && some_not_set) {
    // Words that this insn sets count as live.
    if (first != last)
      for (int r = first; r <= last; r++) some_live |= insn_sets_p(s, r);
    if (!some_live) {
      if ((flags & PROP_DEATH_NOTES) && !lookup_regno_note(insn, REG_DEAD, first))
        insn_reg_notes(insn) = cached_expr_list_node(REG_DEAD, reg, insn_reg_notes(insn));
      if (flags & PROP_REG_INFO)
        if (reg_info_record *info = info_of(first)) info->death_count++;
    } else if (flags & PROP_DEATH_NOTES) {
      for (int r = first; r <= last; r++)
        if (!bitmap_quick_test_bit(s->live, r) && !dead_or_set_regno_p(insn, r))
          insn_reg_notes(insn) =
              cached_expr_list_node(REG_DEAD, gen_rtx_REG(hard_reg_raw_mode(r), r), insn_reg_notes(insn));
    }
  }
  if (first == last) {
    // One word, whose liveness some_live still holds: the usual case.
    if (!some_live && s->live_since && first < s->live_since_limit) s->live_since[first] = s->insns_counted;
    bitmap_quick_add_bit(s->live, first);
  } else {
    for (int r = first; r <= last; r++) add_live_reg(s, r);
  }
}

void record_memory_store(life_propagation_state *s, rtx mem) {
  if (mode_of(mem) == BLK) return;
  for (rtx link = s->stores; link; link = note_next(link)) {
    rtx existing = note_datum(link);
    if (rtx_equal_p(mem_address(mem), mem_address(existing))) {
      if (mode_size(mode_of(existing)) < mode_size(mode_of(mem))) note_datum(link) = mem;
      return;
    }
  }
  if (s->store_count < max_tracked_stores) {
    s->stores = cached_expr_list_node(REG_NOTE_NONE, mem, s->stores);
    s->store_count++;
  }
}

void forget_stores_using_reg(life_propagation_state *s, rtx x) {
  for (rtx *link = &s->stores; *link;) {
    rtx node = *link;
    if (reg_overlap_mentioned_p(x, note_datum(node))) {
      *link = note_next(node);
      release_expr_list_node(node);
      s->store_count--;
    } else {
      link = &note_next(node);
    }
  }
}

void forget_stores_through_autoinc(life_propagation_state *s, rtx insn) {
  for (rtx link = insn_reg_notes(insn); link; link = note_next(link))
    if (note_kind(link) == REG_INC) forget_stores_using_reg(s, note_datum(link));
}

void delete_dead_insn_in_block(cfg_block *block, rtx insn) {
  // A jump table whose label only this insn used goes with it; deleting
  // the table takes the uses of its labels.
  if (rtx note = lookup_reg_note(insn, REG_LABEL, nullptr)) {
    rtx label = note_datum(note);
    // A label deleted already (with its table, once the jump through it
    // went) still links to the table it followed.
    if (code_of(label) == CODE_LABEL && !insn_deleted_p(label) &&
        label_uses(label) == 1 + (in_struct_flag(label) ? 1 : 0))
      if (rtx table = jump_table_after_label(label); table && !insn_deleted_p(table)) delete_insn(table);
  }
  bool was_end = block->end == insn;
  delete_insn(insn);
  if (was_end) purge_dead_edges(block);
}

rtx delete_dead_libcall(rtx insn, rtx retval_note) {
  rtx first = note_datum(retval_note);
  rtx before = insn_prev(first);
  delete_insn_range(first, insn);
  return before;
}

rtx find_single_address_use(rtx x, rtx reg, int32_t constant) {
  if (!x) return nullptr;
  rtx_code code = code_of(x);
  if (code == MEM && mem_address(x) == reg && constant == 0) return x;
  if (code == MEM && code_of(mem_address(x)) == PLUS && rtx_op(mem_address(x), 0) == reg &&
      code_of(rtx_op(mem_address(x), 1)) == CONST_INT && int_value(rtx_op(mem_address(x), 1)) == constant)
    return x;
  // The register inside memory of a bit-field reference is unusable.
  if ((code == SIGN_EXTRACT || code == ZERO_EXTRACT) && find_single_address_use(rtx_op(x, 0), reg, 0))
    return register_used_elsewhere();
  if (x == reg) return register_used_elsewhere();
  rtx value = nullptr;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      rtx found = find_single_address_use(rtx_op(x, i), reg, constant);
      if (!value)
        value = found;
      else if (found)
        return register_used_elsewhere();
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
        rtx found = find_single_address_use(rtx_vec_elt(x, i, j), reg, constant);
        if (!value)
          value = found;
        else if (found)
          return register_used_elsewhere();
      }
    }
  }
  return value;
}
