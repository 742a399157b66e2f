// The list scheduler: one block at a time, forward, one machine cycle at
// a time.  An insn whose dependences are all resolved waits in the ready
// list (it may issue now) or in the delay queue (it may issue after some
// cycles); each cycle the best ready insns issue, up to the issue rate of
// the tuned processor, in the order of ready_compare.  Issuing an insn
// moves it behind the previously issued one, occupies its function units
// and resolves the dependences of the insns that depend on it.  The
// region scheduler steers the work through the hook record; the
// dependence links come from opt/sched-deps.cc.
//
// The ready order is total, and only the class of rule 4 of
// ready_compare (the dependence on the last issued insn) changes while
// an insn waits in the list.  So the list is kept sorted between cycles:
// a sort merges only the insns that arrived since the last sort and those
// whose class changed, instead of sorting the whole list again each
// cycle.  The result is the order a full sort would give.

#include "opt/haifa-sched.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "opt/sched-deps.h"
#include "target-i386/insn-units.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386-hooks.h"

int sched_verbosity_param = 0;

void fix_sched_param(const char *param, const char *value) {
  if (std::strcmp(param, "verbose") != 0) {
    diag_warning("fix_sched_param: unknown param: %s", param);
    return;
  }
  // The decimal value, saturated rather than overflowing.
  int n = 0;
  for (const char *p = value; ISDIGIT(*p); p++) n = n > 100000000 ? n : n * 10 + (*p - '0');
  sched_verbosity_param = n;
}

scheduler_hooks *current_sched_hooks{};
sched_insn_info *sched_insn_table{};
int insn_uid_bound{};
int sched_clock{};
int last_issue_clock{};
rtx last_scheduled{};
int sched_issue_rate{};
int sched_verbosity{};
FILE *sched_dump_stream{};
rtx saved_notes{};
rtx *block_line_notes{};
bool ready_sort_always_full = false;
int unit_busy_until[sched_unit_instances];
rtx unit_last_issued[sched_unit_instances];

namespace {

// The chunked records: record_number[uid] is 0 until the uid's record is
// made, then its number + 1; record n is record_chunks[n / chunk][n % chunk].
constexpr int records_per_chunk = 4096;
// A pass that made this many records frees tens of megabytes at its end.
constexpr int large_record_count = 65536;
int32_t *record_number;
sched_insn_info **record_chunks;
int record_chunk_count;
int record_count;

[[gnu::noinline]] int32_t new_record(int uid) {
  if (record_count % records_per_chunk == 0) {
    record_chunks = static_cast<sched_insn_info **>(xrealloc(record_chunks, size_t(record_chunk_count + 1) * sizeof *record_chunks));
    record_chunks[record_chunk_count++] =
        static_cast<sched_insn_info *>(xcalloc(records_per_chunk, sizeof(sched_insn_info)));
  }
  record_number[uid] = ++record_count;
  return record_count;
}

void release_records() {
  for (int i = 0; i < record_chunk_count; i++) std::free(record_chunks[i]);
  std::free(record_chunks);
  record_chunks = nullptr;
  record_chunk_count = record_count = 0;
  std::free(record_number);
  record_number = nullptr;
}

}  // namespace

sched_insn_info &sched_info(rtx insn) {
  int uid = insn_uid(insn);
  if (!record_number) return sched_insn_table[uid];
  int32_t n = record_number[uid];
  if (n == 0) n = new_record(uid);
  n--;
  return record_chunks[n / records_per_chunk][n % records_per_chunk];
}

bool sched_records_ready() { return record_number || sched_insn_table; }

bool link_cost_is_free(rtx link) { return call_flag(link); }
void set_link_cost_is_free(rtx link) { set_call_flag(link); }
bool link_cost_is_plain(rtx link) { return jump_flag(link); }
void set_link_cost_is_plain(rtx link) { set_jump_flag(link); }

namespace {

constexpr int queue_slots = 128;
rtx insn_delay_queue[queue_slots];
int queue_position;
int queue_count;

bool debug_info_written() { return debug_format != DEBUG_FORMAT_NONE; }
bool line_note_p(rtx insn) { return code_of(insn) == NOTE && note_line(insn) > 0; }
bool same_source_file(const char *a, const char *b) {
  if (a == b) return true;
  return a && b && std::strcmp(a, b) == 0;
}
const char *insn_label(rtx insn) {
  if (current_sched_hooks && current_sched_hooks->print_insn) return current_sched_hooks->print_insn(insn, 0);
  static char text[16];
  std::snprintf(text, sizeof text, "%d", insn_uid(insn));
  return text;
}
bool tracing() { return sched_verbosity != 0 && sched_dump_stream; }
bool tracing2() { return sched_verbosity >= 2 && sched_dump_stream; }

// ---------------------------------------------------------------------
// The sorted state of the ready list of the block being scheduled.
//
// Holds between sorts of `tracked_ready`: its top `sorted_run` insns are
// in ready_compare order for `sorted_owner` as last_scheduled; the insns
// below them arrived since.  `ready_state` per uid: 0 not in the list,
// 1 in the sorted run, 2 arrived since the last sort, 3 in the run but
// to be merged again (its class changed, or a reorder hook moved it).
// The rule-4 class
// of an insn with respect to an insn L is 3 unless L has a link to it;
// `class_epoch`/`class_value` hold the classes of the dependents of
// `class_owner`, and `owner_specials` lists those of class 1 or 2 for the
// owner of the sorted run.

ready_vector *tracked_ready;
bool sorted_valid;
int sorted_run;
int pending_dirty;  // insns of the run marked 3 by a reorder hook
rtx sorted_owner;
unsigned char *ready_state;
int32_t *class_epoch;
unsigned char *class_value;
int32_t current_epoch;
rtx class_owner;
bool class_owner_valid;
rtx *owner_specials;  // the specials of sorted_owner (insns)
int owner_special_count;
int owner_special_capacity;
rtx *sort_buffer;
rtx *merge_buffer;
int sort_buffer_capacity;

bool tracked_p(ready_vector *ready) { return ready == tracked_ready && ready_state; }
bool state_uid_ok(rtx insn) { return insn_uid(insn) >= 0 && insn_uid(insn) < insn_uid_bound; }
void set_state(rtx insn, unsigned char s) {
  if (ready_state && state_uid_ok(insn)) ready_state[insn_uid(insn)] = s;
}
unsigned char get_state(rtx insn) { return ready_state && state_uid_ok(insn) ? ready_state[insn_uid(insn)] : 0; }

// The rule-4 class of `insn` for last_scheduled by searching its links.
int search_dependence_class(rtx last, rtx insn) {
  if (!last || !state_uid_ok(last)) return 3;
  for (rtx link = sched_info(last).dependents; link; link = note_next(link))
    if (note_datum(link) == insn) {
      if (dependence_cost(last, link, insn) == 1) return 3;
      return note_kind(link) == 0 ? 1 : 2;
    }
  return 3;
}

// Stamps the classes of the dependents of `last` (the first link naming
// an insn decides, as a search of the list would).
void stamp_classes(rtx last) {
  class_owner = last;
  class_owner_valid = true;
  current_epoch++;
  if (!last || !class_epoch || !state_uid_ok(last)) return;
  for (rtx link = sched_info(last).dependents; link; link = note_next(link)) {
    rtx next = note_datum(link);
    if (!state_uid_ok(next)) continue;
    int uid = insn_uid(next);
    if (class_epoch[uid] == current_epoch) continue;
    class_epoch[uid] = current_epoch;
    class_value[uid] = dependence_cost(last, link, next) == 1 ? 3 : note_kind(link) == 0 ? 1 : 2;
  }
}

int dependence_class(rtx insn) {
  if (!tracked_ready || !class_epoch || !state_uid_ok(insn)) return search_dependence_class(last_scheduled, insn);
  if (!class_owner_valid || class_owner != last_scheduled) stamp_classes(last_scheduled);
  int uid = insn_uid(insn);
  return class_epoch[uid] == current_epoch ? class_value[uid] : 3;
}

void reserve_sort_buffers(int n) {
  if (n <= sort_buffer_capacity) return;
  sort_buffer_capacity = n * 2 + 16;
  sort_buffer = static_cast<rtx *>(xrealloc(sort_buffer, sizeof(rtx) * sort_buffer_capacity));
  merge_buffer = static_cast<rtx *>(xrealloc(merge_buffer, sizeof(rtx) * sort_buffer_capacity));
}

// A bottom-up merge sort of v[0 .. n-1] into ascending ready_compare
// order.  Merging never reads outside the ranges whatever the comparison
// answers, so a tie-break hook that is not a strict order cannot make it
// run wild; for the total order the result is that of any sort.
void merge_sort_insns(rtx *v, int n) {
  if (n < 2) return;
  reserve_sort_buffers(n);
  rtx *src = v, *dst = merge_buffer;
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      int mid = lo + width < n ? lo + width : n;
      int hi = lo + 2 * width < n ? lo + 2 * width : n;
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) dst[k++] = ready_compare(src[j], src[i]) < 0 ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    rtx *t = src;
    src = dst;
    dst = t;
  }
  if (src != v) std::memcpy(v, src, sizeof(rtx) * n);
}

void record_owner_specials() {
  owner_special_count = 0;
  sorted_owner = last_scheduled;
  if (!last_scheduled || !class_epoch || !state_uid_ok(last_scheduled)) return;
  if (!class_owner_valid || class_owner != last_scheduled) stamp_classes(last_scheduled);
  for (rtx link = sched_info(last_scheduled).dependents; link; link = note_next(link)) {
    rtx next = note_datum(link);
    if (!state_uid_ok(next) || dependence_class(next) == 3) continue;
    if (owner_special_count == owner_special_capacity) {
      owner_special_capacity = owner_special_capacity * 2 + 16;
      owner_specials = static_cast<rtx *>(xrealloc(owner_specials, sizeof(rtx) * owner_special_capacity));
    }
    owner_specials[owner_special_count++] = next;
  }
}

// Marks an insn of the sorted run whose class for last_scheduled differs
// from its class for the run's owner (state 3 = to be merged again).
void mark_if_class_changed(rtx insn, int old_class) {
  if (get_state(insn) != 1) return;
  if (dependence_class(insn) != old_class) set_state(insn, 3);
}

// Brings the ready list of the current block into ready_compare order:
// the arrivals and the insns whose class changed are sorted alone and
// merged with the rest of the sorted run.
void incremental_sort(ready_vector *ready) {
  rtx *low = ready->slots + (ready->top - ready->count + 1);
  int n = ready->count;
  int dirty = 0;
  if (sorted_owner != last_scheduled) {
    // Old specials lose their class unless they keep it; new specials
    // gain one.  Only those still in the sorted run matter.
    for (int i = 0; i < owner_special_count; i++) {
      rtx x = owner_specials[i];
      if (get_state(x) != 1) continue;
      int old_class = search_dependence_class(sorted_owner, x);
      mark_if_class_changed(x, old_class);
      if (get_state(x) == 3) dirty++;
    }
    if (last_scheduled && state_uid_ok(last_scheduled))
      for (rtx link = sched_info(last_scheduled).dependents; link; link = note_next(link)) {
        rtx x = note_datum(link);
        if (get_state(x) != 1) continue;
        int old_class = sorted_owner ? search_dependence_class(sorted_owner, x) : 3;
        mark_if_class_changed(x, old_class);
        if (get_state(x) == 3) dirty++;
      }
  }
  dirty += pending_dirty;
  pending_dirty = 0;
  int arrivals = n - sorted_run;
  if (arrivals == 0 && dirty == 0) {
    record_owner_specials();
    return;
  }
  reserve_sort_buffers(n);
  // Gather the arrivals and the changed insns; close up the run.
  int k = 0;
  for (int i = 0; i < arrivals; i++) sort_buffer[k++] = low[i];
  rtx *run = low + arrivals;
  int run_len = sorted_run;
  if (dirty) {
    int w = 0;
    for (int i = 0; i < run_len; i++) {
      if (get_state(run[i]) == 3)
        sort_buffer[k++] = run[i];
      else
        run[w++] = run[i];
    }
    // The run now occupies run[0 .. w-1]; move it to the top end.
    std::memmove(low + (n - w), run, sizeof(rtx) * w);
    run = low + (n - w);
    run_len = w;
  }
  merge_sort_insns(sort_buffer, k);
  // Merge sort_buffer[0 .. k-1] with run[0 .. run_len-1] into low.  The
  // place of each merged insn in the run is found by binary search, so a
  // few arrivals cost a few comparisons and a copy, not a comparison per
  // insn of the list.
  int j = 0, out = 0;
  rtx *dst = merge_buffer;
  for (int i = 0; i < k; i++) {
    rtx x = sort_buffer[i];
    int lo = j, hi = run_len;  // first run insn not below x
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (ready_compare(run[mid], x) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    std::memcpy(dst + out, run + j, sizeof(rtx) * (lo - j));
    out += lo - j;
    j = lo;
    dst[out++] = x;
  }
  std::memcpy(dst + out, run + j, sizeof(rtx) * (run_len - j));
  std::memcpy(low, dst, sizeof(rtx) * n);
  for (int t = 0; t < k; t++) set_state(sort_buffer[t], 1);
  sorted_run = n;
  sorted_valid = true;
  record_owner_specials();
}

// ---------------------------------------------------------------------
// The delay queue.

void queue_insn(rtx insn, int delay) {
  int slot = (queue_position + delay) & (queue_slots - 1);
  insn_delay_queue[slot] = cached_insn_list_node(insn, insn_delay_queue[slot]);
  queue_count++;
  if (tracing2())
    std::fprintf(sched_dump_stream, ";;\t\tReady-->Q: insn %s: queued for %d cycles.\n", insn_label(insn), delay);
}

void move_slot_to_ready(ready_vector *ready, int slot, int stalls) {
  for (rtx link = insn_delay_queue[slot]; link; link = note_next(link)) {
    rtx insn = note_datum(link);
    queue_count--;
    if (tracing2()) {
      std::fprintf(sched_dump_stream, ";;\t\tQ-->Ready: insn %s: ", insn_label(insn));
      if (stalls == 0)
        std::fprintf(sched_dump_stream, "moving to ready without stalls\n");
      else
        std::fprintf(sched_dump_stream, "moving to ready with %d stalls\n", stalls);
    }
    ready_add_insn(ready, insn);
  }
  insn_delay_queue[slot] = nullptr;
}

// Moves the insns due this cycle into the ready list; with nothing ready,
// stalls the clock forward to the first cycle that has queued insns.
void queue_to_ready(ready_vector *ready) {
  queue_position = (queue_position + 1) & (queue_slots - 1);
  move_slot_to_ready(ready, queue_position, 0);
  if (ready->count != 0) return;
  int stalls;
  for (stalls = 1; stalls < queue_slots; stalls++) {
    int slot = (queue_position + stalls) & (queue_slots - 1);
    if (insn_delay_queue[slot]) {
      move_slot_to_ready(ready, slot, stalls);
      break;
    }
  }
  if (sched_verbosity) visual_record_stall(stalls);
  queue_position = (queue_position + stalls) & (queue_slots - 1);
  sched_clock += stalls;
}

[[noreturn]] void sched_abort(int line, const char *function) { report_internal_abort("haifa-sched.c", line, function); }

const function_unit_row &unit_row(int unit) { return function_unit_table[unit]; }

// The maximum of the blockage range of insn on unit, through the cache.
int insn_max_blockage(int unit, rtx insn) {
  sched_insn_info &info = sched_info(insn);
  if ((info.blockage_cache >> 16) == uint32_t(unit + 1)) return int(info.blockage_cache & 0xff);
  unsigned range = unit_row(unit).blockage_range_fn(insn);
  unsigned lo = (range >> 16) & 0xff, hi = range & 0xff;
  info.blockage_cache = uint32_t(unit + 1) << 16 | lo << 8 | hi;
  return int(hi);
}

}  // namespace

// ---------------------------------------------------------------------
// The ready list.  Its insns occupy slots[top - count + 1 .. top], the
// one to issue first at the top.

void ready_add_insn(ready_vector *ready, rtx insn) {
  if (ready->top == ready->count) {
    // The low end reached slot 0: move the list to the high end.
    int lowest = ready->top - ready->count + 1;
    int new_top = ready->capacity - 1;
    std::memmove(ready->slots + (new_top - ready->count + 1), ready->slots + lowest, sizeof(rtx) * ready->count);
    ready->top = new_top;
  }
  ready->slots[ready->top - ready->count] = insn;
  ready->count++;
  if (tracked_p(ready)) set_state(insn, 2);
}

rtx ready_remove_first(ready_vector *ready) {
  if (ready->count == 0) sched_abort(1001, "ready_remove_first");
  rtx insn = ready->slots[ready->top--];
  ready->count--;
  if (ready->count == 0) ready->top = ready->capacity - 1;
  if (tracked_p(ready)) {
    unsigned char state = get_state(insn);
    if (state == 3 && pending_dirty > 0) pending_dirty--;
    if ((state == 1 || state == 3) && sorted_run > 0) sorted_run--;
    set_state(insn, 0);
    if (sorted_run > ready->count) sorted_run = ready->count;
  }
  return insn;
}

rtx *ready_lastpos(ready_vector *ready) {
  if (ready->count == 0) sched_abort(1002, "ready_lastpos");
  return ready->slots + (ready->top - ready->count + 1);
}

void ready_sort(ready_vector *ready) {
  int n = ready->count;
  if (n == 0) return;
  if (tracked_p(ready) && sorted_valid && !ready_sort_always_full) {
    incremental_sort(ready);
    return;
  }
  rtx *low = ready->slots + (ready->top - ready->count + 1);
  if (n == 2) {
    if (ready_compare(low[0], low[1]) >= 0) {
      rtx t = low[0];
      low[0] = low[1];
      low[1] = t;
    }
  } else if (n > 2) {
    merge_sort_insns(low, n);
  }
  if (tracked_p(ready)) {
    for (int i = 0; i < n; i++) set_state(low[i], 1);
    pending_dirty = 0;
    sorted_run = n;
    sorted_valid = true;
    record_owner_specials();
  }
}

// Positive when a issues before b.  The rules, in order: 1 higher
// priority; 2 before reload, the smaller pressure weight; 3 the hook
// record's rank; 4 the class of the dependence on last_scheduled (none or
// of cost 1, then anti or output, then true); 5 more dependents; 6 the
// earlier insn in the chain.  Order numbers are unique, so the order is
// total.
int ready_compare(rtx a, rtx b) {
  sched_insn_info &ia = sched_info(a), &ib = sched_info(b);
  if (int d = ia.priority_value - ib.priority_value) return d;
  if (!reload_done)
    if (int d = ib.pressure_weight - ia.pressure_weight) return d;
  if (current_sched_hooks && current_sched_hooks->rank)
    if (int d = current_sched_hooks->rank(b, a)) return d;
  if (last_scheduled) {
    int ca = dependence_class(a), cb = dependence_class(b);
    if (ca != cb) return ca - cb;
  }
  int na = 0, nb = 0;
  for (rtx l = ia.dependents; l; l = note_next(l)) na++;
  for (rtx l = ib.dependents; l; l = note_next(l)) nb++;
  if (na != nb) return na - nb;
  return ib.order_number - ia.order_number;
}

void dump_ready_list(ready_vector *ready) {
  if (ready->count == 0 || !sched_dump_stream) return;
  for (int i = ready->top - ready->count + 1; i <= ready->top; i++)
    std::fprintf(sched_dump_stream, "  %s", insn_label(ready->slots[i]));
  std::fprintf(sched_dump_stream, "\n");
}

// ---------------------------------------------------------------------
// Costs, units and priorities.  Each needs the per-insn records of
// sched_start; each caches its answer per insn where the value is fixed.

int insn_function_unit(rtx insn) {
  sched_insn_info &info = sched_info(insn);
  if (info.unit_code > 0) return info.unit_code - 1;
  if (insn_icode(insn) < 0 && recognize_insn_cached(insn) < 0) return -1;
  int u = insn_units_used_mask(insn);
  if (u >= 0) info.unit_code = int16_t(u + 1);
  return u;
}

int dependence_cost(rtx insn, rtx link, rtx user) {
  sched_insn_info &info = sched_info(insn);
  if (info.result_cost == 0) {
    if (insn_icode(insn) < 0 && recognize_insn_cached(insn) < 0) {
      info.result_cost = 1;
      return 1;
    }
    int c = result_ready_cost(insn);
    if (c < 1) c = 1;
    if (c > 32767) c = 32767;
    info.result_cost = int16_t(c);
  }
  int cost = info.result_cost;
  if (!link || !user) return cost;
  if (insn_icode(user) < 0 && recognize_insn_cached(user) < 0) set_link_cost_is_free(link);
  if (link_cost_is_free(link)) return 0;
  if (link_cost_is_plain(link) || !target_hooks.adjust_cost) return cost;
  int n = target_hooks.adjust_cost(user, link, insn, cost);
  if (n < 1) {
    set_link_cost_is_free(link);
    n = 0;
  }
  if (n == cost) set_link_cost_is_plain(link);
  return n;
}

int compute_priority(rtx insn) {
  if (!insn_p(insn)) return 0;
  sched_insn_info &info = sched_info(insn);
  if (info.priority_valid) return info.priority_value;
  int p = 0;
  if (!info.dependents) {
    p = dependence_cost(insn, nullptr, nullptr);
  } else {
    for (rtx link = info.dependents; link; link = note_next(link)) {
      rtx next = note_datum(link);
      if (current_sched_hooks && current_sched_hooks->contributes_to_priority &&
          !current_sched_hooks->contributes_to_priority(next, insn))
        continue;
      int c = dependence_cost(insn, link, next) + compute_priority(next);
      if (c > p) p = c;
    }
  }
  // The record may have moved if the recursion reached new insns: look
  // it up again.
  sched_info(insn).priority_value = p;
  sched_info(insn).priority_valid = 1;
  return p;
}

int unit_instance_hazard(int unit, int instance, rtx insn, int clock, int cost) {
  int t = unit_busy_until[instance];
  if (t - clock > cost) {
    const function_unit_row &row = unit_row(unit);
    if (row.blockage_range_fn) {
      int exact;
      if (row.blockage_fn && unit_last_issued[instance])
        exact = row.blockage_fn(unit_last_issued[instance], insn);
      else
        exact = insn_max_blockage(unit, insn);
      t += exact - row.max_blockage;
    }
    if (t - clock > cost) cost = t - clock;
  }
  return cost;
}

int unit_hazard(int unit_code, rtx insn, int clock, int cost) {
  if (unit_code >= 0) {
    int u = unit_code;
    int best = unit_instance_hazard(u, u, insn, clock, cost);
    if (best > cost) {
      for (int k = 1; k < unit_row(u).multiplicity; k++) {
        int h = unit_instance_hazard(u, u + sched_unit_rows * k, insn, clock, cost);
        if (h < best) best = h;
        if (best <= cost) break;
      }
    }
    return best > cost ? best : cost;
  }
  if (unit_code == -1) return cost;
  uint32_t mask = ~uint32_t(unit_code);
  for (int u = 0; u < sched_unit_rows; u++)
    if (mask & (1u << u)) cost = unit_hazard(u, insn, clock, cost);
  return cost;
}

void occupy_units(int unit_code, rtx insn, int clock) {
  if (unit_code >= 0) {
    int u = unit_code, m = unit_row(u).multiplicity;
    if (m < 1) m = 1;
    int instance = u + sched_unit_rows * (m - 1);
    for (int k = 0; k < m - 1; k++)
      if (unit_instance_hazard(u, u + sched_unit_rows * k, insn, clock, 0) == 0) {
        instance = u + sched_unit_rows * k;
        break;
      }
    unit_last_issued[instance] = insn;
    unit_busy_until[instance] = clock + unit_row(u).max_blockage;
    return;
  }
  if (unit_code == -1) return;
  uint32_t mask = ~uint32_t(unit_code);
  for (int u = 0; u < sched_unit_rows; u++)
    if (mask & (1u << u)) occupy_units(u, insn, clock);
}

int insn_self_blockage(rtx insn) {
  int code = insn_function_unit(insn);
  auto one = [insn](int u) {
    const function_unit_row &row = unit_row(u);
    return row.blockage_range_fn && row.blockage_fn ? row.blockage_fn(insn, insn) : 0;
  };
  if (code >= 0) return one(code);
  if (code == -1) return 0;
  uint32_t mask = ~uint32_t(code);
  int best = 0;
  for (int u = 0; u < sched_unit_rows; u++)
    if (mask & (1u << u)) {
      int b = one(u);
      if (b > best) best = b;
    }
  return best;
}

// ---------------------------------------------------------------------
// Issuing one insn.

namespace {

// Re-emits the notes saved on insn as REG_SAVE_NOTE pairs, each before
// the one emitted before it (the first before last); returns last.
rtx reemit_saved_notes(rtx insn, rtx last) {
  rtx result = last;
  rtx note = insn_reg_notes(insn);
  while (note) {
    if (note_kind(note) != REG_SAVE_NOTE) {
      note = note_next(note);
      continue;
    }
    rtx datum_note = note_next(note);
    int kind = int_value(note_datum(note));
    last = emit_note_before(kind, last);
    remove_note(insn, note);
    if (datum_note) {
      if (kind == NOTE_INSN_RANGE_BEG || kind == NOTE_INSN_RANGE_END)
        note_expr(last) = note_datum(datum_note);
      else if (kind == NOTE_INSN_EH_REGION_BEG || kind == NOTE_INSN_EH_REGION_END)
        note_region(last) = int_value(note_datum(datum_note));
      rtx after = note_next(datum_note);
      remove_note(insn, datum_note);
      note = after;
    } else {
      note = nullptr;
    }
  }
  return result;
}

// Unlinks insn from the chain and links it right after last.
void move_insn_after(rtx insn, rtx last) {
  if (insn_next(last) == insn) return;
  rtx prev = insn_prev(insn), next = insn_next(insn);
  if (prev) insn_next(prev) = next;
  if (next) insn_prev(next) = prev;
  rtx after = insn_next(last);
  insn_next(insn) = after;
  if (after) insn_prev(after) = insn;
  insn_next(last) = insn;
  insn_prev(insn) = last;
}

// Moves insn and the insns that must issue with it behind last, keeping
// their order; returns insn.
rtx move_scheduled_group(rtx insn, rtx last) {
  rtx first = insn;
  while (in_struct_flag(insn)) {
    rtx prev = insn_prev(insn);
    move_insn_after(insn, last);
    reemit_saved_notes(insn, insn);
    insn = prev;
  }
  move_insn_after(insn, last);
  reemit_saved_notes(insn, insn);
  return first;
}

void issue_insn(rtx insn, ready_vector *ready, int clock) {
  int unit = insn_function_unit(insn);
  if (tracing2()) {
    std::fprintf(sched_dump_stream, ";;\t\t--> scheduling insn <<<%d>>> on unit ", insn_uid(insn));
    print_insn_units(insn);
    std::fprintf(sched_dump_stream, "\n");
  }
  if (sched_verbosity && unit == -1) visual_note_no_unit(insn);
  occupy_units(unit, insn, clock);
  if (!sched_info(insn).dependents) return;
  for (rtx link = sched_info(insn).dependents; link; link = note_next(link)) {
    rtx next = note_datum(link);
    int cost = dependence_cost(insn, link, next);
    sched_insn_info &ni = sched_info(next);
    if (clock + cost > ni.ready_clock) ni.ready_clock = clock + cost;
    if (--ni.pending_deps != 0) continue;
    int delay = ni.ready_clock - clock;
    if (current_sched_hooks->new_ready && !current_sched_hooks->new_ready(next)) continue;
    if (tracing2()) {
      std::fprintf(sched_dump_stream, ";;\t\tdependences resolved: insn %s ", insn_label(next));
      if (delay > 0)
        std::fprintf(sched_dump_stream, "into queue with cost=%d\n", delay);
      else
        std::fprintf(sched_dump_stream, "into ready\n");
    }
    if (target_hooks.adjust_priority) ni.priority_value = target_hooks.adjust_priority(next, ni.priority_value);
    if (delay < 1)
      ready_add_insn(ready, next);
    else
      queue_insn(next, delay > queue_slots - 1 ? queue_slots - 1 : delay);
  }
  // After reload a multiple-issue processor is told which insns start a
  // new cycle.
  if (reload_done && sched_issue_rate > 1) {
    put_mode(insn, clock > last_issue_clock ? TI : VOID);
    last_issue_clock = clock;
  }
}

// Runs the target's reorder hook on the ready list; the hook may permute
// the insns and drop the lowest ones, so the sorted state is checked
// against a copy taken before the call.
int call_reorder_hook(int (*hook)(FILE *, int, rtx *, int *, int), ready_vector *ready, int clock) {
  bool keep = tracked_p(ready) && sorted_valid && ready->count > 0;
  int old_count = ready->count;
  rtx *low = ready->count ? ready_lastpos(ready) : nullptr;
  if (keep) {
    reserve_sort_buffers(old_count);
    std::memcpy(merge_buffer, low, sizeof(rtx) * old_count);
  }
  int count = ready->count;
  int result = hook(sched_dump_stream, sched_verbosity, low, &count, clock);
  if (count < 0) count = 0;
  if (count > old_count) count = old_count;
  if (tracked_p(ready)) {
    if (count < old_count) {
      // The dropped insns are the lowest slots.
      for (int i = 0; i < old_count - count; i++) set_state(low[i], 0);
      sorted_valid = false;
    } else if (keep) {
      // Below the first slot the hook changed, the run is still in
      // order; the insns from there up are merged again at the next
      // sort (the list keeps the hook's order until then).
      int first = 0;
      while (first < old_count && merge_buffer[first] == low[first]) first++;
      for (int i = first; i < old_count; i++) {
        if (get_state(low[i]) == 1) {
          set_state(low[i], 3);
          pending_dirty++;
        } else if (get_state(low[i]) == 2) {
          sorted_valid = false;
        }
      }
    } else {
      sorted_valid = false;
    }
  }
  ready->count = count;
  if (count == 0) ready->top = ready->capacity - 1;
  return result;
}

}  // namespace

// ---------------------------------------------------------------------
// Scheduling one block.
//
// Needs: the per-insn records of sched_start, the dependence links and
// counts of the block (and of its region), the priorities of
// block_priorities, and current_sched_hooks with block_before and
// block_after.  Leaves the block's insns in their new order between
// block_before and block_after, the saved notes before them, and
// new_first/new_last in the hook record.
//
// Each cycle the insns due from the delay queue join the ready list (the
// clock stalls forward when nothing is ready), the list is sorted and
// handed to the target's reorder hook, and insns are taken from its top
// while issue slots remain: one that would meet a busy unit goes back to
// the queue for the cycles the unit needs, one the hook record refuses is
// dropped for this block, the rest are moved behind the last issued insn
// and resolve the dependences of their dependents.  An insn moves in the
// chain only once its producers have issued, so the new order keeps
// every dependence.
void schedule_block(int block_index, int region_insn_count) {
  scheduler_hooks *hooks = current_sched_hooks;
  rtx head = insn_next(hooks->block_before);
  rtx tail = insn_prev(hooks->block_after);
  if (head == tail && !insn_p(head)) sched_abort(1003, "schedule_block");

  if (tracing()) {
    std::fprintf(sched_dump_stream, ";;   ======================================================\n");
    std::fprintf(sched_dump_stream, ";;   -- basic block %d from %d to %d -- %s reload\n", block_index, insn_uid(head),
                 insn_uid(tail), reload_done ? "after" : "before");
    std::fprintf(sched_dump_stream, ";;   ======================================================\n");
    std::fprintf(sched_dump_stream, "\n");
  }
  if (sched_verbosity) {
    visual_table_alloc();
    reset_block_visualization();
  }

  std::memset(unit_busy_until, 0, sizeof unit_busy_until);
  std::memset(unit_last_issued, 0, sizeof unit_last_issued);
  ready_vector ready{};
  ready.capacity = region_insn_count + 1 + sched_issue_rate;
  ready.slots = static_cast<rtx *>(xcalloc(ready.capacity, sizeof(rtx)));
  ready.top = ready.capacity - 1;
  ready.count = 0;
  tracked_ready = &ready;
  sorted_valid = false;
  sorted_run = 0;
  pending_dirty = 0;
  sorted_owner = nullptr;
  owner_special_count = 0;
  class_owner_valid = false;

  hooks->init_ready_list(&ready);
  if (target_hooks.sched_init) target_hooks.sched_init(sched_dump_stream, sched_verbosity, ready.capacity);
  last_scheduled = hooks->block_before;
  queue_position = queue_count = last_issue_clock = 0;
  for (rtx &slot : insn_delay_queue) slot = nullptr;
  sched_clock = -1;

  while (hooks->schedule_more_p()) {
    sched_clock++;
    queue_to_ready(&ready);
    if (ready.count == 0) sched_abort(1004, "schedule_block");
    if (tracing2()) {
      std::fprintf(sched_dump_stream, ";;\t\tReady list after queue_to_ready:  ");
      dump_ready_list(&ready);
    }
    ready_sort(&ready);
    int can_issue_more =
        target_hooks.reorder ? call_reorder_hook(target_hooks.reorder, &ready, sched_clock) : sched_issue_rate;
    if (sched_verbosity && target_hooks.cycle_display) target_hooks.cycle_display(sched_clock, last_scheduled);
    if (tracing()) {
      std::fprintf(sched_dump_stream, "\n;;\tReady list (t =%3d):  ", sched_clock);
      dump_ready_list(&ready);
    }
    while (ready.count > 0 && can_issue_more && hooks->schedule_more_p()) {
      rtx insn = ready_remove_first(&ready);
      int hazard = unit_hazard(insn_function_unit(insn), insn, sched_clock, 0);
      if (hazard >= 1) {
        queue_insn(insn, hazard > queue_slots - 1 ? queue_slots - 1 : hazard);
        continue;
      }
      if (hooks->can_schedule_ready_p(insn)) {
        last_scheduled = move_scheduled_group(insn, last_scheduled);
        can_issue_more = target_hooks.variable_issue
                             ? target_hooks.variable_issue(sched_dump_stream, sched_verbosity, insn, can_issue_more)
                             : can_issue_more - 1;
        issue_insn(insn, &ready, sched_clock);
      }
      if (target_hooks.reorder2) {
        if (ready.count) ready_sort(&ready);
        if (ready.count)
          can_issue_more = call_reorder_hook(target_hooks.reorder2, &ready, sched_clock);
        else {
          int zero = 0;
          can_issue_more = target_hooks.reorder2(sched_dump_stream, sched_verbosity, nullptr, &zero, sched_clock);
        }
      }
    }
    if (sched_verbosity) visual_record_cycle(sched_clock);
  }

  if (target_hooks.sched_finish) target_hooks.sched_finish(sched_dump_stream, sched_verbosity);
  if (tracing()) {
    std::fprintf(sched_dump_stream, ";;\tReady list (final):  ");
    dump_ready_list(&ready);
  }
  if (sched_verbosity) flush_visualization_table("");
  if ((hooks->flags & queue_must_drain) && queue_count != 0) sched_abort(1005, "schedule_block");

  // The saved notes go back before the block's new first insn.
  rtx new_head = insn_next(hooks->block_before);
  rtx new_tail = last_scheduled;
  if (saved_notes) {
    rtx first = saved_notes;
    while (insn_prev(first)) first = insn_prev(first);
    rtx before = hooks->block_before;
    insn_next(before) = first;
    insn_prev(first) = before;
    insn_next(saved_notes) = new_head;
    insn_prev(new_head) = saved_notes;
    new_head = first;
    saved_notes = nullptr;
  }
  if (tracing()) {
    std::fprintf(sched_dump_stream, ";;   total time = %d\n;;   new head = %d\n", sched_clock, insn_uid(new_head));
    std::fprintf(sched_dump_stream, ";;   new tail = %d\n\n", insn_uid(new_tail));
  }
  if (sched_verbosity) visual_table_free();
  hooks->new_first = new_head;
  hooks->new_last = new_tail;

  // Insns left in the ready list leave the tracked state.
  for (int i = ready.top - ready.count + 1; i <= ready.top && ready.count; i++) set_state(ready.slots[i], 0);
  tracked_ready = nullptr;
  sorted_valid = false;
  std::free(ready.slots);
}

int block_priorities(rtx head, rtx tail) {
  if (head == tail && !insn_p(head)) return 0;
  int n = 0;
  for (rtx insn = tail;; insn = insn_prev(insn)) {
    if (code_of(insn) != NOTE) {
      if (!in_struct_flag(insn)) n++;
      compute_priority(insn);
    }
    if (insn == head) break;
  }
  return n;
}

// ---------------------------------------------------------------------
// Block bounds.

void real_block_bounds(int block_index, rtx *head_out, rtx *tail_out) {
  cfg_block *b = basic_block_at(block_index);
  rtx head = b->head, tail = b->end;
  while (head != tail) {
    if (code_of(head) == NOTE)
      head = insn_next(head);
    else if (code_of(tail) == NOTE)
      tail = insn_prev(tail);
    else if (code_of(head) == CODE_LABEL)
      head = insn_next(head);
    else
      break;
  }
  *head_out = head;
  *tail_out = tail;
}

int block_has_no_real_insns(rtx head, rtx tail) {
  for (rtx insn = head;; insn = insn_next(insn)) {
    if (code_of(insn) != NOTE && code_of(insn) != CODE_LABEL) return 0;
    if (insn == tail) break;
  }
  return 1;
}

// ---------------------------------------------------------------------
// Notes around scheduling.  Line-number notes are taken out before a
// block is scheduled and put back (or made anew) before the first insn
// of each line afterwards; the other notes inside the block are saved
// and put back before its new first insn, except those the dependence
// analysis has turned into REG_SAVE_NOTE pairs.

void record_line_notes(int block_index, rtx head, rtx tail) {
  rtx line = block_line_notes ? block_line_notes[block_index] : nullptr;
  for (rtx insn = head;; insn = insn_next(insn)) {
    if (line_note_p(insn))
      line = insn;
    else if (insn_uid(insn) < insn_uid_bound)
      sched_info(insn).line_note_in_effect = line;
    if (insn == tail) break;
  }
}

namespace {

// Unlinks the line-number notes of the run of notes at insn (when
// debugging information is written); returns the first insn after the
// run.
rtx unlink_line_number_notes(rtx insn, rtx stop) {
  rtx prev = insn_prev(insn);
  while (insn != stop && code_of(insn) == NOTE) {
    rtx next = insn_next(insn);
    if (debug_info_written() && note_line(insn) > 0) {
      if (prev) insn_next(prev) = next;
      if (next) insn_prev(next) = prev;
      if (insn_uid(insn) < insn_uid_bound) sched_info(insn).line_note_in_effect = insn;
    } else {
      prev = insn;
    }
    insn = next;
  }
  return insn;
}

bool kept_as_save_note(int kind) {
  return kind == NOTE_INSN_LOOP_BEG || kind == NOTE_INSN_LOOP_END || kind == NOTE_INSN_EH_REGION_BEG ||
         kind == NOTE_INSN_EH_REGION_END || kind == NOTE_INSN_RANGE_BEG || kind == NOTE_INSN_RANGE_END;
}

// Unlinks the run of notes at insn, saving them on saved_notes (last
// note first); returns the first insn after the run.
rtx unlink_other_notes(rtx insn, rtx stop) {
  rtx prev = insn_prev(insn);
  while (insn != stop && code_of(insn) == NOTE) {
    rtx next = insn_next(insn);
    if (prev) insn_next(prev) = next;
    if (next) insn_prev(next) = prev;
    if (!kept_as_save_note(note_line(insn))) {
      insn_prev(insn) = saved_notes;
      if (saved_notes) insn_next(saved_notes) = insn;
      insn_next(insn) = nullptr;
      saved_notes = insn;
    }
    insn = next;
  }
  return insn;
}

}  // namespace

void rm_line_notes(rtx head, rtx tail) {
  rtx stop = insn_next(tail);
  for (rtx insn = head; insn != stop; insn = insn_next(insn)) {
    if (code_of(insn) != NOTE) continue;
    rtx start = insn;
    insn = unlink_line_number_notes(insn, stop);
    if (start == tail || start == head || insn == stop) sched_abort(1006, "rm_line_notes");
  }
}

void rm_other_notes(rtx head, rtx tail) {
  saved_notes = nullptr;
  if (head == tail && !insn_p(head)) return;
  rtx stop = insn_next(tail);
  for (rtx insn = head; insn != stop; insn = insn_next(insn)) {
    if (code_of(insn) != NOTE) continue;
    rtx start = insn;
    insn = unlink_other_notes(insn, stop);
    if (start == tail || start == head || insn == stop) sched_abort(1007, "rm_other_notes");
  }
}

void reinsert_line_notes(rtx head, rtx tail) {
  rtx line = nullptr;
  for (rtx x = head; x; x = insn_prev(x))
    if (line_note_p(x)) {
      line = x;
      break;
    }
  int added = 0;
  rtx stop = insn_next(tail);
  for (rtx insn = head; insn != stop; insn = insn_next(insn)) {
    if (line_note_p(insn)) {
      line = insn;
      continue;
    }
    if (code_of(insn) == NOTE || insn_uid(insn) >= insn_uid_bound) continue;
    rtx note = sched_info(insn).line_note_in_effect;
    if (!note || note == line) continue;
    if (line && note_line(note) == note_line(line) && same_source_file(note_file(note), note_file(line))) continue;
    line = note;
    rtx prev = insn_prev(insn);
    if (insn_uid(note) < insn_uid_bound && sched_info(note).line_note_in_effect) {
      // The original note goes back.
      sched_info(note).line_note_in_effect = nullptr;
      insn_prev(note) = prev;
      insn_next(prev) = note;
      insn_prev(insn) = note;
      insn_next(note) = insn;
    } else {
      added++;
      rtx made = emit_note_after(note_line(note), prev);
      note_file(made) = note_file(note);
      set_integrated_flag(made, integrated_flag(note));
    }
  }
  if (tracing() && added) std::fprintf(sched_dump_stream, ";; added %d line-number notes\n", added);
}

void drop_redundant_line_notes() {
  rtx line = nullptr;
  int active = 0, deleted = 0;
  for (rtx insn = chain_last_insn(); insn; insn = insn_prev(insn)) {
    if (line_note_p(insn)) {
      if (active == 0) {
        deleted++;
        note_file(insn) = nullptr;
        note_line(insn) = NOTE_INSN_DELETED;
      } else if (line && note_line(line) == note_line(insn) && same_source_file(note_file(line), note_file(insn))) {
        deleted++;
        note_file(line) = nullptr;
        note_line(line) = NOTE_INSN_DELETED;
        line = insn;
      } else {
        line = insn;
      }
      active = 0;
    } else if (!((code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_DELETED) ||
                 (code_of(insn) == INSN &&
                  (code_of(insn_pattern(insn)) == USE || code_of(insn_pattern(insn)) == CLOBBER)))) {
      active++;
    }
  }
  if (tracing() && deleted) std::fprintf(sched_dump_stream, ";; deleted %d line-number notes\n", deleted);
}

// ---------------------------------------------------------------------
// The pass.

namespace {

bool register_store_p(rtx x) {
  return (code_of(x) == SET || code_of(x) == CLOBBER) && pred_register(set_dest(x), VOID);
}

// Registers born minus registers dying, for each real insn of the block.
void compute_pressure_weights(int block_index) {
  rtx head, tail;
  real_block_bounds(block_index, &head, &tail);
  rtx stop = insn_next(tail);
  for (rtx insn = head; insn != stop; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    int weight = 0;
    if (register_store_p(pattern)) {
      weight = 1;
    } else if (code_of(pattern) == PARALLEL) {
      for (int i = 0; i < rtx_vec_len(pattern, 0); i++)
        if (register_store_p(rtx_vec_elt(pattern, 0, i))) weight++;
    }
    for (rtx n = insn_reg_notes(insn); n; n = note_next(n))
      if (note_kind(n) == REG_DEAD || note_kind(n) == REG_UNUSED) weight--;
    sched_info(insn).pressure_weight = int16_t(weight);
  }
}

}  // namespace

// Needs: the flow graph of the current function.  Leaves the per-insn
// records (order numbers, pressure weights), the dependence caches, the
// block map and the alias data ready for the blocks to be scheduled.
void sched_start(FILE *dump_file) {
  sched_verbosity = sched_verbosity_param;
  if (sched_verbosity == 0 && dump_file) sched_verbosity = 1;
  sched_dump_stream = sched_verbosity_param <= 9 && dump_file ? dump_file : stderr;
  sched_issue_rate = target_hooks.issue_rate ? target_hooks.issue_rate() : 1;

  insn_uid_bound = insn_uid_limit() + 1;
  record_number = static_cast<int32_t *>(xcalloc(insn_uid_bound, sizeof(int32_t)));
  ready_state = static_cast<unsigned char *>(xcalloc(insn_uid_bound, 1));
  class_epoch = static_cast<int32_t *>(xcalloc(insn_uid_bound, sizeof(int32_t)));
  class_value = static_cast<unsigned char *>(xcalloc(insn_uid_bound, 1));
  current_epoch = 0;
  class_owner_valid = false;

  int order = 1;
  for (int b = 0; b < basic_block_count; b++) {
    cfg_block *block = basic_block_at(b);
    for (rtx insn = block->head;; insn = insn_next(insn)) {
      sched_info(insn).order_number = order;
      if (code_of(insn) != NOTE) order++;
      if (insn == block->end) break;
    }
  }
  setup_dependence_caches(order);
  build_insn_block_map(insn_uid_bound);
  begin_alias_analysis();

  if (debug_info_written()) {
    block_line_notes = static_cast<rtx *>(xcalloc(basic_block_count > 0 ? basic_block_count : 1, sizeof(rtx)));
    for (int b = 0; b < basic_block_count; b++) {
      cfg_block *block = basic_block_at(b);
      for (rtx x = block->head; x; x = insn_prev(x))
        if (line_note_p(x)) {
          block_line_notes[b] = x;
          break;
        }
      for (rtx x = block->head; x && !insn_p(x); x = insn_next(x)) {
        if (line_note_p(x)) block_line_notes[b] = x;
        if (x == block->end) break;
      }
    }
  }

  if (sched_verbosity) collect_target_units();

  if (basic_block_count > 0) {
    cfg_block *last = basic_block_at(basic_block_count - 1);
    rtx end = last->end;
    if (!insn_next(end) ||
        (code_of(end) != NOTE && code_of(end) != CODE_LABEL && code_of(insn_next(end)) != BARRIER)) {
      emit_note_after(NOTE_INSN_DELETED, end);
      last->end = end;
    }
  }

  for (int b = basic_block_count - 1; b >= 0; b--) compute_pressure_weights(b);
}

void sched_end() {
  bool many_records = record_count >= large_record_count;
  release_records();
  std::free(sched_insn_table);
  sched_insn_table = nullptr;
  // No uid has a record now: a test of a uid against the bound must not
  // reach the freed table.
  insn_uid_bound = 0;
  std::free(ready_state);
  ready_state = nullptr;
  std::free(class_epoch);
  class_epoch = nullptr;
  std::free(class_value);
  class_value = nullptr;
  std::free(owner_specials);
  owner_specials = nullptr;
  owner_special_count = owner_special_capacity = 0;
  std::free(sort_buffer);
  std::free(merge_buffer);
  sort_buffer = merge_buffer = nullptr;
  sort_buffer_capacity = 0;
  class_owner_valid = false;
  release_dependence_caches();
  finish_alias_analysis();
  if (debug_info_written()) {
    std::free(block_line_notes);
    block_line_notes = nullptr;
  }
#ifdef __GLIBC__
  // What the pass freed goes back to the system, not under the storage of
  // the passes after it (the heap keeps its addresses).
  if (many_records) malloc_trim(0);
#endif
}
