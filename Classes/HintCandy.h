#pragma once
#include "engine/RefCounted.h"

class Candy;

/// Two neighbouring candies whose swap makes a move; the board shows them as the hint.
class HintCandy : public eng::RefCounted {
 public:
  HintCandy(Candy* a, Candy* b) : first(a), second(b) {}

  Candy* first;
  Candy* second;
};
