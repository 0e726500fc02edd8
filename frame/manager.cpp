/*
 * Brings up the shared services in the order they depend on each other, and turns failed saves
 * into a single notice. The tables come first because the check of the saved values reads them,
 * then the record, the root nodes, the panel stack and the first panel. A save can fail when it is
 * handed over or later on the worker; both ways end in SaveFailed.
 */
#include "frame/manager.h"

#include <limits>
#include <stdexcept>

#include "config/read_config.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "frame/prompt_panel.h"
#include "state/save_check.h"

namespace NS_UF {

void Manager::StartUp(engine::Scene& scene) {
    ReadConfig = &SingleBase<NsBasic::ReadConfig>::Instance();
    StartGmInstance(scene);
    AudioHandler = std::make_unique<NS_UF::AudioHandler>();
    AudioHandler->SetAudioSource();
    if (!StartPanelFactory) throw std::logic_error("no start panel was set up");
    PanelManager->Push(StartPanelFactory());
}

void Manager::StartGmInstance(engine::Scene& scene) {
    const NsBasic::ReadConfig* tables = ReadConfig;
    // Installed before Read, so that the check is in place when the file is loaded. The lambda
    // holds the table pointer by value, not this Manager.
    SaveReadStoreData::CheckValues = [tables](const ::StoreData& d) { return CheckSavedValues(d, *tables); };
    StoreData = SaveReadStoreData::Read(&LoadReport);
    // Why a save file was refused goes to the log; the player reads the notice.
    if (!LoadReport.error.empty()) engine::logWarning("save: " + LoadReport.error);
    // The start screen tells that this game is not being saved; later saves need not repeat it.
    saveFailureTold_ = LoadReport.saveFailed || LoadReport.keepAsideFailed || LoadReport.saveUnreadable;
    ::StoreData::Current = StoreData.get();
    Updater = std::make_unique<NS_UF::Updater>();
    nameObjectDict_.clear();
    for (engine::Node* root : scene.roots()) {
        // emplace keeps the first entry and reports false for a second root of the same name, so a
        // lookup by name is never ambiguous.
        if (!nameObjectDict_.emplace(root->name(), root).second)
            throw std::runtime_error("scene: two root nodes are named \"" + root->name() + "\"");
    }
    // Checked before the panel stack is made, so at("Canvas") below always finds its node.
    for (const char* required : {"Canvas", "RootObject", "音效播放器"}) {
        if (!nameObjectDict_.count(required))
            throw std::runtime_error(std::string("scene: the root node \"") + required + "\" is missing");
    }
    PanelManager = std::make_unique<NS_UF::PanelManager>(nameObjectDict_.at("Canvas"));
    ResourceDict = std::make_unique<NS_UF::ResourceDict>();
}

void Manager::Save() {
    if (!Persist) return;
    // A failure to hand the record over is told at once; CheckSaves then collects one that the
    // worker has reported.
    if (!SaveReadStoreData::SaveInBackground(*StoreData)) SaveFailed(SaveReadStoreData::LastSaveError());
    CheckSaves();
}

void Manager::FinishSaving() {
    // The wait comes first, so that the outcome of the last write is known when CheckSaves asks
    // for it.
    SaveReadStoreData::FinishSaving();
    CheckSaves();
}

void Manager::CheckSaves() {
    if (std::string error = SaveReadStoreData::TakeBackgroundFailure(); !error.empty()) SaveFailed(error);
}

void Manager::SaveFailed(const std::string& error) {
    engine::logWarning("save: " + error);
    // Every failure is logged, but only the first is shown. Without a panel stack the flag stays
    // false, so a later failure can still reach the player.
    if (saveFailureTold_ || !PanelManager) return;
    saveFailureTold_ = true;
    if (AudioHandler) AudioHandler->PromptClickAudioSource();
    PanelManager->Push(std::make_shared<NS_Main::PromptPanel>(std::string(SaveReadStoreData::kSaveFailedNotice)));
}

void Manager::UpdateAcheievementNote(const std::string& name) {
    const auto& achievements = ReadConfig->AchievementGather();
    // A name that no achievement counts ends here, before any map or note is created.
    if (!achievements.IsNameInAchievement(name)) return;
    const int id = achievements.GetAchievementIdByName(name);
    auto& notes = StoreData->AcheievementNoteDict;
    if (!notes) notes = std::make_shared<InsertionOrderedMap<int, std::shared_ptr<AchievementNote>>>();
    // For a new id this inserts a null pointer; being a reference, it lets the next line fill the
    // map's own entry.
    std::shared_ptr<AchievementNote>& note = (*notes)[id];
    if (!note) note = std::make_shared<AchievementNote>(id);
    // A count read from a save may already stand at the top: it stays there.
    if (note->total < std::numeric_limits<int>::max()) note->total += 1;
}

engine::Node* Manager::GetRootObject(const std::string& name) const {
    auto it = nameObjectDict_.find(name);
    return it == nameObjectDict_.end() ? nullptr : it->second;
}

}  // namespace NS_UF
