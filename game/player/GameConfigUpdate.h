#pragma once
// The remote configuration: at creation the copy saved by the previous download is
// applied; then, at most once per calendar day (or at every start when the configuration
// says so), the document is downloaded again, kept as the new local copy and, when it
// asks for it, applied at once. Applying copies its values into GameDataManager and
// StaticDatas, where the rest of the game reads them.
//
// The document is outside input. It is fetched over https only (plain http just from
// this machine) with the engine's HTTP client (time-outs, a size cap, TLS verification),
// only a 2xx response counts as a document, and a document
// that does not pass GameConfig's checks is logged and neither stored nor applied. The
// stored date is written only after a good document was kept, so a failed download is
// tried again at the next start. Nothing here is ever shown to the player.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"
#include "game/Base.h"
#include "game/player/GameConfig.h"

namespace game {

class GameConfigUpdate : public Component {
public:
    static constexpr std::string_view LastUpdateConfigDateKey = "lastUpdateConfigDate";
    static constexpr std::string_view Version = "20190705";
    static constexpr std::string_view ConfigFileName = "init_a20190705.dat";
    static constexpr std::string_view ConfigRequestPath = "/data/mxry/init_a20190705.dat";
    // The document is a few hundred bytes; anything much larger is not one.
    static constexpr std::size_t MaxConfigBytes = 64 * 1024;

    // Set by the first instance; later instances do nothing.
    static inline bool IsStarted = false;
    // The configuration last applied, or none.
    static const std::optional<GameConfig>& LastConfig() { return lastConfig; }

    // The configuration server's address (scheme and host, no path). None: the build
    // setting ConfigServerAddress; empty: no download.
    static inline std::optional<std::string> ServerAddress;

    // Copies a configuration into the places the game reads.
    static void DoUpdateConfig(const GameConfig& config);

    // A download was started and has not finished.
    bool IsDownloading() const { return downloading; }

    void Awake() override;

    static void ResetProcessState();

private:
    void ReadLocalConfig();
    Sequence Download(std::string address, std::string date);
    void OnDocument(const std::string& body, const std::string& date);

    static inline std::optional<GameConfig> lastConfig;
    bool downloading = false;
};

}  // namespace game
