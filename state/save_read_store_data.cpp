#include "state/save_read_store_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "state/durable_file.h"
#include "state/nrbf/save_format.h"
#include "state/save_writer.h"

namespace {

using durable::Exists;
using durable::FileName;
using durable::KeepAside;
using durable::SyncFolder;

// Far above any real save (a full game is a few hundred kilobytes).
constexpr std::size_t kMaxSaveBytes = std::size_t{64} << 20;

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Points the backup at the current save: a hard link, so the save itself never
// goes missing; a copy where the file system has no links. It is made under a
// temporary name and renamed over the old backup, so that once a backup has
// existed there is one at every moment.
void KeepBackup(const std::string& save, const std::string& backup) {
    if (!Exists(save)) return;
    const std::string temporary = backup + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(save.c_str(), temporary.c_str()) != 0) {
        std::string bytes, error;
        if (durable::ReadFile(save, bytes, error, kMaxSaveBytes) != durable::ReadFault::None ||
            !durable::WriteFile(temporary, bytes, error)) {
            ::unlink(temporary.c_str());
            return;
        }
    }
    if (::rename(temporary.c_str(), backup.c_str()) != 0) ::unlink(temporary.c_str());
}

// The record in the file at path, or null with the reason in error.
// noPermission, when given, tells a file that may not be read from a damaged one.
std::shared_ptr<StoreData> Load(const std::string& path, std::string& error, bool* noPermission = nullptr) {
    std::string bytes;
    const durable::ReadFault fault = durable::ReadFile(path, bytes, error, kMaxSaveBytes);
    if (noPermission) *noPermission = fault == durable::ReadFault::NoPermission;
    if (fault != durable::ReadFault::None) return nullptr;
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
    // What was handed over goes to the folder it was meant for; its outcome belonged there too.
    FinishSaving();
    if (writer_) writer_->TakeFailure();
    SavePath = std::string(folder) + "/tornq_game.data";
    savingBlocked_ = false;
}

static std::string SavingBlockedError() {
    return "saving is off, so that the unreadable save file " + SaveReadStoreData::SavePath + " is not overwritten";
}

bool SaveReadStoreData::Save(const StoreData& data) {
    FinishSaving();
    if (savingBlocked_) {
        lastSaveError_ = SavingBlockedError();
        return false;
    }
    if (!WriteSaveFile(SavePath, nrbf::WriteStoreData(data), lastSaveError_)) return false;
    lastSaveError_.clear();
    return true;
}

std::unique_ptr<state::SaveWriter> SaveReadStoreData::writer_;

state::SaveWriter& SaveReadStoreData::Writer() {
    if (!writer_) writer_ = state::MakeSaveWriter(&WriteSaveFile);
    return *writer_;
}

bool SaveReadStoreData::SaveInBackground(const StoreData& data) {
    if (savingBlocked_) {
        lastSaveError_ = SavingBlockedError();
        return false;
    }
    state::SaveWriter& writer = Writer();
    std::string bytes = writer.TakeBuffer();
    nrbf::WriteStoreData(data, bytes);
    writer.Submit(SavePath, std::move(bytes));
    return true;
}

void SaveReadStoreData::FinishSaving() {
    if (writer_) writer_->Finish();
}

std::string SaveReadStoreData::TakeBackgroundFailure() { return writer_ ? writer_->TakeFailure() : std::string(); }

bool SaveReadStoreData::WriteSaveFile(const std::string& savePath, std::string_view bytes, std::string& error) {
    const std::string temporary = savePath + ".tmp";
    if (!durable::WriteFile(temporary, bytes, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    KeepBackup(savePath, savePath + ".bak");
    if (::rename(temporary.c_str(), savePath.c_str()) != 0) {
        error = SystemError("cannot replace", savePath);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(savePath);
    return true;
}

std::shared_ptr<StoreData> SaveReadStoreData::Read(LoadReport* report) {
    FinishSaving();
    LoadReport local;
    LoadReport& r = report ? *report : local;
    r = LoadReport{};

    const bool saveExists = Exists(SavePath);
    if (saveExists) {
        bool noPermission = false;
        if (auto data = Load(SavePath, r.error, &noPermission)) return data;
        if (noPermission) {
            // Not damaged: it stays where it is, untouched, and is not saved over.
            r.saveUnreadable = true;
            savingBlocked_ = true;
        } else {
            r.damagedKeptAs = KeepAside(SavePath);
            if (r.damagedKeptAs.empty()) {
                r.keepAsideFailed = true;
                savingBlocked_ = true;
            }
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

    r.outcome = r.saveUnreadable ? LoadReport::Outcome::NewGameSaveUnreadable
                : saveExists     ? LoadReport::Outcome::NewGameAfterDamage
                                 : LoadReport::Outcome::NewGame;
    auto fresh = std::make_shared<StoreData>();
    r.saveFailed = !Save(*fresh);
    if (r.saveFailed) return fresh;
    // A new game goes through one save and one load, as every later start will.
    std::string error;
    if (auto loaded = Load(SavePath, error)) return loaded;
    return fresh;
}

std::string LoadReport::Notice() const {
    if (saveUnreadable) {
        std::string text = "存档文件没有读取权限，无法读取（文件本身没有改动）。";
        text += outcome == Outcome::RecoveredFromBackup ? "已从备份读取上一次保存的进度。" : "已开始新游戏。";
        return text + "为了不覆盖存档，这次游戏的进度不会保存。";
    }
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
        case Outcome::NewGameSaveUnreadable:
            text = "存档文件已损坏，备份也无法使用，已开始新游戏。";
            break;
    }
    if (!damagedKeptAs.empty()) text += "损坏的文件已另存为 " + damagedKeptAs + "。";
    if (keepAsideFailed) text += "损坏的文件无法另存，为了不覆盖它，这次游戏的进度不会保存。";
    if (saveFailed && !keepAsideFailed) text += SaveReadStoreData::kSaveFailedNotice;
    return text;
}
