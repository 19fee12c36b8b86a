/*
 * Builds a counter's icon and label; the label's text is set once, so a later change to remaining
 * does not reach it.
 */
#include "TargetSprite.h"

#include <string>

#include "HudAssets.h"

SpecialTargetSprite::SpecialTargetSprite(TargetKind kind, int count)
    : icon(eng::Sprite::createWithFrameName(targetIconFrame(kind))),
      countLabel(eng::Label::createWithBMFont(kHudFont, std::to_string(count))),
      remaining(count),
      targetKind(kind) {
  if (icon) icon->setScale(0.65f);
  if (countLabel) countLabel->setScale(0.3f);
}

SpecialTargetSprite::~SpecialTargetSprite() = default;
