#pragma once
// The identifiers and behaviour of the outside services (rewarded ads, games service, purchases), read from
// assets/config/services.json when the game starts. Nothing here is written into the code: the ad units, the
// test device and the leaderboard identifiers are issued for the game's accounts and live in that file.
//
// A file that is missing or malformed is reported with its path and what is wrong; the services then run
// without identifiers (no ad loads, sign-in fails, the catalogue is empty), so the game itself goes on.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

struct LeaderboardInfo {
    std::string name;   ///< the game's name for it ("leaderboard_coin")
    std::string id;     ///< the service's identifier
    std::string title;  ///< shown on the leaderboard screen
    bool lowerIsBetter = false;
    bool isTime = false;  ///< scores are whole seconds, shown as hours : minutes : seconds
};

struct ProductInfo {
    std::string id;
    std::string title;
    int lives = 0;
    std::string price;
};

struct AchievementInfo {
    std::string id;
    std::string title;
};

struct ServicesConfig {
    static constexpr std::string_view kFileName = "config/services.json";

    // Rewarded ads.
    std::string rewardTestID, rewardID, testDevice;
    float adLoadSeconds = 1;  ///< how long the local ad network takes to load an ad
    int adWatchSeconds = 5;   ///< the sponsor screen's countdown before the reward is earned
    bool adFailToLoad = false;

    // Games service.
    bool signIn = true;  ///< false: every sign-in fails
    std::vector<LeaderboardInfo> leaderboards;
    std::vector<AchievementInfo> achievements;

    // Purchases.
    bool purchasesFail = false;  ///< true: every purchase fails as if the store were offline
    std::vector<ProductInfo> products;

    /// Set when the values came from a sound file.
    bool loaded = false;

    const LeaderboardInfo* leaderboard(std::string_view name) const;
    const LeaderboardInfo* leaderboardById(std::string_view id) const;
    const ProductInfo* product(std::string_view id) const;

    /// Parses the JSON text; on failure `error` says where ("ads.watchSeconds: expected a whole number").
    static std::optional<ServicesConfig> parse(std::string_view text, std::string& error);
    /// Reads and parses a file; `error` names the file.
    static std::optional<ServicesConfig> load(const std::filesystem::path& path, std::string& error);

    /// The configuration in use. Loaded from the asset folder on first use unless use() came first; a bad
    /// file is logged once and leaves an empty configuration.
    static const ServicesConfig& current();
    static void use(ServicesConfig config);
    /// Loads the file under `assetRoot` into current(); false (and the error logged) when it is bad.
    static bool loadFrom(const std::filesystem::path& assetRoot);
};

}  // namespace hl
