// Culture-invariant texts of numbers: the general form ("G") and custom patterns such as "0", "#0.00", "0000", "0%".
// "." is the decimal point, nothing is grouped, and a double keeps 15 significant digits, a float 7.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng::text {

// Integer types every value of which an int64 holds; bool and char are not numbers here.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));

// A malformed composite format, an argument index beyond the arguments, or an unknown standard specifier.
class FormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The format is one of:
//  - empty or "G": the general form. Up to 15 (double) or 7 (float) significant digits, trailing zeros removed,
//    fixed notation for decimal exponents -5 < e < precision, else "1.5E+40" / "1E-05". Integers: all digits.
//  - "G<n>" (n significant digits), "F<n>" (n decimals, default 2), "D<n>" (integers only: at least n digits).
//  - anything else: a custom pattern. "0" is a digit or a padding zero, "#" a digit when there is one, "." the
//    decimal point, "%" multiplies by 100, ';' separates positive;negative;zero sections, '\' and quotes make
//    literals, other characters are copied. Group commas are dropped: our texts never group digits.
// A double is first taken to its 15 most significant digits (a float to 7), then the last shown digit is rounded
// half away from zero; beyond the 15th digit an integer part is written with zeros, never with an exponent.
// A result that rounds to zero has no minus sign. Non-finite values are "NaN", "Infinity", "-Infinity".
// Throws FormatError for a standard specifier we do not provide ("X", "E2", "D" on a double...).
std::string toString(double value, std::string_view format = {});
std::string toString(float value, std::string_view format = {});
std::string toString(std::int64_t value, std::string_view format = {});

template <WholeNumber Integer>
std::string toString(Integer value, std::string_view format = {}) {
  return toString(static_cast<std::int64_t>(value), format);
}

std::string_view toString(bool value);  // "True" / "False"

} // namespace eng::text
