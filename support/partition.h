// Disjoint-set partitions of the numbers 0 .. n-1.  Each class is a
// circular list of its members with one canonical member; union joins the
// smaller class into the larger, so find is constant time.
#ifndef QUELM_SUPPORT_PARTITION_H
#define QUELM_SUPPORT_PARTITION_H

#include <cstdio>

struct partition_elem {
  int class_element;      // canonical member of this element's class
  partition_elem *next;   // next member of the same class (circular)
  unsigned class_count;   // members of the class, valid at the canonical member
};

struct partition_def {
  int num_elements;
  partition_elem elements[1];  // num_elements entries
};
using partition = partition_def *;

partition partition_new(int num_elements);  // every element alone
void partition_delete(partition part);
// Joins the classes of a and b; returns the canonical member of the union
// (that of the larger class; a's on a tie).
int partition_union(partition part, int a, int b);
inline int partition_find(partition part, int element) {
  return part->elements[element].class_element;
}
// Prints the classes in order of their smallest member, members ascending,
// and a newline: "[0 3] [1] [2]\n".
void partition_print(partition part, FILE *stream);

#endif
