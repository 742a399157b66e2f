/* Stores low's bytes from the lowest up: 0x11223344 gives b[0] = 0x44 and b[3] = 0x11. */
void put(unsigned low) { unsigned char b[8]; int i; for (i = 0; i < 4; i++) { b[i] = low & 255; low = low >> 8; } g(b); }
