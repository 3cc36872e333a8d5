#pragma once
// Writes a surface as an uncompressed 24-bit bottom-up BMP (BI_RGB). Alpha is dropped: skin
// images mark transparency with the key colour, which the loader turns into alpha 0.
#include <cstdint>
#include <vector>

#include "platform/base/surface.h"

namespace skinart {

std::vector<std::uint8_t> WriteBmp24(const base::Surface32& surface);

}  // namespace skinart
