/*
 * Names the fight's layers, then switches off collisions for the listed layer pairs; a pair not
 * listed keeps what the matrix already holds, since nothing here turns one back on.
 */
#include "game/fight/FightLayers.h"

#include <initializer_list>
#include <utility>

#include "engine/physics/Physics2D.h"

namespace game::FightLayers {

void Apply() {
    tw::LayerMask::SetLayerName(Player, "Player");
    tw::LayerMask::SetLayerName(Enemy, "Enemy");
    tw::LayerMask::SetLayerName(PlayerBullet, "PlayerBullet");
    tw::LayerMask::SetLayerName(EnemyBullet, "EnemyBullet");
    tw::LayerMask::SetLayerName(Hazard, "Hazard");
    tw::LayerMask::SetLayerName(Boundary, "Boundary");
    tw::LayerMask::SetLayerName(Pickup, "Pickup");
    // Each pair appears once, in one order. Among those left out, and so not ignored here, are
    // PlayerBullet with Enemy, EnemyBullet with Player, and Boundary with every layer but itself.
    const std::initializer_list<std::pair<int, int>> apart = {
        {PlayerBullet, PlayerBullet}, {PlayerBullet, EnemyBullet}, {PlayerBullet, Hazard},
        {PlayerBullet, Player},       {PlayerBullet, Pickup},      {EnemyBullet, EnemyBullet},
        {EnemyBullet, Enemy},         {EnemyBullet, Hazard},       {EnemyBullet, Pickup},
        {Enemy, Enemy},               {Enemy, Hazard},             {Enemy, Pickup},
        {Hazard, Hazard},             {Hazard, Pickup},            {Boundary, Boundary},
        {Pickup, Pickup},
    };
    for (const auto& [a, b] : apart) {
        tw::Physics2D::IgnoreLayerCollision(a, b);
    }
}

}  // namespace game::FightLayers
