#pragma once
// The quests panel: daily quests, then (after a spacer row) achievements, finished
// quests first in each group; progress bars, reward icons and claim buttons. Opened on
// the panel stack by the main-scene controller, which then calls Init().

#include <functional>
#include <vector>

#include "game/meta/Panel.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw

namespace game {

class QuestsItem;
struct QuestsDynamicInfo;

class QuestsPanel : public Panel {
public:
    // Set by the panel's layout: the list container and the two row templates.
    tw::Transform* Content = nullptr;
    std::function<QuestsItem*(tw::Transform* parent)> ItemTemplate;
    std::function<tw::GameObject*(tw::Transform* parent)> ItemBlank;

    void Init();
    // Rebuilds the list from the quest records.
    void InitItems();
    void OnClickClose();

    // The rows as listed, in order (spacer rows are not among them).
    const std::vector<QuestsItem*>& Items() const { return items; }
    bool HasBlankRow() const { return blankRow != nullptr; }

private:
    void ClearItems();
    void AddGroup(const std::vector<const QuestsDynamicInfo*>& finished,
                  const std::vector<const QuestsDynamicInfo*>& unfinished);

    std::vector<const QuestsDynamicInfo*> dailyFinished;
    std::vector<const QuestsDynamicInfo*> dailyUnfinished;
    std::vector<const QuestsDynamicInfo*> normalFinished;
    std::vector<const QuestsDynamicInfo*> normalUnfinished;
    std::vector<QuestsItem*> items;
    tw::GameObject* blankRow = nullptr;
};

}  // namespace game
