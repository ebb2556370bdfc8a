// Placeholder until the panel is built: the scene can hold it and the controller
// can route to it, but it does nothing yet.
#include "game/meta/CommentPanel.h"

namespace game {

void CommentPanel::Init() {}
void CommentPanel::OnClickToTwo() {}
void CommentPanel::OnClickNo() {}
void CommentPanel::OnClickToComment() {}
void CommentPanel::OnClickClose() {}

}  // namespace game
