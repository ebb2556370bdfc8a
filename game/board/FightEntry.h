#pragma once
// Starting a fight from the main scene, the same whichever button the player pressed
// (the main panel's fight button, the level map's): it is reported, the time is noted
// so that the earnings of the fight's duration are paid on the return, the fight scene
// loads and the player's state is saved.

#include <string>
#include <vector>

namespace game {

// The eight strings every fight start reports: car level, fight level, drone and its level.
std::vector<std::string> FightStartKvs();

// Starts the level fight of UserData::CurrentFightLevel.
void EnterLevelFight();

// The current level's kill progress in per cent with two decimals ("33.33"): the kills
// so far against the kills a level needs.
std::string FightLevelProgressText();

}  // namespace game
