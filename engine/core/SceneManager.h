#pragma once
// Scenes by name. A scene is a builder function that assembles its objects (the game
// registers "Main" and "Fight"). Loading is deferred to the end of the frame: every
// object that is not persistent is destroyed, then the new scene is built whole and
// woken. Its components start at the next frame.

#include <functional>
#include <string>
#include <string_view>

namespace tw {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    // Requests a load at the end of this frame; the last request of a frame wins.
    // An unknown name is a programming error.
    static void LoadScene(std::string_view name);
    static std::string_view ActiveSceneName();
    static bool LoadPending();
    static void Clear();  // forgets every registered scene

    // By the frame loop, at the end of the frame.
    static void PerformPendingLoad();
};

}  // namespace tw
