#pragma once

class Candy;

/// The animations of a player's swap.
class CommonActions {
 public:
  /// Exchanges the two candies between their cells at once and slides their sprites there in
  /// 0.15 s; the board is not at rest, so input is off, until they arrive.
  static void animateSprite(Candy* a, Candy* b);
  /// Slides the two sprites towards each other's cell and back (0.3 s, the board not at rest);
  /// the board does not change.
  static void reverseAnimate(Candy* a, Candy* b);
};
