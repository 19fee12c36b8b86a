/*
 * Keeps the installed host methods and finds them by class path, name and signature. A successful
 * look-up copies the method into the caller's MethodInfo and takes one class reference, which the
 * caller gives back with releaseClass. The one-step helpers at the end do both themselves.
 */
#include "host/HostBridge.h"

namespace host {

namespace {

HostTable& table() {
  static HostTable installed;
  return installed;
}

int held = 0;

}  // namespace

void installTable(HostTable t) { table() = std::move(t); }

bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* name, const char* signature) {
  auto cls = table().find(classPath);
  if (cls == table().end()) return false;
  auto m = cls->second.find(name);
  if (m == cls->second.end() || m->second.signature != signature || !m->second.call) return false;
  info.method = m->second;
  info.holdsClass = true;
  ++held;
  return true;
}

void callStaticVoidMethod(const MethodInfo& info) {
  if (info.method.call) info.method.call();
}

bool callStaticBooleanMethod(const MethodInfo& info) {
  const std::string& s = info.method.signature;
  // A signature ends in its return type: "()Z" passes, "()V" answers false without being called.
  if (!info.method.call || s.empty() || s.back() != 'Z') return false;
  return info.method.call();
}

void releaseClass(MethodInfo& info) {
  // Makes a second release harmless: the count drops once per successful look-up.
  if (!info.holdsClass) return;
  info.holdsClass = false;
  --held;
}

int heldClassReferences() { return held; }

bool callStaticVoid(const char* classPath, const char* name) {
  MethodInfo info;
  if (!getStaticMethodInfo(info, classPath, name, "()V")) return false;
  callStaticVoidMethod(info);
  releaseClass(info);
  return true;
}

bool hasStaticVoid(const char* classPath, const char* name) {
  MethodInfo info;
  if (!getStaticMethodInfo(info, classPath, name, "()V")) return false;
  releaseClass(info);
  return true;
}

}  // namespace host
