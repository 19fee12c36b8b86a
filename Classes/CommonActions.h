#pragma once

class Candy;

/// The animations of a player's swap.
class CommonActions {
 public:
  /// Exchanges the two candies between their cells at once and slides their sprites there in
  /// 0.15 s with input off; the end clears the selection.
  static void animateSprite(Candy* a, Candy* b);
  /// Slides the two sprites towards each other's cell and back (0.3 s, input off); the board does
  /// not change. The end clears the selection.
  static void reverseAnimate(Candy* a, Candy* b);
};
