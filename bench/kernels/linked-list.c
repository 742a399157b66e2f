/* Linked lists: building, reversing, merging and walking nodes from a
   pool.  */
#include "kernel.h"

/* Each round links the two halves of the pool into lists, negates and reverses them, merges them
   and sums the values weighted by position. Nodes are relinked in place, so a list handed to
   reverse or merge is used up. */
struct node { struct node *next; int value; };

#define SIZE 4000
static struct node pool[2 * SIZE];

static struct node *
reverse (struct node *list)
{
  struct node *out = 0;
  while (list)
    {
      struct node *next = list->next;
      list->next = out;
      out = list;
      list = next;
    }
  return out;
}

static struct node *
merge (struct node *a, struct node *b)
{
  struct node head, *tail = &head;
  while (a && b)
    {
      if (a->value <= b->value)
        tail->next = a, a = a->next;
      else
        tail->next = b, b = b->next;
      tail = tail->next;
    }
  tail->next = a ? a : b;
  return head.next;
}

static unsigned
kernel_run (int rounds)
{
  unsigned sum = 0;
  int i, r;
  for (r = 0; r < rounds; r++)
    {
      struct node *a = 0, *b = 0, *p;
      for (i = 0; i < SIZE; i++)
        {
          pool[i].value = SIZE - i * 2 + r;
          pool[i].next = a;
          a = &pool[i];
          pool[SIZE + i].value = SIZE - i * 3;
          pool[SIZE + i].next = b;
          b = &pool[SIZE + i];
        }
      a = reverse (reverse (a));
      for (p = a; p; p = p->next)
        p->value = -p->value;
      /* Prepending falling values built a rising list, and negation made it fall; this reversal
         restores the ascending order that merge needs. */
      a = reverse (a);
      for (p = b; p; p = p->next)
        p->value = -p->value;
      b = reverse (b);
      a = merge (a, b);
      for (i = 0, p = a; p; p = p->next, i++)
        sum += (unsigned) p->value * (unsigned) (i & 15);
    }
  return sum;
}
