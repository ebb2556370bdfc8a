#pragma once
// The 2D trigger service: it keeps the enabled colliders, finds once per physics step
// which of them overlap, reports enter / stay / exit to the components on both sides,
// and answers ray casts and overlap queries. One per application
// (Application::GetPhysics); game code goes through the Physics2D functions.
//
// Contact rules. Two colliders are in contact while
//   - both are enabled on active objects and neither object waits for destruction,
//   - their shapes overlap (touching counts),
//   - their layers collide in the layer matrix (all pairs do until ignored),
//   - they belong to different bodies (see Rigidbody2D.h), and
//   - at least one of them belongs to a body: two static colliders never meet, so
//     scenery costs nothing against scenery. SetContactsNeedRigidbody(false) drops
//     this last rule for a game that would rather not mark its movers.
//
// Reports. Each physics step, right after every FixedUpdate: first the exits of pairs
// that no longer overlap, then the enters of new pairs, then the stays of pairs that
// went on overlapping; within each group, pairs in the creation order of their
// colliders. A side's report goes to every component of the collider's object, and
// for a collider on a child of a body also to every component of the body's object.
// Components get reports whether they are enabled or not, like in the engine the game
// was made in: a disabled behaviour can wake itself on a contact.
//
// Ending a contact early. Disabling a collider or deactivating its object ends its
// contacts at once, and both sides get the exit (the deactivated side too: guard with
// "while active" where it matters). Destroying it ends them as well, but only the
// surviving side hears of it. An object marked for destruction leaves its contacts at
// the next step, and its own components get no more reports.
//
// Callbacks may enable, disable, create, move or destroy anything: pairs are held by
// generation-checked handles, a report whose pair was ended meanwhile is dropped, and
// a side hears an exit only for a pair whose enter it heard (a bullet that switches
// itself off on its first hit leaves the other side of that hit none the wiser).
// Colliders created by a callback take part from the next step.
//
// Broad phase: sort and sweep along the axis on which the colliders spread most,
// kept sorted from step to step (the order changes little between steps). World
// shapes are cached per collider and refreshed only when its transform, its shape
// settings or the bodies change.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Shape2D.h"

namespace tw {

class GameObject;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D {
public:
    static constexpr int LayerCount = 32;

    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The trigger pass of one physics step; the frame loop calls it. Triggers do not
    // integrate motion, so the step length is not needed.
    void Step(float fixedDelta);
    // Forgets every collider, body, contact and setting (application shutdown).
    void Clear();

    // Queries see the colliders as placed now, not as of the last step. A layer mask
    // has bit n set for layer n. Results come nearest first (rays) or in creation
    // order (overlaps).
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask);
    Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask);
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    // True while the two colliders are in contact (as of the last step).
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    // The layer collision matrix.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void SetContactsNeedRigidbody(bool need) { contactsNeedRigidbody_ = need; }
    bool ContactsNeedRigidbody() const { return contactsNeedRigidbody_; }

    // Layer names, for masks built by name. Layer 0 is "Default" and layer 2
    // "Ignore Raycast" (left out of the default query mask); the game names the rest.
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;  // -1 when no layer has the name

    // The enabled body that a collider on this transform belongs to, or null.
    Rigidbody2D* FindBody(const Transform& transform) const;

    std::size_t ColliderCount() const { return proxies_.size() - freeSlots_.size(); }
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // The world's record of one enabled collider.
    struct Proxy {
        Collider2D* collider = nullptr;  // null: a free slot
        std::uint64_t serial = 0;        // the collider's creation order
        std::uint32_t stamp = 0;         // this registration; never reused
        Shape2D shape;
        Aabb2D bounds;
        std::uint64_t transformVersion = 0;
        std::uint32_t shapeRevision = 0;
        std::uint64_t bodyEpoch = 0;
        GameObject* body = nullptr;         // the body's object, null when static
        const GameObject* group = nullptr;  // colliders of one group never meet
        int layer = 0;
        int contacts = 0;
        bool shapeValid = false;
        bool bodyValid = false;  // body and group found for the current placement
        bool participating = false;  // false once its object waits for destruction
        bool inSweep = false;
    };

    // A collider's interval on the sweep axis and on the other axis, in sweep order.
    struct SweepEntry {
        float lo, hi, crossLo, crossHi;
        std::uint32_t slot, stamp;
        std::uint32_t layerBit, meets;  // its layer's bit; the layers it collides with
    };

    // A pair in contact; `a` is the collider created first. `told` has bit 1 once
    // a's side was sent the enter and bit 2 once b's was: a side hears an exit only
    // for a pair it heard enter (a callback may end a pair half way through its enter).
    struct Contact {
        std::uint64_t serialA, serialB;
        std::uint32_t slotA, slotB;
        std::uint32_t stampA, stampB;
        WeakRef<Collider2D> a, b;
        std::uint8_t told = 0;
        bool operator<(const Contact& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
        bool SamePair(const Contact& o) const { return serialA == o.serialA && serialB == o.serialB; }
    };

    enum class Report : std::uint8_t { Enter, Stay, Exit };

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);  // ends its contacts, with exits
    void ForgetCollider(Collider2D& collider);  // without reports (collider being deleted)
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);

    // Brings the cached shape (and with `withBody` the body and group) up to date.
    void SyncProxy(Proxy& proxy, bool withBody = true);
    void RefreshBody(Proxy& proxy);
    int CheckedLayer(int layer) const;
    bool LayersCollide(int layerA, int layerB) const { return (collisionMasks_[layerA] >> layerB) & 1u; }

    void SyncAll();
    SweepEntry MakeEntry(std::uint32_t slot, const Proxy& proxy) const;
    void SortSweep(bool fullSort);
    void FindOverlaps();
    void TryPair(std::uint32_t slotA, std::uint32_t slotB);
    void DiffContacts();
    void DeliverReports();

    bool IsRegistered(std::uint32_t slot, std::uint32_t stamp) const {
        return slot < proxies_.size() && proxies_[slot].stamp == stamp && stamp != 0;
    }
    Contact* FindContact(const Contact& pair);
    void Deliver(Report report, const Contact& contact);
    GameObject* BodyForReport(std::uint32_t slot, std::uint32_t stamp, const Collider2D& collider) const;
    void ReportSide(Report report, Collider2D& self, GameObject* body, Collider2D& other);
    static void SendTo(GameObject& object, Report report, Collider2D& other);
    void CountContact(const Contact& contact, int delta);

    template <class Visit>
    void ForEachQueryable(int layerMask, Visit&& visit);

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<SweepEntry> sweep_;
    std::vector<std::uint32_t> newSlots_;  // scratch of SyncAll
    int sweepAxis_ = 0;                    // 0: x, 1: y
    std::vector<Contact> contacts_;        // sorted by creation order of the pair
    std::vector<Contact> overlaps_;        // scratch: this step's pairs
    std::vector<Contact> exits_, enters_, stays_;
    std::uint32_t nextStamp_ = 1;
    int delivering_ = 0;

    std::unordered_map<const GameObject*, Rigidbody2D*> bodies_;
    std::uint64_t bodyEpoch_ = 1;

    std::array<std::uint32_t, LayerCount> collisionMasks_{};
    std::array<std::string, LayerCount> layerNames_;
    bool contactsNeedRigidbody_ = true;
};

}  // namespace tw
