/*
 * Owns the game objects and takes their components through waking, starting, updating and
 * destruction. RegisterComponent enters a component in the callback lists, and during staging also
 * notes it for EndStaging to wake. The passes walk those lists by index while Unlink just blanks
 * entries, which CompactLists squeezes out when no pass is running. Destruction works from object
 * ids and weak references, looked up again after callbacks, because a callback may delete what is
 * being worked on. FlushDestroyed carries out the queued and delayed requests.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/Timers.h"

namespace tw {
namespace {

// Lists a parent before its children, depth first: P with children A and B, and A1 under A, gives
// P, A, A1, B. DestroyGameObjectNow walks this backwards to release B, A1, A, P.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->GetTransform().Children()) {
        CollectSubtree(&child->GetGameObject(), out);
    }
}

bool Runnable(const Component* c) {
    return c && c->IsActiveAndEnabled() && c->HasStarted() && !c->IsDestroyPending() &&
           !c->GetGameObject().IsDestroyPending();
}

}  // namespace

World::World() = default;

// Done here, while the lists and the store still exist, since OnDestroy callbacks may use the
// world.
World::~World() {
    DestroyAll();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // The slot the object is about to take in store_, so that ReleaseObject finds it without a
    // search.
    raw->storeIndex_ = store_.size();
    raw->sceneSerial_ = sceneSerial_;
    store_.push_back(std::move(object));
    AddRoot(raw);
    if (parent) {
        raw->GetTransform().SetParent(parent, false);
    }
    return raw;
}

// Nested stagings just count down; the outermost one wakes what was gathered. With unwinding set,
// each component has its own try block, so one that throws does not keep the later ones from
// waking.
void World::EndStaging(bool unwinding) {
    if (--stagingDepth_ > 0) {
        return;
    }
    std::vector<WeakRef<Component>> staged;
    // Emptied before any Awake runs: an Awake may open a staging of its own, which then fills
    // staged_ without touching the list walked here.
    staged.swap(staged_);
    for (auto& ref : staged) {
        Component* c = ref.Get();
        if (!c || c->destroyed_ || !c->GetGameObject().ActiveInHierarchy()) {
            continue;  // an inactive object wakes when it is first activated
        }
        if (unwinding) {
            try {
                c->DoAwake();
                if (ref.Get()) {
                    c->RefreshEnabledState();
                }
            } catch (...) {
                // Already failing: the first error is the one that reaches the caller.
            }
            continue;
        }
        c->DoAwake();
        // Awake may have deleted its own component, so the reference is asked again before c is
        // used.
        if (ref.Get()) {
            c->RefreshEnabledState();
        }
    }
}

void World::AddRoot(GameObject* object) {
    roots_.push_back(object);
}

void World::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) {
        roots_.erase(it);
    }
}

// Notes the component's position in each list it joins, so Unlink can blank the entry directly.
// One with just kUpdate goes into the update, start and all lists. Unlink takes a negative index
// to mean "not in this list".
void World::RegisterComponent(Component* component) {
    auto add = [&](List list) {
        component->listIndex_[list] = std::int32_t(lists_[list].size());
        lists_[list].push_back(component);
    };
    if (component->callbacks_ & Component::kUpdate)
        add(kUpdateList);
    if (component->callbacks_ & Component::kFixedUpdate)
        add(kFixedList);
    if (component->callbacks_ & Component::kLateUpdate)
        add(kLateList);
    add(kStartList);
    add(kAllList);
    if (stagingDepth_ > 0) {
        staged_.emplace_back(component);
    }
}

// Blanks entries instead of erasing them: a pass further up the call stack may be walking the same
// list, and erasing would shift the components it has yet to reach.
void World::Unlink(Component* component) {
    for (int list = 0; list < kListCount; ++list) {
        if (const std::int32_t index = component->listIndex_[list]; index >= 0) {
            lists_[list][std::size_t(index)] = nullptr;
            component->listIndex_[list] = -1;
            listsDirty_ = true;
        }
    }
}

// Closes the gaps while keeping the order: A, null, B becomes A, B, and B's stored index goes from
// 2 to 1. During a pass it does nothing and leaves listsDirty_ set, so a later call does the work.
void World::CompactLists() {
    if (!listsDirty_ || passDepth_ > 0) {
        return;
    }
    for (int list = 0; list < kListCount; ++list) {
        auto& entries = lists_[list];
        std::size_t out = 0;
        for (Component* c : entries) {
            if (c) {
                c->listIndex_[list] = std::int32_t(out);
                entries[out++] = c;
            }
        }
        entries.resize(out);
    }
    listsDirty_ = false;
}

void World::RunPendingStarts() {
    ++passDepth_;
    // Index loop: components created by a Start are started in the same pass.
    auto& pending = lists_[kStartList];
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroyPending() ||
            c->GetGameObject().IsDestroyPending()) {
            continue;  // stays pending until it is active and enabled
        }
        // The entry is cleared and started_ set before Start runs, so a nested call cannot start
        // the component twice. Nothing touches c afterwards, as Start may delete it.
        pending[i] = nullptr;
        c->listIndex_[kStartList] = -1;
        listsDirty_ = true;
        c->started_ = true;
        c->Start();
    }
    --passDepth_;
    CompactLists();
}

// RunPass leaves the compacting to RunPendingStarts and the destroy functions. A raised passDepth_
// keeps the lists from shrinking, so count stays a valid bound even when a callback unlinks
// components.
template <class Call>
void World::RunPass(List list, Call call) {
    ++passDepth_;
    // Only the components present when the pass starts; new ones start first.
    const std::size_t count = lists_[list].size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched through lists_ each time, because a callback that adds components may make the
        // vector move its storage. Unlinked entries are null and fail Runnable.
        Component* c = lists_[list][i];
        if (Runnable(c)) {
            call(*c);
        }
    }
    --passDepth_;
}

void World::RunFixedUpdate() {
    RunPass(kFixedList, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunPass(kUpdateList, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunPass(kLateList, [](Component& c) { c.LateUpdate(); });
}

// Queues the id, not the pointer. An object queued twice, or deleted before the flush, no longer
// resolves and is skipped.
void World::QueueDestroy(Object* object) {
    destroyQueue_.push_back(object->Id());
}

// The due time is in game time: a delay of 2 s asked for at 10.0 falls due at 12.0, and the first
// flush at or after that acts on it.
void World::DestroyLater(Object* object, float delaySeconds) {
    delayed_.push_back({object->Id(), Time::GameTime() + double(delaySeconds)});
}

void World::FlushDestroyed() {
    const double now = Time::GameTime();
    // Erasing moves the next entry into slot i, so i advances just for entries that stay. With due
    // times 1, 5, 2 at time 3, the first goes, 5 is kept, and 2 goes.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now) {
            const ObjectId id = delayed_[i].id;
            delayed_.erase(delayed_.begin() + std::ptrdiff_t(i));
            Object::Destroy(Object::Resolve(id));
        } else {
            ++i;
        }
    }
    // Callbacks may destroy further objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Swapped out so that callbacks can queue more objects without disturbing this loop; the
        // outer loop picks those up.
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (const ObjectId id : batch) {
            Object* object = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyGameObjectNow(go);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(component);
            }
        }
    }
    CompactLists();
}

// Works in rounds: all OnDisable calls of the newly found objects, then their OnDestroy calls,
// until a round finds nothing new; then the subtree is detached and released. If an OnDestroy adds
// child B, the next round handles B alone and the one after finds nothing. Memory is freed last,
// so objects of the subtree remain in place for each other's callbacks unless a callback removes
// them.
void World::DestroyGameObjectNow(GameObject* root) {
    const ObjectId rootId = root->Id();
    std::vector<GameObject*> subtree;
    std::vector<ObjectId> done;
    Application* app = Application::HasCurrent() ? &Application::Current() : nullptr;
    // Callbacks of dying objects may add children under them; those are collected by
    // the next round and get their callbacks too.
    for (;;) {
        // No result means a callback has already destroyed the root in a nested call, which leaves
        // nothing to do.
        GameObject* top = static_cast<GameObject*>(Object::Resolve(rootId));
        if (!top) {
            return;
        }
        subtree.clear();
        CollectSubtree(top, subtree);
        std::vector<GameObject*> fresh;
        for (GameObject* go : subtree) {
            if (std::find(done.begin(), done.end(), go->Id()) == done.end()) {
                fresh.push_back(go);
            }
        }
        if (fresh.empty()) {
            break;
        }
        std::vector<WeakRef<Component>> components;
        for (GameObject* go : fresh) {
            done.push_back(go->Id());
            go->destroyPending_ = true;
            for (auto& c : go->components_) {
                components.emplace_back(c.get());
            }
        }
        for (auto& ref : components) {
            if (Component* c = ref.Get(); c && c->enabledState_) {
                // Cleared before the call, so a nested destruction does not send OnDisable again.
                c->enabledState_ = false;
                c->OnDisable();
            }
        }
        for (auto& ref : components) {
            if (Component* c = ref.Get(); c && !c->destroyed_) {
                // Set before OnDestroy, so a nested DestroyComponentNow on this component returns
                // at once. Sequences and timers stop first, and a component that never woke gets
                // no OnDestroy.
                c->destroyed_ = true;
                if (app) {
                    app->GetSequences().StopAllFor(c);
                    app->GetTimers().CancelAllFor(c);
                }
                if (c->awakened_) {
                    c->OnDestroy();
                }
            }
        }
    }
    if (auto* top = static_cast<GameObject*>(Object::Resolve(rootId))) {
        if (top->GetTransform().Parent()) {
            top->GetTransform().DetachFromParent();
        } else {
            RemoveRoot(top);
        }
        subtree.clear();
        CollectSubtree(top, subtree);
        // Children before parents, so no object outlives the one that holds it.
        for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
            ReleaseObject(*it);
        }
    }
}

// Fills the gap with the last object instead of shifting the rest: releasing slot 1 of 5 moves the
// object in slot 4 to slot 1 and updates its storeIndex_. So store_ is not in creation order; use
// the roots or the lists for that.
void World::ReleaseObject(GameObject* object) {
    for (auto& c : object->components_) {
        Unlink(c.get());
    }
    const std::size_t index = object->storeIndex_;
    // Held locally so that the destructors run after store_ is consistent again.
    std::unique_ptr<GameObject> owned = std::move(store_[index]);
    if (index + 1 != store_.size()) {
        store_[index] = std::move(store_.back());
        store_[index]->storeIndex_ = index;
    }
    store_.pop_back();
    // `owned` goes out of scope here: the object and its components are deleted.
}

void World::DestroyComponentNow(Component* component) {
    if (component->destroyed_) {
        return;
    }
    // Taken before OnDisable, which may delete the component. The check below asks about the id
    // first, since destroyed_ can be read only from a living component.
    const ObjectId id = component->Id();
    if (component->enabledState_) {
        component->enabledState_ = false;
        component->OnDisable();
    }
    if (!Object::IsAlive(id) || component->destroyed_) {
        return;
    }
    component->destroyed_ = true;
    if (Application::HasCurrent()) {
        Application::Current().GetSequences().StopAllFor(component);
        Application::Current().GetTimers().CancelAllFor(component);
    }
    if (component->awakened_) {
        component->OnDestroy();
    }
    // Must come before the erase, which deletes the component and would leave dangling pointers in
    // the lists.
    Unlink(component);
    auto& owned = component->gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == component; });
    if (it != owned.end()) {
        owned.erase(it);
    }
}

// Gathers ids first, because destroying a root changes roots_. The closing flush handles whatever
// the callbacks queued.
void World::DestroySceneObjects() {
    std::vector<ObjectId> doomed;
    for (GameObject* root : roots_) {
        if (!root->persistent_) {
            doomed.push_back(root->Id());
        }
    }
    for (const ObjectId id : doomed) {
        if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) {
            DestroyGameObjectNow(go);
        }
    }
    FlushDestroyed();
}

// Repeats because callbacks may create new roots while the old ones die. Once no root is left, the
// queued and delayed requests have nothing to act on and are dropped.
void World::DestroyAll() {
    while (!roots_.empty()) {
        std::vector<ObjectId> doomed;
        for (GameObject* root : roots_) {
            doomed.push_back(root->Id());
        }
        for (const ObjectId id : doomed) {
            if (auto* go = static_cast<GameObject*>(Object::Resolve(id))) {
                DestroyGameObjectNow(go);
            }
        }
    }
    destroyQueue_.clear();
    delayed_.clear();
    CompactLists();
}

}  // namespace tw
