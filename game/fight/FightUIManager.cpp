/*
 * Listens for the loading, message box and panel close events and turns them into calls on the
 * cover and the panel stack. OnPanelOpen and OnPanelClose keep ActivePanelList so that its last
 * entry is the panel on show, and both clear out destroyed panels before they touch that entry.
 */
#include "game/fight/FightUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/EventNames.h"
#include "game/data/Texts.h"
#include "game/meta/MessageBoxPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/meta/Panel.h"

namespace game {

void FightUIManager::Awake() {
    ShowLoading(false);
    listeners.push_back(Events::Listen(Texts::EventShowLoading, [this](const bool& show) { ShowLoading(show); }));
    listeners.push_back(
        Events::Listen(Texts::EventShowMessageBoxPanel, [this](const MessageBoxParameter& parameter) {
            if (!MessageBoxPanel) {
                tw::Log::Info("fight scene: no message box for \"{}\"", parameter.Desc);
                return;
            }
            OnPanelOpen(*MessageBoxPanel);
            MessageBoxPanel->Init(parameter);
        }));
    listeners.push_back(Events::Listen(Texts::EventOnPanelClose, [this](tw::GameObject* const& object) {
        if (Panel* panel = object ? object->GetComponent<Panel>() : nullptr) {
            OnPanelClose(*panel);
        }
    }));
}

void FightUIManager::OnDestroy() {
    listeners.clear();
}

void FightUIManager::ShowLoading(bool show) {
    if (tw::GameObject* mask = LoadingMask.Get()) {
        mask->SetActive(show);
    }
}

void FightUIManager::DropDeadPanels() {
    std::erase_if(ActivePanelList, [](const WeakRef<Panel>& entry) { return !entry; });
}

void FightUIManager::OnPanelOpen(Panel& panel) {
    DropDeadPanels();
    // Reopening the top panel does not hide it first.
    if (!ActivePanelList.empty() && ActivePanelList.back() != &panel) {
        ActivePanelList.back()->Hide();
    }
    panel.Show();
    // Taken off first so a panel is on the stack once: with A and B open, opening A again leaves
    // B, A.
    std::erase(ActivePanelList, WeakRef<Panel>(&panel));
    ActivePanelList.emplace_back(&panel);
}

void FightUIManager::OnPanelClose(Panel& panel) {
    panel.Hide();
    DropDeadPanels();
    std::erase(ActivePanelList, WeakRef<Panel>(&panel));
    // Closing a panel below the top ends in showing the top one again.
    if (!ActivePanelList.empty()) {
        ActivePanelList.back()->Show();
    }
}

}  // namespace game
