/* Diagnostics, from the C run-time library msvcrt.dll: _assert reports the
   expression, file and line and ends the program.  This header has no
   guard: each inclusion follows the current NDEBUG.  */
#undef assert
#ifdef NDEBUG
#define assert(e) ((void) 0)
#else
void _assert (const char *, const char *, unsigned);
#define assert(e) ((e) ? (void) 0 : _assert (#e, __FILE__, __LINE__))
#endif
