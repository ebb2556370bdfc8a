#pragma once
// A game object: a name, a tag, a layer, an active flag, its Transform and its
// components. Objects are owned by the world; code keeps WeakRef links to them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace tw {

class World;

class GameObject final : public Object {
public:
    // Creates an active object in the current scene, optionally under a parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Finds an active object by path from a root ("Canvas/MainPanel/BtnBuy"), or by
    // plain name anywhere when the text has no "/".
    static GameObject* Find(std::string_view pathOrName);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view tag) const { return Tag == tag; }

    // Keeps this root object (and its children) across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from tw::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), detail::CallbacksOverriddenBy<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

protected:
    void MarkDestroyPending() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, std::uint8_t callbacks);
    void OnParentChanged(bool wasRoot);
    void RefreshActiveInHierarchy();
    // Brings one object's cached state in line with its parent's, running the callbacks.
    static void RefreshOwnActiveState(GameObject& object);
    int RootIndex() const;
    void SetRootIndex(int index);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) {
                found.push_back(typed);
            }
        }
        for (const Transform* child : transform_.Children()) {
            child->GetGameObject().CollectInChildren<T>(found, includeInactive);
        }
    }

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;  // meaningful on roots only
    int sceneSerial_ = 0;      // the scene load that created this root
    std::size_t storeIndex_ = 0;
};

}  // namespace tw
