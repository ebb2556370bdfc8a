// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/CommentPanel.h"

#include "engine/core/GameObject.h"

namespace game {

CommentPanel* CommentPanel::Create(tw::Transform* parent) {
    tw::GameObject* object = tw::GameObject::Create("CommentPanel", parent);
    object->SetActive(false);
    return object->AddComponent<CommentPanel>();
}

void CommentPanel::Init() {}
void CommentPanel::OnClickToTwo() {}
void CommentPanel::OnClickNo() {}
void CommentPanel::OnClickToComment() {}
void CommentPanel::OnClickClose() {}

}  // namespace game
