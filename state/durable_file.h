#pragma once
// Files that hold what the player keeps (the save, the settings): read with a
// bound, written so that a crash or a full disk never leaves half a file, and
// an unreadable one moved aside rather than overwritten.
#include <cstddef>
#include <string>
#include <string_view>

namespace durable {

enum class ReadFault {
    None,
    Missing,       // no such file
    NoPermission,  // the file is there but may not be read: it is not damaged
    NotRegular,    // a folder, a FIFO, a device, or a link to one
    TooLarge,      // more than maxBytes
    Io,            // any other failure of the system
};

// Reads the whole regular file at path, at most maxBytes of it; never blocks
// on a FIFO nor reads a device. On failure error names the file and the fault.
ReadFault ReadFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes);

// Writes bytes to path (created or truncated) and flushes them to the disk.
bool WriteFile(const std::string& path, std::string_view bytes, std::string& error);

// Replaces path with bytes: a temporary file beside it, flushed, renamed over
// it. A failure leaves path as it was and no temporary behind.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

// Makes renames and links in the folder of path durable.
void SyncFolder(const std::string& path);

// Moves an unreadable file out of the way as "<path>.damaged-<time>"; the new
// file name, or "" when it could be neither renamed nor copied.
std::string KeepAside(const std::string& path);

bool Exists(const std::string& path);
std::string FileName(const std::string& path);

}  // namespace durable
