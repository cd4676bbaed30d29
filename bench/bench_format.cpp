// Invariant number texts: format and parse calls per second (items_per_second in the output).
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// Amounts across the range the economy reaches, so that short and long digit strings both count.
constexpr std::array<double, 8> kAmounts = {0.4, 999.6, 1234.6, 1006.0 / 1000.0, 0.285, 123456.789, 1.5e17, 3.7e42};

// Times one call of step per iteration, feeding it the amounts in turn, so the reported time is a
// mean over short and long numbers. Step is a template parameter, so each lambda is called
// directly, without the cost of a std::function.
template <class Step>
void runOverAmounts(benchmark::State& state, Step step) {
  std::size_t i = 0;
  for (auto _ : state) {
    // Keeps the result observable; otherwise the compiler could drop a call whose text nobody
    // reads.
    benchmark::DoNotOptimize(step(kAmounts[i]));
    // Wraps at the end of the table: with eight amounts, index 7 goes back to 0.
    i = (i + 1) % kAmounts.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DoubleWholeNumber(benchmark::State& state) {
  runOverAmounts(state, [](double v) { return eng::text::toString(v, "0"); });
}
BENCHMARK(BM_DoubleWholeNumber);

void BM_DoubleTwoDecimals(benchmark::State& state) {
  runOverAmounts(state, [](double v) { return eng::text::toString(v, "#0.00"); });
}
BENCHMARK(BM_DoubleTwoDecimals);

void BM_DoubleGeneral(benchmark::State& state) {
  runOverAmounts(state, [](double v) { return eng::text::toString(v); });
}
BENCHMARK(BM_DoubleGeneral);

void BM_FloatGeneral(benchmark::State& state) {
  runOverAmounts(state, [](double v) { return eng::text::toString(static_cast<float>(v)); });
}
BENCHMARK(BM_FloatGeneral);

void BM_CompositeTwoItems(benchmark::State& state) {
  // Built before the timed loop, so making this string is not measured; the lambda may hold it by
  // reference because runOverAmounts returns first.
  const std::string maxText = "MAX";
  runOverAmounts(state, [&](double v) { return eng::text::format("Stage {0} - {1:0%}", {maxText, v}); });
}
BENCHMARK(BM_CompositeTwoItems);

void BM_CompositePaddedKey(benchmark::State& state) {
  int id = 0;
  for (auto _ : state) {
    // The arguments change on each pass: id 9 gives 9 and 9 % 7 = 2. From id 10000 on, the first
    // number outgrows its four-zero pattern.
    benchmark::DoNotOptimize(eng::text::format("PrestigeUp:{0:0000}_{1:000}", {id, id % 7}));
    ++id;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompositePaddedKey);

void BM_ParseDouble(benchmark::State& state) {
  std::array<std::string, kAmounts.size()> texts;
  // The inputs are formatted ahead of the loop, so only parsing is timed, and they follow kAmounts
  // when it changes.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = eng::text::toString(kAmounts[i]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::text::parseDouble(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDouble);

void BM_ParseInt32(benchmark::State& state) {
  // Zero, a short number, a negative one and the largest 32-bit signed value.
  const std::array<std::string, 4> texts = {"0", "42", "-1500", "2147483647"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(eng::text::parseInt32(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseInt32);

} // namespace
