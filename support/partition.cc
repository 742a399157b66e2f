// Disjoint-set partitions with circular member lists.
#include "support/partition.h"

#include <cstdlib>

#include "support/xmalloc.h"

// Keeps the numbers 0 to n-1 in disjoint classes within one heap block, so a single free releases
// everything. Each element names its canonical member directly and links to the next member of its
// class in a ring; a new element is a ring of one. Union relabels the smaller class and joins the
// two rings, and printing walks the rings. The member count is kept current only at the canonical
// member.
partition partition_new(int num_elements) {
  size_t count = num_elements > 0 ? static_cast<size_t>(num_elements) : 0;
  // The struct already holds one element: five elements add four more.
  size_t extra = count > 1 ? count - 1 : 0;
  partition part =
      static_cast<partition>(xmalloc(sizeof(partition_def) + extra * sizeof(partition_elem)));
  part->num_elements = num_elements;
  for (int i = 0; i < num_elements; ++i) {
    part->elements[i].class_element = i;
    part->elements[i].next = &part->elements[i];
    part->elements[i].class_count = 1;
  }
  return part;
}

void partition_delete(partition part) { std::free(part); }

int partition_union(partition part, int a, int b) {
  partition_elem *elements = part->elements;
  int winner = elements[a].class_element;
  int loser = elements[b].class_element;
  // Going on here would add the class's count to itself.
  if (winner == loser) return winner;
  if (elements[winner].class_count < elements[loser].class_count) {
    int t = winner;
    winner = loser;
    loser = t;
  }
  elements[winner].class_count += elements[loser].class_count;

  // Every member of the smaller class now names the winner.
  partition_elem *start = &elements[loser];
  partition_elem *p = start;
  do {
    p->class_element = winner;
    p = p->next;
  } while (p != start);

  // Splice the two circular lists into one.
  partition_elem *next = elements[winner].next;
  // Exchanging one link of each ring makes a single ring: 0-3-0 and 1-2-1, joined at 0 and 1,
  // become 0-2-1-3-0.
  elements[winner].next = elements[loser].next;
  elements[loser].next = next;
  return winner;
}

void partition_print(partition part, FILE *stream) {
  int n = part->num_elements;
  bool *done = static_cast<bool *>(xcalloc(n > 0 ? n : 1, sizeof(bool)));
  int *members = static_cast<int *>(xmalloc((n > 0 ? n : 1) * sizeof(int)));
  bool first_class = true;
  for (int e = 0; e < n; ++e) {
    if (done[e]) continue;
    // Gather the class of e, its smallest member, in ascending order.
    int count = 0;
    partition_elem *start = &part->elements[e];
    partition_elem *p = start;
    do {
      int m = static_cast<int>(p - part->elements);
      done[m] = true;
      int i = count++;
      // Ring order depends on past unions, so each member is inserted in place.
      for (; i > 0 && members[i - 1] > m; --i) members[i] = members[i - 1];
      members[i] = m;
      p = p->next;
    } while (p != start);

    std::fputs(first_class ? "[" : " [", stream);
    for (int i = 0; i < count; ++i) std::fprintf(stream, i ? " %d" : "%d", members[i]);
    std::fputc(']', stream);
    first_class = false;
  }
  std::fputc('\n', stream);
  std::free(members);
  std::free(done);
}
