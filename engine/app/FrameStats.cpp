/*
 * Counts frame durations in histogram buckets and turns the counts into a one-line report.
 * Recording maps a duration to a bucket index; a percentile walks the buckets from the shortest up
 * and maps the index it stops at back to a duration. The two mappings mirror each other and must
 * change together.
 */
#include "engine/app/FrameStats.h"

#include "engine/text/NumberFormat.h"

#include <sys/resource.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace eng {

int FrameTimes::bucketOf(std::uint64_t ns) {
  ns = std::min(ns, (std::uint64_t{1} << kMaxBits) - 1);
  if (ns < kSub) return static_cast<int>(ns);
  // From 64 ns up, the shift keeps the top seven bits, a value from 64 to 127, so the indexes run
  // on without gaps: 200 ns gives shift 1 and bucket 64 + 100 = 164.
  const int shift = static_cast<int>(std::bit_width(ns)) - 1 - kSubBits;
  return shift * kSub + static_cast<int>(ns >> shift);
}

std::int64_t FrameTimes::upperEdge(int bucket) {
  if (bucket < kSub) return bucket;
  const int shift = (bucket - kSub) / kSub;
  // Undoes bucketOf: bucket 164 has shift 1 and lower edge 100 << 1 = 200, so its upper edge is
  // 201.
  const std::int64_t lower = static_cast<std::int64_t>(kSub + (bucket - kSub) % kSub) << shift;
  return lower + (std::int64_t{1} << shift) - 1;
}

void FrameTimes::record(std::int64_t nanoseconds) {
  // A negative duration counts as 0; cast to unsigned as it is, it would land in the last bucket.
  ++buckets_[static_cast<std::size_t>(bucketOf(static_cast<std::uint64_t>(std::max<std::int64_t>(nanoseconds, 0))))];
  ++count_;
}

std::int64_t FrameTimes::percentile(double share) const {
  if (count_ == 0) return 0;
  // The rank of the frame at that share, counted from 1: p50 of 4 frames is the 2nd.
  const auto rank = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_))));
  std::uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<std::size_t>(b)];
    if (seen >= rank) return upperEdge(b);
  }
  return upperEdge(kBuckets - 1);
}

std::uint64_t peakResidentBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // Linux counts kibibytes
}

std::string frameStatsLine(const FrameTimes& times, std::uint64_t peakRssBytes, std::optional<std::size_t> gpuObjects) {
  const auto ms = [&](double share) { return text::toString(static_cast<double>(times.percentile(share)) / 1e6, "G4"); };
  std::string line = "frames " + std::to_string(times.count()) + ", frame time p50 " + ms(0.50) + " ms, p95 " + ms(0.95) +
                     " ms, p99 " + ms(0.99) + " ms, peak RSS " +
                     text::toString(static_cast<double>(peakRssBytes) / (1024.0 * 1024.0), "F1") + " MB";
  if (gpuObjects) line += ", GPU objects " + std::to_string(*gpuObjects);
  return line;
}

} // namespace eng
