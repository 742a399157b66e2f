// Value numbering within a straight sequence of insns.
//
// Every value gets a record in a hash table keyed by its number; each
// register has the list of values it holds (one per mode), each address
// value the list of memory values stored at it.  Records and list cells
// come from one obstack and are recycled through free lists; clearing the
// table resets the obstack to its start in one step.  A transient table
// (cselib_start_transient) takes its value rtxs and the copies it makes of
// expressions from the same obstack, for callers that open many tables
// in one pass and keep nothing of them; they still count towards the
// collector's schedule, so that collections fall where they would if the
// rtxs were collected garbage.
//
// Two indexes keep the work per insn independent of the size of the table
// while giving the results of walks over the whole table:
// - Memory locations are indexed by address.  A location whose address
//   value was made for (plus B c), or is B itself, B a value made for a
//   register, sits in B's base index at offset c; the others sit in one
//   general list.  A store to (plus (reg R) c') or (reg R), when R's value
//   B has (reg R) as its first location, cannot conflict with a location of
//   B's index that does not overlap [c', c' + size): the dependence test
//   finds the address of the location to be B plus its offset, B's address
//   to be (reg R), and then compares the offsets alone.  Such a store tests
//   the rest of the locations in the order of the table walk (hash slot,
//   then list order), since a removal may change what a later test sees.
// - Each value lists the locations that mention it, so that removing
//   useless values visits only the locations of values that lost theirs.
#include "rtl/cselib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "support/hashtab.h"
#include "support/obstack.h"
#include "tree/tree.h"

static obstack cselib_obstack;
static void *cselib_start_mark;
static bool cselib_obstack_ready;

static cselib_value *free_values;
static cselib_location *free_locations;
static cselib_value_list *free_value_lists;

static htab_t value_table;
static virtual_array *reg_values;  // cselib_value_list * per register
static virtual_array *used_regs;   // int register numbers whose list is not empty
static int value_reg_count;        // registers the arrays cover
static int largest_value_span;     // hard registers spanned by any recorded value
static uint32_t serial_number;
static int useless_value_count;
static rtx scanned_insn;
// Whether the table's value rtxs live in cselib_obstack rather than the
// collected heap (cselib_start_transient).
static bool transient_values;
static rtx call_memory;            // all memory a call may change

constexpr int max_useless_values = 32;

struct cselib_mention {
  cselib_mention *next;
  cselib_location *loc;
  uint32_t generation;  // the location's, when the mention was made
};

struct cselib_base_index {
  cselib_value *base;
  std::map<int32_t, cselib_location *> cells;  // the locations at each offset
  int largest_size;                            // of any location ever indexed here
  size_t position;                             // in live_base_indexes
};

static std::vector<cselib_base_index *> live_base_indexes;
static cselib_location *general_mem_locations;  // the mem locations in no base index
static std::vector<cselib_value *> emptied_values;  // values that lost their locations
static uint32_t location_order;

// Offsets indexed: a difference of two stays clear of 32-bit wrapping.
constexpr int32_t indexed_offset_limit = int32_t(1) << 29;


static void ensure_reg(int regno) {
  if (regno < value_reg_count) return;
  int count = regno + 1 + regno / 4;
  reg_values = virtual_array_grow(reg_values, count);
  value_reg_count = count;
}

static cselib_value_list *&reg_value_list(int regno) {
  ensure_reg(regno);
  return virtual_array_at<cselib_value_list *>(reg_values, regno);
}

// A register whose list becomes non-empty; one that empties and fills
// again between clearings is listed again.
static void note_used_reg(int regno) {
  if (reg_value_list(regno)) return;
  if (used_regs->elements_used == used_regs->capacity)
    used_regs = virtual_array_grow(used_regs, 2 * used_regs->capacity);
  virtual_array_at<int>(used_regs, used_regs->elements_used++) = regno;
}

static void raise_span(int regno, machine_mode mode) {
  if (!hard_regno_p(regno)) return;
  int n = hard_regno_nregs(regno, mode);
  if (n > largest_value_span) largest_value_span = n;
}

// ---------------------------------------------------------------------
// Records.

static cselib_value_list *new_value_list(cselib_value_list *next, cselib_value *value) {
  cselib_value_list *l = free_value_lists;
  if (l)
    free_value_lists = l->next;
  else
    l = static_cast<cselib_value_list *>(obstack_alloc(&cselib_obstack, sizeof(cselib_value_list)));
  l->next = next;
  l->value = value;
  return l;
}

static void queue_emptied(cselib_value *v) {
  if (v->queued) return;
  v->queued = true;
  emptied_values.push_back(v);
}

static void link_mem(cselib_location *l, cselib_location **head, cselib_base_index *index, int32_t offset) {
  l->mem_next = *head;
  if (*head) (*head)->mem_link = &l->mem_next;
  l->mem_link = head;
  *head = l;
  l->mem_index = index;
  l->mem_offset = offset;
}

static void unlink_mem(cselib_location *l) {
  if (!l->mem_link) return;
  *l->mem_link = l->mem_next;
  if (l->mem_next) l->mem_next->mem_link = l->mem_link;
  l->mem_link = nullptr;
  if (cselib_base_index *index = l->mem_index) {
    auto cell = index->cells.find(l->mem_offset);
    if (!cell->second) index->cells.erase(cell);
  }
  l->mem_index = nullptr;
}

// The base and offset of an address value: the value B with its offset
// when the value is B + c or B itself, B made for a register; else null.
static cselib_value *address_base(cselib_value *address, int32_t *offset) {
  *offset = 0;
  if (!address->expression) return address;
  rtx origin = address->origin;
  if (!origin || code_of(origin) != PLUS || code_of(rtx_op(origin, 0)) != VALUE ||
      code_of(rtx_op(origin, 1)) != CONST_INT)
    return nullptr;
  cselib_value *base = cselib_value_of(rtx_op(origin, 0));
  int32_t c = int_value(rtx_op(origin, 1));
  if (base->expression || c <= -indexed_offset_limit || c >= indexed_offset_limit) return nullptr;
  *offset = c;
  return base;
}

// Whether the declaration a memory reference names has no RTL yet: the
// dependence test makes it, so such a reference is always tested, as the
// walk over the whole table would, and the RTL is made at the same point.
static bool decl_without_rtl_p(rtx mem) {
  tree expr = mem_expr(mem);
  while (expr && expr->code == COMPONENT_REF) expr = tree_operand(expr, 0);
  return expr && tree_is_decl(expr) && !decl_rtl(expr);
}

static void index_mem_location(cselib_location *l) {
  rtx x = l->loc;
  int32_t offset;
  cselib_value *base = mode_of(x) == BLK || decl_without_rtl_p(x)
                           ? nullptr
                           : address_base(cselib_value_of(mem_address(x)), &offset);
  if (!base) {
    link_mem(l, &general_mem_locations, nullptr, 0);
    return;
  }
  cselib_base_index *index = base->base_index;
  if (!index) {
    index = new cselib_base_index{base, {}, 0, live_base_indexes.size()};
    live_base_indexes.push_back(index);
    base->base_index = index;
  }
  index->largest_size = std::max(index->largest_size, int(mode_size(mode_of(x))));
  link_mem(l, &index->cells[offset], index, offset);
}

static int note_mention(rtx *location, void *data) {
  rtx x = *location;
  if (!x || code_of(x) != VALUE) return 0;
  cselib_location *l = static_cast<cselib_location *>(data);
  cselib_value *v = cselib_value_of(x);
  cselib_mention *m = static_cast<cselib_mention *>(obstack_alloc(&cselib_obstack, sizeof(cselib_mention)));
  *m = {v->mentions, l, l->generation};
  v->mentions = m;
  // A location that mentions a value without locations goes at the next
  // removal of useless values.
  if (!v->locations) queue_emptied(v);
  return -1;
}

// Prepends a location to v.
static cselib_location *add_location(cselib_value *v, rtx loc) {
  cselib_location *l = free_locations;
  if (l) {
    free_locations = l->next;
  } else {
    l = static_cast<cselib_location *>(obstack_alloc(&cselib_obstack, sizeof(cselib_location)));
    l->generation = 0;
  }
  l->next = v->locations;
  l->loc = loc;
  l->setting_insn = scanned_insn;
  l->link = &v->locations;
  if (v->locations) v->locations->link = &l->next;
  v->locations = l;
  l->owner = v;
  l->order = ++location_order;
  l->mem_link = nullptr;
  l->mem_index = nullptr;
  l->other_link = nullptr;
  if (code_of(loc) != MEM) {
    l->other_next = v->other_locations;
    if (v->other_locations) v->other_locations->other_link = &l->other_next;
    l->other_link = &v->other_locations;
    v->other_locations = l;
  }
  if (code_of(loc) != REG) walk_rtx_subexprs(&loc, note_mention, l);
  if (code_of(loc) == MEM) index_mem_location(l);
  return l;
}

static void unchain_value_list(cselib_value_list **link) {
  cselib_value_list *l = *link;
  *link = l->next;
  l->next = free_value_lists;
  free_value_lists = l;
}

static void unchain_location(cselib_location **link) {
  cselib_location *l = *link;
  *link = l->next;
  if (l->next) l->next->link = link;
  if (l->other_link) {
    *l->other_link = l->other_next;
    if (l->other_next) l->other_next->other_link = l->other_link;
    l->other_link = nullptr;
  }
  unlink_mem(l);
  l->generation++;
  l->next = free_locations;
  free_locations = l;
}

static cselib_value *new_cselib_value(uint32_t number, machine_mode mode) {
  if (number == 0) report_internal_abort("cselib.c", 279, "new_cselib_val");
  cselib_value *v = free_values;
  if (v)
    free_values = v->next_free;
  else
    v = static_cast<cselib_value *>(obstack_alloc(&cselib_obstack, sizeof(cselib_value)));
  v->number = number;
  if (transient_values) {
    // Freed with the rest of the table when it is cleared; no collection
    // can run while the table is open, and nothing keeps the rtx past it.
    v->value_rtx = static_cast<rtx>(obstack_alloc(&cselib_obstack, sizeof(rtx_def) + sizeof(rtunion)));
    v->value_rtx->header = rtx_header_word(VALUE, mode);
    gc_count_unheld_object(sizeof(rtx_def) + sizeof(rtunion));
  } else {
    v->value_rtx = gen_rtx_fmt_0(VALUE, mode);
  }
  rtx_ptr(v->value_rtx, 0) = v;
  v->locations = nullptr;
  v->addresses = nullptr;
  v->other_locations = nullptr;
  v->origin = nullptr;
  v->mentions = nullptr;
  v->base_index = nullptr;
  v->expression = false;
  v->in_table = false;
  v->queued = false;
  return v;
}

static void release_value(cselib_value *v) {
  while (v->addresses) unchain_value_list(&v->addresses);
  // The locations still indexed at v have addresses that lost v + c.
  if (cselib_base_index *index = v->base_index) {
    for (auto &cell : index->cells)
      for (cselib_location *l = cell.second, *next; l; l = next) {
        next = l->mem_next;
        link_mem(l, &general_mem_locations, nullptr, 0);
      }
    cselib_base_index *last = live_base_indexes.back();
    last->position = index->position;
    live_base_indexes[index->position] = last;
    live_base_indexes.pop_back();
    delete index;
    v->base_index = nullptr;
  }
  v->next_free = free_values;
  free_values = v;
}

// ---------------------------------------------------------------------
// The table.

static hashval_t value_hash(const void *entry) { return static_cast<const cselib_value *>(entry)->number; }

static int entry_and_rtx_equal_p(const void *entry, const void *key) {
  const cselib_value *v = static_cast<const cselib_value *>(entry);
  rtx x = const_cast<rtx>(static_cast<const rtx_def *>(key));
  machine_mode mode = mode_of(x);
  if (code_of(x) == CONST_INT || (mode == VOID && code_of(x) == CONST_DOUBLE))
    report_internal_abort("cselib.c", 244, "entry_and_rtx_equal_p");
  if (mode != mode_of(v->value_rtx)) return 0;
  // Constants were wrapped so that the modes could be compared.
  if (code_of(x) == CONST && (code_of(rtx_op(x, 0)) == CONST_INT || code_of(rtx_op(x, 0)) == CONST_DOUBLE))
    x = rtx_op(x, 0);
  // The expression v was made for is tried first, as the likely match.
  if (v->origin && rtx_equal_for_cselib_p(v->origin, x)) return 1;
  // A register or memory location whose value is v itself equals x just
  // when v's value rtx does: that is tested once, not for each of them.
  bool tested_value = false;
  for (cselib_location *l = v->locations; l; l = l->next) {
    rtx loc = l->loc;
    if (loc == v->origin) continue;
    if ((code_of(loc) == REG || code_of(loc) == MEM) &&
        cselib_value_lookup(loc, mode_of(loc), false) == v) {
      if (!tested_value && rtx_equal_for_cselib_p(v->value_rtx, x)) return 1;
      tested_value = true;
      continue;
    }
    if (rtx_equal_for_cselib_p(loc, x)) return 1;
  }
  return 0;
}

// The key a table lookup of x uses: a constant without a mode is wrapped
// in a const of the mode (built in `space`, since the table keeps only
// the values it finds, never the key).
struct table_key_space {
  alignas(rtunion) unsigned char bytes[sizeof(rtx_def) + sizeof(rtunion)];
};

static rtx table_key(machine_mode mode, rtx x, table_key_space *space) {
  if (code_of(x) != CONST_INT && (code_of(x) != CONST_DOUBLE || mode_of(x) != VOID)) return x;
  if (mode == VOID) report_internal_abort("cselib.c", 735, "wrap_constant");
  rtx key = reinterpret_cast<rtx>(space->bytes);
  gc_count_unheld_object(sizeof space->bytes);
  key->header = rtx_header_word(CONST, mode);
  rtx_op(key, 0) = x;
  return key;
}

// The register arrays of the last table, every entry null again, kept for
// the next: a pass that starts a table per block or per jump (the jump
// threading of the flow-graph clean-up) must not pay for every register.
static virtual_array *spare_reg_values;
static virtual_array *spare_used_regs;
// Likewise the hash table, when it kept the size it was made with.
static htab_t spare_value_table;
static size_t fresh_table_size;

static void clear_table(bool all) {
  if (all) {
    for (int r = 0; r < value_reg_count; r++) virtual_array_at<cselib_value_list *>(reg_values, r) = nullptr;
  } else {
    for (int i = 0; i < used_regs->elements_used; i++)
      virtual_array_at<cselib_value_list *>(reg_values, virtual_array_at<int>(used_regs, i)) = nullptr;
  }
  largest_value_span = 0;
  used_regs->elements_used = 0;
  htab_empty(value_table);
  obstack_free(&cselib_obstack, cselib_start_mark);
  cselib_start_mark = obstack_alloc(&cselib_obstack, 0);
  free_values = nullptr;
  free_locations = nullptr;
  free_value_lists = nullptr;
  serial_number = 0;
  useless_value_count = 0;
  for (cselib_base_index *index : live_base_indexes) delete index;
  live_base_indexes.clear();
  general_mem_locations = nullptr;
  emptied_values.clear();
  location_order = 0;
}

void cselib_start() {
  if (!cselib_obstack_ready) {
    obstack_init(&cselib_obstack);
    cselib_start_mark = obstack_alloc(&cselib_obstack, 0);
    call_memory = gen_rtx_MEM(BLK, const_int_0);
    gc_register_rtx_root(&call_memory, 1);
    cselib_obstack_ready = true;
  }
  value_reg_count = pseudo_reg_limit();
  if (value_reg_count < first_pseudo_register) value_reg_count = first_pseudo_register;
  if (spare_value_table) {
    value_table = spare_value_table;
    spare_value_table = nullptr;
  } else {
    value_table = htab_create(31, value_hash, entry_and_rtx_equal_p, nullptr);
    fresh_table_size = value_table->size;
  }
  if (spare_reg_values) {
    // Every entry of the spares is null; growing clears the new ones.
    reg_values = spare_reg_values;
    used_regs = spare_used_regs;
    spare_reg_values = spare_used_regs = nullptr;
    if (reg_values->capacity < value_reg_count) reg_values = virtual_array_grow(reg_values, value_reg_count);
    value_reg_count = reg_values->capacity;
    if (used_regs->capacity < value_reg_count) used_regs = virtual_array_grow(used_regs, value_reg_count);
    clear_table(false);
  } else {
    reg_values = virtual_array_create(value_reg_count, int(sizeof(cselib_value_list *)), "reg_values");
    used_regs = virtual_array_create(value_reg_count, int(sizeof(int)), "used_regs");
    clear_table(true);
  }
}

void cselib_start_transient() {
  cselib_start();
  transient_values = true;
}

void cselib_stop() {
  clear_table(false);
  transient_values = false;
  std::free(spare_reg_values);
  std::free(spare_used_regs);
  spare_reg_values = reg_values;
  spare_used_regs = used_regs;
  reg_values = nullptr;
  used_regs = nullptr;
  value_reg_count = 0;
  if (value_table->size == fresh_table_size) {
    // Emptied, a table that never grew is a fresh one again.
    value_table->searches = value_table->collisions = 0;
    spare_value_table = value_table;
  } else {
    htab_delete(value_table);
  }
  value_table = nullptr;
}

// ---------------------------------------------------------------------
// Equality and hashing.

bool rtx_equal_for_cselib_p(rtx x, rtx y) {
  if (!x || !y) return x == y;
  if (code_of(x) == REG || code_of(x) == MEM)
    if (cselib_value *v = cselib_value_lookup(x, mode_of(x), false)) x = v->value_rtx;
  if (code_of(y) == REG || code_of(y) == MEM)
    if (cselib_value *v = cselib_value_lookup(y, mode_of(y), false)) y = v->value_rtx;
  if (x == y) return true;

  if (code_of(x) == VALUE && code_of(y) == VALUE) return cselib_value_of(x) == cselib_value_of(y);
  if (code_of(x) == VALUE || code_of(y) == VALUE) {
    if (code_of(y) == VALUE) std::swap(x, y);
    // Registers and memory would only lead back to values; the one other
    // location a value can have is the expression it was made for.
    rtx origin = cselib_value_of(x)->origin;
    return origin && rtx_equal_for_cselib_p(origin, y);
  }

  if (code_of(x) != code_of(y) || mode_of(x) != mode_of(y)) return false;
  if (code_of(x) == LABEL_REF) return label_ref_label(x) == label_ref_label(y);

  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'w':
      case 'n':
      case 'i':
        if (rtx_int(x, i) != rtx_int(y, i)) return false;
        break;
      case 'V':
      case 'E': {
        rtvec vx = rtx_vec(x, i), vy = rtx_vec(y, i);
        int n = vx ? rtvec_len(vx) : 0;
        if (n != (vy ? rtvec_len(vy) : 0)) return false;
        for (int j = 0; j < n; j++)
          if (!rtx_equal_for_cselib_p(rtvec_elt(vx, j), rtvec_elt(vy, j))) return false;
        break;
      }
      case 'e':
        if (!rtx_equal_for_cselib_p(rtx_op(x, i), rtx_op(y, i))) return false;
        break;
      case 's':
      case 'S': {
        const char *a = rtx_str(x, i), *b = rtx_str(y, i);
        if (a != b && (!a || !b || std::strcmp(a, b) != 0)) return false;
        break;
      }
      case 'u':
      case '0':
      case 't':
        break;
      default:
        report_internal_abort("cselib.c", 485, "rtx_equal_for_cselib_p");
    }
  }
  return true;
}

// A label is hashed by its uid and a symbol by its name's text, not by
// where they sit in memory: an expression value's number is its hash, the
// walk over the table goes by number, and the addresses change from run
// to run, so that hashing them made the output of one input vary.
static uint32_t label_hash(rtx label) { return uint32_t(insn_uid(label)); }
static uint32_t symbol_hash(const char *name) { return uint32_t(htab_hash_string(name)); }

// The hash of x, or 0 when x cannot be hashed (it has side effects, or a
// register or memory in it has no value and create is off).
static uint32_t hash_rtx(rtx x, machine_mode mode, bool create) {
  rtx_code code = code_of(x);
  uint32_t hash = uint32_t(code) + uint32_t(mode_of(x));

  switch (code) {
    case MEM:
    case REG: {
      cselib_value *v = cselib_value_lookup(x, mode_of(x), create);
      return v ? hash + v->number : 0;
    }
    case CONST_INT:
      hash += (uint32_t(CONST_INT) << 7) + uint32_t(mode) + uint32_t(int_value(x));
      return hash ? hash : uint32_t(CONST_INT);
    case CONST_DOUBLE:
      hash += uint32_t(code) + uint32_t(mode_of(x));
      if (mode_of(x) != VOID)
        for (int i = 2; i < rtx_length(CONST_DOUBLE); i++) hash += uint32_t(rtx_wint(x, i));
      else
        hash += uint32_t(const_double_low(x)) + uint32_t(const_double_high(x));
      return hash ? hash : uint32_t(CONST_DOUBLE);
    case CONST_VECTOR:
      for (int i = 0; i < rtx_vec_len(x, 0); i++) {
        rtx elt = rtx_vec_elt(x, 0, i);
        hash += hash_rtx(elt, mode_of(elt), false);
      }
      return hash;
    case LABEL_REF:
      hash += (uint32_t(LABEL_REF) << 7) + label_hash(label_ref_label(x));
      return hash ? hash : uint32_t(LABEL_REF);
    case SYMBOL_REF:
      hash += (uint32_t(SYMBOL_REF) << 7) + symbol_hash(symbol_name(x));
      return hash ? hash : uint32_t(SYMBOL_REF);
    case PRE_DEC:
    case PRE_INC:
    case POST_DEC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
    case PC:
    case CC0:
    case CALL:
    case UNSPEC_VOLATILE:
      return 0;
    case ASM_OPERANDS:
      if (volatile_flag(x)) return 0;
      break;
    default:
      break;
  }

  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'e': {
        uint32_t h = hash_rtx(rtx_op(x, i), VOID, create);
        if (h == 0) return 0;
        hash += h;
        break;
      }
      case 'E':
        for (int j = 0; rtx_vec(x, i) && j < rtx_vec_len(x, i); j++) {
          uint32_t h = hash_rtx(rtx_vec_elt(x, i, j), VOID, create);
          if (h == 0) return 0;
          hash += h;
        }
        break;
      case 's':
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(rtx_str(x, i)); p && *p; p++)
          hash += *p;
        break;
      case 'i':
        hash += uint32_t(rtx_int(x, i));
        break;
      case '0':
      case 't':
        break;
      default:
        report_internal_abort("cselib.c", 671, "hash_rtx");
    }
  }
  return hash ? hash : 1 + uint32_t(code);
}

// ---------------------------------------------------------------------
// Lookup.

// Records that mem_value is stored at address_value, as x.
static void add_mem_location(cselib_value *address_value, cselib_value *mem_value, rtx x) {
  // A value is in an address's list just while it has a mem location at it.
  for (cselib_value_list *l = address_value->addresses; l; l = l->next)
    if (l->value == mem_value) return;
  address_value->addresses = new_value_list(address_value->addresses, mem_value);
  add_location(mem_value, replace_mem_address_unchecked(x, address_value->value_rtx));
}

static cselib_value *lookup_memory(rtx x, bool create) {
  machine_mode mode = mode_of(x);
  if (volatile_flag(x) || mode == BLK || (flag_float_store && float_mode_p(mode))) return nullptr;
  cselib_value *address = cselib_value_lookup(mem_address(x), mode, create);
  if (!address) return nullptr;
  for (cselib_value_list *l = address->addresses; l; l = l->next)
    if (mode_of(l->value->value_rtx) == mode) return l->value;
  if (!create) return nullptr;
  cselib_value *v = new_cselib_value(++serial_number, mode);
  add_mem_location(address, v, x);
  *htab_find_slot_with_hash(value_table, x, v->number, INSERT) = v;
  v->in_table = true;
  return v;
}

cselib_value *cselib_value_lookup(rtx x, machine_mode mode, bool create) {
  if (code_of(x) == VALUE) return cselib_value_of(x);
  if (mode_of(x) != VOID) mode = mode_of(x);

  if (code_of(x) == REG) {
    int regno = reg_number(x);
    for (cselib_value_list *l = reg_value_list(regno); l; l = l->next)
      if (mode_of(l->value->value_rtx) == mode) return l->value;
    if (!create) return nullptr;
    raise_span(regno, mode);
    cselib_value *v = new_cselib_value(++serial_number, mode_of(x));
    add_location(v, x);
    note_used_reg(regno);
    reg_value_list(regno) = new_value_list(reg_value_list(regno), v);
    *htab_find_slot_with_hash(value_table, x, v->number, INSERT) = v;
    v->in_table = true;
    return v;
  }
  if (code_of(x) == MEM) return lookup_memory(x, create);

  uint32_t hash = hash_rtx(x, mode, create);
  if (hash == 0) return nullptr;
  table_key_space key_space;
  void **slot =
      htab_find_slot_with_hash(value_table, table_key(mode, x, &key_space), hash, create ? INSERT : NO_INSERT);
  if (!slot) return nullptr;
  if (*slot) return static_cast<cselib_value *>(*slot);
  // The slot is filled before the substitution, which looks values up.
  cselib_value *v = new_cselib_value(hash, mode);
  *slot = v;
  v->in_table = true;
  v->expression = true;
  rtx loc = cselib_subst_to_values(x);
  add_location(v, loc);
  v->origin = loc;
  return v;
}

// A shallow copy of x, in the table's memory for a transient table.
static rtx copy_for_table(rtx x) {
  if (!transient_values) return shallow_copy_rtx(x);
  size_t bytes = sizeof(rtx_def) + size_t(rtx_length(code_of(x))) * sizeof(rtunion);
  rtx copy = static_cast<rtx>(obstack_alloc(&cselib_obstack, bytes));
  std::memcpy(copy, x, bytes);
  gc_count_unheld_object(bytes);
  copy->header = rtx_header_word(code_of(x), mode_of(x),
                                 x->header & (RTX_IN_STRUCT_FLAG | RTX_VOLATILE_FLAG | RTX_UNCHANGING_FLAG |
                                              RTX_INTEGRATED_FLAG | RTX_FRAME_RELATED_FLAG));
  return copy;
}

rtx cselib_subst_to_values(rtx x) {
  rtx_code code = code_of(x);
  switch (code) {
    case REG:
      for (cselib_value_list *l = reg_value_list(reg_number(x)); l; l = l->next)
        if (mode_of(l->value->value_rtx) == mode_of(x)) return l->value->value_rtx;
      report_internal_abort("cselib.c", 809, "cselib_subst_to_values");
    case MEM:
      if (cselib_value *v = lookup_memory(x, false)) return v->value_rtx;
      // An automodified address: a value that matches nothing.
      return new_cselib_value(++serial_number, mode_of(x))->value_rtx;
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST_INT:
      return x;
    case POST_INC:
    case PRE_INC:
    case POST_DEC:
    case PRE_DEC:
    case POST_MODIFY:
    case PRE_MODIFY:
      return new_cselib_value(++serial_number, mode_of(x))->value_rtx;
    default:
      break;
  }

  rtx copy = x;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      rtx t = cselib_subst_to_values(rtx_op(x, i));
      if (t != rtx_op(x, i) && copy == x) copy = copy_for_table(x);
      rtx_op(copy, i) = t;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) {
        rtx t = cselib_subst_to_values(rtx_vec_elt(x, i, j));
        if (t != rtx_vec_elt(x, i, j) && rtx_vec(copy, i) == rtx_vec(x, i)) {
          if (copy == x) copy = copy_for_table(x);
          rtvec v = new_rtvec(rtx_vec_len(x, i));
          for (int k = 0; k < j; k++) rtvec_elt(v, k) = rtx_vec_elt(x, i, k);
          rtx_vec(copy, i) = v;
        }
        rtx_vec_elt(copy, i, j) = t;
      }
    }
  }
  return copy;
}

static int mentions_value(rtx *location, void *data) {
  rtx x = *location;
  bool only_useless = *static_cast<bool *>(data);
  return x && code_of(x) == VALUE && (!only_useless || !cselib_value_of(x)->locations);
}

bool rtx_mentions_cselib_value(rtx x, bool only_useless) {
  return x && walk_rtx_subexprs(&x, mentions_value, &only_useless) != 0;
}

// ---------------------------------------------------------------------
// Useless values: values left without locations.

// The hash slot of a value in the table.
static void **value_slot(cselib_value *v) {
  htab_t table = value_table;
  size_t size = table->size, index = v->number % size, step = 1 + v->number % (size - 2);
  while (table->entries[index] != v) {
    if (!table->entries[index]) report_internal_abort("cselib.c", 395, "remove_useless_values");
    index += step;
    if (index >= size) index -= size;
  }
  return &table->entries[index];
}

// Every location that mentions a value without locations goes, until none
// does; then the values without locations leave the table.
static void remove_useless_values() {
  std::vector<cselib_value *> work;
  for (cselib_value *v : emptied_values)
    if (!v->locations) work.push_back(v);
  for (size_t i = 0; i < work.size(); i++) {
    for (cselib_mention *m = work[i]->mentions; m; m = m->next) {
      cselib_location *l = m->loc;
      if (l->generation != m->generation) continue;
      cselib_value *owner = l->owner;
      if (l->loc == owner->origin) owner->origin = nullptr;
      unchain_location(l->link);
      if (!owner->locations) {
        useless_value_count++;
        queue_emptied(owner);
        work.push_back(owner);
      }
    }
    work[i]->mentions = nullptr;
  }
  for (cselib_value *v : emptied_values) {
    v->queued = false;
    if (v->locations || !v->in_table) continue;
    htab_clear_slot(value_table, value_slot(v));
    release_value(v);
    useless_value_count--;
  }
  emptied_values.clear();
  if (useless_value_count != 0) report_internal_abort("cselib.c", 409, "remove_useless_values");
}

// ---------------------------------------------------------------------
// Invalidation.

static void invalidate_regno(int regno, machine_mode mode) {
  if (reload_done && !hard_regno_p(regno) && register_renumbering && register_renumbering[regno] >= 0)
    report_internal_abort("cselib.c", 1017, "cselib_invalidate_regno");

  // A value in a lower hard register may reach into this one.
  int first = regno, end = regno + 1;
  if (hard_regno_p(regno) && mode != VOID) {
    first = regno < largest_value_span ? 0 : regno - largest_value_span;
    end = regno + hard_regno_nregs(regno, mode);
  }
  for (int r = first; r < end; r++) {
    if (r >= value_reg_count) break;
    for (cselib_value_list **l = &virtual_array_at<cselib_value_list *>(reg_values, r); *l;) {
      cselib_value *v = (*l)->value;
      int last = hard_regno_p(r) ? r + hard_regno_nregs(r, mode_of(v->value_rtx)) - 1 : r;
      if (last < regno) {
        l = &(*l)->next;
        continue;
      }
      unchain_value_list(l);
      // Registers are among the locations other than memory.
      cselib_location *p = v->other_locations;
      while (p && !(code_of(p->loc) == REG && reg_number(p->loc) == r)) p = p->other_next;
      if (!p) report_internal_abort("cselib.c", 1069, "cselib_invalidate_regno");
      unchain_location(p->link);
      if (!v->locations) {
        useless_value_count++;
        queue_emptied(v);
      }
    }
  }
}

// Whether a location may be changed by a store to mem: a walker callback
// (1 it may, -1 not below here, 0 look further in).
static int conflicts_with_store(rtx *location, void *data) {
  rtx x = *location, mem = static_cast<rtx>(data);
  if (!x) return 0;
  switch (code_of(x)) {
    case REG:
    case PC:
    case CC0:
    case SCRATCH:
    case CONST:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case SYMBOL_REF:
    case LABEL_REF:
      return -1;
    case MEM:
      return mode_of(mem) == BLK || mode_of(x) == BLK || mem_write_after_read_p(x, mem);
    default:
      return 0;
  }
}

static bool conflicts_with_store_p(rtx mem, rtx x) { return walk_rtx_subexprs(&x, conflicts_with_store, mem) != 0; }

// Removes a memory location and its entry in its address's list.
static void remove_mem_location(cselib_location *l) {
  cselib_value *v = l->owner;
  cselib_value *address = cselib_value_of(mem_address(l->loc));
  for (cselib_value_list **a = &address->addresses; *a; a = &(*a)->next)
    if ((*a)->value == v) {
      unchain_value_list(a);
      break;
    }
  unchain_location(l->link);
  if (!v->locations) {
    useless_value_count++;
    queue_emptied(v);
  }
}

// The base index that a store to mem may skip outside the bytes it
// writes, with the offset of the store; false when the store's address is
// not a hard register, or one plus a constant, whose value has the
// register as its first location.
static bool store_base(rtx mem, cselib_base_index **index, int32_t *offset) {
  rtx address = mem_address(mem), reg = address;
  *offset = 0;
  if (code_of(address) == PLUS && code_of(rtx_op(address, 0)) == REG && code_of(rtx_op(address, 1)) == CONST_INT) {
    reg = rtx_op(address, 0);
    *offset = int_value(rtx_op(address, 1));
  }
  if (code_of(reg) != REG || !hard_regno_p(reg_number(reg)) || *offset <= -indexed_offset_limit ||
      *offset >= indexed_offset_limit || decl_without_rtl_p(mem))
    return false;
  cselib_value *base = nullptr;
  for (cselib_value_list *l = reg_value_list(reg_number(reg)); l; l = l->next)
    if (mode_of(l->value->value_rtx) == mode_of(reg)) {
      base = l->value;
      break;
    }
  if (!base || base->expression || !base->locations) return false;
  rtx first = base->locations->loc;
  if (code_of(first) != REG || reg_number(first) != reg_number(reg) || mode_of(first) != mode_of(reg)) return false;
  *index = base->base_index;
  return true;
}

static void invalidate_memory(rtx mem) {
  std::vector<cselib_location *> tested;
  auto take_list = [&](cselib_location *l) {
    for (; l; l = l->mem_next) tested.push_back(l);
  };
  take_list(general_mem_locations);
  if (mode_of(mem) == BLK) {
    // Every location conflicts with a block store.
    for (cselib_base_index *index : live_base_indexes)
      for (auto &cell : index->cells) take_list(cell.second);
    for (cselib_location *l : tested) remove_mem_location(l);
    return;
  }
  cselib_base_index *own = nullptr;
  int32_t offset = 0;
  bool based = store_base(mem, &own, &offset);
  for (cselib_base_index *index : live_base_indexes) {
    if (based && index == own) {
      int64_t size = int64_t(mode_size(mode_of(mem)));
      auto cell = index->cells.lower_bound(int32_t(std::max<int64_t>(INT32_MIN, int64_t(offset) - index->largest_size + 1)));
      for (; cell != index->cells.end() && int64_t(cell->first) < int64_t(offset) + size; ++cell) take_list(cell->second);
    } else {
      for (auto &cell : index->cells) take_list(cell.second);
    }
  }
  // The order of the walk over the whole table: hash slot, then list order.
  std::vector<std::pair<size_t, cselib_location *>> ordered;
  ordered.reserve(tested.size());
  for (cselib_location *l : tested) ordered.push_back({size_t(value_slot(l->owner) - value_table->entries), l});
  std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
    return a.first != b.first ? a.first < b.first : a.second->order > b.second->order;
  });
  for (auto &entry : ordered)
    if (conflicts_with_store_p(mem, entry.second->loc)) remove_mem_location(entry.second);
}

static void invalidate_destination(rtx dest, rtx, void *) {
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SUBREG)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG)
    invalidate_regno(reg_number(dest), mode_of(dest));
  else if (code_of(dest) == MEM)
    invalidate_memory(dest);
  // A push changes the stack pointer too.
  if (pred_push(dest, mode_of(dest))) invalidate_destination(stack_pointer_reg, nullptr, nullptr);
}

// ---------------------------------------------------------------------
// Scanning insns.

namespace {
struct recorded_set {
  rtx src;
  rtx dest;
  cselib_value *src_value;
  cselib_value *dest_address_value;
};
}  // namespace

static void record_one_set(rtx dest, cselib_value *src_value, cselib_value *dest_address_value) {
  if (!src_value || rtx_has_side_effects_p(dest)) return;
  if (code_of(dest) == REG) {
    int regno = reg_number(dest);
    note_used_reg(regno);
    raise_span(regno, mode_of(dest));
    reg_value_list(regno) = new_value_list(reg_value_list(regno), src_value);
    if (!src_value->locations) useless_value_count--;
    add_location(src_value, dest);
  } else if (code_of(dest) == MEM && dest_address_value) {
    if (!src_value->locations) useless_value_count--;
    add_mem_location(dest_address_value, src_value, dest);
  }
}

static void record_sets(rtx insn) {
  rtx body = insn_pattern(insn), condition = nullptr;
  if (code_of(body) == COND_EXEC) {
    condition = rtx_op(body, 0);
    body = rtx_op(body, 1);
  }

  std::vector<recorded_set> sets;
  if (code_of(body) == SET) {
    sets.push_back({set_src(body), set_dest(body), nullptr, nullptr});
  } else if (code_of(body) == PARALLEL) {
    for (int i = rtx_vec_len(body, 0) - 1; i >= 0; i--) {
      rtx x = rtx_vec_elt(body, 0, i);
      if (code_of(x) == SET) sets.push_back({set_src(x), set_dest(x), nullptr, nullptr});
    }
  }

  // The values read, before the locations written are invalidated.
  for (recorded_set &s : sets) {
    if (code_of(s.dest) == STRICT_LOW_PART) s.dest = rtx_op(s.dest, 0);
    if (code_of(s.dest) != REG && code_of(s.dest) != MEM) continue;
    rtx src = s.src;
    if (condition) src = gen_rtx_fmt_eee(IF_THEN_ELSE, mode_of(src), condition, src, s.dest);
    s.src_value = cselib_value_lookup(src, mode_of(s.dest), true);
    if (code_of(s.dest) == MEM) s.dest_address_value = cselib_value_lookup(mem_address(s.dest), pointer_mode, true);
  }

  walk_pattern_stores(insn_pattern(insn), invalidate_destination, nullptr);

  for (recorded_set &s : sets)
    if (code_of(s.dest) == REG || code_of(s.dest) == MEM) record_one_set(s.dest, s.src_value, s.dest_address_value);
}

void cselib_scan_insn(rtx insn) {
  scanned_insn = insn;
  if (code_of(insn) == CODE_LABEL || (code_of(insn) == CALL_INSN && lookup_reg_note(insn, REG_SETJMP, nullptr)) ||
      (insn_p(insn) && code_of(insn_pattern(insn)) == ASM_OPERANDS && volatile_flag(insn_pattern(insn)))) {
    clear_table(false);
    return;
  }
  if (!insn_p(insn)) {
    scanned_insn = nullptr;
    return;
  }

  if (code_of(insn) == CALL_INSN) {
    for (int r = 0; r < first_pseudo_register; r++)
      if (hard_reg_is_call_used[r]) invalidate_regno(r, VOID);
    if (!unchanging_flag(insn)) invalidate_memory(call_memory);
  }

  record_sets(insn);

  if (code_of(insn) == CALL_INSN)
    for (rtx link = call_usage(insn); link; link = note_next(link))
      if (code_of(note_datum(link)) == CLOBBER) invalidate_destination(rtx_op(note_datum(link), 0), nullptr, nullptr);

  scanned_insn = nullptr;
  if (useless_value_count > max_useless_values) remove_useless_values();
}
