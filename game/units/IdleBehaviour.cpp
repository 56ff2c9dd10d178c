#include "game/units/IdleBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/units/Ai.h"
#include "game/units/Mover.h"
#include "game/units/UnitAnimator.h"

void IdleBehaviour::DoMyAction() {
  using Valdrenn::Gameplay::Units::Ai;
  if (ai->isReachDestination(ai->armyPoint.xy())) {
    FaceForward();
    ai->animator()->SetIdleState();
    return;
  }
  transform().SetLocalScale(Ai::GetScaleLookAt(position(), ai->armyPoint));
  ai->animator()->SetWalkState();
  ai->mover()->MoveTo(ai->armyPoint);
}
