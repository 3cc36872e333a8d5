#include "platform/data/bulk_block.h"

#include <sys/mman.h>

#include <new>

namespace data {

BulkBlock AllocateBulkBlock(std::size_t bytes, bool large_result) {
  void* memory = large_result ? std::aligned_alloc(kBulkBlockBytes, bytes) : std::malloc(bytes);
  if (!memory) throw std::bad_alloc();
  // Only advice: where huge pages are off, the block simply keeps small pages.
  if (large_result) madvise(memory, bytes, MADV_HUGEPAGE);
  return BulkBlock(static_cast<char*>(memory));
}

}  // namespace data
