// i386 addresses: splitting, legitimacy, legitimisation, cost, the 32-bit
// immediate tests and the address and immediate lengths of insns.
//
// Not built yet: every entry answers as a target that knows no address
// (0, or the address unchanged).

#include "target-i386/i386-address.h"

#include "rtl/rtl.h"

int ix86_split_address_parts(rtx, address_parts *parts) {
  *parts = address_parts{nullptr, nullptr, nullptr, 1};
  return 0;
}
int ix86_legitimate_address_p(machine_mode, rtx, int) { return 0; }
rtx ix86_legitimize_address(rtx address, rtx, machine_mode) { return address; }
int ix86_address_cost(rtx) { return 0; }
rtx ix86_strip_gotoff_address(rtx address) { return address; }
int sign_extended_imm32_p(rtx) { return 0; }
int zero_extended_imm32_p(rtx) { return 0; }
int memory_address_length(rtx) { return 0; }
int ix86_attr_length_immediate_default(rtx, int) { return 0; }
int ix86_attr_length_address_default(rtx) { return 0; }
void ix86_copy_block_move_mem_attrs(rtx, rtx, rtx, rtx, rtx) {}
