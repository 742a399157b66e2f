// Values of hexadecimal digits.  hex_init must run once at program entry
// before hex_value is used.
#ifndef QUELM_SUPPORT_HEX_H
#define QUELM_SUPPORT_HEX_H

extern unsigned char hex_value_table[256];  // 99 for a non-digit

void hex_init();
inline bool hex_p(int c) { return hex_value_table[c & 0xff] != 99; }
inline unsigned hex_value(int c) { return hex_value_table[c & 0xff]; }

#endif
