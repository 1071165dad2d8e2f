// Not a test: samples another process's resources while it runs, for the soak
// (tools/soak.sh). Usage: soak_probe.exe PROGRAM.exe SECONDS SAMPLES
//
// Every SECONDS it prints one line: GDI objects, USER objects, handles,
// private bytes and working set (KiB) of the first process named PROGRAM.exe,
// and, when that program keeps a step clock (the benchmark build does), the
// steps since the last line with their mean and longest interval. It stops
// after SAMPLES lines or when the process is gone.
//
// Where GetGuiResources is a stub (Wine), GDI objects are counted in the
// process's own GDI handle table and USER objects as the windows it owns;
// where the process's handle count and private bytes are left out, they come
// from the system's handle list and the committed private regions of its
// address space; the header line says where each column comes from.
#include <windows.h>
// After windows.h:
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "win32/step_clock.h"

namespace {

using namespace quill::win32;

constexpr std::size_t kGdiHandleCount = 0x10000;
// Where the PEB keeps the address of the GDI handle table.
constexpr std::size_t kPebGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;

DWORD FindProcess(const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0;
       more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, name) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

// The GDI handle table of a process, read through its PEB.
class GdiTable {
 public:
  explicit GdiTable(HANDLE process) : process_(process) {
    using Query = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (query == nullptr ||
        query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) {
      return;
    }
    const auto* slot = reinterpret_cast<const char*>(basic.PebBaseAddress) + kPebGdiTableOffset;
    ReadProcessMemory(process, slot, &address_, sizeof address_, nullptr);
  }

  // Live objects other than stock ones, for table entries `stride` bytes
  // long; nullopt when the table cannot be read.
  std::optional<long> Count(std::size_t stride) const {
    if (address_ == nullptr) return std::nullopt;
    std::vector<unsigned char> table(kGdiHandleCount * stride);
    SIZE_T read = 0;
    if (!ReadProcessMemory(process_, address_, table.data(), table.size(), &read)) {
      return std::nullopt;
    }
    long count = 0;
    for (std::size_t offset = 0; offset + stride <= read; offset += stride) {
      UINT64 object = 0;
      std::memcpy(&object, &table[offset], sizeof object);
      const bool stock = (table[offset + 12] & 0x80) != 0;
      if (object != 0 && !stock) ++count;
    }
    return count;
  }

 private:
  HANDLE process_;
  const void* address_ = nullptr;
};

// The entry size of this Wine's GDI table: the one in which creating 16
// brushes in this process adds exactly 16 objects. 0 when neither does.
std::size_t GdiEntryStride() {
  const GdiTable own(GetCurrentProcess());
  for (const std::size_t stride : {std::size_t{24}, std::size_t{16}}) {
    const std::optional<long> before = own.Count(stride);
    std::vector<HBRUSH> brushes;
    brushes.reserve(16);
    for (int i = 0; i < 16; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    const std::optional<long> after = own.Count(stride);
    for (HBRUSH brush : brushes) DeleteObject(brush);
    if (before && after && *after - *before == 16) return stride;
  }
  return 0;
}

struct WindowCount {
  DWORD process = 0;
  long count = 0;
};

BOOL CALLBACK CountChild(HWND window, LPARAM context) {
  auto* counted = reinterpret_cast<WindowCount*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == counted->process) ++counted->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM context) {
  CountChild(window, context);
  EnumChildWindows(window, CountChild, context);
  return TRUE;
}

long WindowsOf(DWORD process) {
  WindowCount counted{process};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&counted));
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    CountChild(window, reinterpret_cast<LPARAM>(&counted));
  }
  return counted.count;
}

// Handles of the process in the system's handle list, where the process's
// own count is not kept (Wine). -1 when the list cannot be had.
long HandlesInSystemList(DWORD process) {
  using Query = NTSTATUS(WINAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
  struct Entry {
    ULONG process;
    UCHAR type;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  struct List {
    ULONG count;
    Entry entries[1];
  };
  if (query == nullptr) return -1;
  std::vector<unsigned char> buffer(1 << 20);
  for (;;) {
    ULONG needed = 0;
    const NTSTATUS status =
        query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) break;
    if (status != static_cast<NTSTATUS>(0xC0000004L) || buffer.size() >= (1u << 28)) return -1;
    buffer.resize(buffer.size() * 2);  // STATUS_INFO_LENGTH_MISMATCH
  }
  const auto* list = reinterpret_cast<const List*>(buffer.data());
  long count = 0;
  for (ULONG i = 0; i < list->count; ++i) count += list->entries[i].process == process ? 1 : 0;
  return count;
}

// Committed private memory, from the process's address space, where the
// memory counters leave it out (Wine).
unsigned long long CommittedPrivateBytes(HANDLE process) {
  unsigned long long total = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* address = nullptr;
       VirtualQueryEx(process, address, &region, sizeof region) == sizeof region;
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

// Steps since the previous reading, their mean and longest interval.
class StepReader {
 public:
  StepReader() {
    QueryPerformanceFrequency(&frequency_);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, stepclock::kMappingName);
    if (mapping == nullptr) return;
    clock_ = static_cast<stepclock::Shared*>(
        MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(stepclock::Shared)));
    if (clock_ != nullptr) Read();
  }
  bool Present() const { return clock_ != nullptr; }

  struct Reading {
    LONG64 steps;
    double meanMs;
    double longestMs;
  };
  Reading Read() {
    const LONG64 steps = clock_->steps;
    const LONG64 last = clock_->lastStepCounter;
    const LONG64 longest = InterlockedExchange64(&clock_->longestGap, 0);
    const LONG64 newSteps = steps - steps_;
    const double toMs = 1000.0 / static_cast<double>(frequency_.QuadPart);
    const double mean =
        newSteps > 0 ? static_cast<double>(last - last_) * toMs / static_cast<double>(newSteps) : 0;
    steps_ = steps;
    last_ = last;
    return {newSteps, mean, static_cast<double>(longest) * toMs};
  }

 private:
  LARGE_INTEGER frequency_{};
  stepclock::Shared* clock_ = nullptr;
  LONG64 steps_ = 0;
  LONG64 last_ = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: soak_probe PROGRAM.exe SECONDS SAMPLES\n", stderr);
    return 2;
  }
  const DWORD intervalMs = static_cast<DWORD>(std::wcstod(argv[2], nullptr) * 1000);
  const long samples = std::wcstol(argv[3], nullptr, 10);
  DWORD pid = 0;
  for (int tries = 0; tries < 100 && pid == 0; ++tries, Sleep(100)) pid = FindProcess(argv[1]);
  HANDLE process =
      pid != 0 ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, pid)
               : nullptr;
  if (process == nullptr) {
    std::fprintf(stderr, "no process named %ls\n", argv[1]);
    return 1;
  }
  SetLastError(0);
  const bool guiResources =
      GetGuiResources(process, GR_GDIOBJECTS) != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
  const std::size_t stride = guiResources ? 0 : GdiEntryStride();
  const GdiTable table(process);
  StepReader stepClock;
  DWORD firstCount = 0;
  const bool ownHandleCount = GetProcessHandleCount(process, &firstCount) && firstCount != 0;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  std::printf("gdi:%s user:%s handles:%s private_kib:%s working_set_kib%s\n",
              guiResources  ? "GetGuiResources"
              : stride != 0 ? "gdi-table"
                            : "none",
              guiResources ? "GetGuiResources" : "windows",
              ownHandleCount ? "GetProcessHandleCount" : "system-list",
              counters.PrivateUsage != 0 ? "PrivateUsage" : "committed-private",
              stepClock.Present() ? " steps mean_ms longest_ms" : "");
  std::fflush(stdout);
  for (long sample = 0; sample < samples; ++sample) {
    if (sample > 0 && WaitForSingleObject(process, intervalMs) != WAIT_TIMEOUT) break;
    long gdi = -1;
    long user = -1;
    if (guiResources) {
      gdi = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
      user = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
    } else {
      if (stride != 0) gdi = table.Count(stride).value_or(-1);
      user = WindowsOf(pid);
    }
    DWORD ownCount = 0;
    const long handles = GetProcessHandleCount(process, &ownCount) && ownCount != 0
                             ? static_cast<long>(ownCount)
                             : HandlesInSystemList(pid);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                         sizeof memory);
    const unsigned long long privateBytes =
        memory.PrivateUsage != 0 ? memory.PrivateUsage : CommittedPrivateBytes(process);
    std::printf("%ld %ld %ld %llu %llu", gdi, user, handles, privateBytes / 1024,
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024));
    if (stepClock.Present()) {
      const StepReader::Reading steps = stepClock.Read();
      std::printf(" %lld %.3f %.3f", static_cast<long long>(steps.steps), steps.meanMs,
                  steps.longestMs);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  CloseHandle(process);
  return 0;
}
