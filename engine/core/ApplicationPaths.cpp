#include "engine/core/Application.h"
#include "engine/storage/Storage.h"

namespace engine {

// The data folder setting itself lives with the storage facility; the application object only exposes it.
std::string Application::persistentDataPath() { return Storage::PersistentDataPath().string(); }
void Application::SetPersistentDataPath(std::string path) { Storage::SetPersistentDataPath(std::move(path)); }

}  // namespace engine
