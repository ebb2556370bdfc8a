/*
 * Checks the loaded game tables for values the game cannot work with and collects the findings as
 * a list instead of stopping at the first. CheckAllData loads the documents, passes the unreadable
 * ones on as a skip list, runs CheckStaticDatas over the StaticDatas tables and then treats the
 * wheel setup separately. Each table has its own check function, and all of them write into one
 * shared Checker. A check leaves out its table, or just the lookups into another table, when the
 * document behind it is on the skip list, so that one unreadable document does not cause a flood
 * of follow-up messages. RunDataCheckTool wraps this for the command line and turns the result
 * into an exit code.
 */
#include "game/data/DataChecks.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "game/data/DataDocuments.h"
#include "game/data/DataSource.h"
#include "game/data/GuidePrefabs.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/WheelSetup.h"

namespace game {
namespace {

namespace Docs = DataDocuments;

// Gathers the problems of one run and knows which documents to leave alone. Record is for
// documents that are lists, Entry for documents keyed by a name or level, and Document for
// findings about a table as a whole.
class Checker {
public:
    explicit Checker(const std::vector<std::string_view>& skip) : skip_(skip) {}

    // True when none of the documents is among the skipped ones.
    bool Usable(std::initializer_list<std::string_view> documents) const {
        return std::none_of(documents.begin(), documents.end(), [&](std::string_view document) {
            return std::find(skip_.begin(), skip_.end(), document) != skip_.end();
        });
    }

    // The position and the id are both kept, because an id may be empty or occur twice and then
    // does not point to one record.
    void Record(std::string_view document, int index, std::string id, std::string member,
                std::string message) {
        problems.push_back(
            {std::string(document), "", index, std::move(id), std::move(member), std::move(message)});
    }
    // The key names the list inside the document and the index the row in it; an index of -1 means
    // the list as a whole.
    void Entry(std::string_view document, std::string key, int index, std::string member,
               std::string message) {
        problems.push_back(
            {std::string(document), std::move(key), index, "", std::move(member), std::move(message)});
    }
    // Passes -1 as the position, which marks a problem that belongs to no single record.
    void Document(std::string_view document, std::string message) {
        Record(document, -1, "", "", std::move(message));
    }

    std::vector<DataProblem> problems;

private:
    // A reference, not a copy: the list given to the constructor has to outlive the checker, as it
    // does in CheckStaticDatas.
    const std::vector<std::string_view>& skip_;
};

// Prints the raw number, since a value outside the enum has no name. Count is one past the last
// value, so an enum of 11 values gives "(0 to 10)".
template <class E>
std::string NotAnEnum(E value) {
    return std::to_string(int(value)) + " is not a " + std::string(EnumTraits<E>::Name) + " (0 to " +
           std::to_string(EnumTraits<E>::Count - 1) + ")";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Bonuses are fractions added to 1 (0.1 is +10 %); beyond doubling they break the balance.
constexpr double maxBonusFraction = 1.0;

// Nine significant digits without trailing zeros: 0.1 prints as "0.1" and 1 as "1", where
// std::to_string would give "0.100000". The longest such text fits well within the 32 characters.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Range checks of one record's numbers, each naming the member and the rule it breaks.
class RecordRanges {
public:
    using Report = std::function<void(const std::string& member, const std::string& message)>;
    // The report function decides which document and record a message belongs to, so the same
    // range tests serve every table. It often captures loop variables by reference, so a
    // RecordRanges must not outlive the iteration that made it.
    explicit RecordRanges(Report report) : report_(std::move(report)) {}

    // Written as a negated comparison so that NaN, which compares false with everything, is
    // reported too.
    void Positive(const char* member, double value, const char* what) {
        if (!(value > 0)) {
            report_(member, what + std::string(" must be above 0, found ") + Number(value));
        }
    }
    // Zero passes here; it stands for a free price or no damage in the tables that use this test.
    void NotNegative(const char* member, double value, const char* what) {
        if (value < 0) {
            report_(member, what + std::string(" cannot be negative, found ") + Number(value));
        }
    }
    // Both ends are allowed: 0 gives no bonus and 1 doubles the value. A 10 typed for 10 % is
    // reported, and the message shows the limit both as a fraction and as a percentage.
    void Bonus(const char* member, double value) {
        if (value < 0 || value > maxBonusFraction) {
            report_(member, "a bonus is a fraction from 0 to " + Number(maxBonusFraction) + " (+" +
                                Number(maxBonusFraction * 100) + " %), found " + Number(value));
        }
    }

private:
    Report report_;
};

// Every shot pattern of a weapon fires at least one bullet, and there is at least one.
template <class Report>
void CheckShotPatterns(const std::vector<BulletPattern>& patterns, Report&& report) {
    // A weapon without patterns is reported on the whole member, an empty pattern with its
    // position, such as "BulletSpawnInfos[1]". The loop does nothing for an empty list, so the two
    // messages never appear together.
    if (patterns.empty()) {
        report("BulletSpawnInfos", "the weapon has no shot pattern, so it never fires");
    }
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        if (patterns[k].empty()) {
            report("BulletSpawnInfos[" + std::to_string(k) + "]", "the shot pattern has no bullet");
        }
    }
}

// Indexed by the numeric value of EnemyType, so the order must follow the enum and a new kind
// needs its name at the same position. Check a value read from the data with IsDefinedEnumValue
// before using it as an index.
constexpr std::string_view enemyTypeNames[] = {"NormalCar",     "OffensiveCar", "ExplodeCar",   "BossCar",
                                               "GuidedMissile", "Roadblock",    "CoinCar",      "DiamondCar",
                                               "NormalBoxCar",  "GoldBoxCar",   "CoinControler"};

// Guided missiles, roadblocks and coin rows are not enemy cars: no look, no weapon.
bool IsEnemyCar(EnemyType type) {
    return type != EnemyType::GuidedMissile && type != EnemyType::Roadblock &&
           type != EnemyType::CoinControler;
}

// The kinds that are there to shoot at the player.
bool NeedsWeapon(EnemyType type) {
    return type == EnemyType::OffensiveCar || type == EnemyType::BossCar;
}

// Works for any record type with a text Id. An empty id never enters the set, so several records
// without one are each reported as missing an id and not as duplicates. Of records sharing an id,
// the first passes and each later one is reported.
template <class Record>
void CheckUniqueIds(Checker& check, std::string_view document, const std::vector<Record>& records) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Id.empty()) {
            check.Record(document, int(i), "", "Id", "the record has no id");
        } else if (!seen.insert(records[i].Id).second) {
            check.Record(document, int(i), records[i].Id, "Id",
                         "a record with this id comes earlier; this one would replace it");
        }
    }
}

// The order of this table carries meaning: a place's Id is its position, place 0 belongs to the
// new player, and the places owned from the start stand before those for sale. An empty table ends
// the check early, because the test of place 0 needs a record.
void CheckParkingPlaces(Checker& check) {
    if (!check.Usable({Docs::ParkingPlaceData})) {
        return;
    }
    const auto& places = StaticDatas::ParkingPlaceStaticDatas;
    if (places.empty()) {
        check.Document(Docs::ParkingPlaceData, "the board needs at least one parking place");
        return;
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        // For example, the third record must have Id 2. CheckVIP relies on this when it uses a
        // VacancyId as an index.
        if (places[i].Id != int(i)) {
            check.Record(Docs::ParkingPlaceData, int(i), std::to_string(places[i].Id), "Id",
                         "places are looked up by position, so record " + std::to_string(i) +
                             " must have Id " + std::to_string(i));
        }
    }
    // Only a price above 0 is reported here; a negative one is left to the loop below, which names
    // it as such.
    if (places[0].Price > 0 || places[0].IsVIPExclusive) {
        check.Record(Docs::ParkingPlaceData, 0, "0", "Price",
                     "place 0 holds the new player's first car, so it must be owned from the start (Price 0, "
                     "not VIP)");
    }
    // A price of 0 or less makes a place owned from the first start. Those places come
    // first: the board offers for sale the first place after the owned ones.
    int firstForSale = -1;
    // One pass is enough, since firstForSale keeps the first sold place and later free ones are
    // measured against it. Prices 0, 0, 500, 0 set it to 2, and record 3 is then reported.
    // VIP-exclusive places neither set it nor break the order, as they are never sold.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ParkingPlaceStaticData& place = places[i];
        const auto record = [&](const std::string& message) {
            check.Record(Docs::ParkingPlaceData, int(i), std::to_string(place.Id), "Price", message);
        };
        // Tested first, so a negative price gets this one message whether or not the place is
        // VIP-exclusive.
        if (place.Price < 0) {
            record("a price cannot be negative (0 makes the place owned from the first start), found " +
                   Number(place.Price));
        } else if (place.IsVIPExclusive && place.Price <= 0) {
            record(
                "a VIP-exclusive place with a price of 0 is owned from the first start; give it a price "
                "above 0 (it is granted by a VIP level, never sold)");
        } else if (!place.IsVIPExclusive && place.Price > 0 && firstForSale < 0) {
            firstForSale = int(i);
        } else if (!place.IsVIPExclusive && place.Price <= 0 && firstForSale >= 0) {
            record("a price of 0 makes the place owned from the first start, but place " +
                   std::to_string(firstForSale) +
                   " before it is for sale; the places owned from the start must come first");
        }
    }
}

// Checks each car by itself, its links to other levels and its look, and at the end that the
// levels form an unbroken run.
void CheckCars(Checker& check) {
    if (!check.Usable({Docs::CarData})) {
        return;
    }
    const auto& cars = StaticDatas::PlaneStaticDatas;
    if (cars.empty()) {
        check.Document(Docs::CarData, "the game needs at least one car level");
        return;
    }
    CheckUniqueIds(check, Docs::CarData, cars);
    // The number of records serves as the highest level. That holds only if the levels are unique
    // and without gaps, which is why both are checked as well.
    const int maxLevel = int(cars.size());
    std::set<int> levels;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const PlaneStaticData& car = cars[i];
        const auto record = [&](const std::string& member, const std::string& message) {
            check.Record(Docs::CarData, int(i), car.Id, member, message);
        };
        // The record that repeats a level is reported, not the earlier one. A repeated level also
        // leaves a gap, which the last loop reports.
        if (!levels.insert(car.Level).second) {
            record("Level",
                   "another car has level " + std::to_string(car.Level) + "; each level has one car");
        }
        // Shared by the two members that refer to another car's level; a reference outside the
        // table would find no record.
        const auto withinLevels = [&](const char* member, int level) {
            if (level < 1 || level > maxLevel) {
                record(member,
                       std::to_string(level) + " is not a car level (1 to " + std::to_string(maxLevel) + ")");
            }
        };
        withinLevels("UnlockLevel", car.UnlockLevel);
        withinLevels("AUTOSpawnLevel", car.AUTOSpawnLevel);
        // Past the last level means "never sold for coins".
        if (car.CanBoughtByCoinLevel < car.Level) {
            record("CanBoughtByCoinLevel",
                   std::to_string(car.CanBoughtByCoinLevel) +
                       " is below the car's own level, so the buy button would sell it before anyone "
                       "reached it; use a level from " +
                       std::to_string(car.Level) + " up (past " + std::to_string(maxLevel) +
                       ": never sold for coins)");
        }
        // UIManager::DropBoxes adds the same rise to the base level for a golden box. With 40
        // levels and a rise of 4, a base of 36 passes and 37 would ask for level 41. A base below
        // 1 is already reported above and is skipped here.
        if (car.AUTOSpawnLevel >= 1 && car.AUTOSpawnLevel + StaticDatas::UFOGoldenBoxUpLevel > maxLevel) {
            record("AUTOSpawnLevel",
                   "a golden box holds a car " + std::to_string(StaticDatas::UFOGoldenBoxUpLevel) +
                       " levels higher, beyond the last car level " + std::to_string(maxLevel));
        }
        if (car.OneRoundDuration <= 0) {
            record("OneRoundDuration", "a lap must last longer than 0 seconds");
        }
        if (car.FireRate <= 0) {
            record("FireRate", "the seconds between shots must be above 0");
        }
        RecordRanges ranges(record);
        ranges.Positive("DefaultPrice", car.DefaultPrice, "the coin price");
        ranges.Positive("DefaultDiamondPrice", car.DefaultDiamondPrice, "the diamond price");
        ranges.Positive("DefaultEarnings", car.DefaultEarnings, "the coins earned per lap");
        ranges.Positive("DefaultHp", car.DefaultHp, "the hit points");
        ranges.Positive("DefaultAttack", car.DefaultAttack, "the damage of a bullet");
        CheckShotPatterns(car.BulletSpawnInfos, record);
        // An empty id is reported in any case, since that needs no other table. Whether the look
        // exists can be judged only if the look document was readable; otherwise each car would be
        // reported.
        if (car.ResourcesId.empty()) {
            record("ResourcesId", "the car has no look");
        } else if (check.Usable({Docs::CarResourceData}) &&
                   !StaticDatas::CarResourcesDataDic.Contains(car.ResourcesId)) {
            record("ResourcesId",
                   Quoted(car.ResourcesId) + " is not a look of " + std::string(Docs::CarResourceData));
        }
    }
    // Stops at the first missing level, because one gap often shifts the rest. Records with levels
    // 1, 2 and 4 make maxLevel 3, and level 3 is named as missing.
    for (int level = 1; level <= maxLevel; ++level) {
        if (!levels.contains(level)) {
            check.Document(Docs::CarData, "car levels must run from 1 to " + std::to_string(maxLevel) +
                                              " without gaps; level " + std::to_string(level) +
                                              " is missing");
            break;
        }
    }
}

void CheckCarResources(Checker& check) {
    if (!check.Usable({Docs::CarResourceData})) {
        return;
    }
    const auto& looks = StaticDatas::CarResourcesDatas;
    CheckUniqueIds(check, Docs::CarResourceData, looks);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // More than three heights pass; only a shorter list is reported.
        if (looks[i].SprintEffectsOffsetY.size() < 3) {
            check.Record(Docs::CarResourceData, int(i), looks[i].Id, "SprintEffectsOffsetY",
                         "the sprint shows three effects, so three heights are needed");
        }
    }
}

// First goes through the records one by one, then looks at the table as a whole to see that the
// fight finds a record for the kinds it spawns and the enemies it preloads.
void CheckEnemies(Checker& check) {
    if (!check.Usable({Docs::EnemyData})) {
        return;
    }
    const auto& enemies = StaticDatas::EnemyStaticDatas;
    CheckUniqueIds(check, Docs::EnemyData, enemies);
    // If the looks or weapons could not be read, only the lookups into them are dropped; the
    // enemies' own values are still checked.
    const bool looksKnown = check.Usable({Docs::EnemyResourceData});
    const bool weaponsKnown = check.Usable({Docs::EnemyWeaponData});
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyStaticData& enemy = enemies[i];
        const auto record = [&](const std::string& member, const std::string& message) {
            check.Record(Docs::EnemyData, int(i), enemy.Id, member, message);
        };
        // Has to come before the branch below, which uses the type as an index into
        // enemyTypeNames.
        if (!IsDefinedEnumValue(enemy.Type)) {
            record("Type", NotAnEnum(enemy.Type));
        } else if (IsEnemyCar(enemy.Type)) {
            const std::string kind(enemyTypeNames[int(enemy.Type)]);
            if (enemy.ResourceIds.empty()) {
                record("ResourceIds",
                       "an enemy car (" + kind + ") is drawn with one of its looks; it has none");
            }
            // Only the offensive and the boss car must be armed; the other cars may have an empty
            // weapon list.
            if (NeedsWeapon(enemy.Type) && enemy.WeaponIds.empty()) {
                record("WeaponIds", "this kind (" + kind + ") shoots with one of its weapons; it has none");
            }
            // Used when the remote configuration leaves the kind out of its hit-point table.
            RecordRanges(record).Positive("DefaultHp", enemy.DefaultHp, "an enemy car's hit points");
        }
        // These limits hold for all kinds, including roadblocks and missiles, so they stand
        // outside the branch for enemy cars.
        RecordRanges ranges(record);
        ranges.NotNegative("DefaultAttack", enemy.DefaultAttack, "the damage of ramming");
        ranges.NotNegative("DefaultCoin", enemy.DefaultCoin, "the coins of a kill");
        ranges.NotNegative("UsePointTime", enemy.UsePointTime, "the time a spawn point stays taken");
        // Each unknown look is reported with its position in the list, for example
        // "ResourceIds[2]", so one record can give several messages.
        for (std::size_t k = 0; k < enemy.ResourceIds.size(); ++k) {
            if (looksKnown && !StaticDatas::EnemyResourceDataDic.Contains(enemy.ResourceIds[k])) {
                check.Record(Docs::EnemyData, int(i), enemy.Id, "ResourceIds[" + std::to_string(k) + "]",
                             Quoted(enemy.ResourceIds[k]) + " is not a look of " +
                                 std::string(Docs::EnemyResourceData));
            }
        }
        for (std::size_t k = 0; k < enemy.WeaponIds.size(); ++k) {
            if (weaponsKnown && !StaticDatas::EnemyWeaponDataDic.Contains(enemy.WeaponIds[k])) {
                check.Record(
                    Docs::EnemyData, int(i), enemy.Id, "WeaponIds[" + std::to_string(k) + "]",
                    Quoted(enemy.WeaponIds[k]) + " is not a weapon of " + std::string(Docs::EnemyWeaponData));
            }
        }
    }
    // The dictionary has no entry for a kind without records, so a null result counts as 0.
    const auto count = [](EnemyType type) {
        const auto* list = StaticDatas::EnemyStaticDataDicByType.Find(type);
        return list ? list->size() : 0;
    };
    const std::size_t normalCars = count(EnemyType::NormalCar);
    // Zero, one and any odd number are reported; 2, 4 or 6 records pass.
    if (normalCars < 2 || normalCars % 2 != 0) {
        check.Document(Docs::EnemyData, "NormalCar records come in pairs (each fight uses one pair); found " +
                                            std::to_string(normalCars));
    }
    // Random waves draw a record of every weighted kind; a cleared roadblock becomes a
    // coin row; the boss phase uses the first boss and the first guided missile.
    std::vector<EnemyType> needed;
    // Taken from the default weights, so a kind added there is required here without a change to
    // this function.
    for (const auto& [type, weight] : StaticDatas::DefaultEnemyProb) {
        needed.push_back(type);
    }
    needed.push_back(EnemyType::CoinControler);
    needed.push_back(EnemyType::BossCar);
    for (EnemyType type : needed) {
        // NormalCar is passed over because the pair rule above already demands at least two
        // records of it.
        if (type != EnemyType::NormalCar && count(type) == 0) {
            check.Document(Docs::EnemyData, "no record of type " + std::to_string(int(type)) + " (" +
                                                std::string(enemyTypeNames[int(type)]) +
                                                "); the fight spawns this kind, so it needs at least one");
        }
    }
    for (std::string_view path : Texts::FightPreloadPaths) {
        // A preload path is the enemy prefix followed by an id. Cutting off the prefix leaves the
        // id that must have a record; paths without the prefix load something else and are
        // ignored.
        if (path.starts_with(Texts::EnemyPrefabPath)) {
            const std::string id(path.substr(Texts::EnemyPrefabPath.size()));
            if (!StaticDatas::EnemyStaticDataDic.Contains(id)) {
                check.Document(Docs::EnemyData,
                               "the fight preloads enemy " + Quoted(id) + ", which has no record");
            }
        }
    }
}

// Sizes must be above 0, because a look with a scale of 0 could not be seen and a contact box
// without width or height has no area to hit.
void CheckEnemyLooks(Checker& check) {
    if (!check.Usable({Docs::EnemyResourceData})) {
        return;
    }
    const auto& looks = StaticDatas::EnemyResourceDatas;
    CheckUniqueIds(check, Docs::EnemyResourceData, looks);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        RecordRanges ranges([&](const std::string& member, const std::string& message) {
            check.Record(Docs::EnemyResourceData, int(i), looks[i].Id, member, message);
        });
        ranges.Positive("LocalScale", looks[i].LocalScale, "the scale");
        ranges.Positive("ColliderSizeX", looks[i].ColliderSizeX, "the contact box's width");
        ranges.Positive("ColliderSizeY", looks[i].ColliderSizeY, "the contact box's height");
    }
}

void CheckEnemyWeapons(Checker& check) {
    if (!check.Usable({Docs::EnemyWeaponData})) {
        return;
    }
    const auto& weapons = StaticDatas::EnemyWeaponDatas;
    CheckUniqueIds(check, Docs::EnemyWeaponData, weapons);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // The temporary lives until the end of the full statement, so the lambda's references to
        // the index and the list stay valid for the one call.
        RecordRanges([&](const std::string& member, const std::string& message) {
            check.Record(Docs::EnemyWeaponData, int(i), weapons[i].Id, member, message);
        }).Positive("Attack", weapons[i].Attack, "the damage of a bullet");
    }
}

// The parameters the weapon of each drone kind reads (the others may be left out).
void CheckDroneKindParameters(DroneType type, const DroneLevelData& row, RecordRanges& ranges) {
    // Only the members for the drone's own kind are tested, so a rocket row may leave the flame
    // values at 0. A kind without a case here needs no extra parameters. A new kind with
    // parameters of its own needs a case, or its rows pass untested.
    switch (type) {
        case DroneType::Rocket:
            ranges.Positive("TrackRate", row.TrackRate, "a rocket's homing rate");
            ranges.Positive("TrackRadius", row.TrackRadius, "a rocket's homing radius");
            ranges.Positive("TrackAngle", row.TrackAngle, "a rocket's homing angle");
            ranges.Positive("TrackAngleSpeed", row.TrackAngleSpeed, "a rocket's turning speed");
            break;
        case DroneType::EMP:
            ranges.Positive("EMPScalX", row.EMPScalX, "the EMP beam's width");
            ranges.Positive("EMPHoldTime", row.EMPHoldTime, "the EMP beam's hold time");
            break;
        case DroneType::Flamethrower:
            ranges.Positive("FlamethrowerRadius", row.FlamethrowerRadius, "the flame's reach");
            ranges.Positive("FlamethrowerAngle", row.FlamethrowerAngle, "the flame's angle");
            ranges.Positive("FlamethrowerWidth", row.FlamethrowerWidth, "the flame's width");
            break;
        case DroneType::Thunder:
            ranges.Positive("ThunderScale", row.ThunderScale, "the lightning's size");
            ranges.Positive("HurtInterval", row.HurtInterval, "the seconds between lightning hits");
            break;
        case DroneType::Cannon:
            ranges.Positive("SplitCount", row.SplitCount, "the fragments of a shell");
            break;
        default:
            break;
    }
}

// Covers two documents that refer to each other. Either may be unreadable: the checks inside the
// other still run, and the links between the two are tested only when both are known.
void CheckDrones(Checker& check) {
    const bool dronesKnown = check.Usable({Docs::DroneData});
    const bool levelsKnown = check.Usable({Docs::DroneLevelData});
    if (dronesKnown) {
        const auto& drones = StaticDatas::DroneStaticDatas;
        CheckUniqueIds(check, Docs::DroneData, drones);
        for (std::size_t i = 0; i < drones.size(); ++i) {
            const DroneStaticData& drone = drones[i];
            // None is a defined value of the enum but no weapon, so it is refused along with
            // undefined numbers.
            if (!IsDefinedEnumValue(drone.DroneType) || drone.DroneType == DroneType::None) {
                check.Record(Docs::DroneData, int(i), drone.Id, "DroneType",
                             std::to_string(int(drone.DroneType)) + " is not a weapon kind (1 to 8)");
            }
            if (drone.BulletPath.empty()) {
                check.Record(Docs::DroneData, int(i), drone.Id, "BulletPath", "the drone has no shot");
            }
            RecordRanges ranges([&](const std::string& member, const std::string& message) {
                check.Record(Docs::DroneData, int(i), drone.Id, member, message);
            });
            ranges.NotNegative("Attack", drone.Attack, "the damage of a shot");
            ranges.NotNegative("Coins", drone.Coins, "a price");
            ranges.NotNegative("Diamond", drone.Diamond, "a price");
            // One direction of the link: each drone needs a level list. The other direction, a
            // list whose drone does not exist, is checked in the loop over the lists.
            if (levelsKnown && !StaticDatas::DroneLevelDatasDic.Contains(drone.Id)) {
                check.Record(Docs::DroneData, int(i), drone.Id, "Id",
                             "the drone has no level list in " + std::string(Docs::DroneLevelData));
            }
        }
        // The default drone is owned without being bought, so a table without it would leave a new
        // player with an id that leads nowhere.
        if (!StaticDatas::DroneStaticDataDic.Contains(std::string(StaticDatas::DefaultDroneId))) {
            check.Document(Docs::DroneData, "every player owns " +
                                                Quoted(std::string(StaticDatas::DefaultDroneId)) +
                                                " from the start; it has no record");
        }
    }
    if (!levelsKnown) {
        return;
    }
    for (const auto& [id, levels] : StaticDatas::DroneLevelDatasDic) {
        const std::string& droneId = id;  // a name the lambdas below may capture
        // Null has two meanings here: the drone document is unreadable, or this id is not in it.
        // Only the second is a problem of the data, hence the further test of dronesKnown. The
        // tests below that need the drone are skipped in both cases.
        const DroneStaticData* drone = dronesKnown ? StaticDatas::DroneStaticDataDic.Find(droneId) : nullptr;
        if (dronesKnown && !drone) {
            check.Entry(Docs::DroneLevelData, droneId, -1, "",
                        "no drone of " + std::string(Docs::DroneData) + " has this id");
        }
        if (levels.empty()) {
            check.Entry(Docs::DroneLevelData, droneId, -1, "",
                        "the level list is empty; a drone starts at level 0");
        }
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const DroneLevelData& row = levels[level];
            // The first row must say 0, the second 1 and so on. A row out of order would give the
            // player the values of a different level.
            if (row.Level != int(level)) {
                check.Entry(Docs::DroneLevelData, droneId, int(level), "Level",
                            "says " + std::to_string(row.Level) + " but stands at position " +
                                std::to_string(level) + "; levels are looked up by position");
            }
            // A named copy: clang before 16 cannot capture a structured binding.
            const auto entry = [&, id = droneId](const std::string& member, const std::string& message) {
                check.Entry(Docs::DroneLevelData, id, int(level), member, message);
            };
            RecordRanges ranges(entry);
            ranges.Positive("FireRate", row.FireRate, "the seconds between shots");
            // A level may leave the damage to its drone, whose own damage then counts.
            if (!(row.Attack == 0 && drone && drone->Attack > 0)) {
                // Reached when the level sets its own damage or its drone has none to lend. A
                // level with 0 under a drone with 12 is passed over, while 0 under a drone with 0,
                // and any negative value, are reported.
                ranges.Positive("Attack", row.Attack, "the damage of a shot");
            }
            ranges.NotNegative("Coins", row.Coins, "an upgrade price");
            ranges.NotNegative("Diamond", row.Diamond, "an upgrade price");
            ranges.NotNegative("FireOffset", row.FireOffset, "the sideways spread");
            // A level without patterns of its own fires those of the drone.
            if (!row.BulletSpawnInfos.empty() || drone) {
                // Tests the patterns that would actually be fired: the level's own if it has some,
                // else the drone's. If the level has none and the drone is unknown, nothing is
                // tested, since the fallback cannot be seen. A drone without patterns is thus
                // reported once for each level that relies on it.
                CheckShotPatterns(
                    row.BulletSpawnInfos.empty() ? drone->BulletSpawnInfos : row.BulletSpawnInfos, entry);
            }
            if (drone) {
                // The kind stands in the drone's record and the numbers in the level's row, so
                // this needs both documents.
                CheckDroneKindParameters(drone->DroneType, row, ranges);
            }
        }
    }
}

// One table holds the steps of two shops, told apart by Type. Levels are collected separately for
// each shop, so both may have a level 1.
void CheckShopOthers(Checker& check) {
    if (!check.Usable({Docs::ShopOthersData})) {
        return;
    }
    const auto& steps = StaticDatas::ShopOthersStaticDatas;
    CheckUniqueIds(check, Docs::ShopOthersData, steps);
    std::set<int> barCounterLevels, discountLevels;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ShopOthersStaticData& step = steps[i];
        // The rest of the loop sorts the step by its type, so a step with an unknown type is
        // reported and left out; it would otherwise land among the discounts.
        if (!IsDefinedEnumValue(step.Type)) {
            check.Record(Docs::ShopOthersData, int(i), step.Id, "Type",
                         NotAnEnum(step.Type) + "; it belongs to no shop");
            continue;
        }
        auto& levels = step.Type == ShopOthersType::BarCounter ? barCounterLevels : discountLevels;
        if (!levels.insert(step.Level).second) {
            check.Record(Docs::ShopOthersData, int(i), step.Id, "Level",
                         "this shop already has a step of this level");
        }
        // A discount of 1 would make the goods free, so 1 itself is refused: 0.25 passes, 1 does
        // not. The bar counter's number is a bonus and may be as high as 1.
        if (step.Type == ShopOthersType::Discount && (step.Number < 0 || step.Number >= 1)) {
            check.Record(Docs::ShopOthersData, int(i), step.Id, "Number",
                         "a discount is a fraction from 0 up to 1");
        }
        RecordRanges ranges([&](const std::string& member, const std::string& message) {
            check.Record(Docs::ShopOthersData, int(i), step.Id, member, message);
        });
        if (step.Type == ShopOthersType::BarCounter) {
            ranges.Bonus("Number", step.Number);
        }
        ranges.NotNegative("Price", step.Price, "a price");
    }
    // The shops sell one level after the other and look the bought level up.
    const auto contiguous = [&](const std::set<int>& levels, const char* shop) {
        // A std::set is walked in ascending order, so comparing with a counter finds the first
        // gap: 1, 2, 4 stops at 4 while 3 is expected and names 3. An empty set passes, and only
        // the first gap is reported.
        int expected = 1;
        for (int level : levels) {
            if (level != expected) {
                check.Document(Docs::ShopOthersData, std::string(shop) +
                                                         " levels must run 1, 2, 3 ... without gaps; level " +
                                                         std::to_string(expected) + " is missing");
                return;
            }
            ++expected;
        }
    };
    contiguous(barCounterLevels, "BarCounter");
    contiguous(discountLevels, "Discount");
}

// A step starts only after its PreId step: a chain of PreIds that comes back to where it
// began is a circle of steps each waiting for another, none of which ever starts.
void CheckGuideOrder(Checker& check, const std::vector<GuideStaticData>& steps) {
    // For a repeated id, emplace keeps the first step's position. Repeats are reported in
    // CheckGuides, so here any one position will do to follow the chain.
    std::map<int, std::size_t> positionOfId;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        positionOfId.emplace(steps[i].Id, i);
    }
    std::set<std::size_t> reported;
    for (std::size_t start = 0; start < steps.size(); ++start) {
        // Follows the PreIds from this step until a step comes up again. With steps 5 after 7, 6
        // after 5 and 7 after 6, starting at 5 visits 5, 7, 6 and returns to 5. The walk always
        // ends, as the chain cannot hold more positions than there are steps.
        std::vector<std::size_t> chain;
        std::size_t at = start;
        while (std::find(chain.begin(), chain.end(), at) == chain.end()) {
            chain.push_back(at);
            const auto next = positionOfId.find(steps[at].PreId);
            // A PreId below 1 marks a step without a predecessor, so this chain has a proper
            // beginning. A step naming itself or an unknown id also ends the walk, since
            // CheckGuides has its own message for each.
            if (steps[at].PreId < 1 || steps[at].PreId == steps[at].Id || next == positionOfId.end()) {
                chain.clear();  // reaches a first step, or a broken PreId reported above
                break;
            }
            at = next->second;
        }
        // A step that merely leads into a circle ends on another step than it started from and is
        // passed over; the circle is reported from one of its own members. In the example above, a
        // step 8 after 5 ends at 5, not 8. The `reported` set keeps 6 and 7 from repeating the
        // circle found from 5.
        if (chain.empty() || at != start || reported.contains(start)) {
            continue;
        }
        std::string circle;
        // Builds the text in waiting order and closes it with the first id again, such as "5 -> 7
        // -> 6 -> 5".
        for (std::size_t position : chain) {
            reported.insert(position);
            circle += std::to_string(steps[position].Id) + " -> ";
        }
        circle += std::to_string(steps[start].Id);
        check.Record(Docs::GuideData, int(start), std::to_string(steps[start].Id), "PreId",
                     "the steps wait for each other in a circle (" + circle +
                         ", each waiting for the next), so none of them ever starts");
    }
}

// Checks each tutorial step's references, events and controls, then hands the whole list to
// CheckGuideOrder for circles that no single step shows.
void CheckGuides(Checker& check) {
    if (!check.Usable({Docs::GuideData})) {
        return;
    }
    const auto& steps = StaticDatas::GuideStaticDatas;
    std::set<int> ids;
    // All ids are gathered before any reference is tested, so a step may name one that stands
    // later in the document.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!ids.insert(steps[i].Id).second) {
            check.Record(Docs::GuideData, int(i), std::to_string(steps[i].Id), "Id",
                         "another step has this id");
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GuideStaticData& step = steps[i];
        const std::string id = std::to_string(step.Id);
        const auto record = [&](const std::string& member, const std::string& message) {
            check.Record(Docs::GuideData, int(i), id, member, message);
        };
        // Only ids from 1 up refer to another step; a smaller PreId means the step has no
        // predecessor and is not looked up.
        if (step.PreId >= 1 && !ids.contains(step.PreId)) {
            record("PreId", "no step has id " + std::to_string(step.PreId) + ", so this step never starts");
        }
        if (step.PreId == step.Id) {
            record("PreId", "a step cannot wait for itself");
        }
        for (std::size_t k = 0; k < step.CloseIds.size(); ++k) {
            if (!ids.contains(step.CloseIds[k])) {
                record("CloseIds[" + std::to_string(k) + "]",
                       "no step has id " + std::to_string(step.CloseIds[k]));
            }
        }
        if (step.TriggerEvent.empty()) {
            record("TriggerEvent", "no event starts this step");
        }
        if (step.CompleteEvent.empty()) {
            record("CompleteEvent", "no event finishes this step");
        }
        // The two event lists follow the same rule, so one loop handles both. Comparing the
        // addresses tells which list it is and gives the message the right member name.
        for (const auto* list : {&step.TriggerEvent, &step.CompleteEvent}) {
            const char* name = list == &step.TriggerEvent ? "TriggerEvent" : "CompleteEvent";
            for (std::size_t k = 0; k < list->size(); ++k) {
                if (!IsDefinedEnumValue((*list)[k])) {
                    record(std::string(name) + "[" + std::to_string(k) + "]", NotAnEnum((*list)[k]));
                }
            }
        }
        if (!IsDefinedEnumValue(step.GuideObject)) {
            record("GuideObject", NotAnEnum(step.GuideObject));
        }
        if (!IsDefinedEnumValue(step.PassEventType)) {
            record("PassEventType", NotAnEnum(step.PassEventType));
        }
        if (!IsDefinedEnumValue(step.SpecialAction)) {
            record("SpecialAction", NotAnEnum(step.SpecialAction));
        }
        // Passing input needs a target: an event type other than None together with the control
        // None would leave the input nowhere to go.
        if (step.PassEventType != GuideObjectEventType::None && step.GuideObject == GuideObject::None) {
            record("GuideObject", "the step passes input on but names no control to pass it to");
        }
        if (!step.GuidePrefabPath.empty() && !FindGuidePrefab(step.GuidePrefabPath)) {
            record("GuidePrefabPath", "no tutorial overlay is called " + Quoted(step.GuidePrefabPath) +
                                          " (the overlays are listed in game/data/GuidePrefabs.h)");
        }
        // AtOnce is no event sent by the game; the end of the preceding step sets it off. Without
        // a PreId there is no such end, and the step would never begin.
        const bool startsAtOnce = std::find(step.TriggerEvent.begin(), step.TriggerEvent.end(),
                                            GuideEvent::AtOnce) != step.TriggerEvent.end();
        if (startsAtOnce && step.PreId < 1) {
            record("TriggerEvent",
                   "a step that starts at once (event 0) starts when the step before it ends, "
                   "so it needs a PreId");
        }
    }
    // Comes last because it skips broken PreIds silently and counts on the messages given above.
    CheckGuideOrder(check, steps);
}

// Checks the VIP levels by themselves and, when the parking places are readable, that levels and
// VIP-exclusive places match in both directions.
void CheckVIP(Checker& check) {
    if (!check.Usable({Docs::VIPData})) {
        return;
    }
    const auto& levels = StaticDatas::VIPDatas;
    if (levels.empty()) {
        check.Document(Docs::VIPData, "the VIP panel needs at least one VIP level");
        return;
    }
    const bool placesKnown = check.Usable({Docs::ParkingPlaceData});
    const auto& places = StaticDatas::ParkingPlaceStaticDatas;
    // Filled only while the places are known, and read again after the loop to find places that no
    // level grants.
    std::map<int, int> grantedBy;  // place id -> VIP level
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const VIPData& level = levels[i];
        const std::string id = std::to_string(level.Level);
        RecordRanges ranges([&](const std::string& member, const std::string& message) {
            check.Record(Docs::VIPData, int(i), id, member, message);
        });
        ranges.Bonus("Speed", level.Speed);
        ranges.Bonus("OfflineEarning", level.OfflineEarning);
        ranges.NotNegative("Diamond", level.Diamond, "the diamonds granted");
        ranges.NotNegative("Vacancy", level.Vacancy, "the extra places shown");
        // The first record is level 1, unlike parking places and drone levels, which count from 0.
        if (level.Level != int(i) + 1) {
            check.Record(Docs::VIPData, int(i), id, "Level",
                         "VIP levels run 1, 2, 3 ... in document order; record " + std::to_string(i) +
                             " must be level " + std::to_string(i + 1));
        }
        // Equal costs are refused as well: with 5, 10, 10 the third level would be reached
        // together with the second. The first record has nothing to be compared with.
        if (i > 0 && level.VideoCost <= levels[i - 1].VideoCost) {
            check.Record(Docs::VIPData, int(i), id, "VideoCost",
                         "each level must need more videos than the one before");
        }
        if (level.VideoCost < 1) {
            check.Record(Docs::VIPData, int(i), id, "VideoCost", "a level needs at least one video");
        }
        // A VacancyId of 0 or less grants no place. Place 0 could not be granted anyway, because
        // CheckParkingPlaces demands that it is owned from the start.
        if (level.VacancyId > 0 && placesKnown) {
            // The size is tested first, so the index on the next line stays inside the table; the
            // cast is sound because the id is above 0 here.
            const bool isVipPlace = std::size_t(level.VacancyId) < places.size() &&
                                    places[std::size_t(level.VacancyId)].IsVIPExclusive;
            if (!isVipPlace) {
                check.Record(Docs::VIPData, int(i), id, "VacancyId",
                             "place " + std::to_string(level.VacancyId) + " is not a VIP-exclusive place");
            }
            // If the place is already in the map, emplace adds nothing and returns the earlier
            // entry, whose level goes into the message.
            if (const auto [earlier, added] = grantedBy.emplace(level.VacancyId, level.Level); !added) {
                check.Record(Docs::VIPData, int(i), id, "VacancyId",
                             "VIP level " + std::to_string(earlier->second) + " already grants place " +
                                 std::to_string(level.VacancyId) + "; each VIP place is granted once");
            }
        }
    }
    // The opposite direction: a VIP-exclusive place is never sold, so a VIP level is the only way
    // to it. The problem is filed under the parking place document, with the place's Id as its
    // position.
    if (placesKnown) {
        for (const ParkingPlaceStaticData& place : places) {
            if (place.IsVIPExclusive && !grantedBy.contains(place.Id)) {
                check.Record(Docs::ParkingPlaceData, place.Id, std::to_string(place.Id), "IsVIPExclusive",
                             "no VIP level grants this VIP-exclusive place, so no player can ever use it");
            }
        }
    }
}

// Each fight level has its own list of timed entries, and an entry may spawn an enemy, send an
// event or do both.
void CheckLevelScripts(Checker& check) {
    if (!check.Usable({Docs::AssignEnemySpawnData})) {
        return;
    }
    const bool enemiesKnown = check.Usable({Docs::EnemyData});
    const auto& scripted = StaticDatas::AssignLevelInfoList;
    for (const auto& [level, entries] : StaticDatas::LevelAssignEnemySpawnDatasDic) {
        const std::string key = std::to_string(level);
        // Having a script is not enough: the level must also be in AssignLevelInfoList. The
        // script's entries are still checked, so that they are right once the level is added.
        if (std::find(scripted.begin(), scripted.end(), level) == scripted.end()) {
            check.Entry(Docs::AssignEnemySpawnData, key, -1, "",
                        "fight level " + key + " is not a scripted level, so this script never runs");
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const AssignEnemySpawnData& entry = entries[i];
            // Equal times are allowed, so several entries can act at the same moment. Times 3, 5,
            // 4 report the entry at position 2.
            if (i > 0 && entry.Time < entries[i - 1].Time) {
                check.Entry(Docs::AssignEnemySpawnData, key, int(i), "Time",
                            "entries must be in ascending time; this one comes before the one above it");
            }
            // An empty enemy id is valid and means the entry only sends its event, so it is not
            // looked up.
            if (!entry.EnemyId.empty() && enemiesKnown &&
                !StaticDatas::EnemyStaticDataDic.Contains(entry.EnemyId)) {
                check.Entry(Docs::AssignEnemySpawnData, key, int(i), "EnemyId",
                            Quoted(entry.EnemyId) + " is not an enemy of " + std::string(Docs::EnemyData));
            }
            // Spawn points count from 0, so the count itself is already out of range: with 5
            // points, 4 passes and 5 does not.
            if (entry.SpawnPointIndex < 0 || entry.SpawnPointIndex >= StaticDatas::EnemySpawnPointCount) {
                check.Entry(Docs::AssignEnemySpawnData, key, int(i), "SpawnPointIndex",
                            std::to_string(entry.SpawnPointIndex) + " is not a spawn point (0 to " +
                                std::to_string(StaticDatas::EnemySpawnPointCount - 1) + ")");
            }
            if (entry.Time < 0) {
                check.Entry(Docs::AssignEnemySpawnData, key, int(i), "Time",
                            "the fight starts at time 0; found " + Number(entry.Time));
            }
            // An entry with an event alone or an enemy alone passes; only one with neither is
            // reported.
            if (entry.EnemyId.empty() && entry.TriggerEvent.empty()) {
                check.Entry(Docs::AssignEnemySpawnData, key, int(i), "",
                            "the entry neither spawns nor sends anything");
            }
        }
    }
}

}  // namespace

// Expects the StaticDatas tables to be loaded; `skip` names the documents whose tables must not be
// trusted. The checks do not depend on each other's results, so their order only sets the order of
// the messages.
std::vector<DataProblem> CheckStaticDatas(const std::vector<std::string_view>& skip) {
    Checker check(skip);
    CheckParkingPlaces(check);
    CheckCars(check);
    CheckCarResources(check);
    CheckEnemies(check);
    CheckEnemyLooks(check);
    CheckEnemyWeapons(check);
    CheckDrones(check);
    CheckShopOthers(check);
    CheckGuides(check);
    CheckVIP(check);
    CheckLevelScripts(check);
    // The move is written out because a member of a local object is not moved on return by itself;
    // without it the whole list would be copied.
    return std::move(check.problems);
}

// Loading comes first, since it fills the tables and tells which documents failed; that list then
// becomes the skip list of the checks across tables. Problems from reading stand before those from
// checking in the report.
DataCheckReport CheckAllData() {
    DataCheckReport report;
    report.Unreadable = LoadStaticDatasCollectingProblems(report.Problems);
    std::vector<DataProblem> crossProblems = CheckStaticDatas(report.Unreadable);
    report.Problems.insert(report.Problems.end(), crossProblems.begin(), crossProblems.end());

    // The read returns a setup even when it fails, so a grown problem list is the sign that it
    // did. In that case the wheel is noted as unreadable and its own check is skipped, which would
    // only judge a half-filled setup.
    const std::size_t before = report.Problems.size();
    const SpinWheelSetup wheel =
        GameHelper::ReadDataDocument<SpinWheelSetup>(DataDocuments::FortuneWheelSetup, report.Problems);
    if (report.Problems.size() != before) {
        report.Unreadable.push_back(DataDocuments::FortuneWheelSetup);
    } else {
        std::vector<DataProblem> wheelProblems = CheckSpinWheelSetup(wheel);
        report.Problems.insert(report.Problems.end(), wheelProblems.begin(), wheelProblems.end());
    }
    // The wheel setup is not among the static data documents, so it is counted in addition.
    report.DocumentCount = DataDocuments::StaticDataDocuments.size() + 1;
    return report;
}

// Reads the documents from the given folder instead of the game's usual source and returns 0 when
// all is well and 2 when there are problems, so a script can act on the exit code.
int RunDataCheckTool(const std::string& assetsDir) {
    GameHelper::SetDataTextSource(FolderTextSource(assetsDir));
    const DataCheckReport report = CheckAllData();
    // The text source is shared by the whole process, so it is put back as soon as the report is
    // complete; the printing below needs only the report.
    GameHelper::ResetDataTextSource();
    if (report.Ok()) {
        std::printf("all %zu documents OK\n", report.DocumentCount);
        return 0;
    }
    for (const DataProblem& problem : report.Problems) {
        std::printf("%s\n", problem.ToString().c_str());
    }
    // Tells the reader that the list may grow: checks that need an unreadable document were left
    // out and run only once it can be read.
    if (!report.Unreadable.empty()) {
        std::string documents;
        for (std::string_view document : report.Unreadable) {
            // The separator goes before each name but the first, which gives a list such as "a, b,
            // c".
            documents += (documents.empty() ? "" : ", ") + std::string(document);
        }
        std::printf("checks across tables involving %s wait until their problems above are fixed\n",
                    documents.c_str());
    }
    std::printf("%zu problem%s in %s\n", report.Problems.size(), report.Problems.size() == 1 ? "" : "s",
                assetsDir.c_str());
    return 2;
}

}  // namespace game
