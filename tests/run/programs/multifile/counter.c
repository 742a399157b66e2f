/*
 * Adds twice the argument to the shared counter through a static helper; bump (0) reads it
 * unchanged.
 */
#include "shared.h"

int shared_counter = 10;
const char *const names[] = { "first", "second", "third" };

static int state = 2;
static int helper (int x) { return x * state; }	/* not main.c's helper */

int bump (int by)
{
  shared_counter += helper (by);
  return shared_counter;
}

const char *describe (void)
{
  return state == 2 ? "own state" : "shared state";
}
