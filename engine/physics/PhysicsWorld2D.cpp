/*
 * Keeps a cached shape, bounds, layer and body for each registered collider and turns overlaps
 * into enter, stay and exit calls. A step refreshes the caches, sweeps sorted intervals for
 * overlapping pairs, merges those with the previous step's pairs and only then runs callbacks.
 * Colliders sit in reusable slots, so a slot number kept in the sweep or in a contact counts only
 * together with the stamp given at registration. The contact list stays sorted, which both the
 * merge and the lookups depend on. Queries refresh the same shape cache on demand, so they see
 * movement made since the last step, while contacts do not.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace tw {
namespace {

// Start value for each row of the collision matrix: one set bit per layer, so every layer meets
// every other and itself.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// The layer must be 0..31, because a shift outside that range is undefined; ForEachQueryable
// passes it through CheckedLayer first. Mask 4 (binary 100) accepts layer 2 and rejects layer 0.
bool InMask(int layerMask, int layer) {
    return (std::uint32_t(layerMask) >> layer) & 1u;
}

bool ValidLayerIndex(int layer) {
    return layer >= 0 && layer < PhysicsWorld2D::LayerCount;
}

// Slab test of a ray against a box, for skipping colliders cheaply before the exact test.
bool RayMeetsBox(const Aabb2D& box, Vector2 origin, Vector2 direction, float maxDistance) {
    // The part of the ray inside the box so far, as distances from the origin; each axis narrows
    // it. For a box with x 2..4 and a ray from x = 0 along +x, the x axis gives 2..4, so a maximum
    // distance of 1 ends with enter 2 > leave 1 and misses.
    float enter = 0, leave = maxDistance;
    const float origins[2] = {origin.x, origin.y};
    const float directions[2] = {direction.x, direction.y};
    const float mins[2] = {box.min.x, box.min.y};
    const float maxs[2] = {box.max.x, box.max.y};
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this pair of sides never crosses them, so it misses if it starts
        // outside them and is not narrowed if it starts between them. Going on would divide by
        // nearly zero.
        if (std::fabs(directions[i]) < 1e-12f) {
            if (origins[i] < mins[i] || origins[i] > maxs[i]) {
                return false;
            }
            continue;
        }
        float t0 = (mins[i] - origins[i]) / directions[i];
        float t1 = (maxs[i] - origins[i]) / directions[i];
        // A negative direction meets the far side first: from x = 5 along -x, a box with x 2..4
        // gives t0 = 3 and t1 = 1, swapped to 1..3.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// Keeps the deliver depth right when a callback throws.
struct DepthGuard {
    // Counts through a reference to the caller's variable. A copy of the guard would lower the
    // count twice, hence the deleted copy operations.
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& depth_;
};

// Overlap queries answer in the order the colliders were added, whatever the broad phase's
// order: each hit carries its collider's serial.
std::vector<Collider2D*> InCreationOrder(std::vector<std::pair<std::uint64_t, Collider2D*>> found) {
    // Pairs compare by their first member, so the serial decides the order and the pointer would
    // matter only between equal serials.
    std::sort(found.begin(), found.end());
    std::vector<Collider2D*> colliders;
    colliders.reserve(found.size());
    for (const auto& entry : found) {
        colliders.push_back(entry.second);
    }
    return colliders;
}

}  // namespace

// Clear also sets the starting layer names, the full collision matrix and the body rule, so a new
// world and a cleared one begin with the same settings.
PhysicsWorld2D::PhysicsWorld2D() {
    Clear();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    Clear();
}

// Drops colliders, bodies and contacts without reporting any exit, and puts the settings back to
// their defaults. Each collider's back pointer is reset before its proxy goes, so a collider that
// outlives the world does not point at it, and one that is still alive can be added again. The
// stamp counter is left running.
void PhysicsWorld2D::Clear() {
    for (Proxy& proxy : proxies_) {
        if (proxy.collider) {
            proxy.collider->world_ = nullptr;
        }
    }
    proxies_.clear();
    freeSlots_.clear();
    sweep_.clear();
    contacts_.clear();
    overlaps_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    bodies_.clear();
    ++bodyEpoch_;
    sweepAxis_ = 0;
    collisionMasks_.fill(kAllLayers);
    layerNames_.fill({});
    layerNames_[0] = "Default";
    layerNames_[2] = "Ignore Raycast";
    contactsNeedRigidbody_ = true;
}

// --- registration ---

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    // Adding a collider twice changes nothing; a second proxy would make it overlap itself under
    // two slots.
    if (collider.world_ == this) {
        return;
    }
    std::uint32_t slot;
    // Freed slots are used before the array grows. Slots of other colliders never move, which is
    // what lets colliders, sweep entries and contacts store plain indices.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = std::uint32_t(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& proxy = proxies_[slot];
    // Wipes what the slot's last owner left, so the first sync computes the shape and the first
    // step treats the collider as new to the sweep.
    proxy = Proxy{};
    proxy.collider = &collider;
    proxy.serial = collider.serial_;
    // Tells this registration from earlier ones in the same slot. If slot 3 held stamp 7 and is
    // reused with stamp 12, an entry saying (3, 7) no longer matches. A collider that is disabled
    // and enabled again also gets a new stamp.
    proxy.stamp = nextStamp_++;
    collider.world_ = this;
    collider.slot_ = slot;
}

// Takes the collider out silently: its contacts vanish without an exit. RemoveCollider copies them
// first when the exits must be reported. The collider's sweep entry stays behind until SyncAll
// finds that its stamp no longer matches.
void PhysicsWorld2D::ForgetCollider(Collider2D& collider) {
    if (collider.world_ != this) {
        return;
    }
    const std::uint32_t slot = collider.slot_;
    const Proxy& proxy = proxies_[slot];
    // The per-proxy count saves a scan of the whole contact list for a collider that touches
    // nothing.
    if (proxy.contacts > 0) {
        const std::uint32_t stamp = proxy.stamp;
        std::erase_if(contacts_, [&](const Contact& c) {
            const bool involved =
                (c.slotA == slot && c.stampA == stamp) || (c.slotB == slot && c.stampB == stamp);
            if (involved) {
                // Lowers the count on both sides, so the partner's count stays equal to its
                // remaining contacts. This has to happen while the slot still carries its stamp,
                // because CountContact skips sides that are no longer registered.
                CountContact(c, -1);
            }
            return involved;
        });
    }
    proxies_[slot] = Proxy{};
    freeSlots_.push_back(slot);
    collider.world_ = nullptr;
}

// Ends the collider's contacts with exit reports in three steps: copy its pairs, forget it, then
// report from the copies. The copies are needed because forgetting erases the originals and
// because callbacks may change the contact list during the loop.
void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    if (collider.world_ != this) {
        return;
    }
    const std::uint32_t slot = collider.slot_;
    const std::uint32_t stamp = proxies_[slot].stamp;
    // contacts_ is in the pairs' creation order, so this collider's pairs come out in
    // the creation order of the other sides.
    std::vector<Contact> ended;
    if (proxies_[slot].contacts > 0) {
        for (const Contact& c : contacts_) {
            if ((c.slotA == slot && c.stampA == stamp) || (c.slotB == slot && c.stampB == stamp)) {
                ended.push_back(c);
            }
        }
    }
    // The exits below may run callbacks and queries: the collider leaves the world
    // before they do. Its body is kept for its own side's report.
    GameObject* body = proxies_[slot].body;
    ForgetCollider(collider);
    for (const Contact& c : ended) {
        // The proxy is already empty here, but the saved slot and stamp still tell which side of
        // the pair was removed.
        const bool removedIsA = c.slotA == slot && c.stampA == stamp;
        for (int side = 0; side < 2; ++side) {
            if (!(c.told & (1 << side))) {
                continue;  // that side never heard the enter
            }
            Collider2D* a = c.a.Get();
            Collider2D* b = c.b.Get();
            // If an earlier callback destroyed either collider, there is no valid pair left to
            // report to either side.
            if (!a || !b) {
                break;
            }
            const bool sideIsA = side == 0;
            Collider2D& self = sideIsA ? *a : *b;
            // The removed side uses the body saved above, since its proxy no longer holds one; the
            // other side is looked up as usual.
            GameObject* selfBody = sideIsA == removedIsA ? body
                                                         : BodyForReport(sideIsA ? c.slotA : c.slotB,
                                                                         sideIsA ? c.stampA : c.stampB, self);
            ReportSide(Report::Exit, self, selfBody, sideIsA ? *b : *a);
        }
    }
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    // The first body on an object stays the registered one; try_emplace ignores a second.
    bodies_.try_emplace(&body.GetGameObject(), &body);
    // Outdates the body cached in every proxy, since a new body may now be the nearest one for
    // colliders on any child object. The proxies look it up again at their next sync with bodies.
    ++bodyEpoch_;
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    GameObject& object = body.GetGameObject();
    auto it = bodies_.find(&object);
    // A body that was never the registered one for its object leaves without effect on the map or
    // on the cached bodies.
    if (it == bodies_.end() || it->second != &body) {
        return;
    }
    bodies_.erase(it);
    // A second body on the same object (a mistake, but harmless) takes over.
    for (Rigidbody2D* spare : object.GetComponents<Rigidbody2D>()) {
        if (spare != &body && spare->IsActiveAndEnabled()) {
            bodies_.emplace(&object, spare);
            break;
        }
    }
    ++bodyEpoch_;
}

// Walks from the transform's own object up to the root and returns the first registered body, so
// the nearest one wins. The early return spares the walk in scenes without bodies.
Rigidbody2D* PhysicsWorld2D::FindBody(const Transform& transform) const {
    if (bodies_.empty()) {
        return nullptr;
    }
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (auto it = bodies_.find(&t->GetGameObject()); it != bodies_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

// --- the cached world state of one collider ---

int PhysicsWorld2D::CheckedLayer(int layer) const {
    if (ValidLayerIndex(layer)) {
        return layer;
    }
    // The key contains the layer number, so each bad layer is warned about separately rather than
    // on every sync.
    Log::WarnOnce("physics-layer-" + std::to_string(layer),
                  "2D physics: layer " + std::to_string(layer) + " is outside 0..31; treated as layer 0");
    return 0;
}

// Caches the object that carries the nearest body, along with the group used by TryPair. Colliders
// under one body share a group and so do not touch each other; without a body, the collider's own
// object is the group, which keeps several colliders on one object apart in the same way.
void PhysicsWorld2D::RefreshBody(Proxy& proxy) {
    GameObject& object = proxy.collider->GetGameObject();
    // A body on the collider's own object is always the nearest one: no walk needed.
    if (proxy.bodyEpoch != bodyEpoch_ || proxy.body != &object) {
        Rigidbody2D* body = FindBody(object.GetTransform());
        proxy.body = body ? &body->GetGameObject() : nullptr;
        proxy.bodyEpoch = bodyEpoch_;
    }
    proxy.group = proxy.body ? proxy.body : &object;
}

// Recomputes only what is out of date: the shape when the transform's version or the collider's
// revision differs from the cached one, the body when the shape changed or the body epoch moved
// on. Participation and layer are plain reads and are taken on each call.
void PhysicsWorld2D::SyncProxy(Proxy& proxy, bool withBody) {
    Collider2D& collider = *proxy.collider;
    GameObject& object = collider.GetGameObject();
    const Transform& transform = object.GetTransform();
    // A collider waiting to be destroyed keeps its slot but is left out of sweeps and queries.
    proxy.participating = !collider.IsDestroyPending() && !object.IsDestroyPending();
    const std::uint64_t version = transform.Version();
    const bool changed =
        !proxy.shapeValid || version != proxy.transformVersion || collider.revision_ != proxy.shapeRevision;
    if (changed) {
        proxy.shape = collider.ShapeFor(transform.LocalToWorld());
        proxy.bounds = ShapeBounds(proxy.shape);
        proxy.transformVersion = version;
        proxy.shapeRevision = collider.revision_;
        proxy.shapeValid = true;
        proxy.bodyValid = false;  // moving may mean reparenting, under another body or none
    }
    // Queries pass false and leave bodyValid as it is. A move first noticed by a query therefore
    // still makes the next step look for the body, even though the shape is up to date by then.
    if (withBody && (!proxy.bodyValid || proxy.bodyEpoch != bodyEpoch_)) {
        RefreshBody(proxy);
        proxy.bodyValid = true;
    }
    proxy.layer = CheckedLayer(object.Layer);
}

// --- the step ---

void PhysicsWorld2D::Step(float /*fixedDelta*/) {
    // A nested step would rebuild the exit, enter and stay lists while DeliverReports is still
    // walking them.
    if (delivering_ > 0) {
        FailProgrammingError("PhysicsWorld2D::Step called from inside a trigger report");
        return;
    }
    // The order is fixed: the sweep needs current bounds, the diff needs the sorted overlaps, and
    // callbacks run last so that they see finished contacts.
    SyncAll();
    FindOverlaps();
    DiffContacts();
    DeliverReports();
}

// Lays the bounds out so that lo..hi lies on the sweep axis and crossLo..crossHi on the other.
// Layer bit and mask are copied in so that FindOverlaps can reject a pair without touching the
// proxies.
PhysicsWorld2D::SweepEntry PhysicsWorld2D::MakeEntry(std::uint32_t slot, const Proxy& proxy) const {
    const Aabb2D& b = proxy.bounds;
    const std::uint32_t bit = 1u << proxy.layer, meets = collisionMasks_[std::size_t(proxy.layer)];
    if (sweepAxis_ == 0) {
        return {b.min.x, b.max.x, b.min.y, b.max.y, slot, proxy.stamp, bit, meets};
    }
    return {b.min.y, b.max.y, b.min.x, b.max.x, slot, proxy.stamp, bit, meets};
}

// Refreshes each proxy, chooses the sweep axis and rebuilds the sweep list in place. Surviving
// entries keep their old relative order, which is what makes the insertion sort cheap, and
// newcomers go to the end.
void PhysicsWorld2D::SyncAll() {
    newSlots_.clear();
    double sum[2] = {0, 0}, sumSq[2] = {0, 0};
    std::size_t count = 0;
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Proxy& proxy = proxies_[slot];
        if (!proxy.collider) {
            continue;
        }
        SyncProxy(proxy);
        if (!proxy.participating) {
            continue;
        }
        const Vector2 center = (proxy.bounds.min + proxy.bounds.max) * 0.5f;
        sum[0] += center.x;
        sum[1] += center.y;
        sumSq[0] += double(center.x) * center.x;
        sumSq[1] += double(center.y) * center.y;
        ++count;
        if (!proxy.inSweep) {
            newSlots_.push_back(slot);
        }
    }

    // Sweep along the axis of the larger spread, so that few intervals overlap on it.
    // The margin keeps the axis from flipping back and forth (each flip re-sorts).
    bool fullSort = false;
    if (count > 1) {
        const double n = double(count);
        // Mean of the squares minus the square of the mean, taken over the box centers. Centers at
        // x = 0 and 10 give 50 - 25 = 25; equal y values give 0, so x is swept.
        const double variance[2] = {sumSq[0] / n - (sum[0] / n) * (sum[0] / n),
                                    sumSq[1] / n - (sum[1] / n) * (sum[1] / n)};
        const int other = 1 - sweepAxis_;
        // Sweeping x with a variance of 10, y takes over only above 15; going back then needs x to
        // exceed 1.5 times y's variance. After a switch the old order means nothing, so a full
        // sort is forced.
        if (variance[other] > 1.5 * variance[sweepAxis_]) {
            sweepAxis_ = other;
            fullSort = true;
        }
    }

    std::size_t kept = 0;
    for (const SweepEntry& entry : sweep_) {
        Proxy& proxy = proxies_[entry.slot];
        if (proxy.stamp != entry.stamp) {
            continue;  // that collider left; its slot may hold a newer one
        }
        if (!proxy.participating) {
            // Clearing the flag lets the collider come back as a newcomer if it takes part again
            // in a later step.
            proxy.inSweep = false;
            continue;
        }
        // Compacts in place: kept never runs ahead of the entry being read, so no unread entry is
        // overwritten. The entry is built afresh because bounds, layer, mask or axis may have
        // changed.
        sweep_[kept++] = MakeEntry(entry.slot, proxy);
    }
    sweep_.resize(kept);
    for (const std::uint32_t slot : newSlots_) {
        Proxy& proxy = proxies_[slot];
        sweep_.push_back(MakeEntry(slot, proxy));
        proxy.inSweep = true;
    }
    // Many newcomers at the end would make the insertion sort quadratic.
    SortSweep(fullSort || newSlots_.size() * 8 > sweep_.size());
}

void PhysicsWorld2D::SortSweep(bool fullSort) {
    auto byLo = [](const SweepEntry& x, const SweepEntry& y) { return x.lo < y.lo; };
    if (fullSort) {
        std::sort(sweep_.begin(), sweep_.end(), byLo);
        return;
    }
    // Insertion sort: the order of the last step is nearly right.
    for (std::size_t i = 1; i < sweep_.size(); ++i) {
        const SweepEntry entry = sweep_[i];
        std::size_t j = i;
        // Stops at equal values, so entries with the same lo keep their order.
        for (; j > 0 && sweep_[j - 1].lo > entry.lo; --j) {
            sweep_[j] = sweep_[j - 1];
        }
        sweep_[j] = entry;
    }
}

// For each entry, looks only at later ones whose interval starts before its own ends. With
// intervals 0..3, 2..5 and 4..6, the first is paired with the second and the loop stops at 4 > 3.
// Touching edges count, as the comparisons are inclusive.
void PhysicsWorld2D::FindOverlaps() {
    overlaps_.clear();
    const std::size_t n = sweep_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SweepEntry& a = sweep_[i];
        for (std::size_t j = i + 1; j < n && sweep_[j].lo <= a.hi; ++j) {
            const SweepEntry& b = sweep_[j];
            // Layers that never meet (a volley of bullets) are passed over first.
            if (!(a.meets & b.layerBit) || b.crossLo > a.crossHi || b.crossHi < a.crossLo) {
                continue;
            }
            TryPair(a.slot, b.slot);
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end());
}

// Runs the cheap tests first and the exact shape test last. The surviving pair is stored with the
// lower serial as side A, whatever order the sweep gave, so the same two colliders form the same
// key in each step and DiffContacts can match them.
void PhysicsWorld2D::TryPair(std::uint32_t slotA, std::uint32_t slotB) {
    const Proxy* a = &proxies_[slotA];
    const Proxy* b = &proxies_[slotB];
    if (a->group == b->group) {
        return;
    }
    if (contactsNeedRigidbody_ && !a->body && !b->body) {
        return;
    }
    if (!LayersCollide(a->layer, b->layer) || !ShapesOverlap(a->shape, b->shape)) {
        return;
    }
    if (b->serial < a->serial) {
        std::swap(a, b);
        std::swap(slotA, slotB);
    }
    overlaps_.push_back({a->serial, b->serial, slotA, slotB, a->stamp, b->stamp, a->collider, b->collider});
}

// Keeps each proxy's contact count in step with the contact list. A side whose slot was emptied or
// reused is skipped, so a newer owner's count is not touched.
void PhysicsWorld2D::CountContact(const Contact& contact, int delta) {
    if (IsRegistered(contact.slotA, contact.stampA)) {
        proxies_[contact.slotA].contacts += delta;
    }
    if (IsRegistered(contact.slotB, contact.stampB)) {
        proxies_[contact.slotB].contacts += delta;
    }
}

void PhysicsWorld2D::DiffContacts() {
    exits_.clear();
    enters_.clear();
    stays_.clear();
    // Both lists are sorted: one merge tells which pairs ended, began or went on.
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < overlaps_.size()) {
        // With old pairs (1,2), (1,3) and new pairs (1,3), (2,4), the merge yields exit (1,2),
        // stay (1,3) and enter (2,4). The smaller key is always consumed first; equal keys advance
        // both lists.
        if (j == overlaps_.size() || (i < contacts_.size() && contacts_[i] < overlaps_[j])) {
            exits_.push_back(contacts_[i]);
            CountContact(contacts_[i++], -1);
        } else if (i == contacts_.size() || overlaps_[j] < contacts_[i]) {
            enters_.push_back(overlaps_[j]);
            CountContact(overlaps_[j++], +1);
        } else {
            // Carries over which sides have heard the enter. The fresh overlap starts without that
            // knowledge, and the later exit depends on it.
            overlaps_[j].told = contacts_[i].told;
            stays_.push_back(overlaps_[j]);
            ++i;
            ++j;
        }
    }
    // The new contact set is in place before any callback runs, so a collider
    // disabled by a callback ends exactly the pairs that are current.
    contacts_.swap(overlaps_);
}

// Sends all exits before any enter, and enters before stays, each group in the order of the pairs'
// serials.
void PhysicsWorld2D::DeliverReports() {
    DepthGuard guard(delivering_);
    for (std::size_t k = 0; k < exits_.size(); ++k) {
        Deliver(Report::Exit, exits_[k]);
    }
    for (std::size_t k = 0; k < enters_.size(); ++k) {
        Deliver(Report::Enter, enters_[k]);
    }
    for (std::size_t k = 0; k < stays_.size(); ++k) {
        Deliver(Report::Stay, stays_[k]);
    }
}

// --- reports ---

PhysicsWorld2D::Contact* PhysicsWorld2D::FindContact(const Contact& pair) {
    // The search goes by serials; the stamps are compared afterwards, so a pair whose collider was
    // removed and added again is not taken for the old one.
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), pair);
    if (it == contacts_.end() || !it->SamePair(pair) || it->stampA != pair.stampA ||
        it->stampB != pair.stampB) {
        return nullptr;
    }
    return &*it;
}

// Reports one pair to side A, then to side B. The pair is looked up anew for each side, because
// the callback on side A may have ended it.
void PhysicsWorld2D::Deliver(Report report, const Contact& pair) {
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t toldBit = side == 0 ? 1 : 2;
        if (report == Report::Exit) {
            // A pair that ended by moving apart: each side that heard the enter hears the exit.
            if (!(pair.told & toldBit)) {
                continue;
            }
        } else {
            // An enter or a stay is dropped once a callback has ended the pair (its exit
            // went out then, to the sides that had heard the enter).
            Contact* live = FindContact(pair);
            if (!live) {
                return;
            }
            if (report == Report::Enter) {
                // Marked before the callback runs: if the callback disables a collider,
                // RemoveCollider must already see that this side heard the enter, or it would get
                // no exit.
                live->told |= toldBit;
            }
        }
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (!a || !b) {
            return;
        }
        if (side == 0) {
            ReportSide(report, *a, BodyForReport(pair.slotA, pair.stampA, *a), *b);
        } else {
            ReportSide(report, *b, BodyForReport(pair.slotB, pair.stampB, *b), *a);
        }
    }
}

// Uses the cached body while the registration is still valid. For a collider that has since left,
// as can happen before an exit is delivered, it walks the transforms instead.
GameObject* PhysicsWorld2D::BodyForReport(std::uint32_t slot, std::uint32_t stamp,
                                          const Collider2D& collider) const {
    if (IsRegistered(slot, stamp)) {
        return proxies_[slot].body;
    }
    Rigidbody2D* body = FindBody(collider.GetTransform());
    return body ? &body->GetGameObject() : nullptr;
}

// The collider's own object hears first, then the object with its body. When both are the same
// object the body reference stays null, so its components are not called twice. Weak references
// are used because the first round of callbacks may destroy the body's object or the collider.
void PhysicsWorld2D::ReportSide(Report report, Collider2D& self, GameObject* body, Collider2D& other) {
    GameObject& own = self.GetGameObject();
    const WeakRef<GameObject> bodyRef(body != &own ? body : nullptr);
    const WeakRef<Collider2D> selfRef(&self);
    SendTo(own, report, other);
    if (GameObject* bodyObject = bodyRef.Get(); bodyObject && selfRef) {
        SendTo(*bodyObject, report, other);
    }
}

// Calls the components by index up to the count at the start. Whether a component is enabled is
// not looked at here, only whether it is waiting to be destroyed.
void PhysicsWorld2D::SendTo(GameObject& object, Report report, Collider2D& other) {
    const ObjectId objectId = object.Id();
    const ObjectId otherId = other.Id();
    // Components added by a callback wait for the next report; the index is re-read
    // each time because a callback may add components.
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Tested again before each component, since the previous callback may have destroyed
        // either side. The id test has to come first: the object may be read only once it is known
        // to be alive.
        if (!Object::IsAlive(objectId) || !Object::IsAlive(otherId) || object.IsDestroyPending()) {
            return;
        }
        const auto& components = object.Components();
        // A callback may also have shortened the list below the count taken at the start.
        if (i >= components.size()) {
            return;
        }
        Component& component = *components[i];
        if (component.IsDestroyPending()) {
            continue;
        }
        switch (report) {
            case Report::Enter:
                component.OnTriggerEnter2D(other);
                break;
            case Report::Stay:
                component.OnTriggerStay2D(other);
                break;
            case Report::Exit:
                component.OnTriggerExit2D(other);
                break;
        }
    }
}

// Answers from the contacts of the last step, less those removed since, and not from current
// positions. The arguments may come in either order; they are put in serial order to match the
// stored key.
bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.world_ != this || b.world_ != this) {
        return false;
    }
    const Collider2D& first = a.serial_ < b.serial_ ? a : b;
    const Collider2D& second = a.serial_ < b.serial_ ? b : a;
    Contact key{};
    key.serialA = first.serial_;
    key.serialB = second.serial_;
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key);
    return it != contacts_.end() && it->SamePair(key) && IsRegistered(it->slotA, it->stampA) &&
           IsRegistered(it->slotB, it->stampB);
}

// --- queries ---

template <class Visit>
void PhysicsWorld2D::ForEachQueryable(int layerMask, Visit&& visit) {
    // Shared by the ray and overlap queries: filters by layer, refreshes the shape and passes on
    // the colliders that take part, in slot order. Slots are reused, so callers have to order the
    // results themselves.
    for (Proxy& proxy : proxies_) {
        // The layer first: a query for one layer need not bring every other collider's
        // shape up to date (the next step does that anyway).
        if (!proxy.collider || !InMask(layerMask, CheckedLayer(proxy.collider->GetGameObject().Layer))) {
            continue;
        }
        SyncProxy(proxy, false);  // queries need the shape, not the body
        if (proxy.participating) {
            visit(proxy);
        }
    }
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Vector2 unit = direction.Normalized();
    // Written as !(distance >= 0) because a NaN fails every comparison and would slip through
    // distance < 0. Infinity passes.
    if (unit.SqrLength() == 0 || !(distance >= 0)) {
        return hits;  // no direction, or a negative or NaN length: nothing to hit
    }
    std::vector<std::pair<std::uint64_t, RaycastHit2D>> found;
    ForEachQueryable(layerMask, [&](const Proxy& proxy) {
        // The direction is normalized, so the distances in the box test and the exact test are in
        // world units and can share one limit.
        if (!RayMeetsBox(proxy.bounds, origin, unit, distance)) {
            return;
        }
        if (auto hit = RaycastShape(proxy.shape, origin, unit, distance)) {
            found.push_back(
                {proxy.serial, {proxy.collider, origin + unit * hit->distance, hit->normal, hit->distance}});
        }
    });
    // Hits at the same distance are put in creation order, so the result does not depend on slot
    // numbers.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    hits.reserve(found.size());
    for (const auto& entry : found) {
        hits.push_back(entry.second);
    }
    return hits;
}

// Keeps the best hit while visiting and must break ties as RaycastAll sorts them, by lower serial,
// or the two would disagree on the first hit.
RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // RaycastAll's first hit, without collecting and sorting the others.
    RaycastHit2D nearest;
    std::uint64_t nearestSerial = 0;
    const Vector2 unit = direction.Normalized();
    if (unit.SqrLength() == 0 || !(distance >= 0)) {
        return nearest;
    }
    ForEachQueryable(layerMask, [&](const Proxy& proxy) {
        if (!RayMeetsBox(proxy.bounds, origin, unit, distance)) {
            return;
        }
        const auto hit = RaycastShape(proxy.shape, origin, unit, distance);
        if (!hit) {
            return;
        }
        const bool nearer = !nearest || hit->distance < nearest.distance ||
                            (hit->distance == nearest.distance && proxy.serial < nearestSerial);
        if (nearer) {
            nearest = {proxy.collider, origin + unit * hit->distance, hit->normal, hit->distance};
            nearestSerial = proxy.serial;
        }
    });
    return nearest;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    // A negative radius becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison fails.
    const Shape2D circle = Shape2D::Circle(point, std::max(0.0f, radius));
    const Aabb2D area = ShapeBounds(circle);
    std::vector<std::pair<std::uint64_t, Collider2D*>> found;
    ForEachQueryable(layerMask, [&](const Proxy& proxy) {
        if (proxy.bounds.Overlaps(area) && ShapesOverlap(proxy.shape, circle)) {
            found.push_back({proxy.serial, proxy.collider});
        }
    });
    return InCreationOrder(std::move(found));
}

// Collects and sorts all matches to find the first in creation order, so it costs as much as
// OverlapCircleAll.
Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    const std::vector<Collider2D*> all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<std::pair<std::uint64_t, Collider2D*>> found;
    ForEachQueryable(layerMask, [&](const Proxy& proxy) {
        // The box test rejects most distant colliders before the exact one; it cannot decide
        // alone, since a circle does not fill the corners of its box.
        if (proxy.bounds.Contains(point) && ShapeContainsPoint(proxy.shape, point)) {
            found.push_back({proxy.serial, proxy.collider});
        }
    });
    return InCreationOrder(std::move(found));
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) {
    const std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

// --- settings ---

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayerIndex(layerA) || !ValidLayerIndex(layerB)) {
        FailProgrammingError("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(layerA) +
                             " and " + std::to_string(layerB));
        return;
    }
    // Both rows are changed below, which keeps the matrix symmetric. FindOverlaps relies on that:
    // it tests only the first entry's mask against the second's layer. The change takes effect
    // with the next step, which ends contacts that are no longer allowed.
    auto set = [ignore](std::uint32_t& mask, int layer) {
        if (ignore) {
            mask &= ~(1u << layer);
        } else {
            mask |= 1u << layer;
        }
    };
    set(collisionMasks_[layerA], layerB);
    set(collisionMasks_[layerB], layerA);
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayerIndex(layerA) || !ValidLayerIndex(layerB)) {
        FailProgrammingError("GetIgnoreLayerCollision: layers are 0..31, got " + std::to_string(layerA) +
                             " and " + std::to_string(layerB));
        return false;
    }
    return !LayersCollide(layerA, layerB);
}

void PhysicsWorld2D::SetLayerName(int layer, std::string name) {
    if (!ValidLayerIndex(layer)) {
        FailProgrammingError("SetLayerName: layers are 0..31, got " + std::to_string(layer));
        return;
    }
    layerNames_[std::size_t(layer)] = std::move(name);
}

const std::string& PhysicsWorld2D::LayerToName(int layer) const {
    // Returned by reference for an invalid layer, so it has to outlive the call.
    static const std::string none;
    return ValidLayerIndex(layer) ? layerNames_[std::size_t(layer)] : none;
}

int PhysicsWorld2D::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them. When several layers share a name, the lowest index is returned.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (layerNames_[std::size_t(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

}  // namespace tw
