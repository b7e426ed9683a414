#pragma once
// Apple XML property lists, as particle and atlas tools write them. Files come from outside the
// code (artists' tools, downloads, a corrupted disk), so the parser is bounded in every size and
// reports malformed input as an error instead of failing in any other way.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Type : uint8_t { String, Real, Integer, Bool, Data, Array, Dict };
  using Array = std::vector<PlistValue>;
  // Keys in file order; a repeated key's last value wins on lookup.
  using Dict = std::vector<std::pair<std::string, PlistValue>>;

  PlistValue() = default;
  static PlistValue string(std::string s) { return make<std::string>(std::move(s)); }
  static PlistValue real(double d) { return make<double>(d); }
  static PlistValue integer(int64_t i) { return make<int64_t>(i); }
  static PlistValue boolean(bool b) { return make<bool>(b); }
  static PlistValue data(std::vector<uint8_t> bytes) { return make<std::vector<uint8_t>>(std::move(bytes)); }
  static PlistValue array(Array a = {}) { return make<Array>(std::move(a)); }
  static PlistValue dict(Dict d = {}) { return make<Dict>(std::move(d)); }

  Type type() const { return Type(v_.index()); }
  bool isString() const { return type() == Type::String; }
  bool isArray() const { return type() == Type::Array; }
  bool isDict() const { return type() == Type::Dict; }
  // Real and integer are both numbers; so is a bool (as 0 or 1), which is how some tools write flags.
  bool isNumber() const { return type() == Type::Real || type() == Type::Integer || type() == Type::Bool; }

  // Each accessor yields nothing when the value is of another type.
  const std::string* asString() const { return std::get_if<std::string>(&v_); }
  std::optional<double> asNumber() const;
  const int64_t* asInteger() const { return std::get_if<int64_t>(&v_); }
  const bool* asBool() const { return std::get_if<bool>(&v_); }
  const std::vector<uint8_t>* asData() const { return std::get_if<std::vector<uint8_t>>(&v_); }
  const Array* asArray() const { return std::get_if<Array>(&v_); }
  const Dict* asDict() const { return std::get_if<Dict>(&v_); }
  Array* asArray() { return std::get_if<Array>(&v_); }
  Dict* asDict() { return std::get_if<Dict>(&v_); }

  // Dictionary lookup; null when this is not a dictionary or the key is absent.
  const PlistValue* find(std::string_view key) const;

 private:
  using Storage = std::variant<std::string, double, int64_t, bool, std::vector<uint8_t>, Array, Dict>;
  // In-place by type: a bool must never turn into an integer, nor a number into a bool.
  template <class T, class U>
  static PlistValue make(U&& u) {
    PlistValue p;
    p.v_.template emplace<T>(std::forward<U>(u));
    return p;
  }
  Storage v_;
};

struct PlistLimits {
  size_t maxInputBytes = 4u << 20;
  int maxDepth = 32;  // nested arrays and dictionaries
  size_t maxElements = 200000;
  size_t maxStringBytes = 1u << 20;  // one string or key after entities
  size_t maxDataBytes = 4u << 20;    // one <data> after base64
};

struct PlistResult {
  std::optional<PlistValue> value;
  std::string error;  // set when value is empty: what went wrong and at which line
  explicit operator bool() const { return value.has_value(); }
};

// Parses a whole document: an optional XML declaration, DOCTYPE and comments, then a <plist>
// element holding one value (a bare value without <plist> is accepted too).
PlistResult parsePlist(std::string_view text, const PlistLimits& limits = {});

// Strict base64 (standard alphabet, '=' padding optional); whitespace anywhere is skipped.
// Nothing on a bad character, misplaced padding, a dangling sixth bit group, or more than maxBytes out.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text, size_t maxBytes = SIZE_MAX);

}  // namespace engine
