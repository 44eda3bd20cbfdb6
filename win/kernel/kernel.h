// Files, profile, memory, procedure instances and built-in modules.
#pragma once

#include "win/types.h"

#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define HFILE_ERROR (-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

HFILE _lopen(LPCSTR lpPathName, int iReadWrite);
HFILE _lcreat(LPCSTR lpPathName, int iAttribute);
UINT _lread(HFILE hFile, void* lpBuffer, UINT uBytes);  // 0xFFFF on error
// Writes all bytes or fails (0xFFFF). A count of 0 cuts the file at the
// current position, as under DOS.
UINT _lwrite(HFILE hFile, const void* lpBuffer, UINT uBytes);
LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin);  // -1 on error
HFILE _lclose(HFILE hFile);                            // 0, or -1 on error

// Replacing a file whole so that neither a crash, a power loss nor a second
// instance can leave it half written (win/kernel/durable_file.cpp).
// Creates a new file that did not exist, readable and writable by its owner
// and readable by others (O_EXCL: an existing file or link is never
// opened); HFILE_ERROR when the name is taken or the file cannot be made.
HFILE CreateNewFile(LPCSTR lpPathName);
// Creates a new file beside `lpPathName` under a name no other file has
// (the name, ".tmp~" and six more characters), and puts that name into
// lpTempName (nSize bytes). HFILE_ERROR when it cannot be made.
HFILE CreateUniqueFile(LPCSTR lpPathName, LPSTR lpTempName, int nSize);
// Makes what was written to the file durable (fsync). FALSE on failure.
BOOL FlushFile(HFILE hFile);
// Makes a rename or deletion in the current directory durable. FALSE when
// the directory cannot be synced.
BOOL FlushCurrentDirectory();
// Puts the file lpFrom in the place of lpTo in one step (rename).
BOOL ReplaceFileWith(LPCSTR lpFrom, LPCSTR lpTo);
// Whether the file exists and its owner has made it read-only (no write
// permission at all, or none for this user).
BOOL IsReadOnlyFile(LPCSTR lpPathName);
// The permission bits of an existing file, for its replacement; 0644 when
// there is no such file.
UINT FileModeOrDefault(LPCSTR lpPathName);
BOOL SetFileMode(HFILE hFile, UINT mode);
// One writer at a time for a file that several instances change: opens
// (creating it when missing) the lock file lpLockName beside it and takes
// an exclusive kernel lock (flock) on it, trying for up to uWaitMs
// milliseconds. The kernel drops the lock when the descriptor is closed or
// its holder dies, so a crash never leaves it taken and no age of a file
// is ever guessed at. The descriptor to hand to ReleaseFileLock, or
// HFILE_ERROR with errno set (EWOULDBLOCK: another holder kept it all the
// while).
HFILE AcquireFileLock(LPCSTR lpLockName, UINT uWaitMs);
void ReleaseFileLock(HFILE hLock);
// Creates the new file lpPathName with O_EXCL, writes the bytes, makes them
// durable and closes it. FALSE, with errno set and no file left behind, when
// the name is taken (EEXIST) or any step fails.
BOOL WriteNewFile(LPCSTR lpPathName, const void* lpBuffer, DWORD dwBytes);
// Removes the temporary files CreateUniqueFile makes ("NAME.tmp~XXXXXX")
// from the current directory when they were last written more than
// uAgeSeconds ago: a writer that was killed before its rename left them.
// The number removed.
int RemoveOldTemporaryFiles(UINT uAgeSeconds);

int lstrlen(LPCSTR lpString);
LPSTR lstrcpy(LPSTR lpDest, LPCSTR lpSrc);

// The drive letter of the temporary-files drive; bit 7 set means a hard disk.
BYTE GetTempDrive(char cDrive);

// Reads the platform's win.ini ($XDG_CONFIG_HOME/tessary/win.ini). Returns
// the number of bytes copied, excluding the terminating NUL.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                     int nSize);
// Sets an entry of win.ini; a null string removes the entry, a null key the
// whole section. FALSE when the file cannot be written.
BOOL WriteProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString);

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes);
void* GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);
HGLOBAL GlobalFree(HGLOBAL hMem);  // 0 on success, hMem on failure
DWORD GlobalSize(HGLOBAL hMem);

// Procedure instances. Window and dialog procedures are registered in one
// table so that they fit a LONG; the same function always gets the same
// number.
FARPROC MakeProcInstance(WNDPROCFN lpProc, HINSTANCE hInstance);
FARPROC MakeDlgProcInstance(DLGPROCFN lpProc, HINSTANCE hInstance);
FARPROC MakeAbortProcInstance(ABORTPROCFN lpProc, HINSTANCE hInstance);
void FreeProcInstance(FARPROC lpProc);
// Looks an instance up; null when it names no procedure of that kind.
WNDPROCFN ProcInstanceWndProc(FARPROC lpProc);
DLGPROCFN ProcInstanceDlgProc(FARPROC lpProc);
ABORTPROCFN ProcInstanceAbortProc(FARPROC lpProc);

// Built-in modules reached as if they were libraries (the printer drivers).
// LoadLibrary returns a handle >= 32 on success, an error code < 32 when the
// module is unknown.
HINSTANCE LoadLibrary(LPCSTR lpLibFileName);
void FreeLibrary(HINSTANCE hLibModule);
typedef void (*MODULEPROC)();
MODULEPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName);
struct BuiltinModuleExport {
  const char* name;
  MODULEPROC proc;
};
// Adds a module under a file name; tests add drivers of their own.
void RegisterBuiltinModule(LPCSTR fileName, const BuiltinModuleExport* exports, int count);

// Directory operations on real paths ('/'); 0 on success, -1 on failure.
int _chdir(LPCSTR path);
// The current directory, or null when it does not fit maxlen bytes.
LPSTR _getcwd(LPSTR buffer, int maxlen);
// A path of the file system (UTF-8) as text of the program's character set
// (Windows-1252), for showing it: a character that set has no byte for,
// and a byte that is no part of UTF-8, becomes '?'. Copies at most
// nSize - 1 bytes and a NUL; the number of bytes copied.
int PathToText(LPCSTR lpPath, LPSTR lpText, int nSize);
