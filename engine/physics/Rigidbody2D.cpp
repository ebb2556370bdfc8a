/*
 * Registers the body with the current application's physics world when enabled and removes it when
 * disabled, provided an application still exists.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace tw {

void Rigidbody2D::OnEnable() {
    Application::Current().GetPhysics().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (Application::HasCurrent()) {
        Application::Current().GetPhysics().RemoveBody(*this);
    }
}

}  // namespace tw
