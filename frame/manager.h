#pragma once
// The game-wide owner of the player's state and of every shared service.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/audio_handler.h"
#include "frame/panel_manager.h"
#include "frame/resource_dict.h"
#include "frame/single_base.h"
#include "frame/updater.h"
#include "state/save_read_store_data.h"
#include "state/store_data.h"

namespace engine {
class Scene;
class Node;
}  // namespace engine
namespace NsBasic {
class ReadConfig;
}

namespace NS_UF {

class Manager : public SingleBase<Manager> {
  public:
    // The start-up operation, called once when the scene starts: the tables,
    // the saved game, the services, the root nodes, then the first panel.
    // Throws when a root node is missing or named twice.
    void StartUp(engine::Scene& scene);

    // Saves the whole record: serialised here, written to disk on the save
    // writer's worker, so that a save never holds up the frame. A failure is
    // told to the player once per run, when the write is found to have failed.
    void Save();
    // Waits for the last save handed to the worker (leaving the game, the
    // script command `save`), then tells a failure as Save() does.
    void FinishSaving();
    // Called every frame: tells a failure the worker has found since.
    void CheckSaves();
    // False: Save() writes nothing (the headless battle simulator plays without a save file).
    bool Persist = true;
    // Counts one event towards the achievement counted under this name.
    void UpdateAcheievementNote(const std::string& name);

    engine::Node* GetRootObject(const std::string& name) const;
    const std::map<std::string, engine::Node*>& NameObjectDict() const { return nameObjectDict_; }

    std::shared_ptr<::StoreData> StoreData;
    std::unique_ptr<NS_UF::Updater> Updater;
    std::unique_ptr<NS_UF::PanelManager> PanelManager;
    std::unique_ptr<NS_UF::AudioHandler> AudioHandler;
    NsBasic::ReadConfig* ReadConfig = nullptr;
    std::unique_ptr<NS_UF::ResourceDict> ResourceDict;

    // What loading the save found (the start screen tells the player).
    ::LoadReport LoadReport;

    // Makes the bottom panel of the stack; set by the game before start-up.
    static inline std::function<std::shared_ptr<BaseUIPanel>()> StartPanelFactory;

  private:
    void StartGmInstance(engine::Scene& scene);
    void SaveFailed(const std::string& error);

    std::map<std::string, engine::Node*> nameObjectDict_;
    bool saveFailureTold_ = false;
};

}  // namespace NS_UF
