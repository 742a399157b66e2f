/* Table-driven CRC-32 of a buffer.  */
#include "kernel.h"

/* Fills the lookup table and a pseudo-random buffer once, then runs the CRC over the whole buffer
   in each round. */
#define SIZE 65536
static unsigned char buffer[SIZE];
static unsigned table[256];

static unsigned
kernel_run (int rounds)
{
  unsigned state = 11, sum = 0;
  int i, k, r;
  for (i = 0; i < 256; i++)
    {
      unsigned c = (unsigned) i;
      for (k = 0; k < 8; k++)
        c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
  for (i = 0; i < SIZE; i++)
    buffer[i] = (unsigned char) kernel_random (&state);
  for (r = 0; r < rounds; r++)
    {
      unsigned crc = 0xffffffffu;
      /* Flipping one bit makes the buffer differ from the last round's, so no round repeats the
         same CRC. */
      buffer[r % SIZE] ^= 1;
      for (i = 0; i < SIZE; i++)
        crc = table[(crc ^ buffer[i]) & 0xff] ^ (crc >> 8);
      sum ^= ~crc + (unsigned) r;
    }
  return sum;
}
