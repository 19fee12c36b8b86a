#pragma once
#include "engine/Label.h"
#include "engine/RefCounted.h"
#include "engine/Sprite.h"

/// One target counter of the head-up display: the kind's icon, the count still needed and its
/// label. It adds nothing to the screen; whoever makes it places the icon and the label.
class SpecialTargetSprite : public eng::RefCounted {
 public:
  SpecialTargetSprite(int iconKind, int count, int index);
  ~SpecialTargetSprite() override;

  eng::Ref<eng::Sprite> icon;
  eng::Ref<eng::Label> countLabel;
  int remaining;
  int targetKind;
};
