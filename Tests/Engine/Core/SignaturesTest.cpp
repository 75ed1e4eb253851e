// Hashes, encodings, Ed25519 and the signed texts built on them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"

namespace eng {
namespace {

template <class Array>
Array from_hex_text(std::string_view text) {
    Array bytes{};
    EXPECT_TRUE(from_hex(text, bytes));
    return bytes;
}

// Tests 1 and 2 of RFC 8032, section 7.1.
const struct {
    const char* seed;
    const char* public_key;
    const char* message;
    const char* signature;
} vectors[] = {{"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
                "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
                "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
               {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
                "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "r",
                "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"}};

// Signed by OpenSSL with the first vector's seed, for slot 3.
constexpr std::string_view foreign_ticket =
    "eyJ2IjoxLCJhaWQiOjcsImNuIjoiQWRhIiwieHAiOjQyOTQ5NjczMDEsInJhbmsiOjMsImdyb2xlIjo5LCJzaWQiOjEyLCJpYXQiOjEw"
    "MCwiZXhwIjoxNjAsIm5vbmNlIjoiMDEyMzQ1Njc4OWFiY2RlZiIsImludGVudCI6eyJmcmllbmQiOjgsImNoYW5uZWwiOjEwLCJyb29t"
    "Ijo0fX0.3.RyfjKSF1/nN7wl78xTEXoMxT9uvSjVLt20wxEnRL3vCB0dYxu0W8mHyRNIjNuumCO5K5X41VB1c8gjbL6BRPBg==";

// Those of three bytes, and of the longest that need a second padding block (56 and 112 bytes).
TEST(Hash, MatchesTheStandardsVectors) {
    EXPECT_EQ(to_hex(sha256(bytes_of("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(to_hex(sha256(bytes_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(to_hex(sha512(bytes_of("abc"))),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(
        to_hex(sha512(bytes_of("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklm"
                               "nopqrlmnopqrsmnopqrstnopqrstu"))),
        "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
        "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909");
}

// Either side of the point where the length no longer fits the last block, and of a whole block.
TEST(Hash, Sha512PadsAtTheBlockBoundaries) {
    const struct {
        std::size_t length;
        const char* digest;
    } cases[] = {
        {111,
         "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b953828274461673c68d04e29"
         "7b0eb7b2b4d60fc6b566a2"},
        {112,
         "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f5"
         "8f130a407c8830604b70ca"},
        {127,
         "828613968b501dc00a97e08c73b118aa8876c26b8aac93df128502ab360f91bab50a51e088769a5c1eff4782ace147dce364255419"
         "9876374291f5d921629502"},
        {128,
         "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300314b95cacdd579f3e33abdfbe35190"
         "9519a846d465c59582f321"},
    };
    for (const auto& [length, digest] : cases) {
        const Bytes letters(length, 'a');
        EXPECT_EQ(to_hex(sha512(letters)), digest) << length << " bytes";
    }
}

TEST(Hash, ComparesWholeSpansOfTheSameLength) {
    const Bytes digest(32, 0x5A);
    Bytes last_differs = digest;
    last_differs.back() ^= 1;
    EXPECT_TRUE(equal_constant_time({}, {}));
    EXPECT_TRUE(equal_constant_time(digest, Bytes(digest)));
    EXPECT_FALSE(equal_constant_time(digest, last_differs));
    EXPECT_FALSE(equal_constant_time(ByteSpan(digest).first(31), digest));
    EXPECT_EQ(to_hex(sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Encoding, Base64InBothAlphabets) {
    EXPECT_EQ(base64_encode(bytes_of("abc\xFB"), false), "YWJj+w==");
    EXPECT_EQ(base64_encode(bytes_of("\xFF\xFF"), true), "__8");
    Bytes bytes;
    for (const char* text : {"-w", "+w==", "+w= anything"}) {
        EXPECT_TRUE(base64_decode(text, bytes));
        EXPECT_EQ(bytes, Bytes{0xFB});
    }
    EXPECT_FALSE(base64_decode("+w ", bytes));
    EXPECT_FALSE(from_hex("0g", bytes));
    EXPECT_FALSE(from_hex("0aF", bytes));
}

TEST(Ed25519, MatchesTheStandardsVectors) {
    for (const auto& vector : vectors) {
        const auto seed = from_hex_text<Seed>(vector.seed);
        const PublicKey key = ed25519_public_key(seed);
        const Signature signature = ed25519_sign(bytes_of(vector.message), seed, key);
        EXPECT_EQ(to_hex(key), vector.public_key);
        EXPECT_EQ(to_hex(signature), vector.signature);
        EXPECT_TRUE(ed25519_verify(bytes_of(vector.message), signature, key));
        EXPECT_FALSE(ed25519_verify(bytes_of("other"), signature, key));
    }
}

TEST(Ed25519, RefusesSPlusTheGroupOrder) {
    const auto order = from_hex_text<Seed>("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
    auto signature = from_hex_text<Signature>(vectors[0].signature);
    unsigned carry = 0;
    for (std::size_t i = 0; i < order.size(); ++i, carry >>= 8) {
        carry += signature[32 + i] + order[i];
        signature[32 + i] = static_cast<std::uint8_t>(carry);
    }
    EXPECT_FALSE(ed25519_verify({}, signature, from_hex_text<PublicKey>(vectors[0].public_key)));
}

class Tickets : public testing::Test {
protected:
    Tickets() {
        json::Value keys;
        keys["3"] = vectors[0].public_key;
        keys["2"] = vectors[1].public_key;
        EXPECT_TRUE(use_local_ticket_keys("http://127.0.0.1:1/", keys));
    }

    static std::string seal(std::string_view body, const std::string& slot = "3") {
        const auto seed = from_hex_text<Seed>(vectors[0].seed);
        return slot + "." + base64_encode(ed25519_sign(bytes_of(body), seed, ed25519_public_key(seed)), true);
    }

    static std::string ticket(std::string_view payload, const std::string& slot = "3") {
        return base64_encode(bytes_of(payload), true) + "." + seal(payload, slot);
    }
};

TEST_F(Tickets, AnIndependentSignersTicketIsRead) {
    Ticket read;
    ASSERT_TRUE(check_ticket(foreign_ticket, read));
    EXPECT_EQ(std::tie(read.aid, read.cn, read.xp, read.grole, read.sid, read.exp),
              std::make_tuple(7U, "Ada", 5U, 3, 12U, 160U));
    EXPECT_EQ(std::tie(read.friend_id, read.channel, read.room), std::make_tuple(8U, 10, 4U));
}

TEST_F(Tickets, EachRefusalHasItsText) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a ticket"},
        {ticket("{}", "4"), "not a ticket"},
        {ticket("{}") + "AA", "not a ticket"},
        {ticket("{}", "0"), "a ticket signed with a key this build does not know"},
        {ticket("{}", "2"), "a ticket whose signature does not check out"},
        {ticket(R"({"v":2})"), "a ticket this build cannot read"},
        {ticket(R"({"v":1,"aid":1,"sid":1,"cn":"a","nonce":"0123456789abcde"})"), "a ticket with parts missing"}};
    for (const auto& [text, message] : cases) {
        Ticket read;
        std::string error;
        EXPECT_FALSE(check_ticket(text, read, &error));
        EXPECT_EQ(error, message);
    }
}

TEST_F(Tickets, OnlyALocalServiceReplacesKeys) {
    // The service's host is matched as written: in capitals it is not taken for this machine.
    for (const char* elsewhere :
         {"http://127.example.org", "https://example.org", "http://127.0.0.1@example.org", "http://LOCALHOST"}) {
        EXPECT_FALSE(use_local_ticket_keys(elsewhere, json::Value())) << elsewhere;
    }
    EXPECT_TRUE(check_signed_reply(bytes_of("body"), seal("body")));
    EXPECT_FALSE(check_signed_reply(bytes_of("bodY"), seal("body")));
    EXPECT_TRUE(use_local_ticket_keys("http://localhost", json::Value()));
    EXPECT_FALSE(check_signed_reply(bytes_of("body"), seal("body")));
}

TEST(SignedRequests, CoverMethodPathTimeNonceAndBody) {
    const KeyPair key = make_key_pair();
    ASSERT_TRUE(key.present);
    const SignedHeaders headers = sign_request(12, key, "POST", "/v1/x?y", bytes_of("abc"), 99);
    ASSERT_EQ(headers.size(), 4U);
    EXPECT_EQ(headers[0].first + headers[0].second + headers[1].first + headers[1].second,
              "X-PLAS-Server12X-PLAS-Time99");
    const std::string text = "POST\n/v1/x?y\n99\n" + headers[2].second + "\n" + to_hex(sha256(bytes_of("abc")));
    EXPECT_EQ(headers[3].second, base64_encode(ed25519_sign(bytes_of(text), key.seed, key.public_key), false));
    EXPECT_NE(headers[2], sign_request(12, key, "POST", "/v1/x?y", bytes_of("abc"), 99)[2]);
}

int failing_source(std::span<std::uint8_t> out) {
    std::ranges::fill(out, 0x5A);  // bytes that must not be used
    return -1;
}

int counting_source(std::span<std::uint8_t> out) {
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(i);
    return 0;
}

TEST(SignedRequests, TakeTheirRandomnessFromTheGivenSource) {
    EXPECT_FALSE(make_key_pair(failing_source).present);
    const KeyPair key = make_key_pair(counting_source);
    ASSERT_TRUE(key.present);
    EXPECT_EQ(key.public_key, ed25519_public_key(key.seed));
    EXPECT_EQ(key.seed[31], 31);

    EXPECT_TRUE(sign_request(12, key, "GET", "/v1/x", {}, 99, failing_source).empty());
    const SignedHeaders headers = sign_request(12, key, "GET", "/v1/x", {}, 99, counting_source);
    ASSERT_EQ(headers.size(), 4U);
    EXPECT_EQ(headers[2].second, "000102030405060708090a0b0c0d0e0f");
    const std::string text = "GET\n/v1/x\n99\n" + headers[2].second + "\n" + to_hex(sha256({}));
    EXPECT_EQ(headers[3].second, base64_encode(ed25519_sign(bytes_of(text), key.seed, key.public_key), false));
}

}  // namespace
}  // namespace eng
