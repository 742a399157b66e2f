// Values of hexadecimal digits.  Programs call hex_init once at entry; the
// table is already filled when they load, so early readers are safe too.
#ifndef QUELM_SUPPORT_HEX_H
#define QUELM_SUPPORT_HEX_H

extern unsigned char hex_value_table[256];  // 99 for a non-digit

void hex_init();
inline bool hex_p(int c) { return hex_value_table[c & 0xff] != 99; }
inline unsigned hex_value(int c) { return hex_value_table[c & 0xff]; }

#endif
