#pragma once
// Celebrates a newly reached car level: two cars of the level below merge, the new car
// is revealed and its stat bars fill. Shown without the stack; hides itself.
//
// The reveal is the scene's animation clip (the layout knows where the cars stand); it
// finds the bars already at their values and fills them from empty.

#include "engine/tween/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Panel.h"

namespace game {

class NewUnlockPanel : public Panel {
public:
    // Set by the scene. `Hidden` is the new car, hidden until the animation reveals it.
    tw::Image* Left = nullptr;
    tw::Image* Right = nullptr;
    tw::Image* Hidden = nullptr;
    tw::Image* ImgAttack = nullptr;  // filled images
    tw::Image* ImgHP = nullptr;
    tw::Image* ImgCoins = nullptr;
    tw::Text* TextLevel = nullptr;  // "LV." and the new level
    tw::Animation* animation = nullptr;

    void Play(int level);
    void OnClickClose();

    // How full a stat bar is: the stat on a log scale from the first car's value to the
    // best car's, ln(1 + value/first) / ln(1 + best/first), clamped to [0, 1]. Every stat
    // grows by a steady factor per level, so a straight share of the best would leave the
    // early cars' bars empty (attack 1.15 of 232.92); on this one scale, the same for all
    // three bars, the level-2 car already shows and every level adds to it.
    static float StatShare(double value, double first, double best);

    int Level() const { return level; }

private:
    int level = 0;
};

}  // namespace game
