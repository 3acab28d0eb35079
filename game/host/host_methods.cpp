/*
 * Supplies the Java class paths behind the method table, each replaceable by a build macro, and
 * maps a JavaClass value to its path.
 */
#include "game/host/host_methods.h"

#ifndef TC_JAVA_PROMO_CLASS
#define TC_JAVA_PROMO_CLASS "com/sdk/tessaly/TessalyBridge"
#endif
#ifndef TC_JAVA_ACTIVITY_CLASS
#define TC_JAVA_ACTIVITY_CLASS "org/tinyclinic/host/ClinicActivity"
#endif

namespace host {

const std::string& promoClass() {
  // Built on the first call, so static initialisers elsewhere can use it.
  static const std::string s = TC_JAVA_PROMO_CLASS;
  return s;
}

const std::string& activityClass() {
  static const std::string s = TC_JAVA_ACTIVITY_CLASS;
  return s;
}

const std::string& className(JavaClass c) {
  return c == JavaClass::Promo ? promoClass() : activityClass();
}

}  // namespace host
