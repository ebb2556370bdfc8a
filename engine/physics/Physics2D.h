#pragma once
// What game code calls: ray casts and overlap queries, the layer collision matrix and
// layer masks, on the running application's physics world (PhysicsWorld2D.h).
//
//   auto hit = Physics2D::Raycast(from, dir, 10, LayerMask::GetMask({"Enemy"}));
//   for (Collider2D* c : Physics2D::OverlapCircleAll(center, 5)) ...
//   Physics2D::IgnoreLayerCollision(bulletLayer, bulletLayer);

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace tw {

namespace Physics2D {

inline constexpr int AllLayers = ~0;
inline constexpr int IgnoreRaycastLayer = 2;
// Queries skip the "Ignore Raycast" layer unless a mask says otherwise.
inline constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest collider along the ray (an empty hit when none). A ray that starts
// inside a collider hits it at distance 0.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                     int layerMask = DefaultRaycastLayers);
// Every collider along the ray, nearest first.
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                     int layerMask = DefaultRaycastLayers);
// Colliders overlapping the circle (touching counts); the single form gives the
// first in creation order.
Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
// Colliders containing the point (a drop target under the finger).
Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
// True while the two colliders are in contact (as of the last physics step).
bool IsTouching(const Collider2D& a, const Collider2D& b);

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// By default a contact needs a Rigidbody2D on at least one side (see PhysicsWorld2D.h).
void SetContactsNeedRigidbody(bool need);
bool ContactsNeedRigidbody();

}  // namespace Physics2D

namespace LayerMask {

// -1 when no layer has the name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
// The mask of the named layers; names that no layer has add nothing.
int GetMask(std::initializer_list<std::string_view> names);
void SetLayerName(int layer, std::string name);

}  // namespace LayerMask

}  // namespace tw
