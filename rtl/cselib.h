// Value numbering within a straight sequence of insns: each distinct value
// computed gets a record, and the table remembers which registers, memory
// locations and expressions currently hold it.  Everything is forgotten at
// a code label, a setjmp call, a volatile asm and at cselib_stop.
#ifndef QUELM_RTL_CSELIB_H
#define QUELM_RTL_CSELIB_H

#include <cstdint>

#include "rtl/rtl.h"

struct cselib_value;
struct cselib_mention;
struct cselib_base_index;

// One place that holds a value: a reg, a mem whose address is a value
// rtx, or an expression whose registers and memory are value rtxs.
struct cselib_location {
  cselib_location *next;
  rtx loc;
  rtx setting_insn;  // the insn being scanned when it was added, or null
  // Bookkeeping of the table, not for users.
  cselib_location **link;      // the pointer that points to this location
  cselib_value *owner;         // the value it holds
  uint32_t order;              // later locations have higher orders
  uint32_t generation;         // counts the times the record was released
  cselib_location *other_next;  // the locations that are not mems, in list order
  cselib_location **other_link;
  cselib_location *mem_next;   // a mem location in its index cell or list
  cselib_location **mem_link;
  cselib_base_index *mem_index;  // the base index it is in, or null
  int32_t mem_offset;
};

struct cselib_value_list {
  cselib_value_list *next;
  cselib_value *value;
};

struct cselib_value {
  uint32_t number;  // hash of the creating expression, or a serial number; never 0
  union {
    rtx value_rtx;              // code value, in the value's mode, pointing back here
    cselib_value *next_free;    // while the record is on the free list
  };
  cselib_location *locations;
  cselib_value_list *addresses;  // memory values stored at this value used as an address
  // The locations that are not mems, in the order of the list (through
  // other_next): registers, and the expression the value was made for.
  cselib_location *other_locations;
  // Bookkeeping of the table, not for users.
  rtx origin;                    // the expression location it was made for, while it stays
  cselib_mention *mentions;      // locations that mention this value
  cselib_base_index *base_index;  // mem locations at this value plus a constant
  bool expression;               // made for an expression, not a register or memory
  bool in_table;                 // entered in the hash table
  bool queued;                   // listed as having lost its locations
};

// The record a value rtx stands for.
inline cselib_value *cselib_value_of(rtx value) { return static_cast<cselib_value *>(rtx_ptr(value, 0)); }

void cselib_start();
// A table whose value rtxs are dropped with it: the caller keeps no rtx
// the table made (value rtxs, or expressions that mention them) past
// cselib_stop and runs no collection while it is open.  The value rtxs
// then come from the table's own memory instead of the collected heap,
// so a caller that opens many small tables leaves no garbage behind.
void cselib_start_transient();
void cselib_stop();
void cselib_scan_insn(rtx insn);
cselib_value *cselib_value_lookup(rtx x, machine_mode mode, bool create);
bool rtx_equal_for_cselib_p(rtx x, rtx y);
rtx cselib_subst_to_values(rtx x);
bool rtx_mentions_cselib_value(rtx x, bool only_useless);

#endif
