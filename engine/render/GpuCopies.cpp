#include "engine/render/GpuCopies.h"

namespace eng::render {
namespace {

// Constant-initialised, so that textures and meshes held by other statics can still ask at exit.
constinit GpuCopies* g_keeper = nullptr;

} // namespace

void setGpuCopies(GpuCopies* keeper) { g_keeper = keeper; }

namespace detail {

void textureGone(std::uint64_t id) {
  if (g_keeper) g_keeper->textureGone(id);
}

void meshGone(std::uint64_t id) {
  if (g_keeper) g_keeper->meshGone(id);
}

} // namespace detail

} // namespace eng::render
