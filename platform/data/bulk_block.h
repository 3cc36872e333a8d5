#pragma once
// Memory for the bulk of a large query result. A block after the first of a store is aligned to
// and marked for huge pages where the system offers them: a large result fills tens of megabytes
// at once, and faulting them in 4 KiB at a time costs more than reading the rows. A small result
// never gets past its first block, so it never holds a huge page.
#include <cstddef>
#include <cstdlib>
#include <memory>

namespace data {

inline constexpr std::size_t kBulkBlockBytes = std::size_t(2) << 20;

struct BulkBlockFree {
  void operator()(void* block) const { std::free(block); }
};
using BulkBlock = std::unique_ptr<char[], BulkBlockFree>;

// bytes: a multiple of kBulkBlockBytes. Throws std::bad_alloc when there is no memory.
BulkBlock AllocateBulkBlock(std::size_t bytes, bool large_result);

}  // namespace data
