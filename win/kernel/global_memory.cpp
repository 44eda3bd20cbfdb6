// Global memory blocks behind 16-bit handles. A block never moves, so a lock
// only counts; the count tells GlobalUnlock's result.
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "win/kernel/kernel.h"

namespace {

// The largest block Win16 could hand out in enhanced mode (16 MB less 64 KB).
constexpr DWORD kMaxBlockBytes = 0xFF0000;

struct Block {
  std::unique_ptr<std::byte[]> data;
  DWORD size = 0;
  int locks = 0;
};

class GlobalTable {
 public:
  HGLOBAL add(Block block) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (blocks_.size() >= 0xFFFF) return 0;
    // Handles are not reused at once, so a stale handle rarely names a new block.
    do {
      next_ = static_cast<HGLOBAL>(next_ + 1);
    } while (next_ == 0 || blocks_.count(next_) != 0);
    blocks_.emplace(next_, std::move(block));
    return next_;
  }

  // Runs fn on the block under the lock; returns fallback when there is none.
  template <typename Result, typename Fn>
  Result with(HGLOBAL handle, Result fallback, Fn fn) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = blocks_.find(handle);
    if (it == blocks_.end()) return fallback;
    return fn(it->second);
  }

  bool remove(HGLOBAL handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    return blocks_.erase(handle) == 1;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<HGLOBAL, Block> blocks_;
  HGLOBAL next_ = 0;
};

GlobalTable& Table() {
  static GlobalTable table;
  return table;
}

}  // namespace

// Fixed and moveable blocks behave alike. A block of no bytes has nothing to
// lock, so asking for one fails, as does a request beyond the Win16 limit.
HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes) {
  if (dwBytes == 0 || dwBytes > kMaxBlockBytes) return 0;
  Block block;
  block.data.reset(new (std::nothrow) std::byte[dwBytes]);
  if (!block.data) return 0;
  if (uFlags & GMEM_ZEROINIT) std::memset(block.data.get(), 0, dwBytes);
  block.size = dwBytes;
  return Table().add(std::move(block));
}

void* GlobalLock(HGLOBAL hMem) {
  return Table().with(hMem, static_cast<void*>(nullptr), [](Block& b) -> void* {
    ++b.locks;
    return b.data.get();
  });
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  return Table().with(hMem, FALSE, [](Block& b) -> BOOL {
    if (b.locks > 0) --b.locks;
    return b.locks > 0 ? TRUE : FALSE;
  });
}

HGLOBAL GlobalFree(HGLOBAL hMem) { return Table().remove(hMem) ? 0 : hMem; }

DWORD GlobalSize(HGLOBAL hMem) {
  return Table().with(hMem, DWORD{0}, [](Block& b) { return b.size; });
}
