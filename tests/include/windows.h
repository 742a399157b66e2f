/* The few functions of kernel32.dll that the test programs use, with the
   system's calling convention (the callee pops its arguments).  */
#ifndef _WINDOWS_H
#define _WINDOWS_H

#define WINAPI __attribute__ ((__stdcall__))

#ifndef NULL
#define NULL ((void *) 0)
#endif

#define MAX_PATH 260

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000

typedef unsigned long DWORD;
typedef int BOOL;
typedef void *HANDLE;
typedef struct HINSTANCE__ *HMODULE;
typedef int (WINAPI *FARPROC) (void);

HMODULE WINAPI LoadLibraryExA (const char *, HANDLE, DWORD);
BOOL WINAPI FreeLibrary (HMODULE);
FARPROC WINAPI GetProcAddress (HMODULE, const char *);
DWORD WINAPI GetModuleFileNameA (HMODULE, char *, DWORD);
DWORD WINAPI GetLastError (void);
DWORD WINAPI FormatMessageA (DWORD, const void *, DWORD, DWORD, char *, DWORD, void *);

#endif
