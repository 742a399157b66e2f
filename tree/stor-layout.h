// Layout of types and declarations: machine modes, sizes in bits and
// bytes (as trees, so that variable sizes work), alignments, and the
// placement of the fields of records and unions.
#ifndef QUELM_TREE_STOR_LAYOUT_H
#define QUELM_TREE_STOR_LAYOUT_H

#include <cstdint>

#include "tree/tree.h"

enum mode_class : uint8_t;   // rtl/rtl.h

// Bits of the widest alignment the layout ever needs to know.
constexpr unsigned BIGGEST_ALIGNMENT = 128;

// The cap on field alignment set by #pragma pack, in bits; 0 = none.
extern unsigned maximum_field_alignment;
// Set by the C declaration code: variable sizes are expanded as soon as
// they are stabilized.
extern int immediate_size_expansion;

// Modes.
machine_mode mode_of_bit_size(unsigned bits, mode_class cls, int limit);
machine_mode mode_of_size_tree(tree size, mode_class cls, int limit);
machine_mode smallest_mode_for_size(unsigned bits, mode_class cls);
machine_mode int_mode_for_mode(machine_mode mode);
machine_mode best_bitfield_access_mode(int bit_size, int bit_position, unsigned alignment,
                                       machine_mode largest, int volatile_p);

// Size arithmetic: size rounded up (down) to a multiple of n.
tree round_size_up(tree size, unsigned n);
tree round_size_down(tree size, unsigned n);

// Variable sizes.
tree stabilize_variable_size(tree size);
void add_pending_size(tree expr);
tree take_pending_sizes();
bool is_pending_size(tree expr);
bool pending_sizes_exist();
// The newest pending size (null when none): what is queued later can be
// taken off with take_pending_sizes_since.
tree pending_sizes_mark();
// Takes off the list the sizes queued since `mark` was taken (all of them
// when it is no longer on the list), newest first; their context is left
// as it is.
tree take_pending_sizes_since(tree mark);
// Queues a copy of `list` (newest first) above the sizes now pending.
void push_pending_sizes(tree list);
void put_pending_sizes(tree list);
void register_pending_sizes_root();

// Declarations and types.
void layout_decl(tree decl, unsigned known_align);
void layout_type(tree type);
void finish_type_size(tree type);

// Record layout.
struct record_layout_info {
  tree type;                 // the record being laid out
  tree offset;               // bytes (size_type) of the current position's aligned unit
  unsigned offset_align;     // alignment known for offset, in bits
  tree bitpos;               // bits (bitsize_type) from offset to the current position
  unsigned record_align;
  unsigned unpacked_align;   // what the record would need if nothing were packed
  unsigned unpadded_align;   // what it needs without padding
  tree prev_field;
  tree pending_statics;      // var_decl members met while placing fields
  int packed_maybe_necessary;
};

tree bit_position_of(tree offset, tree bitpos);
tree byte_position_of(tree offset, tree bitpos);
record_layout_info *begin_record_layout(tree type);
void normalize_record_position(record_layout_info *layout);
tree record_size_so_far(record_layout_info *layout);
tree record_size_unit_so_far(record_layout_info *layout);
void place_record_field(record_layout_info *layout, tree field);
void place_union_member(record_layout_info *layout, tree field);
void end_record_layout(record_layout_info *layout);

// Puts the layout globals back to their defaults (unit tests).
void stor_layout_reset();

#endif
