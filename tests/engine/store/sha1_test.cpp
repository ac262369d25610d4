/*
 * Checks the SHA-1 code by making its three ways in agree: sha1_hex over a whole string, a Sha1
 * object fed in pieces, and sha1_file_hex over a file on disk. Fixed digests anchor the one-shot
 * call, which then serves as the reference for the incremental tests. The file test takes its
 * expected values from the system's sha1sum program instead, and skips itself where that is not
 * installed. Files live in a Temp_Folder, so they go when the test ends.
 */
#include "engine/store/sha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/store/temp_folder.h"

namespace zv {
namespace {

struct Known_Digest {
    std::string message;
    const char* digest;
};

TEST(Store_Sha1, KnownVectors) {
    const Known_Digest cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) {
        // Only the first 20 characters go into the trace, so a failure on the million-byte message
        // stays readable.
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(sha1_hex(c.message), c.digest);
    }
}

// Lengths around the padding boundary (55/56 bytes) and the block size are where buffering goes wrong.
TEST(Store_Sha1, IncrementalMatchesOneShotAtEverySplit) {
    for (std::size_t length : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        std::string message;
        // 37 is odd, so i * 37 + 11 takes a different value modulo 256 for each i below 256. No
        // two bytes of a message repeat, and a dropped or swapped byte changes the input.
        for (std::size_t i = 0; i < length; ++i) message.push_back(static_cast<char>(i * 37 + 11));
        const std::string expected = sha1_hex(message);
        // The upper bound is inclusive, so the first and last rounds feed an empty piece before or
        // after the whole message.
        for (std::size_t split = 0; split <= length; ++split) {
            Sha1 sha;
            sha.update(std::string_view(message).substr(0, split));
            sha.update(std::string_view(message).substr(split));
            ASSERT_EQ(sha.finish(), expected) << "length " << length << " split " << split;
        }
    }
}

TEST(Store_Sha1, MillionAsInOddChunksAndFinishStartsAfresh) {
    // 997 is 15 blocks of 64 plus 37, so the chunks keep ending at different places within a
    // block. After 1003 chunks 999991 bytes are in, and the min cuts the last one to 9.
    const std::string chunk(997, 'a');
    Sha1 sha;
    std::size_t fed = 0;
    while (fed < 1000000) {
        const std::size_t n = std::min<std::size_t>(chunk.size(), 1000000 - fed);
        sha.update(std::string_view(chunk).substr(0, n));
        fed += n;
    }
    EXPECT_EQ(sha.finish(), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // The same object is used again on purpose: finish has to leave it as if newly made, or bytes
    // of the first message would spoil this digest.
    sha.update("abc");
    EXPECT_EQ(sha.finish(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Store_Sha1, FileThatCannotBeReadGivesEmptyText) {
    test::Temp_Folder dir;
    EXPECT_EQ(sha1_file_hex(dir / "missing.bin"), "");
    // The folder exists but is no readable file, a different failure from the missing name above.
    EXPECT_EQ(sha1_file_hex(dir.path()), "");
}

std::string run_sha1sum(const std::filesystem::path& file) {
    // The path is one we made ourselves, quoted against the shell all the same.
    const std::string command = "sha1sum '" + file.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    char buf[128] = {};
    std::string out;
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    ::pclose(pipe);
    // sha1sum prints the digest's 40 hex digits first and the file name after them. With no output
    // this is an empty string, which the caller's length check catches.
    return out.substr(0, 40);
}

bool have_sha1sum() { return std::system("command -v sha1sum >/dev/null 2>&1") == 0; }

TEST(Store_Sha1, FileDigestsMatchSha1sum) {
    if (!have_sha1sum()) GTEST_SKIP() << "sha1sum is not installed";
    test::Temp_Folder dir;
    // 204813 bytes make three full 64 KB reads and a last short one of 8205.
    std::string binary;
    // Bigger than the 64 KB read chunk, with every byte value.
    for (std::size_t i = 0; i < 200 * 1024 + 13; ++i) binary.push_back(static_cast<char>((i * 7919) % 251));
    const std::pair<std::string, std::string> files[] = {
        {"empty.txt", ""},
        {"one.txt", "x"},
        {"block.bin", std::string(64, '\x80')},
        {"Tally.ini", "[TALLY]\r\nCASH=20000\r\nCUR_CTY=Downtown LA\r\n"},
        {"big.bin", binary},
    };
    for (const auto& [name, bytes] : files) {
        const auto path = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before sha1sum opens the file. Binary mode keeps the \r\n pairs as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        const std::string expected = run_sha1sum(path);
        ASSERT_EQ(expected.size(), 40u) << name;
        EXPECT_EQ(sha1_file_hex(path), expected) << name;
        EXPECT_EQ(sha1_hex(bytes), expected) << name;
    }
}

}  // namespace
}  // namespace zv
