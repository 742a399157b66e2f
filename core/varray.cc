// Growable arrays.
#include "core/varray.h"

#include <cstring>

#include "support/xmalloc.h"

// Allocates and resizes arrays kept as one heap block, with creation and growth sharing one size
// computation, done in size_t so that the product is not formed in int.
static size_t virtual_array_bytes(int capacity, int element_size) {
  return sizeof(virtual_array) + size_t(capacity) * size_t(element_size);
}

virtual_array *virtual_array_create(int capacity, int element_size, const char *name) {
  auto *array = static_cast<virtual_array *>(xcalloc(1, virtual_array_bytes(capacity, element_size)));
  array->capacity = capacity;
  array->element_size = element_size;
  array->name = name;
  return array;
}

virtual_array *virtual_array_grow(virtual_array *array, int new_capacity) {
  // Read before the header's capacity is overwritten, because the clearing step needs the old
  // bound.
  int old_capacity = array->capacity;
  if (new_capacity == old_capacity) return array;
  array = static_cast<virtual_array *>(
      xrealloc(array, virtual_array_bytes(new_capacity, array->element_size)));
  array->capacity = new_capacity;
  // Reallocation leaves added bytes indeterminate: going from 4 to 8 elements of 8 bytes clears 32
  // bytes from data offset 32.
  if (new_capacity > old_capacity)
    std::memset(array->data + size_t(old_capacity) * size_t(array->element_size), 0,
                size_t(new_capacity - old_capacity) * size_t(array->element_size));
  return array;
}
