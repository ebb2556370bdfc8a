#pragma once
// The object world: owns every game object, keeps the per-callback lists in creation
// order, runs the component passes of the frame loop and performs deferred
// destruction. One world per application.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace tw {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent);

    // While a Staging lives, new components are not woken: a template or a scene is
    // built whole, and when the outermost Staging ends every component created
    // meanwhile gets Awake and OnEnable in creation order (if its object is active).
    class Staging {
    public:
        explicit Staging(World& world) : world_(world), exceptionsAtStart_(std::uncaught_exceptions()) {
            ++world_.stagingDepth_;
        }
        // May throw: a programming error in an Awake reaches the caller of the build
        // (a test, the scene load) instead of ending the process. While an exception is
        // already unwinding, the components are woken without letting another one out.
        ~Staging() noexcept(false) { world_.EndStaging(std::uncaught_exceptions() > exceptionsAtStart_); }
        Staging(const Staging&) = delete;
        Staging& operator=(const Staging&) = delete;

    private:
        World& world_;
        int exceptionsAtStart_;
    };
    bool IsStaging() const { return stagingDepth_ > 0; }

    // Passes of the frame loop.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();  // also performs due delayed destructions

    void QueueDestroy(Object* object);
    void DestroyLater(Object* object, float delaySeconds);
    // Destroys every root that is not persistent, now, with all callbacks.
    void DestroySceneObjects();
    // Destroys everything, persistent objects included (application shutdown).
    void DestroyAll();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return store_.size(); }
    int SceneSerial() const { return sceneSerial_; }
    void BeginNewScene() { ++sceneSerial_; }

    template <class F>
    void ForEachLiveComponent(F&& f) {
        // Creation order; components added meanwhile wait for the next broadcast.
        const std::vector<Component*>& all = lists_[kAllList];
        const std::size_t count = all.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = all[i]; c && !c->destroyed_ && c->awakened_) {
                f(*c);
            }
        }
    }

private:
    friend class GameObject;
    friend class Component;

    enum List { kUpdateList, kFixedList, kLateList, kStartList, kAllList, kListCount };

    void RegisterComponent(Component* component);
    void Unlink(Component* component);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void DestroyGameObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ReleaseObject(GameObject* object);
    void CompactLists();
    void EndStaging(bool unwinding);
    template <class Call>
    void RunPass(List list, Call call);

    std::vector<std::unique_ptr<GameObject>> store_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> lists_[kListCount];
    std::vector<ObjectId> destroyQueue_;
    struct Delayed {
        ObjectId id;
        double due;
    };
    std::vector<Delayed> delayed_;
    bool listsDirty_ = false;
    int passDepth_ = 0;
    int sceneSerial_ = 1;
    int stagingDepth_ = 0;
    std::vector<WeakRef<Component>> staged_;
};

}  // namespace tw
