#pragma once
#include "engine/RefCounted.h"

class Candy;

/// Two neighbouring candies whose swap makes a move; the board shows them as the hint.
class HintCandy : public eng::RefCounted {
 public:
  HintCandy(Candy* first, Candy* second) : first(first), second(second) {}

  Candy* first;
  Candy* second;
};
