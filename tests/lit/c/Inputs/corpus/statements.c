/* Statements of C89.  */
enum state { IDLE, RUNNING, STOPPED };

int loops(int n)
{
  int i, total = 0;
  for (i = 0; i < n; i++) {
    if (i % 2 == 0)
      continue;
    total += i;
  }
  for (;;) {
    /* With n = 4 the first loop leaves 1 + 3 = 4, which doubles to 128 before this test ends the
       loop. */
    if (total > 100)
      break;
    total *= 2;
  }
  i = 0;
  while (i < n)
    i++;
  do {
    i--;
  } while (i > 0);
  while (1) {
    if (++i == n)
      break;
  }
  for (i = 0; i < n; ) i += 2;
  return total;
}

int branches(int a, int b)
{
  if (a)
    return 1;
  else if (b)
    return 2;
  /* Reached only when a and b are both zero, so the rest of the function returns 0. */
  if (a > b) {
    a = b;
  } else {
    b = a;
  }
  if (a)
    ;
  {
    int inner = a + b;
    {
      int deeper = inner;
      a = deeper;
    }
  }
  return a;
}

int switches(enum state s, int c)
{
  int result = 0;
  switch (s) {
  case IDLE:
    result = 1;
    break;
  case RUNNING:
  case STOPPED:
    result = 2;
    /* Falls through.  */
  default:
    /* RUNNING and STOPPED arrive here with 2 and leave with 3; a value that matches no case gets
       1, the same as IDLE. */
    result++;
  }
  switch (c) {
  case 'a': case 'b':
    return 1;
  case -1:
    break;
  case 0x10:
    {
      int local = c;
      result += local;
    }
    break;
  }
  /* The body of a switch need not be a block: the single labelled statement runs only for c = 1. */
  switch (c)
    case 1: result = 0;
  switch (c) {
  default:
    break;
  }
  return result;
}

int jumps(int n)
{
  int i = 0;
again:
  /* The label and goto form a loop that returns n when n is positive and 0 otherwise. */
  if (i < n) {
    i++;
    goto again;
  }
  goto out;
out:
  return i;
}

void nothing(void)
{
  ;
  return;
}
