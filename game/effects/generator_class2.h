// The effects toolkit every scene builds with: sprites, bars and skeletons attached to a parent
// (builders), and the hint hand, entry and exit slides, completion particles and sounds
// (effects). The one instance is the global Gen; it is never added to a scene.
#pragma once

#include <string>

#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
class SkeletonNode;
}

class GeneratorClass2 : public eng::Layer {
 public:
  std::string typeName() const override { return "GeneratorClass2"; }

  // --- builders: each attaches a new node to parent and returns it (the parent owns it) ---
  eng::Sprite* GetSprite(eng::Node* parent, float scale, std::string file, eng::Vec2 position,
                         int z);
  eng::Sprite* GetSprite(eng::Node* parent, float scale, std::string file, eng::Vec2 position);
  // Opacity uses the low 8 bits of the int.
  eng::Sprite* GetSprite(eng::Node* parent, float scale, std::string file, eng::Vec2 position,
                         int z, int opacity);
  // Empty sprites: invisible carriers for actions or parents for other nodes.
  eng::Sprite* GetSprite(eng::Node* parent);
  eng::Sprite* GetSprite(eng::Node* parent, float scale, eng::Vec2 position, int z);

  // The node's centre in its own coordinates.
  eng::Vec2 GetCenter(eng::Node* node);

  // A bar over the fill picture, filling left to right from 0 %.
  eng::ProgressTimer* GetHorizontalProgress(eng::Node* parent, float scale, std::string file,
                                            eng::Vec2 position);

  // Skeleton from name.json and name.atlas, looping `animation` on track 1.
  eng::SkeletonNode* GetSpineAnimation(eng::Node* parent, float scale, const char* name,
                                       eng::Vec2 position, const char* animation);

  // --- hint hand (tag 101, z 100); a set never removes an earlier hand ---
  // Glides from `from` to `to` over 0.8 s, again and again.
  void SetMoveInstruction(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, float delay);
  // Two legs at 600 points a second: p1 to p2, then p2 to p3.
  void SetDoubleMoveInstruction(eng::Node* parent, eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3,
                                float delay);
  // Glides from `from` to `to` like a move, then rubs to and fro over `to` for a second: the
  // tool is to be rubbed there, not just put down.
  void SetRubInstruction(eng::Node* parent, eng::Vec2 from, eng::Vec2 to, float delay);
  // Pulses over a spot.
  void SetScaleInstruction(eng::Node* parent, eng::Vec2 position, float delay);
  // Removes one hand, if there is one.
  void ClearInstruction(eng::Node* parent);

  // --- answers a small child can see and hear ---
  // A touch at `p` (in `layer`'s space) that did nothing: a soft sound of its own, and a small
  // wobble of the thing touched when it is a small piece standing still, otherwise a ring that
  // spreads where the finger was. Never changes the game's state.
  void AnswerIdleTouch(eng::Node* layer, eng::Vec2 p);
  // A twinkle that pops up and fades at `p`: what a rubbing tool leaves as it works.
  void PlayRubSparkle(eng::Node* parent, eng::Vec2 p);

  // --- effects ---
  // The short press every button plays: down to 0.9 and back to 1 over 0.2 s.
  eng::ActionPtr PressPulse();
  // A random burst and cheer; with a voice, also a random voice line.
  void PlayCompPar(eng::Node* parent, eng::Vec2 position, bool withVoice);
  // duration -1 emits for ever; relative makes emitted particles follow the emitter.
  void PlayParAny(eng::Node* parent, std::string file, eng::Vec2 position, bool relative, int z,
                  float duration, int rotation);
  // Direction codes: 1 left, 2 right, 3 top, 4 bottom.
  void ObjEntryEffect(eng::Node* node, eng::Vec2 target, int direction, float duration, float delay,
                      bool flag);
  void ObjExitEffect(eng::Node* node, int direction, float duration, float delay, bool flag);

  static constexpr int kHandTag = 101;
  static constexpr int kHandZ = 100;
  static constexpr float kHandSpeed = 600;  // points a second for the two-leg hint
  static constexpr float kRubReach = 18;    // points either side of the spot a rub hint sweeps

 private:
  // Callers pass false for the second of two nodes that leave together; nothing reads it.
  bool effectFlag_ = true;
};
