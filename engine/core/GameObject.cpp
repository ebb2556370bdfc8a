/*
 * Keeps each object's cached activeInHierarchy_ equal to its own flag combined with its parent's,
 * and wakes or stops components when that value changes. SetActive and OnParentChanged both lead
 * to RefreshActiveInHierarchy, which walks the subtree and hands each object to
 * RefreshOwnActiveState; AttachComponent does the waking for a component added to an active
 * object. While the world is staging, waking is put off. The searches start from the world's root
 * list and return only active objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/sequence/Sequence.h"

namespace tw {
namespace {

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

// An inactive object ends the search of its whole branch, because nothing below it can be active
// in the hierarchy. Matching is depth first, so a name deep under an earlier sibling wins over a
// later sibling.
GameObject* FindByNameBelow(GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name == name) {
        return &object;
    }
    for (Transform* child : object.GetTransform().Children()) {
        if (GameObject* found = FindByNameBelow(child->GetGameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

template <class Visit>
void VisitActive(GameObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    visit(object);
    for (Transform* child : object.GetTransform().Children()) {
        VisitActive(child->GetGameObject(), visit);
    }
}

}  // namespace

GameObject::GameObject(std::string name) : Name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before the transform; children were released by the world first.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Application::Current().GetWorld().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view pathOrName) {
    World& world = Application::Current().GetWorld();
    const auto slash = pathOrName.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : world.Roots()) {
            if (GameObject* found = FindByNameBelow(*root, pathOrName)) {
                return found;
            }
        }
        return nullptr;
    }
    // Only the first slash splits: "Canvas/MainPanel/BtnBuy" looks for a root Canvas and passes
    // "MainPanel/BtnBuy" to Transform::Find. Roots may share a name, so a miss or an inactive hit
    // moves on to the next.
    const std::string_view rootName = pathOrName.substr(0, slash);
    for (GameObject* root : world.Roots()) {
        if (root->Name == rootName && root->ActiveInHierarchy()) {
            if (Transform* t = root->GetTransform().Find(pathOrName.substr(slash + 1));
                t && t->GetGameObject().ActiveInHierarchy()) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    auto visit = [&](GameObject& go) {
        // The walk has no early exit, so the !found test is what keeps the first match.
        if (!found && go.Tag == tag) {
            found = &go;
        }
    };
    for (GameObject* root : Application::Current().GetWorld().Roots()) {
        VisitActive(*root, visit);
    }
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    auto visit = [&](GameObject& go) {
        if (go.Tag == tag) {
            found.push_back(&go);
        }
    };
    for (GameObject* root : Application::Current().GetWorld().Roots()) {
        VisitActive(*root, visit);
    }
    return found;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive parent only this flag changes; the object's effective state stays false
    // and its components get no callbacks until the parent becomes active.
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Top-down in sibling order, reading an object's children only once it is refreshed:
    // a child that a wake-up callback creates under a part of the subtree not refreshed
    // yet is then refreshed with that part instead of keeping its parent's old state.
    std::vector<WeakRef<GameObject>> pending{WeakRef<GameObject>(this)};
    while (!pending.empty()) {
        GameObject* go = pending.back().Get();
        pending.pop_back();
        if (!go) {
            continue;  // cannot happen today (destruction is deferred), kept for safety
        }
        RefreshOwnActiveState(*go);
        const auto& children = go->transform_.Children();
        // Pushed in reverse because the stack pops the last entry first, which visits siblings in
        // order.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            pending.emplace_back(&(*child)->GetGameObject());
        }
    }
}

void GameObject::RefreshOwnActiveState(GameObject& object) {
    GameObject* go = &object;
    {
        const Transform* parent = go->transform_.Parent();
        // Reads the parent's cached value, so the parent has to be refreshed before its children.
        const bool active = go->activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
        if (active == go->activeInHierarchy_) {
            return;
        }
        go->activeInHierarchy_ = active;
        // Snapshot: callbacks may add components to this object.
        std::vector<WeakRef<Component>> components(go->components_.size());
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            components[i] = go->components_[i].get();
        }
        for (auto& cref : components) {
            Component* c = cref.Get();
            if (!c || c->destroyed_) {
                continue;
            }
            if (World& world = Application::Current().GetWorld(); !c->awakened_ && world.IsStaging()) {
                // Woken when the staging ends; also one made in an earlier staging while
                // its object was inactive, which the current staging would not know of.
                if (active) {
                    world.staged_.emplace_back(c);
                }
                continue;
            }
            if (active) {
                c->DoAwake();
            } else if (Application::HasCurrent()) {
                // Deactivating an object stops the sequences its components host.
                Application::Current().GetSequences().StopAllFor(c);
            }
            // The calls above can run other code, so the link is checked again before c is used.
            if (cref.Get()) {
                c->RefreshEnabledState();
            }
        }
    }
}

// Takes ownership and links the component to its object before waking it, so its wake-up code can
// already reach the object and be found by GetComponent. On an inactive object, waking waits for
// RefreshOwnActiveState.
void GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    World& world = Application::Current().GetWorld();
    world.RegisterComponent(raw);
    if (activeInHierarchy_ && !world.IsStaging()) {
        // The id is copied first because raw may be dangling after DoAwake; IsAlive then needs no
        // access to it.
        const ObjectId id = raw->Id();
        raw->DoAwake();
        if (Object::IsAlive(id)) {
            raw->RefreshEnabledState();
        }
    }
}

// Expects the transform to have its new parent already, as isRoot is read from it; the caller
// supplies the earlier state. The root list is corrected before the refresh so that callbacks see
// it up to date.
void GameObject::OnParentChanged(bool wasRoot) {
    World& world = Application::Current().GetWorld();
    const bool isRoot = transform_.Parent() == nullptr;
    if (wasRoot && !isRoot) {
        world.RemoveRoot(this);
    } else if (!wasRoot && isRoot) {
        world.AddRoot(this);
    }
    RefreshActiveInHierarchy();
}

void GameObject::DontDestroyOnLoad() {
    // Only roots are kept across loads; a child goes with its root, so lift it up.
    if (transform_.Parent()) {
        transform_.SetParent(nullptr, true);
    }
    persistent_ = true;
}

// The topmost ancestor's flag decides, so a child moved under another root takes on that root's
// persistence.
bool GameObject::IsPersistent() const {
    const Transform* t = &transform_;
    while (t->Parent()) {
        t = t->Parent();
    }
    return t->GetGameObject().persistent_;
}

void GameObject::MarkDestroyPending() {
    std::vector<GameObject*> subtree;
    CollectSubtree(*this, subtree);
    for (GameObject* go : subtree) {
        go->destroyPending_ = true;
    }
}

// An object missing from the root list yields the list's size, not -1.
int GameObject::RootIndex() const {
    const auto& roots = Application::Current().GetWorld().Roots();
    return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& roots = const_cast<std::vector<GameObject*>&>(Application::Current().GetWorld().Roots());
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) {
        return;
    }
    roots.erase(it);
    // The index counts positions after the removal: with roots A, B, C, moving A to 1 gives B, A,
    // C, and an index of 5 is clamped to 2, the end.
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, this);
}

}  // namespace tw
