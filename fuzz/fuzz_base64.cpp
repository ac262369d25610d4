// Base64: every text encodes and decodes back; whatever decodes is the one text of its bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string encoded = zv::base64_encode(text);
    if (zv::base64_decode(encoded) != text) std::abort();
    if (auto decoded = zv::base64_decode(text)) {
        if (zv::base64_encode(*decoded) != text) std::abort();
    }
    return 0;
}
