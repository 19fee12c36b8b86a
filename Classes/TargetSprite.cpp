/*
 * Creates the icon and label in the initializer list, then shrinks those that exist; the
 * zero-based index is stored as a kind from 1.
 */
#include "TargetSprite.h"

#include <string>

#include "HudAssets.h"

SpecialTargetSprite::SpecialTargetSprite(int iconKind, int count, int index)
    : icon(eng::Sprite::createWithFrameName(targetIconFrame(iconKind))),
      countLabel(eng::Label::createWithBMFont(kHudFont, std::to_string(count))),
      remaining(count),
      targetKind(index + 1) {
  if (icon) icon->setScale(0.65f);
  if (countLabel) countLabel->setScale(0.3f);
}

SpecialTargetSprite::~SpecialTargetSprite() = default;
