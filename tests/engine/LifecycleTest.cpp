// Callback order of components through the frame loop, activation, deferred
// destruction, weak references, templates and scene loads.

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "support/CallLog.h"

using namespace tw;
using testing_support::CallLog;

namespace {

// Shared by the recorders in this file, so one list shows the order of callbacks across objects.
CallLog calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { calls.Add(name_ + ".Awake"); }
    void OnEnable() override { calls.Add(name_ + ".OnEnable"); }
    void Start() override { calls.Add(name_ + ".Start"); }
    void FixedUpdate() override { calls.Add(name_ + ".FixedUpdate"); }
    void Update() override { calls.Add(name_ + ".Update"); }
    void LateUpdate() override { calls.Add(name_ + ".LateUpdate"); }
    void OnDisable() override { calls.Add(name_ + ".OnDisable"); }
    void OnDestroy() override { calls.Add(name_ + ".OnDestroy"); }

private:
    std::string name_;
};

// Only Update: the frame loop must not call the other per-frame callbacks.
class UpdateOnly : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// Creates a recorder in the middle of the update pass, once, so that the test can see in which
// frame the newcomer joins.
class Spawner : public Component {
public:
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            GameObject::Create("child")->AddComponent<Recorder>("late");
        }
    }

private:
    bool spawned_ = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Drops what recorders of an earlier test may have logged, for instance while their harness
    // was being torn down.
    void SetUp() override { calls.Clear(); }
    // Templates and scenes are registered statically and would outlive the harness, so each test
    // removes its own.
    void TearDown() override {
        Templates::Clear();
        SceneManager::Clear();
    }
    Harness harness;
};

TEST_F(LifecycleTest, CreationWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.Clear();

    harness.Step(1, 0.02f);  // exactly one physics step
    EXPECT_EQ(calls.entries,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // Half a physics step. The two frames of 0.01 s add up to 0.02 s, which is why `FixedUpdate`
    // shows up in the second one.
    harness.Step(1, 0.01f);
    // The newcomer wakes inside `AddComponent` but gets neither `Update` nor `LateUpdate` in the
    // frame that made it.
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.Clear();
    harness.Step(1, 0.01f);
    EXPECT_EQ(calls.entries,
              (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverriddenCallbacksRun) {
    auto* only = GameObject::Create("u")->AddComponent<UpdateOnly>();
    harness.Step(3, 0.02f);
    EXPECT_EQ(only->updates, 3);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndInactiveObjectsSleep) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    child->AddComponent<Recorder>("child");
    // Disables the child through its parent. The child's own flag stays set, which is how it comes
    // back when the parent does.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    // Made under an inactive parent, so even `Awake` is held back and the list below has no entry
    // for it.
    GameObject* sleeper = GameObject::Create("sleeper", &parent->GetTransform());
    sleeper->AddComponent<Recorder>("sleeper");
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable"}));

    calls.Clear();
    harness.Step(1, 0.02f);
    EXPECT_TRUE(calls.entries.empty()) << "inactive objects get no callbacks";

    parent->SetActive(true);
    // The child woke earlier and is just enabled again; the sleeper gets its first `Awake` now.
    // `Awake` runs once in a component's life, `OnEnable` at each activation.
    EXPECT_EQ(calls.entries,
              (std::vector<std::string>{"child.OnEnable", "sleeper.Awake", "sleeper.OnEnable"}));
}

// Wakes, and then builds a row under a deeper part of its own subtree (a list filling
// itself when its panel first opens).
class RowBuilder : public Component {
public:
    Transform* Under = nullptr;
    void Awake() override { GameObject::Create("row", Under)->AddComponent<Recorder>("row"); }
};

TEST_F(LifecycleTest, AnObjectMadeWhileItsSubtreeWakesWakesWithIt) {
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    GameObject* content = GameObject::Create("content", &GameObject::Create("list", &panel->GetTransform())->GetTransform());
    // `Under` can be set after adding only because the panel is inactive. On an active panel
    // `Awake` would run inside `AddComponent`, with `Under` still null.
    panel->AddComponent<RowBuilder>()->Under = &content->GetTransform();
    panel->SetActive(true);
    ASSERT_EQ(content->GetTransform().Children().size(), 1u);
    EXPECT_TRUE(content->GetTransform().Children()[0]->GetGameObject().ActiveInHierarchy());
    // The row appears while activation is still working its way down to `content`. It must wake
    // exactly once: neither be skipped nor be woken again when the walk reaches it.
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"row.Awake", "row.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndWeakReferencesEmpty) {
    GameObject* go = GameObject::Create("doomed");
    GameObject::Create("kid", &go->GetTransform())->AddComponent<Recorder>("kid");
    WeakRef<GameObject> ref = go;
    WeakRef<Recorder> kidRef = go->GetComponentInChildren<Recorder>();
    // Drops the kid's `Awake` and `OnEnable`, so the list below holds just what destruction
    // causes.
    calls.Clear();

    // Marks the object and its subtree; the memory stays valid until the frame ends, so `go` may
    // still be used on the next lines.
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    harness.Step(1, 0.02f);
    // The kid had not had its `Start` yet and doesn't get one now: it goes straight to disabling
    // and destruction.
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"kid.OnDisable", "kid.OnDestroy"}))
        << "a pending object gets no more updates";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef);
    // `Get` is the way to ask without an exception: it returns null for a dead target, whereas
    // `->` and `*` throw.
    EXPECT_EQ(ref.Get(), nullptr);
    // Reaching through it fails loudly instead of touching the freed object.
    EXPECT_THROW((void)ref->Name, ProgrammingError);
    EXPECT_THROW((void)*kidRef, ProgrammingError);
    EXPECT_THROW((void)WeakRef<GameObject>()->Name, ProgrammingError);

    // A new object may reuse the slot; the old reference still reads as empty.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(WeakRef<GameObject>(fresh));
}

TEST_F(LifecycleTest, DelayedDestructionFollowsScaledTime) {
    GameObject* go = GameObject::Create("later");
    WeakRef<GameObject> ref = go;
    Object::Destroy(go, 0.5f);
    Time::SetTimeScale(0.5f);
    // 30 frames of 1/60 s at half speed are 0.25 s, short of the 0.5 s delay. By real time the
    // object would already be gone.
    harness.Step(30, 1.0f / 60.0f);  // 0.25 s of game time
    EXPECT_TRUE(ref);
    // 61 frames in all make about 0.508 s. The frame beyond 60 keeps rounding from deciding the
    // result.
    harness.Step(31, 1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsItsObject) {
    GameObject* go = GameObject::Create("host");
    auto* recorder = go->AddComponent<Recorder>("r");
    calls.Clear();
    Object::Destroy(recorder);
    harness.Step(1, 0.02f);
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The transform is not counted among the components, so the list is empty although the object
    // still has one.
    EXPECT_EQ(go->Components().size(), 0u);
}

// The builder adds the probe before the barrel and knows nothing of the placement. That `Awake`
// still sees both shows that waking waits until the builder has returned and the object has been
// placed.
TEST_F(LifecycleTest, TemplatesWakeWholeAndAtTheirSpawnPlacement) {
    struct Probe : Component {
        void Awake() override {
            sawChild = GetTransform().Find("barrel") != nullptr;
            awakePosition = GetTransform().Position();
        }
        bool sawChild = false;
        Vector3 awakePosition;
    };
    // Should add the root under the given parent and return it; waking is not its concern.
    Templates::Register("Test/Turret", [](Transform* parent) {
        GameObject* root = GameObject::Create("Turret", parent);
        root->AddComponent<Probe>();
        GameObject::Create("barrel", &root->GetTransform());
        return root;
    });
    GameObject* turret = Templates::Instantiate("Test/Turret", {3, 4, 0}, 90.0f);
    auto* probe = turret->GetComponent<Probe>();
    EXPECT_TRUE(probe->sawChild);
    EXPECT_EQ(probe->awakePosition, Vector3(3, 4, 0));
    EXPECT_THROW(Templates::Instantiate("Test/Missing"), ProgrammingError);
}

TEST_F(LifecycleTest, SceneLoadAtFrameEndKeepsPersistentObjects) {
    SceneManager::Register("First", [] { GameObject::Create("first")->AddComponent<Recorder>("first"); });
    SceneManager::Register("Second", [] { GameObject::Create("second")->AddComponent<Recorder>("second"); });
    GameObject* launcher = GameObject::Create("launcher");
    launcher->AddComponent<Recorder>("launcher");
    // Exempts the launcher from the clearing that a scene load does, so it is still found after
    // both loads.
    launcher->DontDestroyOnLoad();

    SceneManager::LoadScene("First");
    EXPECT_EQ(harness.Find("first"), nullptr) << "loads wait for the end of the frame";
    // Loads "First" at its end. It also gives the launcher its `Start`, which is therefore absent
    // from the list checked later.
    harness.Step(1, 0.01f);
    ASSERT_NE(harness.Find("first"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");

    calls.Clear();
    SceneManager::LoadScene("Second");
    harness.Step(1, 0.01f);
    EXPECT_EQ(harness.Find("first"), nullptr);
    EXPECT_NE(harness.Find("second"), nullptr);
    EXPECT_NE(harness.Find("launcher"), nullptr);
    // The frame ran whole before the load (passes in creation order); the new scene
    // wakes during the load and starts next frame.
    const std::vector<std::string> expected{"first.Start",      "launcher.FixedUpdate", "first.FixedUpdate",
                                            "launcher.Update",  "first.Update",         "launcher.LateUpdate",
                                            "first.LateUpdate", "first.OnDisable",      "first.OnDestroy",
                                            "second.Awake",     "second.OnEnable"};
    EXPECT_EQ(calls.entries, expected);
    // An unknown name fails at the call, not at the end of the frame, so the error points at the
    // caller.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), ProgrammingError);
}

TEST_F(LifecycleTest, ApplicationEventsReachEveryLiveComponent) {
    struct Watcher : Component {
        void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
        void OnApplicationQuit() override { log.push_back("quit"); }
        std::vector<std::string> log;
    };
    auto* watcher = GameObject::Create("w")->AddComponent<Watcher>();
    harness.App().SendPause(true);
    harness.App().SendPause(false);
    harness.App().SendFocus(false);
    harness.App().SendQuit();
    // The second quit must not reach the component: the log holds a single "quit".
    harness.App().SendQuit();
    EXPECT_EQ(watcher->log, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

}  // namespace

namespace {

// Waking is put off until the template is built, so the exception is thrown after the builder has
// returned. It must still come out of `Instantiate` and not be swallowed or surface in a later
// frame.
TEST(StagingTest, AnErrorInAwakeReachesTheCallerOfTheBuild) {
    struct Broken : Component {
        void Awake() override { throw ProgrammingError("broken template"); }
    };
    Harness harness;
    Templates::Register("Test/Broken", [](Transform* parent) {
        GameObject* root = GameObject::Create("Broken", parent);
        root->AddComponent<Broken>();
        return root;
    });
    EXPECT_THROW(Templates::Instantiate("Test/Broken"), ProgrammingError);
    // This test doesn't use the fixture above, so it clears the registered template itself.
    Templates::Clear();
}

}  // namespace
