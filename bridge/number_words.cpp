#include "bridge/number_words.h"

namespace salon {

namespace {

const char* const kSmall[20] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
const char* const kTens[10] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 999.
std::string belowThousand(int n) {
  std::string out;
  if (n >= 100) {
    out = std::string(kSmall[n / 100]) + " hundred";
    n %= 100;
    if (n == 0) return out;
    out += " and ";
  }
  if (n < 20) return out + kSmall[n];
  out += kTens[n / 10];
  if (n % 10) out += std::string("-") + kSmall[n % 10];
  return out;
}

}  // namespace

std::string numberInWords(int n) {
  if (n < 0 || n > 999999) return std::to_string(n);
  if (n == 0) return kSmall[0];
  std::string out;
  if (n >= 1000) {
    out = belowThousand(n / 1000) + " thousand";
    n %= 1000;
    if (n == 0) return out;
    // "five thousand and six", but "five thousand, two hundred"
    out += n < 100 ? " and " : ", ";
  }
  return out + belowThousand(n);
}

}  // namespace salon
