// The scheduling hooks: issue rates, dependence costs, and the ready-list
// reordering of the Pentium (pairing in the U and V pipes) and of the
// Pentium Pro (three decoders, of which only the first takes an insn of
// more than one micro-operation).
//
// Internal-error sites report as "i386.c" with lines 40000-40099.
#include "target-i386/i386-sched.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "output/final.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-units.h"

namespace {

// The Pentium Pro decoders: the insns placed in decoders 0, 1 and 2 in
// the current cycle (null when free), and how many insns the reorder hook
// allowed for the cycle.
struct ppro_decoder_state {
  rtx decode[3];
  int issued_this_cycle;
};
ppro_decoder_state ppro_state;

constexpr int flags_regno = 17;

bool recognisable_p(rtx insn) { return recognize_insn_cached(insn) >= 0; }

// ---------------------------------------------------------------------
// The attribute cache of the reorder and issue hooks.
//
// The hooks read the same few attributes of every ready insn in every
// cycle; each is computed once per insn per block and kept here.  An
// insn's attributes depend only on its pattern and insn code (and the
// tuned processor), which do not change while a block is scheduled; the
// insn's mode, which the scheduler sets as a cycle mark, is read by none
// of them.  The records of the block being scheduled are kept in the
// order of their first use and found by uid through a small open-address
// table; ix86_sched_init empties both, at a cost in the records of the
// block before, so the memory follows the largest block rather than the
// largest uid.  A record is taken as its insn's only while the insn, its
// code and its pattern are those it was filled from.  Each attribute is
// filled on its first read by the same call the uncached reader makes, so
// the answers and the order of the first calls are those of the readers
// themselves.
struct insn_attr_record {
  rtx insn;
  rtx pattern;
  int uid;
  unsigned slot;  // its place in attr_slots
  int icode;
  int tune;
  unsigned known;  // attr_* bits of the fields filled
  int length, memory, pent_pair, ppro_uops, ready_cost;
};

enum : unsigned { attr_length = 1, attr_memory = 2, attr_pent_pair = 4, attr_ppro_uops = 8, attr_ready_cost = 16 };

// The records of this block, and the table from uid to record: a power of
// two of slots holding a record index, or -1, kept at most half full.
std::vector<insn_attr_record> attr_records;
std::vector<int> attr_slots;

size_t attr_slot_of(int uid) {
  size_t mask = attr_slots.size() - 1;
  size_t i = (unsigned(uid) * 2654435761u) & mask;
  while (attr_slots[i] >= 0 && attr_records[size_t(attr_slots[i])].uid != uid) i = (i + 1) & mask;
  return i;
}

void new_attr_block() {
  // A table grown far beyond the block just scheduled goes back to its
  // first size.
  if (attr_slots.size() > 64 && attr_slots.size() > 8 * attr_records.size()) {
    std::vector<int>().swap(attr_slots);
    std::vector<insn_attr_record>().swap(attr_records);
    return;
  }
  // Every used slot is emptied by its recorded place: a probe would stop
  // at a slot emptied before its own.
  for (const insn_attr_record &r : attr_records) attr_slots[r.slot] = -1;
  attr_records.clear();
}

// The record of insn for this block, emptied when it was another's.  The
// first call for an insn recognises it, as every uncached reader does
// first.
insn_attr_record &attr_record(rtx insn) {
  int uid = insn_uid(insn);
  if (attr_slots.empty()) attr_slots.assign(64, -1);
  size_t slot = attr_slot_of(uid);
  if (attr_slots[slot] < 0) {
    if (2 * (attr_records.size() + 1) > attr_slots.size()) {
      attr_slots.assign(2 * attr_slots.size(), -1);
      for (size_t k = 0; k < attr_records.size(); k++) {
        size_t place = attr_slot_of(attr_records[k].uid);
        attr_slots[place] = int(k);
        attr_records[k].slot = unsigned(place);
      }
      slot = attr_slot_of(uid);
    }
    attr_slots[slot] = int(attr_records.size());
    insn_attr_record fresh{};
    fresh.uid = uid;
    fresh.slot = unsigned(slot);
    attr_records.push_back(fresh);
  }
  insn_attr_record &r = attr_records[size_t(attr_slots[slot])];
  if (r.insn != insn || r.icode != insn_icode(insn) || r.pattern != insn_pattern(insn) ||
      r.tune != int(tune_processor)) {
    recognisable_p(insn);
    r.insn = insn;
    r.pattern = insn_pattern(insn);
    r.icode = insn_icode(insn);
    r.tune = int(tune_processor);
    r.known = 0;
  }
  return r;
}

int cached_length(rtx insn) {
  insn_attr_record &r = attr_record(insn);
  if (!(r.known & attr_length)) {
    r.length = r.icode >= 0 ? get_attr_length(insn) : -1;
    r.known |= attr_length;
  }
  return r.length;
}
int cached_safe_length(rtx insn) {
  int length = cached_length(insn);
  return length < 0 ? 128 : length;
}
int cached_safe_length_prefix(rtx insn) {
  int length = cached_length(insn);
  return length < 0 ? 0 : length;
}
int cached_safe_memory(rtx insn) {
  insn_attr_record &r = attr_record(insn);
  if (!(r.known & attr_memory)) {
    r.memory = r.icode >= 0 ? get_attr_memory(insn) : MEMORY_UNSPECIFIED;
    r.known |= attr_memory;
  }
  return r.memory;
}
int cached_safe_pent_pair(rtx insn) {
  insn_attr_record &r = attr_record(insn);
  if (!(r.known & attr_pent_pair)) {
    r.pent_pair = r.icode >= 0 ? get_attr_pent_pair(insn) : PENT_PAIR_NP;
    r.known |= attr_pent_pair;
  }
  return r.pent_pair;
}
int cached_safe_ppro_uops(rtx insn) {
  insn_attr_record &r = attr_record(insn);
  if (!(r.known & attr_ppro_uops)) {
    r.ppro_uops = r.icode >= 0 ? get_attr_ppro_uops(insn) : PPRO_UOPS_MANY_UOPS;
    r.known |= attr_ppro_uops;
  }
  return r.ppro_uops;
}
int cached_ready_cost(rtx insn) {
  insn_attr_record &r = attr_record(insn);
  if (!(r.known & attr_ready_cost)) {
    r.ready_cost = result_ready_cost(insn);
    r.known |= attr_ready_cost;
  }
  return r.ready_cost;
}

bool reads_memory_p(int memory) { return memory == MEMORY_LOAD || memory == MEMORY_LOAD_STORE; }
bool plain_move_p(int type) { return type == TYPE_INT_MOVE || type == TYPE_X87_MOVE; }
bool push_or_pop_p(int type) { return type == TYPE_PUSH || type == TYPE_POP; }

// Whether dep computes a register that insn uses to form an address.
bool ix86_agi_dependant(rtx insn, rtx dep, int type) {
  rtx address;
  if (type == TYPE_LEA && tune_processor == PROCESSOR_PENTIUM) {
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
    if (code_of(pattern) != SET) report_internal_abort("i386.c", 40010, "ix86_agi_dependant");
    address = set_src(pattern);
  } else {
    extract_insn_if_needed(insn);
    int i = recog_operands.n_operands - 1;
    while (i >= 0 && code_of(recog_operands.operand[i]) != MEM) i--;
    if (i < 0) return false;
    address = rtx_op(recog_operands.operand[i], 0);
  }
  return rtx_changed_by_insn_p(address, dep);
}

// Whether insn depends on dep only through the flags register.
bool ix86_flags_dependant(rtx insn, rtx dep, int type) {
  if (type != TYPE_BRANCH && type != TYPE_SETCC && type != TYPE_INT_CMOVE && type != TYPE_X87_CMOVE) return false;
  rtx flags, second = nullptr;
  if (rtx set = insn_single_set(dep)) {
    flags = set_dest(set);
  } else {
    rtx pattern = insn_pattern(dep);
    if (code_of(pattern) != PARALLEL || rtx_vec_len(pattern, 0) != 2) return false;
    rtx first = rtx_vec_elt(pattern, 0, 0), other = rtx_vec_elt(pattern, 0, 1);
    if (code_of(first) != SET || code_of(other) != SET) return false;
    flags = set_dest(first);
    second = set_dest(other);
  }
  if (code_of(flags) != REG || reg_number(flags) != flags_regno) return false;
  if (!rtx_mentioned_in_p(flags, insn_pattern(insn))) return false;
  return !(second && rtx_mentioned_in_p(second, insn_pattern(insn)));
}

// Moves the insn at from to slot (at or after it), shifting the insns
// between them one place towards from.
void ix86_reorder_insn(rtx *from, rtx *slot) {
  if (from == slot) return;
  rtx insn = *from;
  for (; from != slot; from++) from[0] = from[1];
  *slot = insn;
}

bool too_long_to_pair_p(rtx insn) { return cached_safe_length(insn) > 7 + cached_safe_length_prefix(insn); }

// The ready insn from start down to ready that best pairs with first, the
// head of the queue, in the pipe `wanted`; null when none does.
rtx *ix86_pent_find_pair(rtx *start, rtx *ready, int wanted, rtx first) {
  if (too_long_to_pair_p(first)) return nullptr;
  int m1 = cached_safe_memory(first), c1 = cached_ready_cost(first);
  rtx *best = nullptr;
  int min_cycles = INT_MAX;
  for (rtx *p = start; p >= ready && min_cycles != 0; p--) {
    rtx insn = *p;
    if (cached_safe_pent_pair(insn) != wanted || too_long_to_pair_p(insn)) continue;
    int c2 = cached_ready_cost(insn);
    int cycles = std::abs(c1 - c2);
    if (c1 >= 1 && c2 >= 1 && m1 == MEMORY_LOAD_STORE) {
      int m2 = cached_safe_memory(insn);
      if (m2 == MEMORY_LOAD_STORE)
        cycles += 2;
      else if (m2 == MEMORY_LOAD && wanted != PENT_PAIR_UV && cached_safe_pent_pair(first) != PENT_PAIR_UV)
        cycles += 1;
    }
    if (cycles < min_cycles) {
      min_cycles = cycles;
      best = p;
    }
  }
  return best;
}

// Brings the best partner of the head next to it, in the order in which
// the two pair.
void ix86_sched_reorder_pentium(rtx *ready, rtx *e_ready) {
  int p1 = cached_safe_pent_pair(*e_ready);
  if (p1 == PENT_PAIR_NP) return;
  rtx *pair = nullptr;
  if (p1 == PENT_PAIR_UV || p1 == PENT_PAIR_V) pair = ix86_pent_find_pair(e_ready - 1, ready, PENT_PAIR_U, *e_ready);
  if (!pair && (p1 == PENT_PAIR_U || p1 == PENT_PAIR_UV))
    pair = ix86_pent_find_pair(e_ready - 1, ready, PENT_PAIR_V, *e_ready);
  if (!pair) pair = ix86_pent_find_pair(e_ready - 1, ready, PENT_PAIR_UV, *e_ready);
  if (!pair) return;
  int p2 = cached_safe_pent_pair(*pair);
  if (p1 == PENT_PAIR_V || p2 == PENT_PAIR_U ||
      (p1 == PENT_PAIR_UV && p2 == PENT_PAIR_UV && cached_safe_memory(*e_ready) == MEMORY_LOAD_STORE &&
       cached_safe_memory(*pair) == MEMORY_LOAD))
    ix86_reorder_insn(pair, e_ready);
  else
    ix86_reorder_insn(pair, e_ready - 1);
}

// Orders the head of the queue so that the free decoders fill: decoder 0
// takes any insn (preferably one of a few micro-operations), decoders 1
// and 2 one-micro-operation insns.  The stored decoders stay as they are.
void ix86_sched_reorder_ppro(rtx *ready, rtx *e_ready) {
  rtx decode[3] = {ppro_state.decode[0], ppro_state.decode[1], ppro_state.decode[2]};
  int issued = 0;
  if (!decode[0]) {
    if (cached_safe_ppro_uops(*e_ready) == PPRO_UOPS_MANY_UOPS) {
      decode[0] = *e_ready;
      ppro_state.issued_this_cycle = 1;
      return;
    }
    rtx *p = e_ready;
    while (cached_safe_ppro_uops(*p) != PPRO_UOPS_FEW_UOPS && p != ready) p--;
    if (cached_safe_ppro_uops(*p) == PPRO_UOPS_FEW_UOPS) ix86_reorder_insn(p, e_ready);
    decode[0] = *e_ready--;
    issued = 1;
  }
  for (int i = 1; i < 3; i++) {
    if (decode[i]) continue;
    if (ready >= e_ready) break;
    rtx *p = e_ready;
    while (cached_safe_ppro_uops(*p) != PPRO_UOPS_ONE_UOP && p != ready) p--;
    if (cached_safe_ppro_uops(*p) != PPRO_UOPS_ONE_UOP) continue;
    ix86_reorder_insn(p, e_ready);
    decode[i] = *e_ready--;
    issued++;
  }
  ppro_state.issued_this_cycle = issued < 1 ? 1 : issued;
}

void ix86_dump_ppro_packet(FILE *dump) {
  if (!ppro_state.decode[0]) return;
  std::fprintf(dump, "PPRO packet: %d", insn_uid(ppro_state.decode[0]));
  for (int i = 1; i < 3; i++)
    if (ppro_state.decode[i]) std::fprintf(dump, " %d", insn_uid(ppro_state.decode[i]));
  std::fputc('\n', dump);
}

}  // namespace

int ix86_safe_length(rtx insn) { return recognisable_p(insn) ? get_attr_length(insn) : 128; }
// Both length readers answer the insn's length, so the pairing test fails
// only for an insn that cannot be recognised.
int ix86_safe_length_prefix(rtx insn) { return recognisable_p(insn) ? get_attr_length(insn) : 0; }
int ix86_safe_memory(rtx insn) { return recognisable_p(insn) ? get_attr_memory(insn) : MEMORY_UNSPECIFIED; }
int ix86_safe_pent_pair(rtx insn) { return recognisable_p(insn) ? get_attr_pent_pair(insn) : PENT_PAIR_NP; }
int ix86_safe_ppro_uops(rtx insn) { return recognisable_p(insn) ? get_attr_ppro_uops(insn) : PPRO_UOPS_MANY_UOPS; }

ix86_sched_attributes ix86_sched_cached_attributes(rtx insn) {
  return {cached_safe_length(insn),    cached_safe_length_prefix(insn), cached_safe_memory(insn),
          cached_safe_pent_pair(insn), cached_safe_ppro_uops(insn),     cached_ready_cost(insn)};
}

int ix86_issue_rate() {
  switch (tune_processor) {
    case PROCESSOR_PENTIUM:
    case PROCESSOR_K6:
      return 2;
    case PROCESSOR_PENTIUMPRO:
    case PROCESSOR_ATHLON:
    case PROCESSOR_PENTIUM4:
      return 3;
    default:
      return 1;
  }
}

int ix86_adjust_cost(rtx insn, rtx link, rtx dep, int cost) {
  // Only a true data dependence has a latency.
  if (note_kind(link) != 0) return 0;
  if (!recognisable_p(insn) || !recognisable_p(dep)) return cost;
  int type = get_attr_type(insn), dep_type = get_attr_type(dep);
  int memory = get_attr_memory(insn), dep_memory = get_attr_memory(dep);
  bool dep_int_src = get_attr_fp_int_src(dep) == FP_INT_SRC_TRUE;
  switch (tune_processor) {
    case PROCESSOR_PENTIUM:
      if (ix86_agi_dependant(insn, dep, type)) cost++;
      // A compare pairs with its jump or setcc.
      if (ix86_flags_dependant(insn, dep, type)) cost = 0;
      // An x87 store needs its value one cycle earlier.
      if (type == TYPE_X87_MOVE && memory == MEMORY_STORE && !ix86_agi_dependant(insn, dep, TYPE_X87_MOVE)) cost++;
      break;
    case PROCESSOR_PENTIUMPRO: {
      if (!plain_move_p(dep_type) && reads_memory_p(dep_memory)) cost++;
      if (dep_int_src) cost += 5;
      if (type == TYPE_X87_MOVE) {
        rtx set = insn_single_set(insn), dep_set = insn_single_set(dep);
        if (set && dep_set && rtx_equal_p(set_dest(dep_set), set_src(set)) && code_of(set_dest(set)) == MEM) cost++;
      }
      if (reads_memory_p(memory) && !ix86_agi_dependant(insn, dep, type)) {
        if (plain_move_p(dep_type))
          cost = 1;
        else if (cost > 1)
          cost--;
      }
      break;
    }
    case PROCESSOR_K6:
      // The stack-pointer dependence resolves early.
      if (push_or_pop_p(type) && push_or_pop_p(dep_type)) return 1;
      if (reads_memory_p(dep_memory)) cost += dep_type == TYPE_INT_MOVE ? 1 : 2;
      if (dep_int_src) cost += 5;
      if (reads_memory_p(memory) && !ix86_agi_dependant(insn, dep, type)) {
        if (plain_move_p(dep_type) || cost <= 2)
          cost = 1;
        else
          cost -= 2;
      }
      break;
    case PROCESSOR_ATHLON:
      if (reads_memory_p(dep_memory)) cost += plain_move_p(dep_type) ? 2 : 3;
      if (reads_memory_p(memory) && !ix86_agi_dependant(insn, dep, type)) {
        if (plain_move_p(dep_type) || cost <= 2)
          cost = 0;
        else
          cost -= 3;
      }
      break;
    default:
      break;
  }
  return cost;
}

void ix86_sched_init(FILE *, int, int) {
  ppro_state = ppro_decoder_state{};
  new_attr_block();
}

int ix86_sched_reorder(FILE *, int, rtx *ready, int *n_readyp, int) {
  int n_ready = *n_readyp;
  if (n_ready >= 2) {
    rtx *e_ready = ready + n_ready - 1;
    if (tune_processor == PROCESSOR_PENTIUM)
      ix86_sched_reorder_pentium(ready, e_ready);
    else if (tune_processor == PROCESSOR_PENTIUMPRO)
      ix86_sched_reorder_ppro(ready, e_ready);
  }
  return ix86_issue_rate();
}

int ix86_variable_issue(FILE *dump, int verbose, rtx insn, int can_issue_more) {
  if (tune_processor != PROCESSOR_PENTIUMPRO) return can_issue_more - 1;
  bool dumping = verbose && dump;
  rtx *decode = ppro_state.decode;
  switch (cached_safe_ppro_uops(insn)) {
    case PPRO_UOPS_MANY_UOPS:
      if (dumping) ix86_dump_ppro_packet(dump);
      decode[0] = insn;
      decode[1] = decode[2] = nullptr;
      if (dumping) ix86_dump_ppro_packet(dump);
      decode[0] = nullptr;
      break;
    case PPRO_UOPS_FEW_UOPS:
      if (dumping) ix86_dump_ppro_packet(dump);
      decode[0] = insn;
      decode[1] = decode[2] = nullptr;
      break;
    default: {
      int i = 0;
      while (i < 3 && decode[i]) i++;
      if (i == 3) report_internal_abort("i386.c", 40020, "ix86_variable_issue");
      decode[i] = insn;
      if (i == 2) {
        if (dumping) ix86_dump_ppro_packet(dump);
        decode[0] = decode[1] = decode[2] = nullptr;
      }
      break;
    }
  }
  return --ppro_state.issued_this_cycle;
}
