/*
 * Gives each Object a slot in a process-wide table and raises the slot's generation at
 * construction and again at destruction, so an id matches only while its own object exists.
 * Destroy merely marks the object and hands it to the World; the slot is freed when the destructor
 * runs. The table has no lock, so threads must not use it at the same time.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace tw {
namespace {

// The generation is odd while the slot is taken and even while it is free: the first object gets
// 1, its destruction makes it 2, and the next tenant gets 3.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero id is never alive
    std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = std::uint32_t(registry.slots.size());
        registry.slots.push_back({});
    }
    // Taken after the push_back above, which may move the slots in memory.
    Slot& slot = registry.slots[index];
    slot.object = this;
    ++slot.generation;
    id_ = {index, slot.generation};
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;  // every WeakRef to this object now reads as empty
    registry.freeSlots.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
    const Registry& registry = TheRegistry();
    // The zero test is needed because a default id would otherwise match the unused slot 0.
    return id.generation != 0 && id.index < registry.slots.size() &&
           registry.slots[id.index].generation == id.generation;
}

Object* Object::Resolve(ObjectId id) {
    return IsAlive(id) ? TheRegistry().slots[id.index].object : nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyPending_ || !Application::HasCurrent()) {
        return;
    }
    World& world = Application::Current().GetWorld();
    if (delaySeconds > 0.0f) {
        world.DestroyLater(object, delaySeconds);
        return;
    }
    // Marked before queueing, so a repeated Destroy stops at the check above.
    object->MarkDestroyPending();
    world.QueueDestroy(object);
}

void FailEmptyWeakRef() {
    constexpr const char* message = "reached through an empty WeakRef (its object is gone or was never set)";
    FailProgrammingError(message);
    // Not even a lenient build can carry on from here: there is no object to use.
    throw ProgrammingError(message);
}

}  // namespace tw
