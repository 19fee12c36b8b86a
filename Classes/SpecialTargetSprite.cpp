/*
 * Builds a target counter from an icon and a count label, skipping the scaling of a node that is
 * null; index 0 becomes kind 1.
 */
#include "SpecialTargetSprite.h"

#include <string>

SpecialTargetSprite::SpecialTargetSprite(int iconKind, int count, int index)
    : remaining(count), targetKind(index + 1) {
  icon = eng::Sprite::createWithFrameName("simple" + std::to_string(iconKind) + ".png");
  if (icon) icon->setScale(0.65f);
  countLabel = eng::Label::createWithBMFont("res/assests/map_num2.fnt", std::to_string(count));
  if (countLabel) countLabel->setScale(0.3f);
}

SpecialTargetSprite::~SpecialTargetSprite() = default;
