/*
 * Reads and writes whole files through POSIX calls; ReadFile and WriteFile describe a failure in
 * text. ReplaceFile has WriteFile flush a temporary beside the target, renames it over the target,
 * then calls SyncFolder so that the rename lasts too. The flush must precede the rename, or a
 * crash could leave the final name on data that never reached the disk. KeepAside tries a rename
 * first and falls back on ReadFile and WriteFile.
 */
#include "state/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace durable {
namespace {

// Call it straight after the failing call, since a later one may overwrite errno.
std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The message is built before the body runs, so it captures errno before close can change it. A
// negative fd means there is nothing to close.
ReadFault Refuse(ReadFault fault, std::string message, std::string& error, int fd) {
    error = std::move(message);
    if (fd >= 0) ::close(fd);
    return fault;
}

}  // namespace

// False for any failure of stat, not just a missing file; a link whose target is gone also gives
// false.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ReadFault ReadFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
    out.clear();
    // Non-blocking, so that a FIFO in the save's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const ReadFault fault = errno == ENOENT                     ? ReadFault::Missing
                                : errno == EACCES || errno == EPERM ? ReadFault::NoPermission
                                                                    : ReadFault::Io;
        return Refuse(fault, SystemError("cannot open", path), error, -1);
    }
    struct stat st;
    // Examined through the descriptor rather than the path, so the checks apply to the very file
    // being read.
    if (::fstat(fd, &st) != 0) return Refuse(ReadFault::Io, SystemError("cannot examine", path), error, fd);
    if (!S_ISREG(st.st_mode)) return Refuse(ReadFault::NotRegular, path + ": not a regular file", error, fd);
    const auto tooLarge = [&] {
        return Refuse(ReadFault::TooLarge, path + ": larger than " + std::to_string(maxBytes) + " bytes", error, fd);
    };
    // Refuses before reading anything; a file of exactly maxBytes passes.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refuse(ReadFault::Io, SystemError("cannot read", path), error, fd);
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();  // it grew while read
        // A failure in a later round leaves these bytes in out, so callers must go by the returned
        // fault.
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadFault::None;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return (error = SystemError("cannot create", path), false);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
        // offers the remaining 5904.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot write", path);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = SystemError("cannot flush", path);
        ::close(fd);
        return false;
    }
    // close can still report a write error, so its result decides success too.
    if (::close(fd) != 0) return (error = SystemError("cannot close", path), false);
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    if (!WriteFile(temporary, bytes, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // The text is built before unlink, which may change errno.
        error = SystemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string KeepAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".damaged-" + stamp;
    // When the name is taken within the same second, "-2" is tried, then "-3", because rename
    // would replace an existing file.
    for (int n = 2; Exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        SyncFolder(path);
        return FileName(aside);
    }
    // No rename (another file system under a link): a copy, bounded as any read.
    std::string bytes, error;
    // The bound is 64 MiB. Unlike the rename, a copy leaves the original in place.
    if (ReadFile(path, bytes, error, std::size_t{64} << 20) == ReadFault::None && WriteFile(aside, bytes, error))
        return FileName(aside);
    return "";
}

}  // namespace durable
