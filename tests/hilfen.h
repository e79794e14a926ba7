#pragma once

// Small helpers shared by the tests.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

// A number in the stream's default notation, as the programs write it.
inline std::string alsText(double wert) {
    std::ostringstream aus;
    aus << wert;
    return aus.str();
}

// Names a parameterised test after its case's `name` field.
struct NachName {
    template <class Fall> std::string operator()(const testing::TestParamInfo<Fall>& fall) const {
        return fall.param.name;
    }
};

// A line of verlauf's summary with --compare-bare, "<quantity>  <with> <unit>
// <bare> <unit> <reduction> %", its numbers from column 26 on, checked against
// the exact peak or RMS with the absorber and without it, the reduction
// relative to the bare structure's value.
inline void pruefeVergleichszeile(const std::string& z, double mit, double ohne) {
    ASSERT_GE(z.size(), 26u) << z;
    std::istringstream ein(z.substr(26));
    double gelesenMit = 0, gelesenOhne = 0, prozent = 0;
    std::string einheit1, einheit2;
    ASSERT_TRUE(ein >> gelesenMit >> einheit1 >> gelesenOhne >> einheit2 >> prozent) << z;
    EXPECT_NEAR(gelesenMit, mit, 5e-6 * mit) << z;
    EXPECT_NEAR(gelesenOhne, ohne, 5e-6 * ohne) << z;
    EXPECT_NEAR(prozent, 100 * (1 - mit / ohne), 0.051) << z;
}
