/*
 * Computes SHA-1 digests as 40 lowercase hex characters, for a stream of pieces, one string or a
 * whole file. Input passed to update is cut into 64-byte blocks, and compress folds each block
 * into the five running words of h_; bytes that do not fill a block wait in buffer_. The finish
 * method pads the message through update itself, prints h_ and resets the object, so one Sha1 can
 * serve several messages in turn. The two free functions each drive a local Sha1.
 */
#include "engine/store/sha1.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace zv {

namespace {

// n must stay within 1 to 31: with 0 the right shift would be by 32, which is undefined for a
// 32-bit value. The callers use 1, 5 and 30.
constexpr std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Each bit of b selects the bit of c where it is 1 and of d where it is 0: b=1100, c=1010, d=0110
// gives 1010.
constexpr std::uint32_t choose(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return (b & c) | (~b & d); }
constexpr std::uint32_t parity(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
constexpr std::uint32_t majority(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & c) | (b & d) | (c & d);
}

// One round of FIPS 180-4 6.1.2 step 3, written so that the caller rotates the names instead of the values.
template <std::uint32_t (*F)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void round(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                  std::uint32_t k, std::uint32_t w) {
    // F must see b before it is rotated, so this line has to come before the next one.
    e += rotl(a, 5) + F(b, c, d) + k + w;
    b = rotl(b, 30);
}

}  // namespace

Sha1::Sha1() { reset(); }

void Sha1::reset() {
    h_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    buffered_ = 0;
    total_bytes_ = 0;
}

void Sha1::compress(const unsigned char* block) {
    std::array<std::uint32_t, 80> w;
    for (int t = 0; t < 16; ++t) {
        // Bytes are joined most significant first whatever the machine's own order: 61 62 63 80
        // becomes 0x61626380.
        w[t] = (std::uint32_t{block[4 * t]} << 24) | (std::uint32_t{block[4 * t + 1]} << 16) |
               (std::uint32_t{block[4 * t + 2]} << 8) | std::uint32_t{block[4 * t + 3]};
    }
    for (int t = 16; t < 80; ++t) w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4];
    // Five rounds at a time with the roles of the words rotated, so no values are shuffled between rounds.
    for (int t = 0; t < 20; t += 5) {
        // The names move one place per round, and after five rounds each is back where it began.
        // That is why the loop steps by 5 and every pass can start with a, b, c, d, e again.
        round<choose>(a, b, c, d, e, 0x5A827999u, w[t]);
        round<choose>(e, a, b, c, d, 0x5A827999u, w[t + 1]);
        round<choose>(d, e, a, b, c, 0x5A827999u, w[t + 2]);
        round<choose>(c, d, e, a, b, 0x5A827999u, w[t + 3]);
        round<choose>(b, c, d, e, a, 0x5A827999u, w[t + 4]);
    }
    for (int t = 20; t < 40; t += 5) {
        round<parity>(a, b, c, d, e, 0x6ED9EBA1u, w[t]);
        round<parity>(e, a, b, c, d, 0x6ED9EBA1u, w[t + 1]);
        round<parity>(d, e, a, b, c, 0x6ED9EBA1u, w[t + 2]);
        round<parity>(c, d, e, a, b, 0x6ED9EBA1u, w[t + 3]);
        round<parity>(b, c, d, e, a, 0x6ED9EBA1u, w[t + 4]);
    }
    for (int t = 40; t < 60; t += 5) {
        round<majority>(a, b, c, d, e, 0x8F1BBCDCu, w[t]);
        round<majority>(e, a, b, c, d, 0x8F1BBCDCu, w[t + 1]);
        round<majority>(d, e, a, b, c, 0x8F1BBCDCu, w[t + 2]);
        round<majority>(c, d, e, a, b, 0x8F1BBCDCu, w[t + 3]);
        round<majority>(b, c, d, e, a, 0x8F1BBCDCu, w[t + 4]);
    }
    for (int t = 60; t < 80; t += 5) {
        round<parity>(a, b, c, d, e, 0xCA62C1D6u, w[t]);
        round<parity>(e, a, b, c, d, 0xCA62C1D6u, w[t + 1]);
        round<parity>(d, e, a, b, c, 0xCA62C1D6u, w[t + 2]);
        round<parity>(c, d, e, a, b, 0xCA62C1D6u, w[t + 3]);
        round<parity>(b, c, d, e, a, 0xCA62C1D6u, w[t + 4]);
    }
    h_[0] += a;
    h_[1] += b;
    h_[2] += c;
    h_[3] += d;
    h_[4] += e;
}

void Sha1::update(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    total_bytes_ += n;
    if (buffered_ > 0) {
        // A partly filled block is topped up first, so that bytes are compressed in the order they
        // came.
        const std::size_t take = std::min(n, buffer_.size() - buffered_);
        std::copy(p, p + take, buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_));
        buffered_ += take;
        p += take;
        n -= take;
        if (buffered_ < buffer_.size()) return;
        compress(buffer_.data());
        buffered_ = 0;
    }
    while (n >= 64) {
        // Whole blocks are read straight from the caller's memory, without passing through
        // buffer_.
        compress(p);
        p += 64;
        n -= 64;
    }
    // Fewer than 64 bytes remain here, so buffered_ stays below the buffer's size between calls.
    std::copy(p, p + n, buffer_.begin());
    buffered_ = n;
}

std::string Sha1::finish() {
    // Taken before the padding, because update counts the padding bytes in total_bytes_ too.
    const std::uint64_t bit_length = total_bytes_ * 8;
    const unsigned char one_bit = 0x80;
    // A 3-byte message becomes 4 bytes here, 52 zeros bring it to 56, and the 8 length bytes
    // complete the block. With 60 bytes there is no room left, so the zeros run through the end of
    // this block and on to byte 56 of the next.
    update(std::string_view(reinterpret_cast<const char*>(&one_bit), 1));
    const char zero = 0;
    while (buffered_ != 56) update(std::string_view(&zero, 1));
    std::array<unsigned char, 8> length{};
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bit_length >> (56 - 8 * i));
    update(std::string_view(reinterpret_cast<const char*>(length.data()), length.size()));

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(40);
    for (std::uint32_t word : h_) {
        for (int shift = 28; shift >= 0; shift -= 4) hex.push_back(digits[(word >> shift) & 0xF]);
    }
    reset();
    return hex;
}

std::string sha1_hex(std::string_view bytes) {
    Sha1 sha;
    sha.update(bytes);
    return sha.finish();
}

std::string sha1_file_hex(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code given, a failed lookup makes this false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    Sha1 sha;
    std::array<char, 16 * 1024> chunk;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and ends the loop, but its bytes still count. An
        // empty file feeds nothing and gives the digest of the empty message, not an empty string.
        const auto got = in.gcount();
        if (got > 0) sha.update(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    if (in.bad()) return {};
    return sha.finish();
}

}  // namespace zv
