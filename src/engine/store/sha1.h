#pragma once
// SHA-1 (FIPS 180-4). Used for the digests that catch data files changed behind the game's back,
// not for security.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zv {

class Sha1 {
  public:
    Sha1();
    void update(std::string_view bytes);
    // Ends the message and gives the 40-character lowercase digest. The object then starts afresh.
    std::string finish();
    void reset();

  private:
    void compress(const unsigned char* block);

    std::array<std::uint32_t, 5> h_{};
    std::array<unsigned char, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t total_bytes_ = 0;
};

std::string sha1_hex(std::string_view bytes);

// Streams the file. Gives an empty string when it cannot be read (missing, a folder, no permission).
std::string sha1_file_hex(const std::filesystem::path& file);

}  // namespace zv
