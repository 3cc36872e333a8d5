#pragma once
// Reversal of the five PNG row filters, in place.
#include <cstddef>
#include <cstdint>

namespace paint {

// Rebuilds one row of `length` bytes filtered with `filter` (0..4), in place, from the
// previous rebuilt row `prior` (all zeros for the first row of a pass). `bytes_per_pixel`
// is the filter distance (1 for depths below 8). Returns false for an unknown filter type.
bool UnfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length,
                    int bytes_per_pixel);

}  // namespace paint
