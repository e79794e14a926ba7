#pragma once

#include <string>

// A number as the reports and the model files' messages write it: six
// significant digits (%.6g), "nan", "inf" and "-inf", and 0 for −0.
std::string alsBerichtszahl(double wert);
