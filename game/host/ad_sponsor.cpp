/*
 * Passes the review request to the host activity through JNI.
 */
#include "game/host/ad_sponsor.h"

#include "engine/jni.h"
#include "game/host/host_methods.h"

void AdSponsor::RateGame() {
  const auto& m = host::kReviewPopup;
  eng::jni::callStaticVoid(host::className(m.cls), m.name, m.sig);
}
