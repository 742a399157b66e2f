// Basic blocks and edges: their storage, edge creation and redirection,
// the array of blocks, blocks over ranges of insns, the insn-to-block map,
// auxiliary records and the text dumps of the graph.
#include "rtl/cfg.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "core/diagnostic.h"
#include "expand/except.h"
#include "expand/function.h"
#include "regalloc/regclass.h"
#include "rtl/recog.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "support/obstack.h"
#include "target-i386/i386.h"

// Keeps the control flow graph of the current function: it hands out and recycles block and edge
// records, links them, numbers the blocks and prints the result. Records come from one obstack and
// return to free lists, and init_flow_storage drops them wholesale. Each edge sits on two lists,
// its source's successors and its destination's predecessors, which must change together. Blocks
// live in an array indexed by number until a removal or a costly insertion leaves dead slots; from
// then on a Fenwick tree translates between slot and number, until settle_block_numbers packs the
// array again. The insn map and the auxiliary records are optional layers, built and freed by
// their users.
cfg_block entry_block_record = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, {ENTRY_BLOCK_INDEX}, 0, 0, 0, 0, nullptr};
// Like the entry record this is static storage, outside the block array and the pool, so loops
// over the numbered blocks miss both and code that must reach them names them separately.
cfg_block exit_block_record = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, {EXIT_BLOCK_INDEX}, 0, 0, 0, 0, nullptr};

// Counts live blocks only, without entry and exit. While dead slots exist it is smaller than the
// number of array slots in use.
int basic_block_count;
// Goes up when make_cfg_edge_with_cache builds a record and down in free_cfg_edge; merging flags
// into an existing edge leaves it alone. clear_edges relies on it reaching zero.
int edge_count;
// While dead_block_slots is nonzero this holds null entries, and a position in it is a slot, not a
// block number.
virtual_array *basic_block_info;
// Indexed by insn uid and holding block pointers, not numbers, so renumbering blocks leaves it
// valid. Null means that no map is being kept.
virtual_array *basic_block_for_insn;

// ---------------------------------------------------------------------
// Storage.

static obstack flow_obstack;
// A zero-sized object at the bottom of the obstack; freeing back to it releases everything
// allocated since. Null means the obstack has not been set up yet.
static void *flow_first_object;
static cfg_block *released_blocks;
static cfg_edge *released_edges;
// Live-set records given back by release_flow_regset, linked through the
// record's storage, for alloc_flow_regset to hand out again.
struct released_regset {
  released_regset *next;
};
// A released set is overwritten in place by its list link, so the link has to fit in the space of
// a bitmap head.
static_assert(sizeof(released_regset) <= sizeof(bitmap_head));
static released_regset *released_regsets;

// The free lists must be emptied along with the obstack, because the records on them lie inside it
// and would dangle once it is freed. Every block, edge and live set handed out earlier is invalid
// after this call.
void init_flow_storage() {
  released_blocks = nullptr;
  released_edges = nullptr;
  released_regsets = nullptr;
  edge_count = 0;
  // The live sets of the entry and exit blocks lived in the storage.
  for (cfg_block *b : {entry_block, exit_block})
    b->live_at_start = b->live_at_end = b->local_set = b->cond_local_set = nullptr;
  if (!flow_first_object) {
    obstack_init(&flow_obstack);
    flow_first_object = obstack_alloc(&flow_obstack, 0);
  } else {
    obstack_free(&flow_obstack, flow_first_object);
    flow_first_object = obstack_alloc(&flow_obstack, 0);
  }
}

// Obstack memory is not cleared, and callers count on zeroed records, hence the memset. The first
// allocation sets up the storage if nobody has done so.
static void *flow_alloc(size_t size) {
  if (!flow_first_object) init_flow_storage();
  void *p = obstack_alloc(&flow_obstack, size);
  std::memset(p, 0, size);
  return p;
}

// A recycled record comes back cleared except for its index, which still reads
// RELEASED_BLOCK_INDEX, while a fresh one is all zero. The caller has to give it a slot or index
// in either case.
cfg_block *alloc_cfg_block() {
  if (cfg_block *b = released_blocks) {
    released_blocks = b->next_released;
    b->next_released = nullptr;
    return b;
  }
  return static_cast<cfg_block *>(flow_alloc(sizeof(cfg_block)));
}

// Wiping the record drops its edge lists and live-set pointers without releasing what they point
// to, so the edges must have been removed first.
void free_cfg_block(cfg_block *block) {
  new (block) cfg_block{};
  block->index = RELEASED_BLOCK_INDEX;
  block->next_released = released_blocks;
  released_blocks = block;
}

// Does not unlink the edge: the caller must already have taken it off both lists, or be discarding
// those lists whole. The successor link is reused to chain the free list.
void free_cfg_edge(cfg_edge *edge) {
  edge_count--;
  *edge = cfg_edge{};
  edge->succ_next = released_edges;
  released_edges = edge;
}

static void free_successor_list(cfg_block *b) {
  for (cfg_edge *e = b->succ; e;) {
    // The link is read before the edge is freed, since free_cfg_edge overwrites succ_next with the
    // free-list link.
    cfg_edge *next = e->succ_next;
    free_cfg_edge(e);
    e = next;
  }
  b->succ = nullptr;
}

// Each edge is on exactly one successor list, so freeing those of the entry block and all numbered
// blocks frees every edge once; the predecessor lists then only need resetting. An edge count left
// above zero means that an edge was not reachable this way, and aborts.
void clear_edges() {
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    free_successor_list(b);
    b->pred = nullptr;
  }
  free_successor_list(entry_block);
  exit_block->pred = nullptr;
  if (edge_count) report_internal_abort("cfg.c", 200, "clear_edges");
}

bitmap alloc_flow_regset() {
  if (released_regset *r = released_regsets) {
    released_regsets = r->next;
    return bitmap_init_head(new (static_cast<void *>(r)) bitmap_head{});
  }
  return bitmap_init_head(static_cast<bitmap_head *>(flow_alloc(sizeof(bitmap_head))));
}

// The set is emptied first so that its elements are given back before the head is overwritten by
// the list link. The caller must not touch the pointer afterwards.
void release_flow_regset(bitmap set) {
  bitmap_make_empty(set);
  released_regsets = new (static_cast<void *>(set)) released_regset{released_regsets};
}

// ---------------------------------------------------------------------
// Edges.

// Edge lists are doubly linked, so that an edge leaves a block of many
// predecessors or successors (a switch's dispatch and join) at once; a new
// edge goes first.
static void push_successor(cfg_block *block, cfg_edge *edge) {
  edge->succ_prev = nullptr;
  edge->succ_next = block->succ;
  if (block->succ) block->succ->succ_prev = edge;
  block->succ = edge;
}

static void push_predecessor(cfg_block *block, cfg_edge *edge) {
  edge->pred_prev = nullptr;
  edge->pred_next = block->pred;
  if (block->pred) block->pred->pred_prev = edge;
  block->pred = edge;
}

// Returns the new edge, or null when src already leads to dest, in which case the flags are merged
// into the existing edge. The cache has one bitset per source block index, with a bit per
// destination index. It must already hold every edge between numbered blocks: a clear bit skips
// the search, so a missing one would produce a duplicate edge.
cfg_edge *make_cfg_edge_with_cache(fixed_bitset **cache, cfg_block *src, cfg_block *dest, uint32_t flags) {
  bool use_cache = cache && src != entry_block && dest != exit_block;
  bool search = true;
  if (use_cache) {
    // A clear bit proves the edge new without a walk. A set bit with no flags to add leaves
    // nothing to do; with flags, the list still has to be searched for the edge that receives
    // them.
    if (!fixed_bitset_test(cache[src->index], unsigned(dest->index)))
      search = false;
    else if (flags == 0)
      return nullptr;
  }
  if (search) {
    for (cfg_edge *e = src->succ; e; e = e->succ_next)
      if (e->dest == dest) {
        e->flags |= flags;
        return nullptr;
      }
  }
  cfg_edge *e = released_edges;
  if (e) {
    // The free-list link must be taken before the record is cleared, because it is stored in
    // succ_next.
    released_edges = e->succ_next;
    *e = cfg_edge{};
  } else {
    e = static_cast<cfg_edge *>(flow_alloc(sizeof(cfg_edge)));
  }
  edge_count++;
  e->src = src;
  e->dest = dest;
  e->flags = flags;
  push_successor(src, e);
  push_predecessor(dest, e);
  if (use_cache) fixed_bitset_set(cache[src->index], unsigned(dest->index));
  return e;
}

cfg_edge *make_cfg_edge(cfg_block *src, cfg_block *dest, uint32_t flags) {
  return make_cfg_edge_with_cache(nullptr, src, dest, flags);
}

// The full probability and the block's count are set only on a new edge. If the edge already
// existed, the result is null and its probability and count stay as they were.
cfg_edge *make_sole_successor_edge(cfg_block *src, cfg_block *dest, uint32_t flags) {
  cfg_edge *e = make_cfg_edge(src, dest, flags);
  if (e) {
    e->probability = REG_BR_PROB_BASE;
    e->count = src->count;
  }
  return e;
}

// The reference names the pointer that should lead to the edge: the previous edge's link, or the
// list head in the source block when there is no previous one. If it points elsewhere, the edge is
// not on the list and nothing is changed.
static bool unlink_successor(cfg_edge *edge) {
  cfg_edge *prev = edge->succ_prev, *next = edge->succ_next;
  cfg_edge *&link = prev ? prev->succ_next : edge->src->succ;
  if (link != edge) return false;
  link = next;
  if (next) next->succ_prev = prev;
  edge->succ_next = edge->succ_prev = nullptr;
  return true;
}

static bool unlink_predecessor(cfg_edge *edge) {
  cfg_edge *prev = edge->pred_prev, *next = edge->pred_next;
  cfg_edge *&link = prev ? prev->pred_next : edge->dest->pred;
  if (link != edge) return false;
  link = next;
  if (next) next->pred_prev = prev;
  edge->pred_next = edge->pred_prev = nullptr;
  return true;
}

void remove_edge(cfg_edge *edge) {
  if (!unlink_successor(edge)) report_internal_abort("cfg.c", 366, "remove_edge");
  if (!unlink_predecessor(edge)) report_internal_abort("cfg.c", 376, "remove_edge");
  free_cfg_edge(edge);
}

// The unlinking finds the list head through edge->dest, so it must come before dest is changed. No
// check is made for an edge that already joins the same two blocks;
// redirect_edge_destination_merging handles that case.
void redirect_edge_destination(cfg_edge *edge, cfg_block *block) {
  unlink_predecessor(edge);
  edge->dest = block;
  push_predecessor(block, edge);
}

// Use the returned edge from here on. When the source already has another edge to the block, the
// given edge is folded into it and freed: probabilities of 0.3 and 0.7 of the base, for example,
// become one edge with the full base.
cfg_edge *redirect_edge_destination_merging(cfg_edge *edge, cfg_block *block) {
  for (cfg_edge *s = edge->src->succ; s; s = s->succ_next)
    if (s != edge && s->dest == block) {
      s->flags |= edge->flags;
      s->probability += edge->probability;
      s->count += edge->count;
      remove_edge(edge);
      return s;
    }
  redirect_edge_destination(edge, block);
  return edge;
}

// As with the destination, the old source must still be in place while the edge is unlinked, since
// it may hold the list head that has to change.
void redirect_edge_source(cfg_edge *edge, cfg_block *block) {
  unlink_successor(edge);
  edge->src = block;
  push_successor(block, edge);
}

int successor_count(const cfg_block *b) {
  int n = 0;
  for (cfg_edge *e = b->succ; e; e = e->succ_next) n++;
  return n;
}

cfg_edge *fallthru_successor(const cfg_block *b) {
  for (cfg_edge *e = b->succ; e; e = e->succ_next)
    if (e->flags & EDGE_FALLTHRU) return e;
  return nullptr;
}

// Takes the first edge without the fall-through flag, whatever its other flags. As new edges are
// pushed at the front, with several candidates this tends to be the latest one added.
cfg_edge *branch_successor(const cfg_block *b) {
  for (cfg_edge *e = b->succ; e; e = e->succ_next)
    if (!(e->flags & EDGE_FALLTHRU)) return e;
  return nullptr;
}

cfg_edge *fallthru_predecessor(const cfg_block *b) {
  for (cfg_edge *e = b->pred; e; e = e->pred_next)
    if (e->flags & EDGE_FALLTHRU) return e;
  return nullptr;
}

// ---------------------------------------------------------------------
// Blocks.

rtx jump_table_after_label(rtx label) {
  // Only the insn directly after the label counts as its table; anything in between, even a note,
  // gives null.
  if (!label || code_of(label) != CODE_LABEL) return nullptr;
  rtx table = insn_next(label);
  if (table && code_of(table) == JUMP_INSN &&
      (code_of(insn_pattern(table)) == ADDR_VEC || code_of(insn_pattern(table)) == ADDR_DIFF_VEC))
    return table;
  return nullptr;
}

rtx jump_table_of_jump(rtx jump) {
  if (!jump || code_of(jump) != JUMP_INSN) return nullptr;
  return jump_table_after_label(jump_label(jump));
}

// A new block record over HEAD .. END with a basic-block note of its own
// (a block of the note alone when both are null), the range adjusted to
// hold the note.
static cfg_block *new_block_over(rtx &head, rtx &end) {
  // Head and end are updated in place and the record keeps only its note, so the caller must store
  // the adjusted range in it and put it into the array itself.
  cfg_block *b = alloc_cfg_block();
  rtx note;
  if (!head && !end) {
    head = end = note = emit_note_after(NOTE_INSN_BASIC_BLOCK, chain_last_insn());
  } else if (code_of(head) == CODE_LABEL && end) {
    // A label has to stay first so that jumps reach the block through it, so the note goes second.
    // For a block of a lone label the note also becomes the end.
    note = emit_note_after(NOTE_INSN_BASIC_BLOCK, head);
    if (head == end) end = note;
  } else {
    note = emit_note_before(NOTE_INSN_BASIC_BLOCK, head);
    head = note;
    if (!end) end = head;
  }
  note_basic_block(note) = b;
  if (insn_next(end) == note) end = note;
  return b;
}

cfg_block *create_block_for_range(int index, rtx head, rtx end, rtx note) {
  // The index is stored straight into the array as a position, so no dead slots may remain. The
  // caller must already have made room for it.
  settle_block_numbers();
  cfg_block *b;
  // An aux field that is not null means the record is already claimed, so a note met twice cannot
  // give the same block to two ranges; the second gets a record and a note of its own.
  if (note && !integrated_flag(note) && (b = note_basic_block(note)) != nullptr && b->aux == nullptr) {
    // The note's old record is taken over; the note moves to the start of
    // the range (after a leading label).
    rtx after;
    if (code_of(head) == CODE_LABEL) {
      after = head;
    } else {
      after = insn_prev(head);
      head = note;
    }
    // Nothing moves if the note is already in place, either as the insn just before the old head
    // or directly after the one it should follow. With no insn before the head, the note is taken
    // out and put in front of the chain's first insn.
    if (after != note && (!after || insn_next(after) != note)) {
      if (after) {
        reorder_insns(note, note, after);
      } else {
        rtx first = chain_first_insn();
        remove_insn(note);
        add_insn_before(note, first);
      }
    }
    if (insn_next(end) == note) end = note;
  } else {
    b = new_block_over(head, end);
  }
  b->head = head;
  b->end = end;
  b->index = index;
  basic_block_at(index) = b;
  if (basic_block_for_insn) refresh_block_insn_map(b);
  // Marks the record as claimed for the check above. The mark must be cleared before auxiliary
  // records are allocated, since alloc_aux_for_block aborts on an aux field already in use.
  b->aux = b;
  return b;
}

static int free_slot_for(int index);
static void occupy_slot(int slot, cfg_block *b);

// Blocks after the place of an insertion move up when there are only a
// few of them; otherwise the block takes a free slot between its
// neighbours (see the dead slots below), so that splitting blocks all over
// a long function (cross-jumping a large switch) does not move every later
// block at each split.
constexpr int block_shift_limit = 64;

// Index is the number the new block will have; blocks at or above it move up by one. With 200
// blocks and no dead slots, inserting at 150 shifts 50 entries, while inserting at 100 would shift
// 100, over the limit of 64, and takes a free slot instead.
cfg_block *insert_new_block(int index, rtx head, rtx end) {
  if (!dead_block_slots && basic_block_count - index <= block_shift_limit) {
    int n = basic_block_count + 1;
    // Growth leaves about a quarter of slack: going from 40 to 41 blocks asks for 41 + 10 + 1 = 52
    // entries.
    if (basic_block_info->capacity < n) basic_block_info = virtual_array_grow(basic_block_info, n + n / 4 + 1);
    basic_block_info->elements_used = n;
    basic_block_count = n;
    // Runs from the top down so that each entry is copied before it is overwritten.
    for (int i = n - 1; i > index; i--) {
      cfg_block *moved = basic_block_at(i - 1);
      basic_block_at(i) = moved;
      moved->index = i;
    }
    cfg_block *b = create_block_for_range(index, head, end, nullptr);
    b->aux = nullptr;
    return b;
  }
  int slot = free_slot_for(index);
  cfg_block *b = new_block_over(head, end);
  b->head = head;
  b->end = end;
  occupy_slot(slot, b);
  if (basic_block_for_insn) refresh_block_insn_map(b);
  b->aux = nullptr;
  return b;
}

// Leaves the record in the array with a null head and no edges; delete_basic_block also takes it
// out. The warning and the handler lookup come first because they need the insns that are about to
// go.
void delete_block_contents(cfg_block *block) {
  rtx first = block->head;
  warn_code_never_executed(first, block->end);
  if (code_of(first) == CODE_LABEL) remove_eh_handler_for_label(first);
  rtx last = block->end;
  // A jump table and the barrier after it belong to no block's range but are useless without the
  // jump, so the deleted range is stretched over them.
  if (rtx table = jump_table_of_jump(last)) last = table;
  if (rtx next = next_nonnote_insn(last); next && code_of(next) == BARRIER) last = next;
  block->head = nullptr;
  delete_insn_range(first, last);
  while (block->pred) remove_edge(block->pred);
  while (block->succ) remove_edge(block->succ);
}

void delete_basic_block(cfg_block *block) {
  delete_block_contents(block);
  // This clears and recycles the record, so the contents and edges, which are found through it,
  // must be gone by now.
  remove_block_from_array(block);
}

// ---------------------------------------------------------------------
// Dead slots.  The array holds `block_slots` slots, the live ones and null
// dead ones; `live_slots` is a Fenwick tree over them (1 for a live slot),
// built when the first slot dies.  Reading a number never settles the
// array: code that swaps two blocks' places reads their numbers while the
// array holds one of them twice.  A block inserted among the others takes
// a dead slot between its neighbours' slots: one that is there, or one
// that moving the few blocks up to the nearest dead slot frees; when none
// is near, the blocks are spread out with a dead slot after each.

int dead_block_slots;
// Meaningful only while dead slots exist; start_dead_slots sets it from the block count, and
// spread_slots may enlarge it.
static int block_slots;
static std::vector<int32_t> live_slots;

// Dead slots further from an insertion than this are not moved to it.
constexpr int dead_slot_reach = 64;

// The last answer of live_block_slot (cached_number -1: none), good while
// the tree is unchanged: a walk over the blocks in order asks for the
// number after it, whose slot is the next live one, found by looking at
// the few slots after it before descending the tree.
static int cached_number = -1, cached_slot;
constexpr int cached_slot_reach = 8;

// The tree counts from 1, so slot s is entry s + 1. Each entry adds its finished sum to its
// parent, which builds the tree in one pass. With slots 0, 2 and 3 live and slot 1 dead, entries 1
// to 4 become 1, 1, 1 and 3.
static void build_live_slots() {
  cached_number = -1;
  live_slots.assign(size_t(block_slots) + 1, 0);
  for (int i = 1; i <= block_slots; i++) {
    if (virtual_array_at<cfg_block *>(basic_block_info, i - 1)) live_slots[size_t(i)] += 1;
    int parent = i + (i & -i);
    if (parent <= block_slots) live_slots[size_t(parent)] += live_slots[size_t(i)];
  }
}

static void start_dead_slots() {
  block_slots = basic_block_count;
  build_live_slots();
}

static void add_live_slot(int slot, int32_t delta) {
  cached_number = -1;
  for (int i = slot + 1; i <= block_slots; i += i & -i) live_slots[size_t(i)] += delta;
}

// Counts the live slots before this one, which is the block's number. In the example of slots 0, 2
// and 3 live, slot 3 sums entries 3 and 2 and gives 1 + 1 = 2.
int32_t live_block_number(int32_t slot) {
  int32_t live = 0;
  for (int i = slot; i > 0; i -= i & -i) live += live_slots[size_t(i)];
  return live;
}

// Index must be below the number of live blocks. Another block may be stored through the returned
// reference, since the slot stays live; storing null would leave the tree and the cached answer
// out of date.
cfg_block *&live_block_slot(int index) {
  if (cached_number >= 0) {
    if (index == cached_number) return virtual_array_at<cfg_block *>(basic_block_info, cached_slot);
    if (index == cached_number + 1)
      for (int slot = cached_slot + 1; slot < block_slots && slot <= cached_slot + cached_slot_reach; slot++)
        if (virtual_array_at<cfg_block *>(basic_block_info, slot)) {
          cached_number = index;
          cached_slot = slot;
          return virtual_array_at<cfg_block *>(basic_block_info, slot);
        }
  }
  // The slot holding live slot number INDEX: descend the tree.
  int slot = 0, rest = index;
  // Starts at the largest power of two within the slots and skips a stretch whenever its live
  // count does not exceed what is left. For number 2 with slots 0, 2 and 3 live: entry 4 holds 3,
  // too many; entry 2 holds 1, leaving 1; entry 3 holds 1, leaving 0; the answer is slot 3.
  int step = 1;
  while (step * 2 <= block_slots) step *= 2;
  for (; step; step /= 2)
    if (slot + step <= block_slots && live_slots[size_t(slot + step)] <= rest) {
      slot += step;
      rest -= live_slots[size_t(slot)];
    }
  cached_number = index;
  cached_slot = slot;
  return virtual_array_at<cfg_block *>(basic_block_info, slot);
}

// Packs the live blocks to the front in order, after which slot and number agree and the tree is
// not needed. The write position never passes the read position, so no block is lost. Slots held
// by callers are invalid afterwards.
void settle_block_numbers() {
  if (!dead_block_slots) return;
  dead_block_slots = 0;
  cached_number = -1;
  int kept = 0;
  for (int i = 0; i < block_slots; i++)
    if (cfg_block *b = virtual_array_at<cfg_block *>(basic_block_info, i)) {
      virtual_array_at<cfg_block *>(basic_block_info, kept) = b;
      b->index.slot = kept++;
    }
  for (int i = kept; i < block_slots; i++) virtual_array_at<cfg_block *>(basic_block_info, i) = nullptr;
  live_slots.clear();
}

void remove_block_from_array(cfg_block *block) {
  // The tree must be built while this block still occupies its slot; built after the slot is
  // nulled, the decrement below would count the removal twice.
  if (!dead_block_slots) start_dead_slots();
  int slot = block->index.slot;
  virtual_array_at<cfg_block *>(basic_block_info, slot) = nullptr;
  add_live_slot(slot, -1);
  dead_block_slots++;
  basic_block_count--;
  basic_block_info->elements_used = basic_block_count;
  free_cfg_block(block);
}

// Every live block gets the even slot of twice its number, the odd slots
// stay dead.
static void spread_slots() {
  std::vector<cfg_block *> blocks;
  blocks.reserve(size_t(basic_block_count));
  for (int i = 0; i < block_slots; i++)
    if (cfg_block *b = virtual_array_at<cfg_block *>(basic_block_info, i)) blocks.push_back(b);
  // With n blocks this makes n live and n + 1 dead slots: 3 blocks sit in slots 0, 2 and 4 of 7,
  // leaving 1, 3, 5 and 6 dead. Blocks are collected in a separate vector first, as the new places
  // overlap the old.
  int slots = 2 * int(blocks.size()) + 1;
  if (basic_block_info->capacity < slots) basic_block_info = virtual_array_grow(basic_block_info, slots);
  for (int i = 0; i < slots || i < block_slots; i++) virtual_array_at<cfg_block *>(basic_block_info, i) = nullptr;
  for (size_t i = 0; i < blocks.size(); i++) {
    virtual_array_at<cfg_block *>(basic_block_info, int(2 * i)) = blocks[i];
    blocks[i]->index.slot = int32_t(2 * i);
  }
  block_slots = slots;
  dead_block_slots = slots - int(blocks.size());
  build_live_slots();
}

// A dead slot after every slot of a block numbered below INDEX and before
// every slot of one numbered INDEX or above.
static int free_slot_for(int index) {
  if (!dead_block_slots) start_dead_slots();
  for (;;) {
    // Beyond either end the bounds are -1 and block_slots, so a dead run before the first or after
    // the last block is found by the same test.
    int low = index > 0 ? int(basic_block_at(index - 1)->index.slot) : -1;
    int high = index < basic_block_count ? int(basic_block_at(index)->index.slot) : block_slots;
    // The middle of a gap is taken to leave room on both sides: between slots 4 and 8 the block
    // gets 6, so later insertions around it still find dead slots.
    if (high - low > 1) return low + (high - low) / 2;
    for (int d = 1; d <= dead_slot_reach; d++) {
      if (high + d < block_slots && !virtual_array_at<cfg_block *>(basic_block_info, high + d)) {
        // With the upper neighbour in slot 10 and a dead slot 13, the blocks in 12, 11 and 10 each
        // move up one and slot 10 is freed. Only the two ends change state, so the tree needs just
        // two updates.
        for (int i = high + d; i > high; i--) {
          cfg_block *moved = virtual_array_at<cfg_block *>(basic_block_info, i - 1);
          virtual_array_at<cfg_block *>(basic_block_info, i) = moved;
          moved->index.slot = i;
        }
        virtual_array_at<cfg_block *>(basic_block_info, high) = nullptr;
        add_live_slot(high + d, 1);
        add_live_slot(high, -1);
        return high;
      }
      if (low - d >= 0 && !virtual_array_at<cfg_block *>(basic_block_info, low - d)) {
        // The mirror case: blocks from the dead slot up to the lower neighbour move down one,
        // copied from the bottom up, and the lower neighbour's old slot is freed. Order is kept
        // either way.
        for (int i = low - d; i < low; i++) {
          cfg_block *moved = virtual_array_at<cfg_block *>(basic_block_info, i + 1);
          virtual_array_at<cfg_block *>(basic_block_info, i) = moved;
          moved->index.slot = i;
        }
        virtual_array_at<cfg_block *>(basic_block_info, low) = nullptr;
        add_live_slot(low - d, 1);
        add_live_slot(low, -1);
        return low;
      }
    }
    // After spreading, each block is followed by a dead slot, so the next turn of the loop finds a
    // gap or a dead slot one step away. The bounds are recomputed because every slot has changed.
    spread_slots();
  }
}

// The slot must be dead, as free_slot_for leaves it, or the counts go wrong. When the last dead
// slot is filled, slots and numbers coincide again.
static void occupy_slot(int slot, cfg_block *b) {
  virtual_array_at<cfg_block *>(basic_block_info, slot) = b;
  b->index.slot = slot;
  add_live_slot(slot, 1);
  dead_block_slots--;
  basic_block_count++;
  basic_block_info->elements_used = basic_block_count;
}

// Null for a block whose contents were deleted. For a block holding nothing but its note, the
// result lies past block->end, so callers must compare against the end before treating it as part
// of the block.
rtx first_insn_after_basic_block_note(cfg_block *block) {
  rtx insn = block->head;
  if (!insn) return nullptr;
  if (code_of(insn) == CODE_LABEL) insn = insn_next(insn);
  if (!insn || !basic_block_note_p(insn)) report_internal_abort("flow.c", 402, "first_insn_after_basic_block_note");
  return insn_next(insn);
}

// ---------------------------------------------------------------------
// The insn-to-block map.

cfg_block *block_for_insn(rtx insn) {
  if (!basic_block_for_insn) return nullptr;
  int uid = insn_uid(insn);
  if (uid < 0 || uid >= basic_block_for_insn->capacity) return nullptr;
  return virtual_array_at<cfg_block *>(basic_block_for_insn, uid);
}

// Insns whose uid is not below size are left out, and block_for_insn answers null for uids beyond
// the array. The previous map is dropped first.
void build_insn_block_map(int size) {
  free_insn_block_map();
  basic_block_for_insn = virtual_array_create(size, int(sizeof(cfg_block *)), "basic_block_for_insn");
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (insn_uid(insn) < size) virtual_array_at<cfg_block *>(basic_block_for_insn, insn_uid(insn)) = b;
      if (insn == b->end) break;
    }
  }
}

void free_insn_block_map() {
  std::free(basic_block_for_insn);
  basic_block_for_insn = nullptr;
}

// A map must exist. It grows by about an eighth beyond the uid, so uid 100 gives 100 + 13 = 113
// entries; uid 0 would give 0, which the next test raises to 1.
void set_insn_block(rtx insn, cfg_block *block) {
  unsigned uid = unsigned(insn_uid(insn));
  if (uid >= unsigned(basic_block_for_insn->capacity)) {
    unsigned size = uid + (uid + 7) / 8;
    if (size <= uid) size = uid + 1;
    basic_block_for_insn = virtual_array_grow(basic_block_for_insn, int(size));
  }
  virtual_array_at<cfg_block *>(basic_block_for_insn, int(uid)) = block;
}

void refresh_block_insn_map(cfg_block *block) {
  if (!basic_block_for_insn) return;
  for (rtx insn = block->head; insn; insn = insn_next(insn)) {
    set_insn_block(insn, block);
    if (insn == block->end) break;
  }
}

// ---------------------------------------------------------------------
// Auxiliary records.

static obstack block_aux_obstack;
static bool block_aux_ready;
// Doubles as the sign that records are in use: it is null outside an alloc and free pair, and
// allocation without it aborts.
static void *block_aux_mark;
static obstack edge_aux_obstack;
static bool edge_aux_ready;
static void *edge_aux_mark;

void alloc_aux_for_block(cfg_block *block, int size) {
  if (block->aux || !block_aux_mark) report_internal_abort("cfg.c", 609, "alloc_aux_for_block");
  block->aux = obstack_alloc(&block_aux_obstack, size_t(size));
  std::memset(block->aux, 0, size_t(size));
}

// Only one set of block records can be active, so a second call before free_aux_for_blocks aborts.
// With size 0 just the mark is set, and records can then be added block by block with
// alloc_aux_for_block.
void alloc_aux_for_blocks(int size) {
  if (!block_aux_ready) {
    obstack_init(&block_aux_obstack);
    block_aux_ready = true;
  } else if (block_aux_mark) {
    report_internal_abort("cfg.c", 631, "alloc_aux_for_blocks");
  }
  block_aux_mark = obstack_alloc(&block_aux_obstack, 0);
  if (size) {
    for (int i = 0; i < basic_block_count; i++) alloc_aux_for_block(basic_block_at(i), size);
    alloc_aux_for_block(entry_block, size);
    alloc_aux_for_block(exit_block, size);
  }
}

void free_aux_for_blocks() {
  if (!block_aux_mark) report_internal_abort("cfg.c", 666, "free_aux_for_blocks");
  // Freeing back to the mark releases all the records at once, so the aux fields must be cleared
  // right after or they would point into freed memory.
  obstack_free(&block_aux_obstack, block_aux_mark);
  block_aux_mark = nullptr;
  clear_block_aux_fields();
}

void clear_block_aux_fields() {
  for (int i = 0; i < basic_block_count; i++) basic_block_at(i)->aux = nullptr;
  entry_block->aux = nullptr;
  exit_block->aux = nullptr;
}

void alloc_aux_for_edge(cfg_edge *edge, int size) {
  if (edge->aux || !edge_aux_mark) report_internal_abort("cfg.c", 683, "alloc_aux_for_edge");
  edge->aux = obstack_alloc(&edge_aux_obstack, size_t(size));
  std::memset(edge->aux, 0, size_t(size));
}

void alloc_aux_for_edges(int size) {
  if (!edge_aux_ready) {
    obstack_init(&edge_aux_obstack);
    edge_aux_ready = true;
  } else if (edge_aux_mark) {
    report_internal_abort("cfg.c", 705, "alloc_aux_for_edges");
  }
  edge_aux_mark = obstack_alloc(&edge_aux_obstack, 0);
  if (size) {
    // Index -1 stands for the entry block. Going over successor lists alone visits each edge once.
    for (int i = -1; i < basic_block_count; i++) {
      cfg_block *b = i < 0 ? entry_block : basic_block_at(i);
      for (cfg_edge *e = b->succ; e; e = e->succ_next) alloc_aux_for_edge(e, size);
    }
  }
}

void free_aux_for_edges() {
  if (!edge_aux_mark) report_internal_abort("cfg.c", 756, "free_aux_for_edges");
  obstack_free(&edge_aux_obstack, edge_aux_mark);
  edge_aux_mark = nullptr;
  clear_edge_aux_fields();
}

void clear_edge_aux_fields() {
  for (int i = -1; i < basic_block_count; i++) {
    cfg_block *b = i < 0 ? entry_block : basic_block_at(i);
    for (cfg_edge *e = b->succ; e; e = e->succ_next) e->aux = nullptr;
  }
}

// ---------------------------------------------------------------------
// Dumps.

static void dump_register_preference(FILE *stream, int regno) {
  int preferred = pseudo_preferred_class(regno);
  int alternate = pseudo_alternate_class(regno);
  // The usual preference is left unprinted to keep the dump short.
  if (preferred == GENERAL_REGS && alternate == ALL_REGS) return;
  if (alternate == ALL_REGS || preferred == ALL_REGS)
    std::fprintf(stream, "; pref %s", reg_class_names[preferred]);
  else if (alternate == NO_REGS)
    std::fprintf(stream, "; %s or none", reg_class_names[preferred]);
  else
    std::fprintf(stream, "; pref %s, else %s", reg_class_names[preferred], reg_class_names[alternate]);
}

static void dump_register_usage(FILE *stream) {
  std::fprintf(stream, "%d registers.\n", max_regno);
  for (int r = first_pseudo_register; r < max_regno; r++) {
    const reg_info_record *info = reg_info_of(r);
    if (!info || !info->ref_count) continue;
    std::fprintf(stream, "\nRegister %d used %d times across %d insns", r, info->ref_count, info->live_insns);
    if (info->only_block >= 0) std::fprintf(stream, " in block %d", info->only_block);
    if (info->set_count) std::fprintf(stream, "; set %d time%s", info->set_count, info->set_count == 1 ? "" : "s");
    emit_status *es = current_emit_status;
    // The register array can be shorter than max_regno, so reg may be null; the details that need
    // the register itself are then skipped.
    rtx reg = es && r < es->reg_array_length ? es->reg_rtx[r] : nullptr;
    if (reg && reg_user_var_p(reg)) std::fputs("; user var", stream);
    if (info->death_count != 1) std::fprintf(stream, "; dies in %d places", info->death_count);
    if (info->calls_across == 1)
      std::fputs("; crosses 1 call", stream);
    else if (info->calls_across)
      std::fprintf(stream, "; crosses %d calls", info->calls_across);
    if (reg && mode_size(mode_of(reg)) != 4) std::fprintf(stream, "; %d bytes", int(mode_size(mode_of(reg))));
    dump_register_preference(stream, r);
    if (reg && reg_pointer_p(reg)) std::fputs("; pointer", stream);
    std::fputs(".\n", stream);
  }
}

void dump_flow_graph(FILE *stream) {
  dump_register_usage(stream);
  std::fprintf(stream, "\n%d basic blocks, %d edges.\n", basic_block_count, edge_count);
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    std::fprintf(stream, "\nBasic block %d: first insn %d, last %d, ", int(b->index), insn_uid(b->head), insn_uid(b->end));
    std::fprintf(stream, "loop_depth %d, count %d, freq %i.\n", b->loop_depth, b->count, b->frequency);
    std::fputs("Predecessors: ", stream);
    for (cfg_edge *e = b->pred; e; e = e->pred_next) dump_edge_info(stream, e, 0);
    std::fputs("\nSuccessors: ", stream);
    for (cfg_edge *e = b->succ; e; e = e->succ_next) dump_edge_info(stream, e, 1);
    std::fputs("\nRegisters live at start:", stream);
    dump_register_set(b->live_at_start, stream);
    std::fputs("\nRegisters live at end:", stream);
    dump_register_set(b->live_at_end, stream);
    std::fputc('\n', stream);
  }
  std::fputc('\n', stream);
}

void debug_flow_graph() { dump_flow_graph(stderr); }

// A nonzero side names the destination, zero the source, so one routine serves both successor and
// predecessor lists.
void dump_edge_info(FILE *stream, cfg_edge *edge, int side) {
  static const char *const flag_names[] = {"fallthru", "ab", "abcall", "eh", "fake", "dfs_back"};
  cfg_block *other = side ? edge->dest : edge->src;
  if (other == entry_block)
    std::fputs(" ENTRY", stream);
  else if (other == exit_block)
    std::fputs(" EXIT", stream);
  else
    std::fprintf(stream, " %d", int(other->index));
  // Probabilities are fractions of REG_BR_PROB_BASE, so half the base prints as 50.0%. Zero is not
  // printed.
  if (edge->probability) std::fprintf(stream, " [%.1f%%] ", edge->probability * 100.0 / REG_BR_PROB_BASE);
  if (edge->count) std::fprintf(stream, " count:%d", edge->count);
  if (edge->flags) {
    std::fputs(" (", stream);
    bool comma = false;
    // The names are indexed by bit position and must stay in the order of the edge flag bits.
    // Flags of 5, bits 0 and 2, print as (fallthru,abcall); bits from 6 up print as their number.
    for (unsigned bit = 0; bit < 32; bit++) {
      if (!(edge->flags & (uint32_t(1) << bit))) continue;
      if (comma) std::fputc(',', stream);
      if (bit < 6)
        std::fputs(flag_names[bit], stream);
      else
        std::fprintf(stream, "%u", bit);
      comma = true;
    }
    std::fputc(')', stream);
  }
}

void dump_register_set(bitmap set, FILE *stream) {
  // A missing set prints (nil), while an empty one prints nothing, so the two can be told apart in
  // a dump.
  if (!set) {
    std::fputs(" (nil)", stream);
    return;
  }
  bitmap_for_each_bit(set, [stream](int r) {
    std::fprintf(stream, " %d", r);
    if (r < first_pseudo_register) std::fprintf(stream, " [%s]", hard_register_name_table[r]);
  });
}

void debug_register_set(bitmap set) {
  dump_register_set(set, stderr);
  std::fputc('\n', stderr);
}

void dump_block(cfg_block *block, FILE *stream) {
  std::fprintf(stream, ";; Basic block %d, loop depth %d, count %d\n", int(block->index), block->loop_depth, block->count);
  std::fputs(";; Predecessors: ", stream);
  for (cfg_edge *e = block->pred; e; e = e->pred_next) dump_edge_info(stream, e, 0);
  std::fputs("\n;; Registers live at start:", stream);
  dump_register_set(block->live_at_start, stream);
  std::fputc('\n', stream);
  for (rtx insn = block->head; insn; insn = insn_next(insn)) {
    print_single_insn(stream, insn);
    if (insn == block->end) break;
  }
  std::fputs(";; Registers live at end:", stream);
  dump_register_set(block->live_at_end, stream);
  std::fputs("\n;; Successors: ", stream);
  for (cfg_edge *e = block->succ; e; e = e->succ_next) dump_edge_info(stream, e, 1);
  std::fputc('\n', stream);
}

void debug_block(cfg_block *block) { dump_block(block, stderr); }

void debug_block_by_index(int index) { dump_block(basic_block_at(index), stderr); }

void print_insns_with_blocks(FILE *stream, rtx first) {
  if (!first) {
    std::fputs("(nil)\n", stream);
    return;
  }
  enum : unsigned char { NOT_IN_BLOCK, IN_ONE_BLOCK, IN_SEVERAL_BLOCKS };
  int limit = insn_uid_limit();
  cfg_block **starts = static_cast<cfg_block **>(std::calloc(size_t(limit) + 1, sizeof(cfg_block *)));
  cfg_block **ends = static_cast<cfg_block **>(std::calloc(size_t(limit) + 1, sizeof(cfg_block *)));
  unsigned char *membership = static_cast<unsigned char *>(std::calloc(size_t(limit) + 1, 1));
  // Insns with a uid outside the range share one extra entry at limit, which is why the arrays
  // have limit + 1 elements.
  auto slot = [limit](rtx insn) { return insn_uid(insn) >= 0 && insn_uid(insn) < limit ? insn_uid(insn) : limit; };
  // Going from the last block to the first lets the lowest-numbered one win when several start or
  // end at the same insn.
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    if (!b->head) continue;
    starts[slot(b->head)] = b;
    ends[slot(b->end)] = b;
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      unsigned char &m = membership[slot(insn)];
      m = m == NOT_IN_BLOCK ? IN_ONE_BLOCK : IN_SEVERAL_BLOCKS;
      if (insn == b->end) break;
    }
  }
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    int s = slot(insn);
    if (cfg_block *b = starts[s]) {
      std::fprintf(stream, ";; Start of basic block %d, registers live:", int(b->index));
      dump_register_set(b->live_at_start, stream);
      std::fputc('\n', stream);
    }
    // Notes and barriers may lie between blocks, so only other insns are reported as being
    // outside.
    if (membership[s] == NOT_IN_BLOCK && code_of(insn) != NOTE && code_of(insn) != BARRIER)
      std::fputs(";; Insn is not within a basic block\n", stream);
    else if (membership[s] == IN_SEVERAL_BLOCKS)
      std::fputs(";; Insn is in multiple basic blocks\n", stream);
    int printed = print_single_insn(stream, insn);
    if (cfg_block *b = ends[s]) {
      std::fprintf(stream, ";; End of basic block %d, registers live:\n", int(b->index));
      dump_register_set(b->live_at_end, stream);
      std::fputc('\n', stream);
    }
    if (printed) std::fputc('\n', stream);
  }
  std::free(starts);
  std::free(ends);
  std::free(membership);
  if (current_function && current_function->epilogue_delay_list) {
    std::fputs("\n;; Insns in epilogue delay list:\n\n", stream);
    for (rtx link = current_function->epilogue_delay_list; link; link = note_next(link))
      print_single_insn(stream, note_datum(link));
  }
}
