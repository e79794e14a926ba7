// The rendered plots are real PNG pictures of a sensible size: the signature,
// a well-formed IHDR chunk first and the IEND chunk last.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::uint32_t grossEndian(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

class Bild : public testing::TestWithParam<const char*> {};

TEST_P(Bild, IstEinPngVonSinnvollerGroesse) {
    const std::string pfad = std::string(BILDER_ORDNER) + "/" + GetParam();
    std::ifstream ein(pfad, std::ios::binary);
    ASSERT_TRUE(ein) << pfad;
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(ein),
                                       std::istreambuf_iterator<char>()};
    ASSERT_GT(b.size(), 10000u) << pfad;

    const unsigned char signatur[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signatur, signatur + 8, b.begin())) << "no PNG signature";

    EXPECT_EQ(grossEndian(b, 8), 13u) << "IHDR length";
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "IHDR");
    const std::uint32_t breite = grossEndian(b, 16), hoehe = grossEndian(b, 20);
    EXPECT_GE(breite, 640u);
    EXPECT_LE(breite, 4000u);
    EXPECT_GE(hoehe, 400u);
    EXPECT_LE(hoehe, 4000u);
    EXPECT_EQ(b[24], 8) << "bit depth";
    EXPECT_TRUE(b[25] == 2 || b[25] == 6) << "colour type " << int{b[25]};

    EXPECT_EQ(std::string(b.end() - 8, b.end() - 4), "IEND") << "truncated picture";
}

const char* const bilder[] = {
    "verlauf.png",      "abstimmung.png",
#ifdef MIT_VERGLEICH
    "frequenzgang.png", "abklingen.png",      "karte.png", "verstimmung.png",
    "entwurf.png",      "entwurf-abstand.png"
#endif
};

INSTANTIATE_TEST_SUITE_P(
    Plots, Bild, testing::ValuesIn(bilder), [](const testing::TestParamInfo<const char*>& fall) {
        std::string name = std::string(fall.param).substr(0, std::string(fall.param).find('.'));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

} // namespace
