// The one door to the host part of the app: static methods found by class path, method name
// and signature, called, and their class reference released, as on the device.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace host {

inline constexpr const char* kActivityClass = "org/sugarisles/game/AppActivity";
inline constexpr const char* kRewardVideoClass = "org/sugarisles/game/RewardVideoService";

/// A static method without arguments; "()V" methods answer false, which nobody reads.
struct StaticMethod {
  std::string signature;
  std::function<bool()> call;
};
/// Class path -> method name -> method; looked up without building strings, as the board asks
/// every tick.
using HostTable = std::map<std::string, std::map<std::string, StaticMethod, std::less<>>, std::less<>>;

/// Replaces the host's classes (the desktop table at start, smaller tables in tests).
void installTable(HostTable table);

/// A method found by getStaticMethodInfo; holds a reference to its class until releaseClass.
struct MethodInfo {
  StaticMethod method;
  bool holdsClass = false;
};

/// False, and nothing held, when the class, the method or the signature is missing.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name, const char* signature);
void callStaticVoidMethod(const MethodInfo& info);
/// The method's answer; false for a method that does not answer a boolean.
bool callStaticBooleanMethod(const MethodInfo& info);
void releaseClass(MethodInfo& info);
/// Class references taken and not yet released.
int heldClassReferences();

/// Look-up, call and release in one; false when the method is missing.
bool callStaticVoid(const char* classPath, const char* name);
/// Whether the host has that "()V" method, so that a button with nothing behind it need not show.
bool hasStaticVoid(const char* classPath, const char* name);

}  // namespace host
