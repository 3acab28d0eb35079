/*
 * Plays the completion reward and particle effects, and slides nodes in from or out past the
 * screen edges. Entry and exit share the same direction codes and the same delayed slide, and both
 * overwrite effectFlag_ at the call, before the delay, so the latest call decides its value.
 */
#include <string>

#include "engine/actions.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "game/app/globals.h"
#include "game/app/sound.h"
#include "game/effects/generator_class2.h"

namespace {

// Off-screen edges, past the tall layout's extra travel.
float lowEdge() {
  // ToolPosI5 is read on each call, so SetupTallLayout has to run first; at 120 the edges are
  // -1120 and 2120.
  return -1000.0f - static_cast<float>(ToolPosI5);
}
float highEdge() {
  return 2000.0f + static_cast<float>(ToolPosI5);
}

// Waits, then starts the sound and an overshooting slide at the same moment.
void slide(eng::Node* node, eng::Vec2 to, float duration, float delay, const char* sound) {
  // The sound sits in a call action so that it waits out the delay too, and MUSIC is read at that
  // moment. The lambda keeps only the pointer, so the text must outlive the action, as a string
  // literal does.
  node->runAction(
      eng::sequence(eng::delay(delay), eng::spawn(eng::call([sound] { PlaySwitchGated(sound); }),
                                                  eng::easeBackInOut(eng::moveTo(duration, to)))));
}

}  // namespace

void GeneratorClass2::PlayCompPar(eng::Node* parent, eng::Vec2 position, bool withVoice) {
  int n = eng::randomInt(1, 10);
  eng::Ref<eng::ParticleSystem> burst =
      eng::ParticleSystem::create("EventParticle" + std::to_string(n) + ".plist");
  burst->setPosition(position);
  parent->addChild(burst, 50);

  // The upper bound matches kCheers, so the two need to change together.
  int m = eng::randomInt(1, 12);
  PlayAtMusicVolume("EventCompleteSFX" + std::to_string(m) + ".mp3");

  if (withVoice) {
    int k = eng::randomInt(1, 16);
    PlayAtMusicVolume("vac_snd_" + std::to_string(k) + ".mp3");
  }
}

void GeneratorClass2::PlayParAny(eng::Node* parent, std::string file, eng::Vec2 position,
                                 bool relative, int z, float duration, int rotation) {
  eng::Ref<eng::ParticleSystem> ps = eng::ParticleSystem::create(file);
  ps->setPosition(position);
  ps->setDuration(duration);
  parent->addChild(ps, z);
  ps->setRotation(static_cast<float>(rotation));
  if (relative) ps->setPositionType(eng::ParticlePositionType::Relative);
}

void GeneratorClass2::ObjEntryEffect(eng::Node* node, eng::Vec2 target, int direction,
                                     float duration, float delay, bool flag) {
  effectFlag_ = flag;
  switch (direction) {
    case 1:
      // The node jumps to its start at once and waits there through the delay. With ToolPosI5 at
      // 0, a target of {300, 400} starts from {-1000, 400}.
      node->setPosition(lowEdge(), target.y);
      break;
    case 2:
      node->setPosition(highEdge(), target.y);
      break;
    case 3:
      node->setPosition(target.x, highEdge());
      break;
    case 4:
      node->setPosition(target.x, lowEdge());
      break;
    default:
      break;  // starts from wherever it is
  }
  slide(node, target, duration, delay, "entry_sfx.mp3");
}

void GeneratorClass2::ObjExitEffect(eng::Node* node, int direction, float duration, float delay,
                                    bool flag) {
  effectFlag_ = flag;
  // The end point is fixed from the position at the call, not from where the node is once the
  // delay is over.
  eng::Vec2 p = node->position();
  eng::Vec2 end;
  switch (direction) {
    case 1:
      end = {lowEdge(), p.y};
      break;
    case 2:
      end = {highEdge(), p.y};
      break;
    case 3:
      end = {p.x, highEdge()};
      break;
    case 4:
      end = {p.x, lowEdge()};
      break;
    default:
      // Unlike an entry, an exit with another code still gets a set point, the parent's origin.
      end = {0, 0};
      break;
  }
  slide(node, end, duration, delay, "exit_sfx.mp3");
}

eng::ActionPtr GeneratorClass2::PressPulse() {
  // Both scales are absolute, so this suits a node that rests at 1.0; one at 0.5 would end at 1.0.
  return eng::sequence(eng::scaleTo(0.1, 0.9f), eng::scaleTo(0.1, 1.0f));
}
