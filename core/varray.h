// Growable arrays: a named, zero-initialised array of fixed-size elements
// in one allocation, a header followed by the elements.  The name only
// identifies the array.  Resizing may move the array, so holders keep the
// pointer that virtual_array_grow returns.  Arrays are released with free.
#ifndef QUELM_CORE_VARRAY_H
#define QUELM_CORE_VARRAY_H

#include <cstddef>

struct virtual_array {
  int capacity;         // elements allocated
  int elements_used;    // kept by the users (the top of a stack, say)
  int element_size;     // bytes per element
  const char *name;     // not copied
  alignas(std::max_align_t) unsigned char data[];  // capacity * element_size bytes
};

// A new array of `capacity` zero elements of `element_size` bytes each;
// elements_used is 0.  Running out of memory ends the program.
virtual_array *virtual_array_create(int capacity, int element_size, const char *name);

// Resizes the array to `new_capacity` elements and returns it, possibly
// moved.  New elements are zero; shrinking keeps the first elements;
// elements_used is left alone.  The same capacity changes nothing.
virtual_array *virtual_array_grow(virtual_array *array, int new_capacity);

// The elements, read as an array of T (T must be element_size bytes).
template <typename T>
inline T *virtual_array_elements(virtual_array *array) {
  return reinterpret_cast<T *>(array->data);
}
template <typename T>
inline T &virtual_array_at(virtual_array *array, int index) {
  return virtual_array_elements<T>(array)[index];
}

#endif
