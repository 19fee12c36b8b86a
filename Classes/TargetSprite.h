#pragma once
#include "GameConstants.h"
#include "engine/Label.h"
#include "engine/RefCounted.h"
#include "engine/Sprite.h"

/// One target counter: the kind's icon and the count still needed. It adds nothing to any
/// layer; whoever creates it places and adds the icon and the label.
class SpecialTargetSprite : public eng::RefCounted {
 public:
  /// Icon "simple<kind>.png" at scale 0.65, label "<count>" at scale 0.3. A missing frame or
  /// font leaves that node null (logged by the engine).
  SpecialTargetSprite(TargetKind kind, int count);
  ~SpecialTargetSprite() override;

  // Held here too: the counting may still read them after a layer let them go.
  eng::Ref<eng::Sprite> icon;
  eng::Ref<eng::Label> countLabel;
  int remaining;
  TargetKind targetKind;
};
