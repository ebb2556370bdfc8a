#pragma once
// Shared by the tween tests: a harness with one object and a small component with
// tweenable properties (a stand-in for the UI image and text components).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class Probe : public tw::Component {
public:
    float Value = 0;
    tw::Color Tint = tw::Color::White();
    float Fill = 0;

    tw::Color GetColor() const { return Tint; }
    void SetColor(tw::Color color) { Tint = color; }
    float FillAmount() const { return Fill; }
    void SetFillAmount(float fill) { Fill = fill; }
};

// The one-liners the UI components will offer, written on the property hook.
inline tw::Tween Fade(Probe& probe, float alpha, float seconds) {
    return tw::Tweens::Property(
        probe, [](Probe& p) { return p.GetColor().a; },
        [](Probe& p, float a) { p.SetColor(p.GetColor().WithAlpha(a)); }, alpha, seconds);
}
inline tw::Tween FillTo(Probe& probe, float fill, float seconds) {
    return tw::Tweens::Property(probe, &Probe::FillAmount, &Probe::SetFillAmount, fill, seconds);
}

class TweenTest : public ::testing::Test {
protected:
    tw::Harness harness;
    tw::GameObject* object = tw::GameObject::Create("Tweened");
    Probe* probe = object->AddComponent<Probe>();
    std::vector<std::string> log;

    tw::Transform& Tf() { return object->GetTransform(); }
    // A linear tween of the probe's value.
    tw::Tween ValueTo(float end, float seconds) {
        Probe* p = probe;
        return tw::Tweens::To(
                   p, [p] { return p->Value; }, [p](float v) { p->Value = v; }, end, seconds)
            .SetEase(tw::Ease::Linear);
    }
    std::function<void()> Note(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }
};

}  // namespace tweentest
