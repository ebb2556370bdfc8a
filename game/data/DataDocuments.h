#pragma once
// The names of the static data documents (text resources, no extension), in load order.

#include <array>
#include <string_view>

namespace game::DataDocuments {

inline constexpr std::string_view ParkingPlaceData = "Datas/ParkingPlaceData";
inline constexpr std::string_view CarData = "Datas/CarData";
inline constexpr std::string_view CarResourceData = "Datas/CarResourceData";
inline constexpr std::string_view EnemyData = "Datas/EnemyData";
inline constexpr std::string_view EnemyResourceData = "Datas/EnemyResourceData";
inline constexpr std::string_view EnemyWeaponData = "Datas/EnemyWeaponData";
inline constexpr std::string_view DroneData = "Datas/DroneData";
inline constexpr std::string_view DroneLevelData = "Datas/DroneLevelData";
inline constexpr std::string_view ShopOthersData = "Datas/ShopOthersData";
inline constexpr std::string_view GuideData = "Datas/GuideData";
inline constexpr std::string_view VIPData = "Datas/VIPData";
inline constexpr std::string_view AssignEnemySpawnData = "Datas/AssignEnemySpawnData";

// The twelve documents GameDataManager::LoadStaticDatas reads, in its order.
inline constexpr std::array<std::string_view, 12> StaticDataDocuments = {
    ParkingPlaceData, CarData,        CarResourceData, EnemyData, EnemyResourceData, EnemyWeaponData,
    DroneData,        DroneLevelData, ShopOthersData,  GuideData, VIPData,           AssignEnemySpawnData};

// The lucky wheel's setup, read when the wheel is first used.
inline constexpr std::string_view FortuneWheelSetup = "FortuneWheelSetup";

}  // namespace game::DataDocuments
