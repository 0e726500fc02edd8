#pragma once
// The browser's data folder: a folder of the in-memory file system that the
// page mounts on IndexedDB (web/data_folder.js) and loads before main() runs.
// The save keeps its own safe sequence there (temporary file, rename, backup);
// the files reach IndexedDB when the frame that changed them ends, so a closed
// tab loses at most the save in flight.
#include <filesystem>

namespace engine {

// Where the page mounted IndexedDB; the default data folder in a browser.
std::filesystem::path browserDataFolder();

// Starts a copy of the folder to IndexedDB when a file in it was written,
// renamed or removed since the last call. Cheap when nothing changed.
void persistDataFolderIfChanged(const std::filesystem::path& folder);

}  // namespace engine
