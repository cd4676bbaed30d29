// Textures and meshes live on the CPU side; the renderer that keeps GPU copies of them is told here
// when one goes, so that its copy goes with it instead of living on until the window closes.
#pragma once

#include <cstdint>

namespace eng::render {

class GpuCopies {
public:
  virtual ~GpuCopies() = default;
  virtual void textureGone(std::uint64_t id) = 0;
  virtual void meshGone(std::uint64_t id) = 0;
};

// The renderer that keeps GPU copies (the GL renderer while it lives); null when none does.
void setGpuCopies(GpuCopies* keeper);

namespace detail {
void textureGone(std::uint64_t id);
void meshGone(std::uint64_t id);
} // namespace detail

} // namespace eng::render
