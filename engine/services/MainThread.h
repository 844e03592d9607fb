#pragma once
#include <functional>

namespace engine {

// Runs `call` on the main thread at the start of the next frame (the Input phase): how the platform
// stand-ins deliver their completions, never inside the call that asked for them.
void PostToMainThread(std::function<void()> call);

}  // namespace engine
