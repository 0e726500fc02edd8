#include "state/save_read_store_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "state/nrbf/save_format.h"

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return (error = SystemError("cannot open", path), false);
    out.clear();
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = SystemError("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Writes bytes to path and flushes them to the disk.
bool WriteDurably(const std::string& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return (error = SystemError("cannot create", path), false);
    std::size_t done = 0;
    while (done < bytes.size()) {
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
    if (::close(fd) != 0) return (error = SystemError("cannot close", path), false);
    return true;
}

// Makes renames and links in the folder durable.
void SyncFolder(const std::string& path) {
    const int fd = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Points the backup at the current save: a hard link, so the save itself never
// goes missing; a copy where the file system has no links.
void KeepBackup(const std::string& save, const std::string& backup) {
    if (!Exists(save)) return;
    ::unlink(backup.c_str());
    if (::link(save.c_str(), backup.c_str()) == 0) return;
    std::string bytes, error;
    if (ReadFile(save, bytes, error)) WriteDurably(backup, bytes, error);
}

// Moves an unreadable file out of the way under a name of its own; the name, or "".
std::string KeepAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 2; Exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        SyncFolder(path);
        return FileName(aside);
    }
    std::string bytes, error;
    if (ReadFile(path, bytes, error) && WriteDurably(aside, bytes, error)) return FileName(aside);
    return "";
}

// The record in the file at path, or null with the reason in error.
std::shared_ptr<StoreData> Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadFile(path, bytes, error)) return nullptr;
    nrbf::ReadResult r = nrbf::ReadStoreData(bytes);
    if (!r.data) {
        error = FileName(path) + ": " + r.error;
        return nullptr;
    }
    if (SaveReadStoreData::CheckValues) {
        if (std::string fault = SaveReadStoreData::CheckValues(*r.data); !fault.empty()) {
            error = FileName(path) + ": " + fault;
            return nullptr;
        }
    }
    return r.data;
}

}  // namespace

void SaveReadStoreData::SetDataFolder(std::string_view folder) {
    SavePath = std::string(folder) + "/tornq_game.data";
    savingBlocked_ = false;
}

bool SaveReadStoreData::Save(const StoreData& data) {
    if (savingBlocked_) {
        lastSaveError_ = "saving is off: the unreadable save file " + SavePath + " could not be kept aside";
        return false;
    }
    const std::string bytes = nrbf::WriteStoreData(data);
    const std::string temporary = SavePath + ".tmp";
    if (!WriteDurably(temporary, bytes, lastSaveError_)) {
        ::unlink(temporary.c_str());
        return false;
    }
    KeepBackup(SavePath, BackupPath());
    if (::rename(temporary.c_str(), SavePath.c_str()) != 0) {
        lastSaveError_ = SystemError("cannot replace", SavePath);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(SavePath);
    lastSaveError_.clear();
    return true;
}

std::shared_ptr<StoreData> SaveReadStoreData::Read(LoadReport* report) {
    LoadReport local;
    LoadReport& r = report ? *report : local;
    r = LoadReport{};

    const bool saveExists = Exists(SavePath);
    if (saveExists) {
        if (auto data = Load(SavePath, r.error)) return data;
        r.damagedKeptAs = KeepAside(SavePath);
        if (r.damagedKeptAs.empty()) {
            r.keepAsideFailed = true;
            savingBlocked_ = true;
        }
    }

    if (Exists(BackupPath())) {
        std::string backupError;
        if (auto data = Load(BackupPath(), backupError)) {
            r.outcome = LoadReport::Outcome::RecoveredFromBackup;
            r.saveFailed = !Save(*data);
            return data;
        }
        if (!r.error.empty()) r.error += "; ";
        r.error += backupError;
        KeepAside(BackupPath());
    }

    r.outcome = saveExists ? LoadReport::Outcome::NewGameAfterDamage : LoadReport::Outcome::NewGame;
    auto fresh = std::make_shared<StoreData>();
    r.saveFailed = !Save(*fresh);
    if (r.saveFailed) return fresh;
    // A new game goes through one save and one load, as every later start will.
    std::string error;
    if (auto loaded = Load(SavePath, error)) return loaded;
    return fresh;
}

std::string LoadReport::Notice() const {
    std::string text;
    switch (outcome) {
        case Outcome::Loaded:
        case Outcome::NewGame:
            break;
        case Outcome::RecoveredFromBackup:
            text = keepAsideFailed || !damagedKeptAs.empty() ? "存档文件已损坏，已从备份恢复到上一次保存的进度。"
                                                             : "没有找到存档文件，已从备份恢复到上一次保存的进度。";
            break;
        case Outcome::NewGameAfterDamage:
            text = "存档文件已损坏，备份也无法使用，已开始新游戏。";
            break;
    }
    if (!damagedKeptAs.empty()) text += "损坏的文件已另存为 " + damagedKeptAs + "。";
    if (keepAsideFailed) text += "损坏的文件无法另存，为了不覆盖它，这次游戏的进度不会保存。";
    if (saveFailed && !keepAsideFailed) text += SaveReadStoreData::kSaveFailedNotice;
    return text;
}
