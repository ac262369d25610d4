#include "engine/store/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zv {
namespace {

TEST(Store_Base64, Rfc4648VectorsBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64_encode(plain), encoded);
        EXPECT_EQ(base64_decode(encoded), plain) << encoded;
    }
}

TEST(Store_Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::string part = all.substr(all.size() - length);
        const std::string encoded = base64_encode(part);
        ASSERT_EQ(encoded.size() % 4, 0u);
        ASSERT_EQ(base64_decode(encoded), part) << "length " << length;
    }
}

TEST(Store_Base64, RejectsMalformedText) {
    const std::string cases[] = {
        "Zg=",        // length not a multiple of 4
        "Zg",         //
        "Z===",       // too much padding
        "====",       //
        "=Zg=",       // padding first
        "Zg==Zg==",   // padding before the end
        "Zm=v",       // padding inside a group
        "Zh==",       // unused bits set: "Zg==" is the only form of "f"
        "Zm9=",       //
        "Zm9v\n",     // no line breaks
        " Zm9v",      // no spaces
        "Zm-_",       // the URL-safe alphabet is not ours
        std::string("Zm\0v", 4),
        "Zm9v\xff\xfe\xfd\xfc",
    };
    for (const auto& text : cases) EXPECT_FALSE(base64_decode(text).has_value()) << text;
}

// Random junk never crashes, and whatever is accepted is the one canonical form of its bytes.
TEST(Store_Base64, JunkNeverCrashesAndAcceptedTextIsCanonical) {
    std::mt19937 rng(1234);
    using namespace std::string_literals;
    const std::string symbols = "ABCZabz09+/=-_ \n\x00\xff"s;
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(rng() % 13);
        for (int i = 0; i < length; ++i) {
            text.push_back(round % 2 ? static_cast<char>(rng() % 256) : symbols[rng() % symbols.size()]);
        }
        const auto decoded = base64_decode(text);
        if (decoded) {
            ++accepted;
            ASSERT_EQ(base64_encode(*decoded), text);
        }
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace zv
