/*
 * Forwards the static physics and layer calls of game code to the physics world of the current
 * application. No state is kept here: layer names, the collision matrix and contacts live in the
 * world, so they change with it. Only GetMask does work of its own, building a bit mask from layer
 * names for the queries' layerMask argument.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Application.h"

namespace tw {
namespace {
// Looked up again on each call, so no reference to a world outlives its application. There must be
// a current application.
PhysicsWorld2D& Physics() {
    return Application::Current().GetPhysics();
}
}  // namespace

namespace Physics2D {

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Physics().Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Physics().RaycastAll(origin, direction, distance, layerMask);
}

Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask) {
    return Physics().OverlapCircle(point, radius, layerMask);
}

std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return Physics().OverlapCircleAll(point, radius, layerMask);
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) {
    return Physics().OverlapPoint(point, layerMask);
}

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
    return Physics().OverlapPointAll(point, layerMask);
}

bool IsTouching(const Collider2D& a, const Collider2D& b) {
    return Physics().IsTouching(a, b);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return Physics().GetIgnoreLayerCollision(layerA, layerB);
}

void SetContactsNeedRigidbody(bool need) {
    Physics().SetContactsNeedRigidbody(need);
}

bool ContactsNeedRigidbody() {
    return Physics().ContactsNeedRigidbody();
}

}  // namespace Physics2D

namespace LayerMask {

int NameToLayer(std::string_view name) {
    return Physics().NameToLayer(name);
}

// The world returns a reference to its stored name; the copy made here stays as it is when the
// layer is renamed.
std::string LayerToName(int layer) {
    return Physics().LayerToName(layer);
}

int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (const std::string_view name : names) {
        // Layers 2 and 5 give 4 | 32 = 36. An unknown name comes back as -1 and must not reach the
        // shift. If no name is known the mask stays 0, which matches no collider.
        if (const int layer = NameToLayer(name); layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

void SetLayerName(int layer, std::string name) {
    Physics().SetLayerName(layer, std::move(name));
}

}  // namespace LayerMask

}  // namespace tw
