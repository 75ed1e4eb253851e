// Hashes, encodings, Ed25519 and the signed texts built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <vector>

#include "Engine/Core/CurveQuads.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Field25519.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"

namespace eng {
namespace {

// A bad hex constant marks the running test as failed, yet the array is still returned: an ASSERT
// cannot be used in a function that returns a value.
template <class Array>
Array from_hex_text(std::string_view text) {
    Array bytes{};
    EXPECT_TRUE(from_hex(text, bytes));
    return bytes;
}

// The ways of the check that this processor and build have: the plain one first, then each four-lane form.
std::vector<curve::QuadForm> lane_forms() {
    // The four-lane test skips the first entry and takes a list of one as nothing to compare, so
    // plain has to stay first.
    std::vector<curve::QuadForm> forms = {curve::QuadForm::plain};
    for (const curve::QuadForm form : {curve::QuadForm::multiplies_32, curve::QuadForm::multiply_adds_52}) {
        // Compares the enumerators as numbers, so they have to rise from plain to the most
        // demanding form, and a processor with the best form has to have the ones below it too.
        if (static_cast<int>(form) <= static_cast<int>(curve::best_quad_form())) forms.push_back(form);
    }
    return forms;
}

const char* form_name(curve::QuadForm form) {
    switch (form) {
        case curve::QuadForm::plain: return "plain";
        case curve::QuadForm::multiplies_32: return "32-bit multiplies";
        case curve::QuadForm::multiply_adds_52: return "52-bit multiply-adds";
    }
    return "?";
}

// The 1,023-byte message of RFC 8032's "TEST 1024", in hex.
constexpr const char* long_message =
    "08b8b2b733424243760fe426a4b54908632110a66c2f6591eabd3345e3e4eb98fa6e264bf09efe12ee50f8f54e9f77b1e355f6c50544e23f"
    "b1433ddf73be84d879de7c0046dc4996d9e773f4bc9efe5738829adb26c81b37c93a1b270b20329d658675fc6ea534e0810a4432826bf58c"
    "941efb65d57a338bbd2e26640f89ffbc1a858efcb8550ee3a5e1998bd177e93a7363c344fe6b199ee5d02e82d522c4feba15452f80288a82"
    "1a579116ec6dad2b3b310da903401aa62100ab5d1a36553e06203b33890cc9b832f79ef80560ccb9a39ce767967ed628c6ad573cb116dbef"
    "efd75499da96bd68a8a97b928a8bbc103b6621fcde2beca1231d206be6cd9ec7aff6f6c94fcd7204ed3455c68c83f4a41da4af2b74ef5c53"
    "f1d8ac70bdcb7ed185ce81bd84359d44254d95629e9855a94a7c1958d1f8ada5d0532ed8a5aa3fb2d17ba70eb6248e594e1a2297acbbb39d"
    "502f1a8c6eb6f1ce22b3de1a1f40cc24554119a831a9aad6079cad88425de6bde1a9187ebb6092cf67bf2b13fd65f27088d78b7e883c8759"
    "d2c4f5c65adb7553878ad575f9fad878e80a0c9ba63bcbcc2732e69485bbc9c90bfbd62481d9089beccf80cfe2df16a2cf65bd92dd597b07"
    "07e0917af48bbb75fed413d238f5555a7a569d80c3414a8d0859dc65a46128bab27af87a71314f318c782b23ebfe808b82b0ce26401d2e22"
    "f04d83d1255dc51addd3b75a2b1ae0784504df543af8969be3ea7082ff7fc9888c144da2af58429ec96031dbcad3dad9af0dcbaaaf268cb8"
    "fcffead94f3c7ca495e056a9b47acdb751fb73e666c6c655ade8297297d07ad1ba5e43f1bca32301651339e22904cc8c42f58c30c04aafdb"
    "038dda0847dd988dcda6f3bfd15c4b4c4525004aa06eeff8ca61783aacec57fb3d1f92b0fe2fd1a85f6724517b65e614ad6808d6f6ee34df"
    "f7310fdc82aebfd904b01e1dc54b2927094b2db68d6f903b68401adebf5a7e08d78ff4ef5d63653a65040cf9bfd4aca7984a74d371459867"
    "80fc0b16ac451649de6188a7dbdf191f64b5fc5e2ab47b57f7f7276cd419c17a3ca8e1b939ae49e488acba6b965610b5480109c8b17b80e1"
    "b7b750dfc7598d5d5011fd2dcc5600a32ef5b52a1ecc820e308aa342721aac0943bf6686b64b2579376504ccc493d97e6aed3fb0f9cd71a4"
    "3dd497f01f17c0e2cb3797aa2a2f256656168e6c496afc5fb93246f6b1116398a346f1a641f3b041e989f7914f90cc2c7fff357876e506b5"
    "0d334ba77c225bc307ba537152f3f1610e4eafe595f6d9d90d11faa933a15ef1369546868a7f3a45a96768d40fd9d03412c091c6315cf4fd"
    "e7cb68606937380db2eaaa707b4c4185c32eddcdd306705e4dc1ffc872eeee475a64dfac86aba41c0618983f8741c5ef68d3a101e8a3b8ca"
    "c60c905c15fc910840b94c00a0b9d0";

// The Ed25519 tests of RFC 8032, section 7.1; the messages are in hex.
const struct {
    // Thirty-two bytes in 64 hex digits. Later tests lean on the order of the rows: row 0's seed
    // signs the tickets and its public key goes into slot 3, row 1's public key goes into slot 2,
    // and row 2, with its two-byte message, is the one whose bits are flipped.
    const char* seed;
    const char* public_key;
    const char* message;
    // R in the first 64 hex digits, then s in the last 64, least significant byte first; the tests
    // that change s cut or add at that border.
    const char* signature;
} vectors[] = {{"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
                "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
                "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e06522490155"
                "5fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
               {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
                "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
                "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
                "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
               {"c5aa8df43f9f837bedb7442f31dcb7b166d38535076f094b85ce3a2e0b4458f7",
                "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
                "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac"
                "18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
               {"f5e5767cf153319517630f226876b86c8160cc583bc013744c6bf255f5cc0ee5",
                "278117fc144c72340f67d0f2316e8386ceffbf2b2428c9c51fef7c597f1d426e", long_message,
                "0aab4c900501b3e24d7cdf4663326a3a87df5e4843b2cbdb67cbf6e460fec350"
                "aa5371b1508f9f4528ecea23c436d94b5e8fcd4f681e30a6ac00a9704a188a03"},
               {"833fe62409237b9d62ec77587520911e9a759cec1d19755b7da901b96dca3d42",
                "ec172b93ad5e563bf4932c70e1245034c35467ef2efd4d64ebf819683467e2bf",
                "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f",
                "dc2a4459e7369633a52b1bf277839a00201009a3efbf3ecb69bea2186c26b589"
                "09351fc9ac90b3ecfdfbc7c66431e0303dca179c138ac17ad9bef1177331a704"}};

// Two digits make a byte, so "af82" gives two bytes and "" an empty message. The division drops an
// odd digit, but from_hex refuses such a text, which fails the test.
Bytes message_of(std::string_view hex) {
    Bytes bytes(hex.size() / 2);
    EXPECT_TRUE(from_hex(hex, bytes));
    return bytes;
}

// Signed by OpenSSL with the first vector's seed, for slot 3.
constexpr std::string_view foreign_ticket =
    "eyJ2IjoxLCJhaWQiOjcsImNuIjoiQWRhIiwieHAiOjQyOTQ5NjczMDEsInJhbmsiOjMsImdyb2xlIjo5LCJzaWQiOjEyLCJpYXQiOjEw"
    "MCwiZXhwIjoxNjAsIm5vbmNlIjoiMDEyMzQ1Njc4OWFiY2RlZiIsImludGVudCI6eyJmcmllbmQiOjgsImNoYW5uZWwiOjEwLCJyb29t"
    "Ijo0fX0.3.RyfjKSF1/nN7wl78xTEXoMxT9uvSjVLt20wxEnRL3vCB0dYxu0W8mHyRNIjNuumCO5K5X41VB1c8gjbL6BRPBg==";

// Those of three bytes, and of the longest that need a second padding block (56 and 112 bytes).
TEST(Hash, MatchesTheStandardsVectors) {
    EXPECT_EQ(to_hex(sha256(bytes_of("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A message of 56 bytes, the 0x80 byte and the 8-byte length make 65, one more than a block of
    // 64.
    EXPECT_EQ(to_hex(sha256(bytes_of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(to_hex(sha512(bytes_of("abc"))),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // In SHA-512 the length takes 16 bytes: 112 + 1 + 16 = 129, one more than its block of 128.
    EXPECT_EQ(
        to_hex(sha512(bytes_of("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklm"
                               "nopqrlmnopqrsmnopqrstnopqrstu"))),
        "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
        "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909");
}

// Either side of the point where the length no longer fits the last block, and of a whole block.
TEST(Hash, Sha512PadsAtTheBlockBoundaries) {
    // Padding adds a 0x80 byte and a 16-byte length. With 111 letters that comes to exactly 128;
    // with 112 the length moves to a second block; with 127 the 0x80 byte ends the first block;
    // with 128 the second block holds nothing but padding.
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
    // The difference sits in the last byte, so a comparison that stopped short of the end would
    // miss it.
    last_differs.back() ^= 1;
    EXPECT_TRUE(equal_constant_time({}, {}));
    EXPECT_TRUE(equal_constant_time(digest, Bytes(digest)));
    EXPECT_FALSE(equal_constant_time(digest, last_differs));
    EXPECT_FALSE(equal_constant_time(ByteSpan(digest).first(31), digest));
    EXPECT_EQ(to_hex(sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Encoding, Base64InBothAlphabets) {
    // 0xFB is 11111011: its first six bits are 62, which is + here and - in the URL alphabet, and
    // the two left over, filled up with zeros, are 48, written w. Two padding signs complete the
    // group.
    EXPECT_EQ(base64_encode(bytes_of("abc\xFB"), false), "YWJj+w==");
    EXPECT_EQ(base64_encode(bytes_of("\xFF\xFF"), true), "__8");
    Bytes bytes;
    // Both alphabets are read by the same call, padding may be absent, and what follows the first
    // = is ignored.
    for (const char* text : {"-w", "+w==", "+w= anything"}) {
        EXPECT_TRUE(base64_decode(text, bytes));
        EXPECT_EQ(bytes, Bytes{0xFB});
    }
    EXPECT_FALSE(base64_decode("+w ", bytes));
    EXPECT_FALSE(from_hex("0g", bytes));
    EXPECT_FALSE(from_hex("0aF", bytes));
}

// The check's inversion in variable time against the fixed chain of squares, on values with every limb at its largest,
// values of p or more, 0 and p (which both give 0), and many at random; each runs the division through a different
// number of rounds and ends with f at 1 or at -1.
TEST(Field, PublicInversionAgreesWithTheFixedOne) {
    using curve::Field;
    // With five limbs of 51 bits, p = 2^255 - 19 is top - 18 in the lowest limb and top in the
    // others. So top - 19 there gives p - 1, top - 17 gives p + 1, and five times top gives 2^255
    // - 1, which is p + 18.
    constexpr std::uint64_t top = (std::uint64_t{1} << 51) - 1;
    constexpr std::uint64_t largest = (std::uint64_t{1} << 52) - 1;
    std::vector<Field> values = {
        {{0}},
        {{1}},
        {{2}},
        {{top - 18, top, top, top, top}},
        {{top - 19, top, top, top, top}},
        {{top - 17, top, top, top, top}},
        {{top, top, top, top, top}},
        {{largest, largest, largest, largest, largest}},
        {{0, 0, 0, 0, 1}},
        {{0, 0, 0, 0, largest}},
    };
    std::mt19937_64 random(25519);
    for (int i = 0; i < 5000; ++i) {
        Field value;
        for (std::uint64_t& limb : value.limb) {
            limb = random() & largest;
        }
        values.push_back(value);
    }
    for (const Field& value : values) {
        // The two results may hold the same number in different limbs, so they are compared in
        // their encoded form, which is the same for equal numbers.
        EXPECT_EQ(curve::encode(curve::invert_public(value)), curve::encode(curve::invert(value)))
            << value.limb[0] << " " << value.limb[1] << " " << value.limb[2] << " " << value.limb[3] << " "
            << value.limb[4];
    }
}

TEST(Ed25519, MatchesTheStandardsVectors) {
    for (const auto& vector : vectors) {
        const auto seed = from_hex_text<Seed>(vector.seed);
        const Bytes message = message_of(vector.message);
        const PublicKey key = ed25519_public_key(seed);
        const Signature signature = ed25519_sign(message, seed, key);
        EXPECT_EQ(to_hex(key), vector.public_key);
        EXPECT_EQ(to_hex(signature), vector.signature);
        EXPECT_TRUE(ed25519_verify(message, signature, key));
        EXPECT_FALSE(ed25519_verify(bytes_of("other"), signature, key));
    }
}

// Keys and Rs of small and mixed order, keys written other than canonically, and Rs that are: a key is taken as
// written (its y reduced, x = 0 with the sign bit kept) and hashed as written, R is only compared with the canonical
// encoding of [s]B - [k]A, and the equation holds without the cofactor or not at all. Each was made in exact integers
// and is judged alike by the OpenSSL command.
TEST(Ed25519, TakesKeysAsWrittenAndChecksWithoutTheCofactor) {
    // The encodings are little endian with the sign of x in the top bit of the last byte. As p =
    // 2^255 - 19, y = p is ed, thirty times ff and 7f; ee at the front makes it p + 1, ec makes it
    // p - 1, and ff at the end is the same y with the sign bit set. Where s = 0 the check comes
    // down to R = -[k]A, and k depends on the message, so the message, key and R of such a row
    // have to be changed together.
    const struct {
        const char* what;
        bool valid;
        const char* message;
        const char* key;
        const char* signature;
    } cases[] = {
        {"s = 0, a key and an R of small order", true, "018c26",
         "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
         "26e8958fc2b227b045c3f489f2ef98f0d5dfac05d3c63339b13802886d53fc05"
         "0000000000000000000000000000000000000000000000000000000000000000"},
        {"a key of small order, an R of mixed order", true, "e3011a6950ece5ea44c0",
         "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
         "e9ac6f13c46fd663413e819479423969c7204fdf3d62f1a9acaa8f78ec216b3b"
         "5cedda5dcc7e2fceb4e3a3b756fe60eb7f00d6958c7446eef81b18c09f451803"},
        {"a key of mixed order, an R of small order", true, "29c1b289",
         "09e3f24e8eca7fc0186add72ef407305443b9d68c5569e5d7d96f4c74a36917f",
         "0000000000000000000000000000000000000000000000000000000000000080"
         "8e278a74421585421de61121319e9417d2298eddf4aa3ab1ac8345e24049fb05"},
        {"both of mixed order, the equation holding without the cofactor", true,
         "ca0df2c95aa144c1d0ff2ff3c8f967fdc1de9ef0c4120b3726416701b519d619",
         "09e3f24e8eca7fc0186add72ef407305443b9d68c5569e5d7d96f4c74a36917f",
         "cde8034afa64bccae607079918012a157c38796e8b964a72dd0ace87fc79b8f6"
         "cbfea5398f7fe342495c78f5d5e2ef83c7509219872b7aaabb311edb9d68e000"},
        {"both of mixed order, the equation holding only with the cofactor", false, "e422",
         "09e3f24e8eca7fc0186add72ef407305443b9d68c5569e5d7d96f4c74a36917f",
         "cde8034afa64bccae607079918012a157c38796e8b964a72dd0ace87fc79b8f6"
         "e9dbc9baf42467a2451f698bcf725b1ca21267e8a05bedf36ba0389aed8e0d01"},
        {"a key of mixed order, the torsion left over", false, "e4223ed20d7e",
         "09e3f24e8eca7fc0186add72ef407305443b9d68c5569e5d7d96f4c74a36917f",
         "9d334975a2f3bef48e9fb2471dabbb457489fa59f5469094a2bc9fbd4f5a96ab"
         "5efdedb5ed9f9009c9f9cb78e06ca12d23a245978aec3f7acd048054837bb10a"},
        {"s + the group order", false, "7363616c6172",
         "bd4084d2ce26bd9629d22280ec5ce990d17ba529514d38474b0939ff7b3846ed",
         "47525a916c01def50218c03421f9699729281d07e2a5f8f2b2eae338c3a28e86"
         "2ed2964f92b4d557ac8c491e197a78545ae959d238a73d31418469ee313fcb1b"},
        {"s with its top bits set", false, "7363616c6172",
         "bd4084d2ce26bd9629d22280ec5ce990d17ba529514d38474b0939ff7b3846ed",
         "47525a916c01def50218c03421f9699729281d07e2a5f8f2b2eae338c3a28e86"
         "37951208e9bcc4d08e83dc64672acb635be959d238a73d31418469ee313fcbeb"},
        {"an R of y = p + 1, the neutral point reached", false, "ca0df2",
         "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
         "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"
         "0000000000000000000000000000000000000000000000000000000000000000"},
        {"an R of x = 0 with the sign bit, the neutral point reached", false,
         "2396a1256ac4b1c6849c931ddb8018bdd984bb2383",
         "c7176a703d4dd84fba3c0b760d10670f2a2053fa2c39ccc64ec7fd7792ac037a",
         "0100000000000000000000000000000000000000000000000000000000000080"
         "0000000000000000000000000000000000000000000000000000000000000000"},
        {"a key of y = p, hashed as written", true, "b5f2031eb62e37c6d38287b38f83afeaed2665f0424eb3c29c1a38a5",
         "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
         "514d6b87a0d423ff537be369871f66abab51937413ddb23420a7422beea23f7e"
         "cf160a9b95a2d27bb9313e4a42d40a7f91a46ae6fd7db9ae7c332119b645030b"},
        {"a key of y = p, hashed in its canonical form", false, "133e572155b4e767b73366d3b7bd7f",
         "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
         "514d6b87a0d423ff537be369871f66abab51937413ddb23420a7422beea23f7e"
         "cf160a9b95a2d27bb9313e4a42d40a7f91a46ae6fd7db9ae7c332119b645030b"},
        {"a key of y = p + 1", true, "e4223ed20d7ea5740a326e2b268ca6db91d041cf",
         "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
         "9a99518abed47767154ae8d88011dccf1efc13643a94c877de98c65f12c0f996"
         "ae8fd006e9fae52d442e909b57ae44cfd40691e8166991b097a96f1a98e8c90f"},
        {"a key of x = 0 with the sign bit", true, "e4223ed20d7ea5740a326e2b268ca6",
         "0100000000000000000000000000000000000000000000000000000000000080",
         "978df7131dcd110ded729178ad55044262e2779baf80eb4d54d7d508e887cc70"
         "8bfc9d855a6f053f53481cc886811cbb294620ad2c5a308be19e79f63c283c0e"},
        {"a key of y = p - 1 with the sign bit", true, "2396a1256ac4b1c684",
         "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "94119b0ade406cc647ff5f8745f51c94053641f47f24bacbf248942087e73c73"
         "311932f0398e1b2599048e3501ae3666181e4c35a8f01242b1180bba0a415707"},
        {"a key of y = p with the sign bit", true, "e4223ed20d7ea5740a326e2b268ca6db91d041cf5194f577e393",
         "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
         "f62dccc39c880328ce6e1d76863b12db8bb325e1fc03f1b5de178bfcb3621aca"
         "e3be94353b8e1b97ff4bdcb2446b5c00cde95ff4a9ca3f9878afd2e2f2dd760b"},
        {"a key whose y belongs to no point", false, "78",
         "0200000000000000000000000000000000000000000000000000000000000000",
         "5866666666666666666666666666666666666666666666666666666666666666"
         "0100000000000000000000000000000000000000000000000000000000000000"},
    };
    // Every way of the check that the processor has.
    for (const curve::QuadForm form : lane_forms()) {
        curve::use_quad_form(form);
        for (const auto& [what, valid, message, key, signature] : cases) {
            EXPECT_EQ(
                ed25519_verify(message_of(message), from_hex_text<Signature>(signature), from_hex_text<PublicKey>(key)),
                valid)
                << what << ", " << form_name(form);
        }
    }
    // Comes after all the rows so that the form forced last does not carry over into later tests.
    // The rows use EXPECT, which goes on after a mismatch; an ASSERT would return from the test
    // and leave this call out.
    curve::allow_quads(true);
}

TEST(Ed25519, RefusesScalarsOfTheGroupOrderOrMore) {
    const std::string r = std::string(vectors[0].signature).substr(0, 64);
    // The group order L itself, L + 1, and the largest number that 32 bytes can hold. L is a
    // little over 2^252 and stored least significant byte first, so adding one turns the leading
    // ed into ee. A valid s is below L, which makes L the first number to be refused.
    for (const char* s : {"edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010",
                          "eed3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010",
                          "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"}) {
        EXPECT_FALSE(
            ed25519_verify({}, from_hex_text<Signature>(r + s), from_hex_text<PublicKey>(vectors[0].public_key)))
            << s;
    }
}

// Each bit of R, of s, of the key and of the message, flipped in turn.
TEST(Ed25519, RefusesAnyFlippedBit) {
    const auto& vector = vectors[2];
    const Bytes message = message_of(vector.message);
    const auto signature = from_hex_text<Signature>(vector.signature);
    const auto key = from_hex_text<PublicKey>(vector.public_key);
    // Without this, an input that was bad from the start would let each refusal below pass for
    // nothing.
    ASSERT_TRUE(ed25519_verify(message, signature, key));
    for (std::size_t bit = 0; bit < 8 * signature.size(); ++bit) {
        Signature flipped = signature;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << bit % 8);
        EXPECT_FALSE(ed25519_verify(message, flipped, key)) << "bit " << bit << " of the signature";
    }
    for (std::size_t bit = 0; bit < 8 * key.size(); ++bit) {
        PublicKey flipped = key;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << bit % 8);
        EXPECT_FALSE(ed25519_verify(message, signature, flipped)) << "bit " << bit << " of the key";
    }
    for (std::size_t bit = 0; bit < 8 * message.size(); ++bit) {
        Bytes flipped = message;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << bit % 8);
        EXPECT_FALSE(ed25519_verify(flipped, signature, key)) << "bit " << bit << " of the message";
    }
}

// Each four-lane form that the processor has and the plain check on random keys and messages: valid signatures, and
// ones with a flipped bit of the signature, the key or the message, a random s below 2^252 or a random R.
TEST(Ed25519, FourLaneCheckAgreesWithThePlainOne) {
    const std::vector<curve::QuadForm> forms = lane_forms();
    if (forms.size() == 1) GTEST_SKIP() << "neither the processor nor the build has a four-lane form";
    std::mt19937 random(255);
    const auto random_byte = [&] { return static_cast<std::uint8_t>(random()); };
    constexpr int kinds = 6;
    for (int i = 0; i < 100 * kinds; ++i) {
        Seed seed;
        std::generate(seed.begin(), seed.end(), random_byte);
        // One to 100 bytes, never none, as the flip of a message bit takes a remainder by the
        // size.
        Bytes message(1 + random() % 100);
        std::generate(message.begin(), message.end(), random_byte);
        PublicKey key = ed25519_public_key(seed);
        Signature signature = ed25519_sign(message, seed, key);
        // Kind 0 has no case and stays valid; in 600 rounds each of the six kinds comes up 100
        // times.
        switch (i % kinds) {
            case 1: signature[random() % signature.size()] ^= static_cast<std::uint8_t>(1 << random() % 8); break;
            case 2: key[random() % key.size()] ^= static_cast<std::uint8_t>(1 << random() % 8); break;
            case 3: message[random() % message.size()] ^= static_cast<std::uint8_t>(1 << random() % 8); break;
            case 4:
                std::generate(signature.begin() + 32, signature.end(), random_byte);
                // Clearing the top four bits keeps s below 2^252 and so below the group order.
                // Otherwise a random s would be out of range about fifteen times in sixteen, and
                // its refusal would say nothing of the curve arithmetic.
                signature.back() &= 0x0f;
                break;
            case 5: std::generate(signature.begin(), signature.begin() + 32, random_byte); break;
        }
        curve::use_quad_form(curve::QuadForm::plain);
        const bool plain = ed25519_verify(message, signature, key);
        // Holds the plain form to what is known of the kind, so the forms cannot pass by agreeing
        // on a wrong answer.
        EXPECT_EQ(plain, i % kinds == 0) << i;
        for (const curve::QuadForm form : std::span(forms).subspan(1)) {
            curve::use_quad_form(form);
            EXPECT_EQ(ed25519_verify(message, signature, key), plain) << i << ", " << form_name(form);
        }
    }
    curve::allow_quads(true);
}

TEST(Ed25519, RefusesSPlusTheGroupOrder) {
    const auto order = from_hex_text<Seed>("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
    auto signature = from_hex_text<Signature>(vectors[0].signature);
    unsigned carry = 0;
    // Adds the group order byte by byte from the lowest, shifting the carry down after each step.
    // The first sum is 0x5f + 0xed = 0x14c: 4c is stored and 1 carried, so the next is 0xb8 + 0xd3
    // + 1 = 0x18c. The highest is 0x0b + 0x10 = 0x1b, so nothing is carried out of the 32 bytes.
    for (std::size_t i = 0; i < order.size(); ++i, carry >>= 8) {
        carry += signature[32 + i] + order[i];
        signature[32 + i] = static_cast<std::uint8_t>(carry);
    }
    // The group order times B is the neutral point, so the raised s satisfies the same equation as
    // the old one. The range check on s is all that refuses it and keeps a signature from having a
    // second form.
    EXPECT_FALSE(ed25519_verify({}, signature, from_hex_text<PublicKey>(vectors[0].public_key)));
}

// Lets the tests make tickets of their own: the constructor puts known public keys in place, and
// seal and ticket sign with a seed that fits one of them. GoogleTest builds a new fixture for each
// test, so a test that replaces the keys does not spoil the next one.
class Tickets : public testing::Test {
protected:
    Tickets() {
        json::Value keys;
        // Slot 3 gets the key that belongs to seal's seed. Slot 2 gets another vector's key, so a
        // ticket sealed for slot 2 names a known key and still fails its signature.
        keys["3"] = vectors[0].public_key;
        keys["2"] = vectors[1].public_key;
        EXPECT_TRUE(use_local_ticket_keys("http://127.0.0.1:1/", keys));
    }

    // Returns "slot.signature", the signature in the URL alphabet without padding. The seed is the
    // same whatever slot is named, and the slot is not part of the signed bytes, which is how a
    // test gets a signature that does not fit its slot.
    static std::string seal(std::string_view body, const std::string& slot = "3") {
        const auto seed = from_hex_text<Seed>(vectors[0].seed);
        return slot + "." + base64_encode(ed25519_sign(bytes_of(body), seed, ed25519_public_key(seed)), true);
    }

    // Builds "payload.slot.signature" with the payload in base64. What is signed is the payload as
    // it was before encoding.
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
    // The first three fail on form: no text, slot 4, and a signature two characters too long. Slot
    // 0 can be named but has no key here, and slot 2's key does not match seal's seed. The last
    // two are signed properly for slot 3 and fail on their content. That {} under slot 0 or 2 is
    // refused for its key or signature shows that those are judged before the content.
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
    // Shows that the refused calls left the fixture's keys in place: the seal for slot 3 still
    // checks out.
    EXPECT_TRUE(check_signed_reply(bytes_of("body"), seal("body")));
    EXPECT_FALSE(check_signed_reply(bytes_of("bodY"), seal("body")));
    // An empty set from a local address is accepted and replaces the keys, so the seal that passed
    // a moment ago is refused.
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
    // The signed text is five parts joined by newlines, with none at the end: method, path with
    // its query, time, nonce and the body's SHA-256 in hex. The 12 is not among them. The nonce is
    // random here, so it has to be taken from its header.
    const std::string text = "POST\n/v1/x?y\n99\n" + headers[2].second + "\n" + to_hex(sha256(bytes_of("abc")));
    // Ed25519 gives the same bytes for the same input, so the header can be compared whole. It
    // uses the standard alphabet with padding, unlike a ticket.
    EXPECT_EQ(headers[3].second, base64_encode(ed25519_sign(bytes_of(text), key.seed, key.public_key), false));
    EXPECT_NE(headers[2], sign_request(12, key, "POST", "/v1/x?y", bytes_of("abc"), 99)[2]);
}

// Fills the buffer and then reports failure, so a caller that ignored the result would be caught
// by handing out a key or headers.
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
    // The last of the 32 seed bytes being 31 shows that the source filled the whole seed in one
    // call.
    EXPECT_EQ(key.seed[31], 31);

    // The key is good here, so what fails is the nonce: without random bytes there are to be no
    // headers at all, rather than a request with a predictable nonce.
    EXPECT_TRUE(sign_request(12, key, "GET", "/v1/x", {}, 99, failing_source).empty());
    const SignedHeaders headers = sign_request(12, key, "GET", "/v1/x", {}, 99, counting_source);
    ASSERT_EQ(headers.size(), 4U);
    // Sixteen bytes, 0 to 15, in 32 hex digits.
    EXPECT_EQ(headers[2].second, "000102030405060708090a0b0c0d0e0f");
    const std::string text = "GET\n/v1/x\n99\n" + headers[2].second + "\n" + to_hex(sha256({}));
    EXPECT_EQ(headers[3].second, base64_encode(ed25519_sign(bytes_of(text), key.seed, key.public_key), false));
}

}  // namespace
}  // namespace eng
