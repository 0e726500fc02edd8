#pragma once
// The save file: the whole StoreData in one file, "tornq_game.data" in the
// app's data folder, in the binary object format of state/nrbf/save_format.h.
//
// Saves cannot lose progress: a save writes a temporary file beside the save,
// flushes it to disk, keeps the current save as "tornq_game.data.bak" (made
// under a temporary name and renamed over the old backup) and renames the new
// file over the old one, so that a crash at any moment leaves the old or the
// new game on disk, and a complete backup once there has been one. A file that cannot be read is never
// overwritten: Read keeps it aside as "tornq_game.data.damaged-<time>", falls
// back to the backup, else starts a new game, and says what happened in a
// LoadReport whose Notice() the start screen shows. One that may not be read
// (permissions) is not damaged: it stays as it is and saving stays off.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "state/store_data.h"

namespace state {
class SaveWriter;
}

struct LoadReport {
    enum class Outcome {
        Loaded,                 // the save file was read
        NewGame,                // there was no save file: a new game was made and saved
        RecoveredFromBackup,    // the save file was unreadable or missing; the backup was read
        NewGameAfterDamage,     // the save file was unreadable and no backup could be read
        NewGameSaveUnreadable,  // the save file may not be read (permissions) and no backup could be read
    };
    Outcome outcome = Outcome::Loaded;
    std::string damagedKeptAs;     // file name the unreadable save now has ("" when none was kept)
    bool keepAsideFailed = false;  // it could not be moved: saving stays off so that it is not overwritten
    bool saveUnreadable = false;   // the save may not be read: not damaged, left as it is, and saving stays off
    bool saveFailed = false;       // the new or recovered game could not be written
    std::string error;             // what was wrong with the file, for the log

    // The Chinese notice for the player; "" when there is nothing to tell.
    std::string Notice() const;
};

class SaveReadStoreData {
  public:
    // The save file: the data folder followed by "/tornq_game.data". Set at start-up.
    static inline std::string SavePath;
    static void SetDataFolder(std::string_view folder);
    static std::string BackupPath() { return SavePath + ".bak"; }

    // Writes the record safely. False when it could not (the file on disk is
    // then as it was); LastSaveError() says why.
    static bool Save(const StoreData& data);
    static const std::string& LastSaveError() { return lastSaveError_; }

    // The save the game makes after each change: the record is serialised on
    // the calling thread and written as Save() writes it on the save writer's
    // worker (state/save_writer.h), so the frame does not wait for the disk.
    // False when saving is off (LastSaveError() says why); a write that fails
    // later is told by TakeBackgroundFailure().
    static bool SaveInBackground(const StoreData& data);
    // Waits until every record handed to the worker is written or has failed.
    // Every other file operation here waits so first, so that nothing else
    // touches the save's files while the worker does.
    static void FinishSaving();
    // Why the latest background write since the last call failed; "" when none did.
    static std::string TakeBackgroundFailure();

    // The file work of a save, for bytes serialised already: touches nothing
    // but the files at savePath, so the worker may run it.
    static bool WriteSaveFile(const std::string& savePath, std::string_view bytes, std::string& error);

    // Loads the record, creating and saving a new game when there is no file,
    // recovering as above when it cannot be read. Never returns null.
    static std::shared_ptr<StoreData> Read(LoadReport* report = nullptr);

    // Checks the values of a record that read well ("" when usable); a record
    // that fails is treated as an unreadable file. Set by the game, which knows
    // the tables the values point into.
    static inline std::function<std::string(const StoreData&)> CheckValues;

    // What the game tells the player, once, when a save fails.
    static constexpr std::string_view kSaveFailedNotice =
        "保存失败，这次的进度没有写入存档。请检查手机存储空间后再试。";

  private:
    static state::SaveWriter& Writer();
    static std::unique_ptr<state::SaveWriter> writer_;  // made on the first background save
    static inline std::string lastSaveError_;
    static inline bool savingBlocked_ = false;  // an unreadable save is still in the save's place
};
