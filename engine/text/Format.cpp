/*
 * Expands a composite text by walking it once from left to right: literal text is copied, then one
 * item is read, its argument is turned into text, padded and appended, and the walk goes on.
 * CompositeReader holds the position for that walk, and its helpers advance it, so their order is
 * the grammar. Arg::appendTo picks the text by the type held and hands numbers to
 * detail::appendNumber. The tryFormat and format functions all end in one run of the reader and
 * differ in how they report a failure.
 */
#include "engine/text/Format.h"

#include "engine/text/NumberFormat_internal.h"

namespace eng::text {
namespace {

constexpr std::string_view kBadComposite = "Input string was not in a correct format.";
constexpr std::string_view kIndexOutOfRange =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// Bounds that keep a data text from asking for a huge index or a huge padding.
constexpr int kNumberLimit = 1000000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Alignment pads to a width in characters; a UTF-8 character counts once, whatever its bytes.
std::size_t characterCount(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx and are skipped, so "é" (0xC3 0xA9) counts as 1.
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Holds views of the composite and the arguments, so both must outlive it. The position is never
// reset, so a reader serves for one run.
class CompositeReader {
public:
  CompositeReader(std::string_view composite, std::span<const Arg> args) : text_(composite), args_(args) {}

  std::optional<std::string> run(std::string& failure) {
    std::string out;
    out.reserve(text_.size() + 16);
    while (true) {
      if (!copyLiteral(out)) return fail(failure, kBadComposite);
      // copyLiteral stops with true either here, at the end, or on the "{" of an item.
      if (pos_ == text_.size()) return out;
      ++pos_;  // the '{'
      int index = 0;
      // No spaces are skipped before the index, so "{ 0}" fails while "{0 , 5 }" is accepted.
      if (!readNumber(index)) return fail(failure, kBadComposite);
      if (static_cast<std::size_t>(index) >= args_.size()) return fail(failure, kIndexOutOfRange);
      skipSpaces();
      bool leftAlign = false;
      int width = 0;
      if (at(',')) {
        ++pos_;
        skipSpaces();
        if (at('-')) {
          leftAlign = true;
          ++pos_;
        }
        if (!readNumber(width)) return fail(failure, kBadComposite);
      }
      skipSpaces();
      std::string itemFormat;
      if (at(':')) {
        ++pos_;
        if (!readItemFormat(itemFormat)) return fail(failure, kBadComposite);
      }
      if (!at('}')) return fail(failure, kBadComposite);
      ++pos_;

      std::string item;
      // appendTo has already set failure, so the reason is passed on as it is.
      if (!args_[static_cast<std::size_t>(index)].appendTo(item, itemFormat, failure)) return std::nullopt;
      const std::size_t length = characterCount(item);
      // Width 5 with "abc" gives 2 spaces; a text longer than the width is kept whole, and the
      // comparison keeps the subtraction from wrapping.
      const std::size_t padding = static_cast<std::size_t>(width) > length ? width - length : 0;
      if (!leftAlign) out.append(padding, ' ');
      out += item;
      if (leftAlign) out.append(padding, ' ');
    }
  }

private:
  static std::optional<std::string> fail(std::string& failure, std::string_view why) {
    failure = why;
    return std::nullopt;
  }

  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  void skipSpaces() {
    while (at(' ')) ++pos_;
  }

  // Copies text up to the next item's "{", undoing "{{" and "}}". False on a lone "}".
  bool copyLiteral(std::string& out) {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '{' || c == '}') {
        const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == c;
        // Both cases leave the position on the lone brace: "{" begins an item, "}" has nothing to
        // close. In "{{{0}" the first two make a literal brace and the third begins the item.
        if (!doubled) return c == '{';
        ++pos_;
      }
      out += c;
      ++pos_;
    }
    return true;
  }

  // Digits up to the limit; an item must go on after them, so the end of the text is a failure.
  bool readNumber(int& value) {
    if (pos_ >= text_.size() || !isDigit(text_[pos_])) return false;
    value = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      // Tested before the next digit is added, so 999999 may still grow to 9999999, which fits an
      // int; one more digit fails.
      if (value >= kNumberLimit) return false;
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return pos_ < text_.size();
  }

  // The format after ':' up to the closing "}", where "{{" and "}}" stand for braces.
  bool readItemFormat(std::string& itemFormat) {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '{' || c == '}') {
        const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == c;
        // The closing "}" is left for run to check and step over. Pairs are taken from the left,
        // so "{0:0}}}" has the format "0}".
        if (!doubled) return c == '}';
        ++pos_;
      }
      itemFormat += c;
      ++pos_;
    }
    return false;
  }

  std::string_view text_;
  std::span<const Arg> args_;
  std::size_t pos_ = 0;
};

} // namespace

// The visitor has an overload for each type held, so a float keeps its own 7-digit path instead of
// widening to double.
bool Arg::appendTo(std::string& out, std::string_view format, std::string& failure) const {
  struct Visitor {
    std::string& out;
    std::string_view format;
    std::string& failure;
    bool operator()(std::monostate) const { return true; }
    bool operator()(std::int64_t v) const { return detail::appendNumber(out, v, format, failure); }
    bool operator()(double v) const { return detail::appendNumber(out, v, format, failure); }
    bool operator()(float v) const { return detail::appendNumber(out, v, format, failure); }
    bool operator()(bool v) const {
      out += toString(v);
      return true;
    }
    bool operator()(const std::string& v) const {
      out += v;
      return true;
    }
  };
  return std::visit(Visitor{out, format, failure}, value_);
}

std::optional<std::string> tryFormat(std::string_view composite, std::span<const Arg> args, std::string* failure) {
  std::string why;
  std::optional<std::string> text = CompositeReader(composite, args).run(why);
  // The caller's string is written on failure alone; after a success it keeps its old content.
  if (!text && failure) *failure = std::move(why);
  return text;
}

std::optional<std::string> tryFormat(std::string_view composite, std::initializer_list<Arg> args,
                                     std::string* failure) {
  // The list's array lives until the call is over, and the result holds no view of it.
  return tryFormat(composite, std::span<const Arg>(args.begin(), args.size()), failure);
}

std::string format(std::string_view composite, std::span<const Arg> args) {
  std::string why;
  std::optional<std::string> text = CompositeReader(composite, args).run(why);
  if (!text) throw FormatError(why);
  return std::move(*text);
}

std::string format(std::string_view composite, std::initializer_list<Arg> args) {
  return format(composite, std::span<const Arg>(args.begin(), args.size()));
}

// With an empty span, a text that has an item, such as "{0}", throws for its index.
std::string format(std::string_view composite) { return format(composite, std::span<const Arg>()); }

} // namespace eng::text
