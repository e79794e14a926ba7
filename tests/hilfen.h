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
