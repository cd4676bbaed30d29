// Frame times of a run and the process's peak memory, for --frame-stats. The times go into a fixed
// log-linear histogram (buckets at most 1/64 wide), so recording a frame costs a few nanoseconds and the
// memory never grows, however long the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class FrameTimes {
public:
  void record(std::int64_t nanoseconds);
  std::uint64_t count() const { return count_; }
  // The time that this share (0 to 1) of the frames took at most: the upper edge of its bucket.
  std::int64_t percentile(double share) const;

private:
  static constexpr int kSubBits = 6;  // 64 buckets per power of two above 64 ns
  static constexpr int kSub = 1 << kSubBits;
  static constexpr int kMaxBits = 40;  // about 18 minutes; longer frames share the last bucket
  static constexpr int kBuckets = kSub + (kMaxBits - kSubBits) * kSub;

  static int bucketOf(std::uint64_t nanoseconds);
  static std::int64_t upperEdge(int bucket);

  std::array<std::uint64_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
};

// The peak resident memory of this process in bytes; 0 when the system does not say.
std::uint64_t peakResidentBytes();

// "frames 1200, frame time p50 0.8412 ms, p95 1.203 ms, p99 2.31 ms, peak RSS 84.2 MB" (four significant
// digits), then ", GPU objects 14" when there is a GPU: the textures and meshes with a copy on it.
std::string frameStatsLine(const FrameTimes& times, std::uint64_t peakRssBytes,
                           std::optional<std::size_t> gpuObjects = std::nullopt);

} // namespace eng
