#pragma once
// Whole numbers written out in English words, as a grown-up reads them aloud.
#include <string>

namespace salon {

// 0 to 999,999: 47218 -> "forty-seven thousand, two hundred and eighteen". Outside that range,
// the digits.
std::string numberInWords(int n);

}  // namespace salon
