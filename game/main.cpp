#include "engine/core/Log.h"

int main() {
  eng::log::info(" Launch Awake Begin......");
  return 0;
}
