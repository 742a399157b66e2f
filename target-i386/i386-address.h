// i386 addresses: splitting an address into base, index, scale and
// displacement, the legitimacy test, legitimisation, the address cost, the
// 32-bit immediate tests, and the address and immediate lengths of insns.
#ifndef QUELM_TARGET_I386_I386_ADDRESS_H
#define QUELM_TARGET_I386_I386_ADDRESS_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

// An address as base + index * scale + displacement; absent parts are
// null, scale is 1 without scaling.
struct address_parts {
  rtx base;
  rtx index;
  rtx displacement;
  int32_t scale;
};

// 1 for an ordinary address, -1 for one written as a left shift (which is
// no memory address, though printing and costs use its parts), 0 when the
// address has no such form.
int ix86_split_address_parts(rtx address, address_parts *parts);
// Whether the address is valid for an access of the mode; strict after
// register allocation (a pseudo counts by its hard register).
int ix86_legitimate_address_p(machine_mode mode, rtx address, int strict);
// A valid address (or as near as can be made) for the one given, with
// insns emitted for the parts computed into registers.  The old address is
// not consulted.
rtx ix86_legitimize_address(rtx address, rtx old_address, machine_mode mode);
int ix86_address_cost(rtx address);
rtx ix86_strip_gotoff_address(rtx address);
// The constraint letters e (sign-extended 32-bit immediate) and Z
// (zero-extended).
int sign_extended_imm32_p(rtx x);
int zero_extended_imm32_p(rtx x);

// Bytes an address needs beyond the opcode and the modrm byte.
int memory_address_length(rtx address);
// Defaults of the length_immediate and length_address attributes.
int ix86_attr_length_immediate_default(rtx insn, int shortform);
int ix86_attr_length_address_default(rtx insn);
// Gives the memory references of an expanded block move the attributes
// of the destination and source references.
void ix86_copy_block_move_mem_attrs(rtx insns, rtx destination, rtx source, rtx destination_reg,
                                    rtx source_reg);

#endif
